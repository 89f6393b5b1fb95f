/*
 * Builds a box as one scene object whose collider and mesh are given the same size, so the visible
 * and physical shapes match.
 */
#include "game/base/box_object.h"

#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"

namespace Game {

Engine::GameObject& BuildBox(Engine::Transform& parent, const std::string& name, const glm::vec3& center,
                             const glm::vec3& size, int layer, bool trigger, const glm::vec4& color,
                             float heading) {
    // Created in the parent's own scene and as its child, which makes the position and rotation
    // below local to the parent.
    Engine::GameObject& o = parent.gameObject().scene().CreateObject(name, &parent);
    o.SetLayer(layer);
    o.transform().SetLocalPosition(center);
    o.transform().SetLocalRotation(Engine::Euler(0.0f, heading, 0.0f));
    auto& box = o.AddComponent<Engine::Physics::BoxCollider>();
    // The size goes into the shapes and no scale is set here, so children of the box are not
    // stretched.
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    // An alpha of 0.5 asks for a transparent material, exactly 1 for an opaque one.
    o.AddComponent<Engine::Render::MeshRenderer>(Engine::Render::Primitives::Box(size),
                                                 Engine::Render::Material::Lit(color, color.a < 1.0f));
    return o;
}

}  // namespace Game
