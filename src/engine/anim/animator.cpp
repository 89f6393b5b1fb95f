/*
 * Turns queued trigger names into state changes and poses a humanoid rig once per update.
 * SetTrigger only queues a name; Advance drains the queue through Enter, moves the clip and fade
 * clocks on, samples the clip and stores the result in pose_, which ApplyPose writes to the
 * joints. Without a rig the states and pose still advance, so SetRig can show the current pose at
 * once.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Engine::Anim {

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    if (!controller_)
        throw std::invalid_argument("Animator: no controller");
    current_ = controller_->FindState(controller_->defaultState);
    if (!current_)
        throw std::invalid_argument("Animator: default state '" + controller_->defaultState +
                                    "' is not a state");
    floats_ = controller_->floats;
    // Sampled here so that a rig set before the first update, or a fade begun in it, has a real
    // pose to start from.
    pose_ = current_->clip(0.0f);
}

void Animator::SetRig(HumanoidRig rig) {
    rig_ = std::move(rig);
    hasRig_ = true;
    ApplyPose();
}

void Animator::SetTrigger(const std::string& name) {
    if (!controller_->triggers.count(name)) {
        Log::WarningF("Animator on '{}': there is no trigger '{}'", gameObject().Name(), name);
        return;
    }
    pending_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
    // Removes every queued occurrence of the name, not just the first.
    std::erase(pending_, name);
}

void Animator::SetFloat(const std::string& name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end()) {
        Log::WarningF("Animator on '{}': there is no float '{}'", gameObject().Name(), name);
        return;
    }
    it->second = value;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Animator::Play(const std::string& state) {
    const AnimatorState* s = controller_->FindState(state);
    if (!s) {
        Log::WarningF("Animator on '{}': there is no state '{}'", gameObject().Name(), state);
        return;
    }
    Enter(*s, false);
    ApplyPose();
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    const auto i = static_cast<std::size_t>(bone);
    if (!hasRig_ || i >= kHumanBoneCount)
        return nullptr;
    return rig_.sockets[i].Get();
}

void Animator::Enter(const AnimatorState& state, bool fade) {
    // Copies the last computed pose, itself perhaps a blend, so a fade that interrupts another
    // continues from what is showing.
    fadeFrom_ = pose_;
    fadeDuration_ = fade ? controller_->crossFadeSeconds : 0.0f;
    fadeElapsed_ = 0.0f;
    current_ = &state;
    stateTime_ = 0.0f;
    StateEntered.Invoke(state.name);
}

void Animator::LateUpdate(float deltaTime) {
    Advance(deltaTime);
}

void Animator::Advance(float dt) {
    std::vector<std::string> triggers;
    // Emptying the queue first lets a StateEntered handler set triggers without disturbing this
    // loop; they wait for the next call.
    triggers.swap(pending_);
    for (const std::string& t : triggers) {
        // The lookup with at relies on SetTrigger having queued only names the controller knows.
        const AnimatorState* target = controller_->FindState(controller_->triggers.at(t));
        if (target && target != current_)
            Enter(*target, true);
    }
    // The storage goes back for the next frame's triggers unless new ones came in meanwhile.
    triggers.clear();
    if (pending_.empty())
        pending_.swap(triggers);
    const float rate =
        current_->speedParameter.empty() ? 1.0f : std::max(GetFloat(current_->speedParameter), 0.0f);
    stateTime_ += dt * rate;
    // The fade ignores the playback rate: with dt 0.05, rate 2 and a 0.15 fade, state time gains
    // 0.1 while the blend weight reaches 1/3. The cap keeps that weight at most 1.
    fadeElapsed_ = std::min(fadeElapsed_ + dt, fadeDuration_);
    const HumanoidPose target = current_->clip(stateTime_);
    pose_ =
        fadeDuration_ > 0.0f ? HumanoidPose::Blend(fadeFrom_, target, fadeElapsed_ / fadeDuration_) : target;
    ApplyPose();
}

void Animator::ApplyPose() {
    if (!hasRig_)
        return;
    // The hips come first: their move marks the skeleton below them stale, and a stale
    // subtree is not walked again, so the joints after them cost one stamp each.
    for (std::size_t i = 0; i < kHumanBoneCount; ++i)
        if (Transform* j = rig_.joints[i].Get())
            j->SetLocalRotation(rig_.restRotations[i] * pose_.rotations[i]);
    Transform* hips = rig_.joints[static_cast<std::size_t>(HumanBodyBones::Hips)].Get();
    // At scale 0.5, a clip offset of 0.1 moves the hips 0.05 from rest.
    if (hips)
        hips->SetLocalPosition(rig_.hipsRestPosition + pose_.hipsOffset * rig_.scale);
}

}  // namespace Engine::Anim
