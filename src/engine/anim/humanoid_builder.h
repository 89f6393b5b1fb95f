#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/anim/humanoid_garments.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Engine::Anim {

/// The look of one skin: colours (RGBA 0..1) and proportions.
struct HumanoidLook {
    glm::vec4 skin{0.93f, 0.76f, 0.62f, 1.0f};
    glm::vec4 shirt{0.25f, 0.42f, 0.78f, 1.0f};
    glm::vec4 pants{0.20f, 0.21f, 0.26f, 1.0f};
    glm::vec4 hair{0.28f, 0.17f, 0.10f, 1.0f};
    glm::vec4 shoes{0.10f, 0.10f, 0.10f, 1.0f};
    glm::vec4 eyes{0.07f, 0.07f, 0.09f, 1.0f};
    float height = 1.8f;  ///< world units from the soles to the top of the head
    float girth = 1.0f;   ///< width of body and limbs relative to the standard build
    float headScale = 1.0f;
    /// Garments worn over the body, in order; each part names a kind of `HumanoidGarments`.
    std::vector<HumanoidGarment> outfit;
    bool blobShadow = true;  ///< a soft dark disc on the ground under the character
    /// Limb bodies, colliders and joints for a ragdoll, built inert (kinematic, gravity off,
    /// colliders disabled); death visuals make them dynamic and enable the colliders.
    bool ragdoll = true;
};

/// Builds the procedural low-poly humanoid: a model object (feet at its origin, facing +z)
/// with an `Animator` bound to a rig of joints (hips, spine, head, upper and lower arms and
/// legs) made of bevelled boxes, capsules and spheres, a face (eyes, nose, mouth) on the +z
/// side of the head, the look's outfit (each garment's pieces named "<part>:<piece>" on their
/// joints), a right-hand socket for held objects, and the head, hips and spine sockets for
/// attire. With `ragdoll`, each of the eleven joints carries a
/// `Rigidbody` and a collider, joined to its parent limb by a cone-twist joint (shoulders,
/// hips, spine, neck) or a hinge (elbows, knees).
class HumanoidBuilder {
  public:
    /// Makes the model under `parent` (or at the top of the scene); returns its root object.
    /// Throws `std::invalid_argument` for an outfit part that names no garment.
    static GameObject& Build(Scene& scene, const HumanoidLook& look, Transform* parent = nullptr,
                             std::string name = "Model");
};

}  // namespace Engine::Anim
