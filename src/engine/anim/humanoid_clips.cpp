#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/anim/humanoid_pose.h"
#include "engine/core/rotation.h"

// Clip angles are degrees in the engine's Euler convention: +x pitches a limb hanging down
// backwards (and tips the spine forwards), +z raises the right arm sideways, -z the left.

namespace Engine::Anim {
namespace {
using B = HumanBodyBones;

// Swings between -1 and 1, with the phase in radians: at 1.25 Hz and t = 0.2 it gives sin(pi / 2)
// = 1.
float Wave(float t, float hz, float phase = 0.0f) {
    return std::sin(glm::two_pi<float>() * hz * t + phase);
}

// Angles that do not change with time are turned into rotations once: the clips run for every
// humanoid every frame.
void ArmsRelaxed(HumanoidPose& p) {
    static const glm::quat left = Euler(0, 0, -6), right = Euler(0, 0, 6), lower = Euler(-8, 0, 0);
    p[B::LeftUpperArm] = left;
    p[B::RightUpperArm] = right;
    p[B::LeftLowerArm] = lower;
    p[B::RightLowerArm] = lower;
}

}  // namespace

HumanoidPose HumanoidPose::Blend(const HumanoidPose& a, const HumanoidPose& b, float w) {
    // Weights at or beyond either end return that input unchanged, so nothing is extrapolated.
    if (w <= 0.0f)
        return a;
    if (w >= 1.0f)
        return b;
    HumanoidPose out;
    // Slerp turns along the arc between two rotations and keeps them at unit length, which a
    // component-wise mix would not.
    for (std::size_t i = 0; i < kHumanBoneCount; ++i)
        out.rotations[i] = glm::slerp(a.rotations[i], b.rotations[i], w);
    out.hipsOffset = a.hipsOffset + (b.hipsOffset - a.hipsOffset) * w;
    return out;
}

// Standing: a slow breath (the chest lifts, the arms ease out) and the weight moving from
// one leg to the other every few seconds, the hips swaying over the standing leg, the other
// knee easing, so a crowd of standing people is never frozen.
HumanoidPose HumanoidClips::Idle(float t) {
    const float breath = Wave(t, 0.3f);
    const float weight = Wave(t, 0.12f);  // +1: over the right leg
    HumanoidPose p;
    p[B::LeftUpperArm] = Euler(2.0f * breath, 0, -7.0f - 2.0f * breath);
    p[B::RightUpperArm] = Euler(2.0f * breath, 0, 7.0f + 2.0f * breath);
    p[B::LeftLowerArm] = Euler(-10.0f - 2.0f * breath, 0, 0);
    p[B::RightLowerArm] = Euler(-10.0f - 2.0f * breath, 0, 0);
    p[B::Spine] = Euler(-2.5f * breath, 0, -3.0f * weight);
    p[B::Head] = Euler(1.5f * breath, 8.0f * Wave(t, 0.07f), 2.0f * weight);
    // The legs lean against the sway so the feet stay where they stand.
    p[B::LeftUpperLeg] = Euler(-4.0f * std::max(0.0f, weight), 0, -2.0f * weight);
    p[B::RightUpperLeg] = Euler(-4.0f * std::max(0.0f, -weight), 0, -2.0f * weight);
    p[B::LeftLowerLeg] = Euler(9.0f * std::max(0.0f, weight), 0, 0);
    p[B::RightLowerLeg] = Euler(9.0f * std::max(0.0f, -weight), 0, 0);
    p.hipsOffset = {0.03f * weight, 0.006f * breath - 0.01f * std::abs(weight), 0};
    return p;
}

// A walk with a clear arm swing against the legs (elbows bending as the arm comes forward),
// the shoulders turning against the hips, the body rising over each step and swaying over
// the foot on the ground.
HumanoidPose HumanoidClips::Walking(float t) {
    const float hz = 1.0f / WalkCycleSeconds;
    const float s = Wave(t, hz);
    HumanoidPose p;
    p[B::LeftUpperLeg] = Euler(-32.0f * s, 0, 0);
    p[B::RightUpperLeg] = Euler(32.0f * s, 0, 0);
    p[B::LeftLowerLeg] = Euler(8.0f + 38.0f * std::max(0.0f, Wave(t, hz, 1.2f)), 0, 0);
    p[B::RightLowerLeg] = Euler(8.0f + 38.0f * std::max(0.0f, -Wave(t, hz, 1.2f)), 0, 0);
    p[B::LeftUpperArm] = Euler(38.0f * s, 0, -8);
    p[B::RightUpperArm] = Euler(-38.0f * s, 0, 8);
    p[B::LeftLowerArm] = Euler(-15.0f - 35.0f * std::max(0.0f, -s), 0, 0);
    p[B::RightLowerArm] = Euler(-15.0f - 35.0f * std::max(0.0f, s), 0, 0);
    p[B::Spine] = Euler(5, 9.0f * s, 0);
    p[B::Head] = Euler(-2, -7.0f * s, 0);
    p.hipsOffset = {0.018f * s, 0.045f * std::abs(Wave(t, hz)) - 0.025f, 0};
    return p;
}

HumanoidPose HumanoidClips::Sneaking(float t) {
    const float hz = 1.0f / WalkCycleSeconds;
    const float s = Wave(t, hz);
    HumanoidPose p;
    p[B::LeftUpperLeg] = Euler(-40.0f - 20.0f * s, 0, 0);
    p[B::RightUpperLeg] = Euler(-40.0f + 20.0f * s, 0, 0);
    p[B::LeftLowerLeg] = Euler(60.0f + 15.0f * std::max(0.0f, s), 0, 0);
    p[B::RightLowerLeg] = Euler(60.0f + 15.0f * std::max(0.0f, -s), 0, 0);
    p[B::Spine] = Euler(30, 0, 0);
    p[B::Head] = Euler(-20, 0, 0);
    p[B::LeftUpperArm] = Euler(-30.0f + 10.0f * s, 0, -10);
    p[B::RightUpperArm] = Euler(-30.0f - 10.0f * s, 0, 10);
    p[B::LeftLowerArm] = Euler(-50, 0, 0);
    p[B::RightLowerArm] = Euler(-50, 0, 0);
    p.hipsOffset.y = -0.15f;
    return p;
}

HumanoidPose HumanoidClips::HandsUp(float t) {
    HumanoidPose p;
    p[B::LeftUpperArm] = Euler(0, 0, -165);
    p[B::RightUpperArm] = Euler(0, 0, 165);
    p[B::LeftLowerArm] = Euler(0, 0, -10);
    p[B::RightLowerArm] = Euler(0, 0, 10);
    p[B::Spine] = Euler(-3.0f + 1.0f * Wave(t, 0.5f), 0, 0);
    return p;
}

HumanoidPose HumanoidClips::PistolStand(float t) {
    HumanoidPose p;
    p[B::RightUpperArm] = Euler(-88, 0, 0);
    p[B::LeftUpperArm] = Euler(-70, -25, 0);
    p[B::LeftLowerArm] = Euler(-30, 0, 0);
    p[B::LeftUpperLeg] = Euler(-8, 0, -6);
    p[B::RightUpperLeg] = Euler(6, 0, 6);
    p[B::Head] = Euler(0, 0.0f * t, 0);
    return p;
}

HumanoidPose HumanoidClips::Terrified(float t) {
    // One shared value drives both spine and head, so they tremble in step.
    const float shake = 3.0f * Wave(t, 9.0f);
    HumanoidPose p;
    p[B::LeftUpperArm] = Euler(-50, 0, -120);
    p[B::RightUpperArm] = Euler(-50, 0, 120);
    p[B::LeftLowerArm] = Euler(-110, 0, 0);
    p[B::RightLowerArm] = Euler(-110, 0, 0);
    p[B::Spine] = Euler(18.0f + shake, 0, 0);
    p[B::Head] = Euler(10, shake, 0);
    p[B::LeftUpperLeg] = Euler(-25, 0, 0);
    p[B::RightUpperLeg] = Euler(-25, 0, 0);
    p[B::LeftLowerLeg] = Euler(40, 0, 0);
    p[B::RightLowerLeg] = Euler(40, 0, 0);
    p.hipsOffset.y = -0.08f;
    return p;
}

HumanoidPose HumanoidClips::Talking(float t) {
    HumanoidPose p;
    // Must come first, because the assignments below replace rotations and do not add to them;
    // only the left upper arm keeps its relaxed angle.
    ArmsRelaxed(p);
    p[B::RightUpperArm] = Euler(-25.0f + 10.0f * Wave(t, 0.7f), 0, 12);
    p[B::RightLowerArm] = Euler(-60.0f + 25.0f * Wave(t, 1.1f), 0, 0);
    p[B::LeftLowerArm] = Euler(-30.0f + 10.0f * Wave(t, 0.6f, 1.0f), 0, 0);
    p[B::Head] = Euler(5.0f * Wave(t, 0.9f), 8.0f * Wave(t, 0.3f), 0);
    return p;
}

HumanoidPose HumanoidClips::Eating(float t) {
    HumanoidPose p;
    ArmsRelaxed(p);
    const float lift = 0.5f + 0.5f * Wave(t, 0.5f);  // hand to the mouth every two seconds
    p[B::RightUpperArm] = Euler(-20.0f - 25.0f * lift, -20.0f * lift, 10);
    p[B::RightLowerArm] = Euler(-40.0f - 90.0f * lift, 0, 0);
    p[B::LeftLowerArm] = Euler(-70, 0, 0);
    p[B::Head] = Euler(8.0f * lift, 0, 0);
    return p;
}

}  // namespace Engine::Anim
