/*
 * Walks the canvas system's draw list and turns each visible item into Canvas2D calls. For an item
 * it first picks a mapping from the item's plane to screen pixels, the identity or a projection
 * through the main camera, and then draws the graphic through that mapping according to its
 * dynamic type. Sprites are converted to textures on first use and kept in a cache owned by the
 * painter, which also keeps them alive while Canvas2D holds raw pointers to them. Paint flushes
 * the canvas at the end, so its triangles are drawn before it returns.
 */
#include "engine/render/canvas_painter.h"

#include <algorithm>
#include <functional>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace Engine::Render {
namespace {

FillMethod ToFill(UI::FillMethod m) {
    switch (m) {
        case UI::FillMethod::Horizontal:
            return FillMethod::Horizontal;
        case UI::FillMethod::Radial360:
            return FillMethod::Radial360;
        case UI::FillMethod::None:
            break;
    }
    return FillMethod::None;
}

// Where the first line's baseline starts for a label of `width` × (ascent + descent) in `r`.
glm::vec2 TextOrigin(UI::TextAlignment a, const UI::Rect& r, float width, float ascent, float descent) {
    // Both start at the centre, so the cases below set only the axis that differs.
    int column = 1, row = 1;  // 0 left/top, 1 centre, 2 right/bottom
    switch (a) {
        case UI::TextAlignment::TopLeft:
            column = 0, row = 0;
            break;
        case UI::TextAlignment::Top:
            row = 0;
            break;
        case UI::TextAlignment::TopRight:
            column = 2, row = 0;
            break;
        case UI::TextAlignment::Left:
            column = 0;
            break;
        case UI::TextAlignment::Center:
            break;
        case UI::TextAlignment::Right:
            column = 2;
            break;
        case UI::TextAlignment::BottomLeft:
            column = 0, row = 2;
            break;
        case UI::TextAlignment::Bottom:
            row = 2;
            break;
        case UI::TextAlignment::BottomRight:
            column = 2, row = 2;
            break;
    }
    const float x = column == 0   ? r.min.x
                    : column == 2 ? r.max.x - width
                                  : (r.min.x + r.max.x - width) * 0.5f;
    // With y growing upwards, take a rectangle from 0 to 40, ascent 12 and descent 4. The baseline
    // is 28 for top, 4 for bottom and 20 - 4 = 16 for centre, where the letters span 12 to 28
    // around the middle.
    const float y = row == 0   ? r.max.y - ascent
                    : row == 2 ? r.min.y + descent
                               : (r.min.y + r.max.y) * 0.5f - (ascent - descent) * 0.5f;
    return {x, y};
}

}  // namespace

const Texture* CanvasPainter::TextureOf(const UI::Sprite& sprite) {
    // The cache is keyed by the sprite's address and filled once, so later changes to the sprite's
    // pixels do not reach the texture.
    auto& slot = sprites_[&sprite];
    if (!slot) {
        slot = std::make_shared<Texture2D>(sprite.Width(), sprite.Height());
        const auto& px = sprite.Pixels();
        auto& dst = slot->MutablePixels();
        // The shorter of the two buffers sets the length, so a mismatch in size can neither read
        // nor write past an end.
        std::copy_n(px.begin(), std::min(px.size(), dst.size()), dst.begin());
    }
    return slot.get();
}

void CanvasPainter::Paint(Scene& scene, Canvas2D& canvas) {
    // Reset before the early return, so a scene without a canvas system reports zero and not the
    // previous count.
    elements_ = 0;
    auto* system = scene.GetSystem<UI::CanvasSystem>();
    if (!system)
        return;
    const Camera* camera = Camera::Main(scene);
    const int sw = scene.screen().width, sh = scene.screen().height;
    for (const UI::DrawItem& item : system->DrawList()) {
        if (!item.canvas || item.alpha <= 0.0f)
            continue;
        const UI::Rect& r = item.rect.rect;
        // Where a point of the item's own plane lands on the screen: screen-space canvases are
        // laid out in pixels; a world-space canvas's units are its object's local units, with
        // the canvas rectangle centred on the object, seen through the main camera.
        std::function<glm::vec2(glm::vec2)> toScreen = [](glm::vec2 p) { return p; };
        if (item.canvas->renderMode == UI::RenderMode::WorldSpace) {
            if (!camera)
                continue;
            const Transform& t = item.canvas->transform();
            // Subtracting half the size moves the canvas centre to the object's origin: on a 4 by
            // 2 canvas, the point (2, 1) becomes local (0, 0).
            const glm::vec2 half = item.canvas->worldSize * 0.5f;
            bool behind = false;
            // All four corners are tested because a tilted rectangle can have just one of them at
            // or behind the camera, and one such corner has no usable screen position.
            for (glm::vec2 corner : {r.min, r.max, glm::vec2(r.min.x, r.max.y), glm::vec2(r.max.x, r.min.y)})
                if (camera->WorldToScreenPoint(t.TransformPoint(glm::vec3(corner - half, 0.0f)), sw, sh).z <=
                    0.0f)
                    behind = true;
            if (behind)
                continue;
            // The transform is captured by reference, which holds because the mapping is used only
            // within this loop step.
            toScreen = [&t, half, camera, sw, sh](glm::vec2 p) {
                return glm::vec2(
                    camera->WorldToScreenPoint(t.TransformPoint(glm::vec3(p - half, 0.0f)), sw, sh));
            };
        }
        // Images fill their rectangle, in their colour at the item's alpha.
        auto drawImage = [&](glm::vec4 color, const Texture* texture, FillMethod fill, float amount) {
            // The item's alpha replaces the one in the colour; the two are not multiplied here.
            color.a = item.alpha;
            const glm::vec2 size = r.Size();
            // Canvas2D calls the mapping before it returns and does not store it, so capturing
            // locals by reference is fine.
            canvas.DrawImageMapped([&](glm::vec2 f) { return toScreen(r.min + f * size); }, color, texture,
                                   fill, amount);
            ++elements_;
        };
        if (const auto* image = dynamic_cast<const UI::Image*>(item.graphic)) {
            drawImage(image->color, image->sprite ? TextureOf(*image->sprite) : nullptr,
                      ToFill(image->fillMethod), image->fillAmount);
        } else if (const auto* raw = dynamic_cast<const UI::RawImage*>(item.graphic)) {
            // If the texture has expired, lock gives null, the cast gives null too, and the item
            // is left out instead of being drawn white.
            const std::shared_ptr<const UI::RawTexture> shown = raw->texture.lock();
            if (const auto* texture = dynamic_cast<const Texture*>(shown.get()))
                drawImage(raw->color, texture, FillMethod::None, 1.0f);
        } else if (const auto* text = dynamic_cast<const UI::Text*>(item.graphic)) {
            // Only the vertical scale affects letter size: font size 20 at scale 0.5 is laid out
            // at 10, in the canvas's units.
            const float size = text->fontSize * item.rect.scale.y;
            if (!font_ || text->text.empty() || size <= 0.0f)
                continue;
            glm::vec4 color = text->color;
            color.a = item.alpha;
            // Width, ascent and descent are all taken at the size used for drawing; otherwise the
            // alignment would be off.
            const float width = font_->MeasureWidth(text->text, size);
            canvas.DrawTextMapped(
                *font_, text->text,
                TextOrigin(text->alignment, r, width, font_->Ascent(size), font_->Descent(size)), size, color,
                toScreen);
            ++elements_;
        }
    }
    // No further texture change will push out the last batch, so it has to be flushed here.
    canvas.Flush();
}

}  // namespace Engine::Render
