#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/canvas_2d.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"

namespace Engine {
class Scene;
class GameObject;
}  // namespace Engine
namespace Engine::UI {
class Sprite;
}

namespace Engine::Render {

/// Draws the scene's canvases (the model of `engine/ui`) over the frame, in the order of the
/// canvas system's draw list: images with their sprite, colour, canvas-group alpha and fill,
/// and text labels in their rectangle with their alignment. Screen-space canvases are laid out
/// in pixels; a world-space canvas is a plane in its object's local space (one canvas unit is
/// one local unit, the canvas rectangle centred on the object's origin, facing -z towards a
/// camera in front of it) projected through the main camera, and is skipped where any corner of
/// an element is behind the camera. World-space canvases are drawn over the 3D image (no depth test).
class CanvasPainter {
  public:
    /// Text is drawn with `font`; without one, labels are skipped.
    explicit CanvasPainter(std::shared_ptr<const Font> font) : font_(std::move(font)) {}

    void Paint(Scene& scene, Canvas2D& canvas);
    /// Number of images and labels drawn by the last `Paint`.
    int LastElementCount() const { return elements_; }

  private:
    const Texture* TextureOf(const UI::Sprite& sprite);

    std::shared_ptr<const Font> font_;
    std::unordered_map<const UI::Sprite*, std::shared_ptr<Texture2D>> sprites_;
    int elements_ = 0;
};

}  // namespace Engine::Render
