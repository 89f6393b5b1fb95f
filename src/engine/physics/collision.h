#pragma once

#include <glm/vec3.hpp>

namespace Engine {
class GameObject;
}

namespace Engine::Physics {

class Collider;
class Rigidbody;

/// A new solid contact, as seen from one side. The references are non-owning and valid for
/// the duration of the callback.
struct Collision {
    Collider* collider = nullptr;    ///< the other side's collider
    Rigidbody* rigidbody = nullptr;  ///< the other side's body, or null when it is static
    /// This side's velocity minus the other side's at the contact point, world units per second,
    /// taken before the step that made the contact (so it is the impact speed, not what is
    /// left after the solver stopped the bodies).
    glm::vec3 relativeVelocity{0.0f};
    glm::vec3 point{0.0f};   ///< a contact point, world space
    glm::vec3 normal{0.0f};  ///< unit, world space, pointing from the other side towards this one

    GameObject& gameObject() const;
};

}  // namespace Engine::Physics
