#pragma once

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Engine::Physics {

class PhysicsWorld;
class Rigidbody;
class WorldImpl;
struct JointRecord;

/// Base of the joints: ties the `Rigidbody` on this object to `ConnectedBody()` (or to the
/// world when there is none) at `Anchor()`. The joint takes hold once both bodies are in the
/// world; the connected body's anchor is taken from the poses at that moment.
class Joint : public Behaviour {
  public:
    ~Joint() override;

    /// The other body, or null for the fixed world. Non-owning.
    Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    /// The pivot in this object's local space, world units.
    glm::vec3 Anchor() const { return anchor_; }
    void SetAnchor(const glm::vec3& anchor);
    /// The joint's main axis in this object's local space (hinge axis, twist axis).
    glm::vec3 Axis() const { return axis_; }
    void SetAxis(const glm::vec3& axis);
    /// Whether the two joined bodies collide with each other (default false).
    bool EnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);
    /// True while the joint holds the bodies together.
    bool IsConnected() const;

  protected:
    Joint() = default;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Subclasses call this when their limits change.
    void SettingsChanged();

  private:
    friend class WorldImpl;
    Ref<Rigidbody> connectedBody_;
    glm::vec3 anchor_{0.0f};
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};
    bool enableCollision_ = false;
    PhysicsWorld* world_ = nullptr;  // non-owning; set while registered
    JointRecord* record_ = nullptr;  // owned by the world's implementation
};

/// A joint that turns about `Axis()` only, optionally between two angles.
class HingeJoint : public Joint {
  public:
    /// Limits in degrees about the axis, from the pose at the moment the joint took hold.
    float LowerLimit() const { return lower_; }
    float UpperLimit() const { return upper_; }
    bool UseLimits() const { return useLimits_; }
    void SetLimits(float lowerDegrees, float upperDegrees) {
        lower_ = lowerDegrees;
        upper_ = upperDegrees;
        useLimits_ = true;
        SettingsChanged();
    }

  private:
    float lower_ = 0.0f;
    float upper_ = 0.0f;
    bool useLimits_ = false;
};

/// A ball joint whose swing away from `Axis()` is held inside a cone and whose twist about it
/// is limited: the usual joint of a ragdoll's shoulders, hips and neck.
class ConeTwistJoint : public Joint {
  public:
    /// Half-angles of the swing cone about the two axes across `Axis()`, degrees.
    float SwingSpan1() const { return swing1_; }
    float SwingSpan2() const { return swing2_; }
    /// Half-angle of the twist about `Axis()`, degrees.
    float TwistSpan() const { return twist_; }
    void SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees) {
        swing1_ = swing1Degrees;
        swing2_ = swing2Degrees;
        twist_ = twistDegrees;
        SettingsChanged();
    }

  private:
    float swing1_ = 45.0f;
    float swing2_ = 45.0f;
    float twist_ = 30.0f;
};

}  // namespace Engine::Physics
