/*
 * Turns images, circles and text into a list of coloured triangles and hands it to the graphics
 * device, with one call for each run of the same texture. A shape first goes through Emit, which
 * sends off the queued triangles if the texture differs, and is then appended by Tri, which makes
 * no such check itself. The batch holds only a raw texture pointer, so a texture has to stay alive
 * until the Flush that draws it. The last batch waits until the caller flushes.
 */
#include "engine/render/canvas_2d.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/graphics_device.h"

namespace Engine::Render {

void Canvas2D::Emit(const Texture* texture) {
    // The flush has to come before the assignment, because Flush draws the queued triangles with
    // the texture still stored here.
    if (texture != batchTexture_) {
        Flush();
        batchTexture_ = texture;
    }
}

void Canvas2D::Tri(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
                   const glm::vec4& color) {
    batch_.push_back({{a, 0}, {0, 0, -1}, ua, color});
    batch_.push_back({{b, 0}, {0, 0, -1}, ub, color});
    batch_.push_back({{c, 0}, {0, 0, -1}, uc, color});
}

void Canvas2D::DrawImage(const glm::vec4& rect, const glm::vec4& color, const Texture* texture,
                         FillMethod fill, float fillAmount, const glm::vec4& uv) {
    const glm::vec2 p0(rect.x, rect.y), size(rect.z, rect.w);
    DrawImageMapped([&](glm::vec2 f) { return p0 + f * size; }, color, texture, fill, fillAmount, uv);
}

void Canvas2D::DrawImageMapped(const Mapping& at, const glm::vec4& color, const Texture* texture,
                               FillMethod fill, float fillAmount, const glm::vec4& uv) {
    fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    // An empty fill returns before Emit, so it does not split the current batch. FillMethod::None
    // ignores the amount and draws the whole image even at 0.
    if (fill != FillMethod::None && fillAmount <= 0.0f)
        return;
    Emit(texture);
    auto tex = [&](glm::vec2 f) { return glm::vec2(uv.x, uv.y) + f * glm::vec2(uv.z - uv.x, uv.w - uv.y); };
    // Only the corners go through the mapping. Positions and texture coordinates inside the two
    // triangles, which share the a-c diagonal, are interpolated from them.
    auto quad = [&](glm::vec2 f0, glm::vec2 f1) {
        glm::vec2 a = f0, b{f1.x, f0.y}, c = f1, d{f0.x, f1.y};
        Tri(at(a), at(b), at(c), tex(a), tex(b), tex(c), color);
        Tri(at(a), at(c), at(d), tex(a), tex(c), tex(d), color);
    };
    switch (fill) {
        case FillMethod::None:
            quad({0, 0}, {1, 1});
            break;
        case FillMethod::Horizontal:
            // The same cut point feeds both position and texture coordinates, so a partial fill
            // uncovers part of the image instead of squeezing it.
            quad({0, 0}, {fillAmount, 1});
            break;
        case FillMethod::Vertical:
            quad({0, 0}, {1, fillAmount});
            break;
        case FillMethod::Radial360: {
            // Wedges from the centre, clockwise from straight up, each point on the rectangle's edge.
            const int steps = std::max(1, static_cast<int>(std::ceil(64.0f * fillAmount)));
            auto edge = [](float angle) {
                glm::vec2 d(std::sin(angle), std::cos(angle));
                // Dividing by the larger component pushes the direction out to the unit square:
                // angle 0 gives (0.5, 1), the top centre, and 45 degrees gives (1, 1), the corner.
                // The larger of |sin| and |cos| is at least about 0.7, so this never divides by
                // zero.
                float m = std::max(std::abs(d.x), std::abs(d.y));
                return glm::vec2(0.5f) + d / m * 0.5f;
            };
            const glm::vec2 c(0.5f);
            for (int i = 0; i < steps; ++i) {
                float a0 =
                    glm::two_pi<float>() * fillAmount * static_cast<float>(i) / static_cast<float>(steps);
                float a1 =
                    glm::two_pi<float>() * fillAmount * static_cast<float>(i + 1) / static_cast<float>(steps);
                glm::vec2 e0 = edge(a0), e1 = edge(a1);
                Tri(at(c), at(e0), at(e1), tex(c), tex(e0), tex(e1), color);
            }
            break;
        }
    }
}

void Canvas2D::DrawCircle(glm::vec2 center, float radius, const glm::vec4& color, int segments) {
    Emit(nullptr);
    // Fewer than three segments would enclose no area, and zero would draw nothing.
    segments = std::max(segments, 3);
    for (int i = 0; i < segments; ++i) {
        float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
        glm::vec2 e0 = center + radius * glm::vec2(std::sin(a0), std::cos(a0));
        glm::vec2 e1 = center + radius * glm::vec2(std::sin(a1), std::cos(a1));
        Tri(center, e0, e1, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, color);
    }
}

void Canvas2D::DrawText(const Font& font, std::string_view utf8, glm::vec2 origin, float pixelSize,
                        const glm::vec4& color) {
    Emit(font.Atlas().get());
    for (const Font::Quad& q : font.Layout(utf8, origin, pixelSize)) {
        // Glyph rectangles hold two opposite corners (min x, min y, max x, max y), unlike the x,
        // y, width, height that DrawImage takes.
        glm::vec2 a{q.rect.x, q.rect.y}, b{q.rect.z, q.rect.y}, c{q.rect.z, q.rect.w}, d{q.rect.x, q.rect.w};
        glm::vec2 ua{q.uv.x, q.uv.y}, ub{q.uv.z, q.uv.y}, uc{q.uv.z, q.uv.w}, ud{q.uv.x, q.uv.w};
        Tri(a, b, c, ua, ub, uc, color);
        Tri(a, c, d, ua, uc, ud, color);
    }
}

void Canvas2D::DrawTextMapped(const Font& font, std::string_view utf8, glm::vec2 origin, float size,
                              const glm::vec4& color, const std::function<glm::vec2(glm::vec2)>& toScreen) {
    Emit(font.Atlas().get());
    for (const Font::Quad& q : font.Layout(utf8, origin, size)) {
        glm::vec2 a{q.rect.x, q.rect.y}, b{q.rect.z, q.rect.y}, c{q.rect.z, q.rect.w}, d{q.rect.x, q.rect.w};
        glm::vec2 ua{q.uv.x, q.uv.y}, ub{q.uv.z, q.uv.y}, uc{q.uv.z, q.uv.w}, ud{q.uv.x, q.uv.w};
        // Layout stays in the plane's own units and each corner is mapped on its own, so letters
        // can tilt or shrink with the plane.
        Tri(toScreen(a), toScreen(b), toScreen(c), ua, ub, uc, color);
        Tri(toScreen(a), toScreen(c), toScreen(d), ua, uc, ud, color);
    }
}

void Canvas2D::Flush() {
    if (!batch_.empty() && device_)
        device_->DrawCanvasTriangles(batch_, batchTexture_);
    // The queue is emptied even when there is no device, so it cannot grow without end. The batch
    // texture is kept, so later shapes with the same texture simply start a new batch.
    batch_.clear();
}

}  // namespace Engine::Render
