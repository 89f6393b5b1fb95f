#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/human_body_bones.h"
#include "engine/anim/humanoid_pose.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Engine::Anim {

/// The transforms a humanoid pose is applied to. `joints` turn; `sockets` are what bone
/// lookups return: childless points that move with their joint, where held objects and attire
/// are attached (for the hips, spine and head they are separate from the joints, so a bone
/// lookup's children are only what the game attached). Filled by `HumanoidBuilder`.
struct HumanoidRig {
    std::array<Ref<Transform>, kHumanBoneCount> joints;
    std::array<Ref<Transform>, kHumanBoneCount> sockets;
    std::array<glm::quat, kHumanBoneCount> restRotations{};
    glm::vec3 hipsRestPosition{0.0f};
    float scale = 1.0f;  ///< model height / 1.8: scales the hips offsets of clips
};

/// Plays an `AnimatorController` on a humanoid rig.
///
/// Triggers set during a frame are applied in `LateUpdate` in the order they were set, each
/// starting a cross-fade to its state, so the last trigger set decides the state; a trigger of
/// the state already playing changes nothing. Float parameters take effect at once ("speed"
/// scales the rate of "walking" and "sneaking"). A disabled animator holds its pose and keeps
/// triggers set meanwhile until it is enabled again. A new animator starts in its controller's
/// default state. Unknown parameter names are reported as warnings and ignored.
class Animator : public Behaviour {
  public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller = AnimatorController::Humanoid());

    void SetRig(HumanoidRig rig);
    bool HasRig() const { return hasRig_; }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    /// The float's value (0 for an unknown name).
    float GetFloat(const std::string& name) const;
    /// Jumps to a state at once, without a cross-fade (unknown names are reported and ignored).
    void Play(const std::string& state);

    /// The bone's transform, or null when there is no rig or it lacks the bone.
    Transform* GetBoneTransform(HumanBodyBones bone) const;

    const std::string& CurrentStateName() const { return current_->name; }
    /// Seconds of state time played in the current state (scaled by its rate).
    float StateTime() const { return stateTime_; }
    bool IsInTransition() const { return fadeElapsed_ < fadeDuration_; }
    /// Triggers waiting for the next update, in order.
    const std::vector<std::string>& PendingTriggers() const { return pending_; }
    /// The pose applied last (after any cross-fade).
    const HumanoidPose& CurrentPose() const { return pose_; }
    const AnimatorController& Controller() const { return *controller_; }

    /// Raised with the state's name each time a state is entered.
    Event<const std::string&> StateEntered;

    /// Advances the animator by `deltaTime` seconds and poses the rig (called by `LateUpdate`).
    void Advance(float deltaTime);

  protected:
    void LateUpdate(float deltaTime) override;

  private:
    void Enter(const AnimatorState& state, bool fade);
    void ApplyPose();

    std::shared_ptr<const AnimatorController> controller_;
    const AnimatorState* current_;
    std::map<std::string, float> floats_;
    std::vector<std::string> pending_;
    float stateTime_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;
    HumanoidPose fadeFrom_;
    HumanoidPose pose_;
    HumanoidRig rig_;
    bool hasRig_ = false;
};

}  // namespace Engine::Anim
