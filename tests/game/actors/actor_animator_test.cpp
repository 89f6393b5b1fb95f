/*
 * Checks which animation triggers and speed values an actor's movement produces. The fixture wires
 * an actor with a settable speed source, a skin changer and the animator component; a test sets
 * the speed, runs frames and reads the triggers left pending on the worn model. Reading also
 * clears them, so each check covers what happened since the one before.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "game/actors/actor.h"
#include "game/actors/actor_animator.h"
#include "game/actors/i_speed_provider.h"
#include "game/actors/actor_skin_changer.h"

namespace {
using namespace Game::Actors;
using Triggers = std::vector<std::string>;

// Replaces real movement: a test writes the field, and the value is picked up on the next frame.
class FakeSpeed : public ActorComponent, public ISpeedProvider {
  public:
    float speed = 0.0f;
    float GetSpeedPercentage() const override { return speed; }
};

Engine::Prefab Model(const std::string& name) {
    return Engine::Prefab(name, [](Engine::GameObject& root) {
        Skin& skin = root.AddComponent<Skin>();
        skin.Animator = root.AddComponent<Engine::Anim::Animator>();
        skin.RightHand = &root.scene().CreateObject("hand", &root.transform()).transform();
    });
}

// The actor is never started: the animation follows movement whatever the game phase. The
// worn model's animator is kept disabled, so every trigger set on it stays pending in order:
// the pending list is the record of what was played.
struct AnimatorTest : ::testing::Test {
    // Order matters from here down: the object is created from the scene, and the components are
    // added to the object.
    Engine::Scene scene;
    Engine::GameObject& root = scene.CreateObject("player");
    Actor& actor = root.AddComponent<Actor>();
    FakeSpeed& input = root.AddComponent<FakeSpeed>();
    ActorSkinChanger& skins = root.AddComponent<ActorSkinChanger>();
    ActorAnimator& animation = root.AddComponent<ActorAnimator>();
    ActorSkinData suit, guard;

    void SetUp() override {
        suit.Name = "suit";
        suit.PlayerSkin = Model("suit");
        guard.Name = "guard";
        guard.PlayerSkin = Model("guard");
        // Components get their owner before the actor collects and initialises them, and the first
        // skin goes on last, once the changer and animator are connected.
        for (ActorComponent* c : std::initializer_list<ActorComponent*>{&input, &skins, &animation})
            c->SetMainBehaviour(&actor);
        actor.CollectComponents();
        actor.Init();
        Wear(suit);
    }
    void Wear(const ActorSkinData& skin) {
        skins.SetSkin(skin);
        // Has to happen before the next frame and again for each new model, since an enabled
        // animator could consume the triggers the tests read.
        animation.Animator()->SetEnabled(false);
    }
    Engine::Anim::Animator& Anim() { return *animation.Animator(); }
    // The triggers played since the last call.
    Triggers Played() {
        // Taken as a copy, because resetting the triggers below changes the pending list.
        Triggers out = Anim().PendingTriggers();
        for (const std::string& t : out)
            Anim().ResetTrigger(t);
        return out;
    }
    void Frames(int n) { scene.RunFrames(n, 0.02f); }
};

TEST_F(AnimatorTest, TriggersFireOnlyWhenMovingStartsOrStops) {
    EXPECT_EQ(animation.Animator(), skins.CurrentSkin()->Animator.Get());
    Frames(1);
    EXPECT_EQ(Played(), Triggers{"idle"}) << "a new model replays the locomotion trigger";
    Frames(3);
    EXPECT_EQ(Played(), Triggers{});

    input.speed = 1.0f;
    Frames(1);
    EXPECT_EQ(Played(), Triggers{"walking"});
    EXPECT_TRUE(animation.IsRunningEnabled());
    EXPECT_FLOAT_EQ(Anim().GetFloat("speed"), 1.0f);
    Frames(5);
    EXPECT_EQ(Played(), Triggers{});

    input.speed = 0.0f;
    Frames(1);
    EXPECT_EQ(Played(), Triggers{"idle"});
    EXPECT_FALSE(animation.IsRunningEnabled());
    Frames(3);
    EXPECT_EQ(Played(), Triggers{});
}

TEST_F(AnimatorTest, SpeedFollowsEveryMovingFrame) {
    Frames(1);
    Played();
    input.speed = 0.5f;
    Frames(1);
    EXPECT_EQ(Played(), Triggers{"walking"});
    EXPECT_FLOAT_EQ(Anim().GetFloat("speed"), 0.5f);
    // The last value is above 1 and has to arrive unclamped.
    for (float p : {0.7f, 0.25f, 1.2f}) {
        input.speed = p;
        Frames(1);
        EXPECT_FLOAT_EQ(Anim().GetFloat("speed"), p);
    }
    EXPECT_EQ(Played(), Triggers{});
}

TEST_F(AnimatorTest, ASkinChangeReplaysTheTriggerOnTheNewModel) {
    input.speed = 1.0f;
    Frames(2);
    Played();
    // The speed stays at 1 across the change, so the trigger checked next comes from the new model
    // and not from a start of movement. That model has its own animator with its own pending list.
    Wear(guard);
    Frames(1);
    EXPECT_EQ(Played(), Triggers{"walking"});
    input.speed = 0.0f;
    Frames(1);
    Played();
    Wear(suit);
    Frames(1);
    EXPECT_EQ(Played(), Triggers{"idle"});
}

TEST_F(AnimatorTest, ManualControlHoldsTheControllerAndReleaseAppliesAtOnce) {
    Frames(1);
    input.speed = 1.0f;
    Frames(1);
    Played();
    animation.SetManualControl(true);
    EXPECT_EQ(Played(), Triggers{}) << "taking control while moving applies nothing when manual";
    Anim().SetTrigger("terrified");
    // Movement stops and starts again under manual control. Neither change may add a trigger, so
    // the one set by hand stays alone in the list.
    input.speed = 0.0f;
    Frames(2);
    input.speed = 0.6f;
    Frames(2);
    EXPECT_EQ(Played(), Triggers{"terrified"});
    EXPECT_FLOAT_EQ(Anim().GetFloat("speed"), 1.0f) << "speed is not touched while manual";

    animation.SetManualControl(true);
    EXPECT_EQ(Played(), Triggers{}) << "no change, nothing applied";
    // No frame runs between this call and the checks, so releasing control must itself apply the
    // current state: moving at 0.6.
    animation.SetManualControl(false);
    EXPECT_EQ(Played(), Triggers{"walking"});
    EXPECT_FLOAT_EQ(Anim().GetFloat("speed"), 0.6f);
}

TEST_F(AnimatorTest, ANewRunTriggerIsPlayedAtOnce) {
    input.speed = 1.0f;
    Frames(1);
    Played();
    // The actor is already moving, so the new trigger has to play from this call, without a frame.
    animation.SetDefaultRunAnimationTrigger("sneaking");
    EXPECT_EQ(Played(), Triggers{"sneaking"});
    input.speed = 0.0f;
    Frames(1);
    input.speed = 1.0f;
    Frames(1);
    // Nothing was read between the stop and the start, so both triggers are pending, in order. The
    // start uses the new trigger in place of the default one.
    EXPECT_EQ(Played(), (Triggers{"idle", "sneaking"}));
}

TEST_F(AnimatorTest, ADeadActorStopsAnimating) {
    Frames(1);
    Played();
    // Killed while idle, so the speed set next would otherwise start the walking trigger.
    actor.Kill();
    input.speed = 1.0f;
    Frames(2);
    EXPECT_EQ(Played(), Triggers{});
}

}  // namespace
