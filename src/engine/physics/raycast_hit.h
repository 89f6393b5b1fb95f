#pragma once

#include <glm/vec3.hpp>

namespace Engine {
class GameObject;
}

namespace Engine::Physics {

class Collider;
class Rigidbody;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

/// One hit of a ray, line or overlap query. The pointers are non-owning and valid until the
/// hit collider is destroyed (at the latest the end of the frame it was destroyed in).
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< the body the collider is attached to, or null (static)
    glm::vec3 point{0.0f};           ///< world space
    glm::vec3 normal{0.0f};          ///< unit, world space, pointing away from the hit surface
    float distance = 0.0f;           ///< world units from the ray's origin

    GameObject& gameObject() const;
};

}  // namespace Engine::Physics
