#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/humanoid_pose.h"

namespace {

using namespace Engine::Anim;
using B = HumanBodyBones;

// How far forward (+z) the end of a limb hanging down from its joint swings in a pose.
float Reach(const HumanoidPose& p, B bone) {
    return (p[bone] * glm::vec3(0, -1, 0)).z;
}

struct Range {
    float low = 1e9f, high = -1e9f;
    void Add(float v) { low = std::min(low, v), high = std::max(high, v); }
    float Span() const { return high - low; }
};

// `f` over `seconds` of the clip, sampled finely.
void Sample(const ClipFunction& clip, float seconds, const std::function<void(const HumanoidPose&)>& f) {
    for (int i = 0; i <= 200; ++i)
        f(clip(seconds * static_cast<float>(i) / 200.0f));
}

// At phone size a walk reads by its arms and its bob: the arms swing well forward and back,
// each against the leg on its side, and the body rises and falls.
TEST(HumanoidClips, AWalkSwingsTheArmsAgainstTheLegsAndBobs) {
    Range leftArm, rightArm, bob;
    float against = 0.0f;  // arm reach times leg reach: negative when they swing opposite
    Sample(HumanoidClips::Walking, HumanoidClips::WalkCycleSeconds, [&](const HumanoidPose& p) {
        leftArm.Add(Reach(p, B::LeftUpperArm));
        rightArm.Add(Reach(p, B::RightUpperArm));
        bob.Add(p.hipsOffset.y);
        against += Reach(p, B::LeftUpperArm) * Reach(p, B::LeftUpperLeg) +
                   Reach(p, B::RightUpperArm) * Reach(p, B::RightUpperLeg);
    });
    EXPECT_GT(leftArm.Span(), 1.0f) << "each hand swings over 60 degrees";
    EXPECT_GT(rightArm.Span(), 1.0f);
    EXPECT_LT(against, 0.0f) << "arms swing against the legs";
    EXPECT_GT(bob.Span(), 0.03f) << "the body rises over each step";
}

// Standing still is not frozen: the chest moves with the breath and the weight goes from one
// leg to the other, the hips sideways over it.
TEST(HumanoidClips, StandingBreathesAndShiftsItsWeight) {
    Range sway, chest, leftKnee, rightKnee;
    Sample(HumanoidClips::Idle, 10.0f, [&](const HumanoidPose& p) {
        sway.Add(p.hipsOffset.x);
        chest.Add((p[B::Spine] * glm::vec3(0, 1, 0)).z);
        leftKnee.Add(Reach(p, B::LeftLowerLeg));
        rightKnee.Add(Reach(p, B::RightLowerLeg));
    });
    EXPECT_GT(sway.Span(), 0.04f) << "the hips go over one foot, then the other";
    EXPECT_GT(chest.Span(), 0.05f) << "the chest lifts with each breath";
    EXPECT_GT(leftKnee.Span(), 0.1f) << "the unweighted knee eases";
    EXPECT_GT(rightKnee.Span(), 0.1f);
}

}  // namespace
