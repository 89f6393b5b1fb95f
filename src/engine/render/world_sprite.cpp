/*
 * Draws a textured quad turned towards the viewer. The sprite owns its quad and material, and
 * GetDrawItem refreshes the colour and builds the matrix for each view.
 */
#include "engine/render/world_sprite.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"
#include "engine/render/primitives.h"

namespace Engine::Render {

WorldSprite::WorldSprite()
    : quad_(Primitives::Quad(1.0f, 1.0f)), material_(Material::Create("Engine/Particle")) {}

void WorldSprite::SetSprite(std::shared_ptr<const Texture> texture) {
    material_->SetMainTexture(std::move(texture));
}

const Texture* WorldSprite::Sprite() const {
    return material_->GetTexture("_MainTex");
}

bool WorldSprite::GetDrawItem(const CameraView& view, DrawItem& out) {
    // `color` is a public field with no setter, so it is copied over at each request.
    material_->SetColor(color);
    // Only the x and y scale count, and the object's own rotation is ignored: size 0.5 under scale
    // 2 gives a quad 1 unit wide.
    const glm::vec3 scale = transform().LossyScale();
    // `out` borrows both pointers; the sprite must outlive their use.
    out.mesh = quad_.get();
    out.material = material_.get();
    // The quad faces -z; turning it like the camera makes it face the camera.
    out.objectToWorld = glm::translate(glm::mat4(1.0f), transform().Position()) *
                        glm::mat4_cast(view.rotation) *
                        glm::scale(glm::mat4(1.0f), glm::vec3(size.x * scale.x, size.y * scale.y, 1.0f));
    return true;
}

}  // namespace Engine::Render
