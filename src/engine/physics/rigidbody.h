#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"

namespace Engine::Physics {

class PhysicsWorld;
class WorldImpl;
struct BodyRecord;

/// How `Rigidbody::AddForce` treats its vector.
enum class ForceMode {
    Force,           ///< newtons, applied over the next step
    Acceleration,    ///< world units per second squared over the next step, ignoring mass
    Impulse,         ///< newton seconds, at once
    VelocityChange,  ///< world units per second added at once, ignoring mass
};

/// Axes a body may not move along or turn about (world axes); combine with `|`.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) ==
           static_cast<std::uint32_t>(flag);
}

/// A rigid body simulated by the physics world while it is enabled on an active object.
///
/// Dynamic bodies are moved by the simulation and write their world pose to the transform after
/// each step; moving the transform from code teleports them. Kinematic bodies follow their
/// transform and push dynamic bodies without being pushed. The colliders on this object and on
/// descendants without a body of their own make up its shape. Every property can be changed
/// at any time, registered or not; a switch from kinematic to dynamic starts from rest.
class Rigidbody : public Behaviour {
  public:
    Rigidbody() = default;
    ~Rigidbody() override;

    /// Mass in kilograms (default 1). Values below 1e-6 are raised to 1e-6.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);

    /// Linear velocity, world units per second.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    /// Angular velocity, radians per second about the world axes.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    /// Adds a force, acceleration, impulse or velocity change through the centre of mass.
    /// Ignored on kinematic bodies.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    /// Locks or frees all three rotation axes (the position locks are kept).
    void SetFreezeRotation(bool freeze);

    /// Linear and angular damping, fraction of velocity lost per second (0..1).
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);

    /// The world position of the body (its transform's position).
    glm::vec3 Position() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class WorldImpl;
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    glm::vec3 velocity_{0.0f};  // kept while not registered
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 pendingForce_{0.0f};   // newtons added before the body was built
    PhysicsWorld* world_ = nullptr;  // non-owning; set while registered
    BodyRecord* record_ = nullptr;   // owned by the world's implementation
};

}  // namespace Engine::Physics
