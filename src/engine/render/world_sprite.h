#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/renderer.h"

namespace Engine::Render {

/// A picture in the world (markers over heads): a quad of `size` world units at its object's
/// position that always faces the camera, drawn blended after the opaque scene.
class WorldSprite : public Renderer {
  public:
    WorldSprite();

    void SetSprite(std::shared_ptr<const Texture> texture);
    const Texture* Sprite() const;
    glm::vec4 color{1.0f};
    glm::vec2 size{0.5f, 0.5f};

    bool GetDrawItem(const CameraView& view, DrawItem& out) override;

  private:
    std::shared_ptr<Mesh> quad_;
    std::shared_ptr<Material> material_;
};

}  // namespace Engine::Render
