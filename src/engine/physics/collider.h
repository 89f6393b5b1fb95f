#pragma once

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"

namespace Engine::Physics {

class Rigidbody;
class PhysicsWorld;
class WorldImpl;
struct ColliderRecord;

/// The geometry a collider stands for, in its object's local space before scaling.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 size{1.0f};  ///< box edge lengths, world units
    float radius = 0.5f;   ///< sphere and capsule radius, world units
    float height = 2.0f;   ///< capsule length including both caps, world units
    int direction = 1;     ///< capsule axis: 0 x, 1 y, 2 z
};

/// Base of the collider components. A collider takes part in the physics world while it is
/// enabled on an active object. It is attached to the nearest enabled `Rigidbody` on its
/// object or an ancestor; without one it is static and follows its transform when moved.
///
/// A trigger collider reports overlaps (ICollisionListener::OnTriggerEnter/Exit) and never
/// pushes anything. Solid colliders of a body collide with the layer of the body's object.
class Collider : public Behaviour {
  public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Offset of the shape from the object's origin, in the object's local space.
    glm::vec3 Center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    /// The body this collider moves with, or null when it is static or not registered.
    Rigidbody* AttachedRigidbody() const;

    /// The shape in the object's local space (before the transform's scale).
    virtual ColliderShape Shape() const = 0;

  protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Subclasses call this when their shape values change.
    void ShapeChanged();

  private:
    friend class WorldImpl;
    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    PhysicsWorld* world_ = nullptr;     // non-owning; set while registered
    ColliderRecord* record_ = nullptr;  // owned by the world's implementation
};

}  // namespace Engine::Physics
