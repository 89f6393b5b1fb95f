/*
 * Drives an Animator on a built humanoid, frame by frame, and checks states, timing and bone
 * positions. Triggers and floats are set first and take effect when the scene runs a frame, so
 * most tests follow the pattern of set, run, inspect. A small rig holds the scene, the model and a
 * log of entered states, which shows passing states that the final state name would hide.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/humanoid_builder.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace {

using namespace Engine;
using namespace Engine::Anim;

constexpr float kDt = 1.0f / 60.0f;

// A scene with one humanoid and a record of its state changes. The subscription captures this, so
// an instance must stay where it was built; the tests use it as a local variable.
struct Rigged {
    Scene scene;
    // Raw pointers into the scene, valid as long as the model has not been destroyed.
    GameObject* model = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> entered;
    explicit Rigged(HumanoidLook look = {}) {
        model = &HumanoidBuilder::Build(scene, look);
        animator = model->GetComponent<Animator>();
        animator->StateEntered.Subscribe([this](const std::string& s) { entered.push_back(s); });
    }
    glm::vec3 Bone(HumanBodyBones b) { return animator->GetBoneTransform(b)->Position(); }
};

TEST(Animator, NewModelStartsInDefaultStateEvenAfterASwap) {
    Rigged r;
    EXPECT_EQ(r.animator->CurrentStateName(), "idle");
    r.animator->SetTrigger("terrified");
    r.scene.Frame(kDt);
    ASSERT_EQ(r.animator->CurrentStateName(), "terrified");
    // Swapping the skin builds a new model: it must not inherit the old controller's state.
    r.scene.Destroy(r.model);
    r.scene.Frame(kDt);
    GameObject& next = HumanoidBuilder::Build(r.scene, {});
    EXPECT_EQ(next.GetComponent<Animator>()->CurrentStateName(), "idle");
}

// Triggers set within one frame are applied one after another in the same update, and each real
// change of state raises StateEntered. A trigger for the state already playing raises nothing, as
// the second and third cases show.
TEST(Animator, TriggersOfOneFrameApplyInOrderAndTheLastDecides) {
    struct Case {
        std::vector<std::string> triggers;
        std::string finalState;
        std::vector<std::string> entered;
    };
    const std::vector<Case> cases = {
        {{"walking", "idle"}, "idle", {"walking", "idle"}},
        {{"idle", "walking"}, "walking", {"walking"}},  // "idle" is already playing: nothing
        {{"handsUp", "handsUp"}, "handsUp", {"handsUp"}},
        {{"walking", "pistol_stand", "terrified"}, "terrified", {"walking", "pistol_stand", "terrified"}},
    };
    for (const Case& c : cases) {
        Rigged r;
        for (const auto& t : c.triggers)
            r.animator->SetTrigger(t);
        EXPECT_EQ(r.animator->CurrentStateName(), "idle") << "triggers wait for the animator's update";
        r.scene.Frame(kDt);
        EXPECT_EQ(r.animator->CurrentStateName(), c.finalState) << c.triggers.front();
        EXPECT_EQ(r.entered, c.entered) << c.triggers.front();
        // Triggers that caused no change are used up too, so they cannot fire in a later frame.
        EXPECT_TRUE(r.animator->PendingTriggers().empty());
    }
}

TEST(Animator, ResetTriggerCancelsAPendingTrigger) {
    Rigged r;
    r.animator->SetTrigger("walking");
    r.animator->ResetTrigger("walking");
    r.scene.Frame(kDt);
    EXPECT_EQ(r.animator->CurrentStateName(), "idle");
}

TEST(Animator, UnknownParametersWarnAndChangeNothing) {
    Rigged r;
    LogCapture log;
    r.animator->SetTrigger("dance");
    r.animator->SetFloat("pace", 2.0f);
    r.scene.Frame(kDt);
    EXPECT_EQ(r.animator->CurrentStateName(), "idle");
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "no trigger 'dance'"));
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "no float 'pace'"));
    // Reading an unknown float gives 0, so the rejected write has stored nothing.
    EXPECT_EQ(r.animator->GetFloat("pace"), 0.0f);
}

TEST(Animator, WalkingRateFollowsSpeed) {
    // State time runs at "speed" times real time, and changes of "speed" apply at once.
    Rigged r;
    r.animator->SetFloat("speed", 1.0f);
    r.animator->SetTrigger("walking");
    r.scene.RunFrames(30, kDt);
    const float atFull = r.animator->StateTime();
    // 30 frames at 1/60 s are 0.5 s. The frame that enters the state counts in full, so the
    // trigger is applied before time advances.
    EXPECT_NEAR(atFull, 30 * kDt, 1e-4f);
    r.animator->SetFloat("speed", 0.5f);
    r.scene.RunFrames(30, kDt);
    // At half speed the next 30 frames add 0.25 s, the same as 15 frames at full speed.
    EXPECT_NEAR(r.animator->StateTime() - atFull, 15 * kDt, 1e-4f);
    r.animator->SetFloat("speed", 0.0f);
    const float frozen = r.animator->StateTime();
    r.scene.RunFrames(5, kDt);
    EXPECT_FLOAT_EQ(r.animator->StateTime(), frozen);
}

// Here 12 frames must add the full 0.2 s; a state scaled by speed would have reached only 0.05 s.
TEST(Animator, StatesWithoutSpeedIgnoreIt) {
    Rigged r;
    r.animator->SetFloat("speed", 0.25f);
    r.animator->SetTrigger("talking");
    r.scene.RunFrames(12, kDt);
    EXPECT_NEAR(r.animator->StateTime(), 12 * kDt, 1e-4f);
}

TEST(Animator, CrossFadeBlendsIntoTheNewPose) {
    Rigged r;
    // Both heights are taken before the trigger, so they describe the starting pose.
    const float handIdle = r.Bone(HumanBodyBones::RightHand).y;
    const float headY = r.Bone(HumanBodyBones::Head).y;
    r.animator->SetTrigger("handsUp");
    r.scene.Frame(kDt);
    EXPECT_TRUE(r.animator->IsInTransition());
    const float handMid = r.Bone(HumanBodyBones::RightHand).y;
    // Being above the start but below the head after one frame shows a blend in progress, neither
    // a jump to the new pose nor a delay.
    EXPECT_GT(handMid, handIdle);
    EXPECT_LT(handMid, headY) << "one frame into the fade the hand is not up yet";
    // 20 more frames are a third of a second, which outlasts the fade.
    r.scene.RunFrames(20, kDt);
    EXPECT_FALSE(r.animator->IsInTransition());
    EXPECT_GT(r.Bone(HumanBodyBones::RightHand).y, headY) << "hands up: the right hand is above the head";
}

TEST(Animator, DisabledAnimatorHoldsItsPoseAndKeepsTriggers) {
    Rigged r;
    r.animator->SetFloat("speed", 1.0f);
    r.animator->SetTrigger("walking");
    r.scene.RunFrames(10, kDt);
    const glm::vec3 foot = r.Bone(HumanBodyBones::LeftLowerLeg);
    // From here on the update is skipped: the foot must not move, and the trigger set next stays
    // pending until the animator is enabled again.
    r.animator->SetEnabled(false);
    r.animator->SetTrigger("idle");
    r.scene.RunFrames(10, kDt);
    EXPECT_EQ(r.animator->CurrentStateName(), "walking");
    // Exact equality is intended, since a held pose is not computed again.
    EXPECT_EQ(r.Bone(HumanBodyBones::LeftLowerLeg), foot);
    r.animator->SetEnabled(true);
    r.scene.Frame(kDt);
    EXPECT_EQ(r.animator->CurrentStateName(), "idle");
}

// The trigger and its state share a name, so one string serves for both. A new rig for each state
// makes the hand start from the same idle pose.
TEST(Animator, EveryNamedStateHasATriggerAndMovesTheRig) {
    for (const std::string state :
         {"walking", "sneaking", "handsUp", "pistol_stand", "terrified", "talking", "eating"}) {
        Rigged r;
        // Needed for the states whose time follows speed, which would otherwise not be sure to
        // move.
        r.animator->SetFloat("speed", 1.0f);
        const glm::vec3 hand = r.Bone(HumanBodyBones::RightHand);
        r.animator->SetTrigger(state);
        // 40 frames, about 0.67 s, leave time for the fade to end and the pose to show.
        r.scene.RunFrames(40, kDt);
        EXPECT_EQ(r.animator->CurrentStateName(), state);
        EXPECT_GT(glm::distance(r.Bone(HumanBodyBones::RightHand), hand), 0.02f) << state;
    }
}

// State logic works without bones: a lookup gives null, and a trigger still changes the state.
TEST(Animator, AnimatorWithoutRigHasNoBones) {
    Scene scene;
    auto& o = scene.CreateObject("Bare");
    auto& a = o.AddComponent<Animator>();
    EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::Head), nullptr);
    a.SetTrigger("walking");
    scene.Frame(kDt);  // plays without a rig
    EXPECT_EQ(a.CurrentStateName(), "walking");
}

}  // namespace
