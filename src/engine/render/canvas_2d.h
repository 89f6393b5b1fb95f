#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/font.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace Engine::Render {

class GraphicsDevice;

/// How an image is cut by its fill amount.
enum class FillMethod {
    None,        ///< the whole image
    Horizontal,  ///< from the left edge
    Vertical,    ///< from the bottom edge
    Radial360,   ///< clockwise from the top, around the centre
};

/// Immediate 2D drawing on the screen, in pixels with the origin at the bottom-left. Calls are
/// batched by texture and drawn in call order (later calls on top).
class Canvas2D {
  public:
    /// Draws through `device` (not owned).
    explicit Canvas2D(GraphicsDevice* device) : device_(device) {}

    /// A rectangle (x, y, width, height) tinted by `color`, showing `uv` (u0, v0, u1, v1) of
    /// `texture` (white when null), cut by `fill` to `fillAmount` (0..1).
    void DrawImage(const glm::vec4& rect, const glm::vec4& color, const Texture* texture = nullptr,
                   FillMethod fill = FillMethod::None, float fillAmount = 1.0f,
                   const glm::vec4& uv = glm::vec4(0, 0, 1, 1));
    /// Maps a point of an image's unit square (0..1, origin bottom-left) to screen pixels.
    using Mapping = std::function<glm::vec2(glm::vec2)>;
    /// Like `DrawImage`, with the image's corners placed by `map` (a rectangle in perspective).
    void DrawImageMapped(const Mapping& map, const glm::vec4& color, const Texture* texture = nullptr,
                         FillMethod fill = FillMethod::None, float fillAmount = 1.0f,
                         const glm::vec4& uv = glm::vec4(0, 0, 1, 1));
    /// A filled circle (for round knobs and markers without a sprite).
    void DrawCircle(glm::vec2 center, float radius, const glm::vec4& color, int segments = 32);
    /// One line of text with its baseline starting at `origin`.
    void DrawText(const Font& font, std::string_view utf8, glm::vec2 origin, float pixelSize,
                  const glm::vec4& color);
    /// One line laid out in some plane's units (baseline at `origin`, letters `size` high) whose
    /// points `toScreen` maps to pixels.
    void DrawTextMapped(const Font& font, std::string_view utf8, glm::vec2 origin, float size,
                        const glm::vec4& color, const std::function<glm::vec2(glm::vec2)>& toScreen);
    /// Draws everything queued so far.
    void Flush();

  private:
    void Emit(const Texture* texture);
    void Tri(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
             const glm::vec4& color);

    GraphicsDevice* device_;
    const Texture* batchTexture_ = nullptr;
    std::vector<Vertex> batch_;
};

}  // namespace Engine::Render
