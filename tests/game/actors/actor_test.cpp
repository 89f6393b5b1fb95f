/*
 * Drives an actor through init, start, frames, death, finish and dispose, and checks which of
 * those calls reach its components and in what order. Two recording components on child objects
 * write "name:hook" lines into one journal that the fixture owns; a test drains it and compares it
 * with the expected lines. The fixture collects the components and then calls Init, so both init
 * lines are already in the journal when a test body starts. Update checks run a real scene frame
 * and compare counters.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "game/actors/actor.h"

namespace {
using Game::Actors::Actor;
using Game::Actors::ActorComponent;
using Game::Managers::GameResult;
using Journal = std::vector<std::string>;

class Part : public ActorComponent {
  public:
    Part(Journal& j, std::string name) : j_(j), name_(std::move(name)) {}
    std::function<void(const std::string&)> onHook;
    int updates = 0, fixedUpdates = 0;

    void Init() override { Hook("init"); }
    void OnStartGame() override { Hook("start"); }
    void OnUpdate(float) override {
        ++updates;
        Hook("update");
    }
    // Counts without a journal line or a callback, so physics steps never change the journal
    // comparisons.
    void OnFixedUpdate(float) override { ++fixedUpdates; }
    void OnDeath() override { Hook("death"); }
    void OnFinish(GameResult r) override {
        Hook(std::string("finish:") + std::string(Game::Managers::ToString(r)));
    }
    void OnDispose() override { Hook("dispose"); }

  private:
    void Hook(const std::string& h) {
        // The line is written before the callback runs, so a callback that throws still leaves its
        // entry behind.
        j_.push_back(name_ + ":" + h);
        if (onHook)
            onHook(h);
    }
    Journal& j_;
    std::string name_;
};
// A type of its own gives the look-up by type exactly one match, since a plain Part is not a
// PartB.
class PartB : public Part {
    using Part::Part;
};

struct ActorTest : ::testing::Test {
    // Declared before the scene, so it is destroyed after it: the components hold a reference to
    // this journal.
    Journal j;
    Engine::Scene scene;
    Engine::GameObject& root = scene.CreateObject("actor");
    Actor& actor = root.AddComponent<Actor>();
    Part& a = scene.CreateObject("a", &root.transform()).AddComponent<Part>(j, "a");
    PartB& b = scene.CreateObject("b", &root.transform()).AddComponent<PartB>(j, "b");

    void SetUp() override {
        actor.CollectComponents();
        actor.Init();
    }
    Journal Take() {
        Journal out;
        out.swap(j);
        return out;
    }
    // Not a plain query: it advances the scene by a frame, which adds update lines to the journal
    // whenever updates get through.
    bool Updating() {
        const int before = a.updates + b.updates;
        scene.Frame(0.02f);
        return a.updates + b.updates > before;
    }
};

TEST_F(ActorTest, InitStartFinishWalkTheComponentsInOrder) {
    EXPECT_TRUE(actor.IsAlive());
    EXPECT_EQ(Take(), (Journal{"a:init", "b:init"}));
    EXPECT_EQ(&actor.Component<PartB>(), &b);
    EXPECT_FALSE(Updating()) << "no updates before the game starts";
    actor.StartGame();
    EXPECT_TRUE(Updating());
    EXPECT_EQ(a.fixedUpdates, 1);
    actor.OnFinish(GameResult::Win);
    const int fixedBefore = a.fixedUpdates;
    EXPECT_FALSE(Updating()) << "no updates after the finish";
    EXPECT_EQ(a.fixedUpdates, fixedBefore);
}

TEST_F(ActorTest, BlockersAreAList) {
    actor.StartGame();
    int ta = 0, tb = 0, never = 0;
    actor.LockUpdate(&ta);
    actor.LockUpdate(&ta);
    // Two locks under one key need two unlocks, so after this one the actor is still blocked.
    actor.UnlockUpdate(&ta);
    EXPECT_TRUE(actor.UpdateBlocked());
    EXPECT_FALSE(Updating());
    actor.UnlockUpdate(&ta);
    EXPECT_FALSE(actor.UpdateBlocked());
    actor.LockUpdate(&ta);
    actor.LockUpdate(&tb);
    actor.UnlockUpdate(&ta);
    EXPECT_TRUE(actor.UpdateBlocked());
    // A key that never locked anything removes nothing, and the lock under tb stays.
    actor.UnlockUpdate(&never);
    EXPECT_TRUE(actor.UpdateBlocked());
    actor.UnlockUpdate(&tb);
    EXPECT_TRUE(Updating());
}

TEST_F(ActorTest, ABlockerRegisteredDuringTheWalkStopsOnlyLaterFrames) {
    actor.StartGame();
    int token = 0;
    // The lock is taken in a's update, before b's turn. b still gets that frame's update, and the
    // second frame reaches neither.
    a.onHook = [&](const std::string& h) {
        if (h == "update")
            actor.LockUpdate(&token);
    };
    scene.Frame(0.02f);
    EXPECT_EQ(b.updates, 1);
    scene.Frame(0.02f);
    EXPECT_EQ(a.updates, 1);
    EXPECT_EQ(b.updates, 1);
}

TEST_F(ActorTest, KillRunsOnceAndADeadActorStillFinishesAndDisposes) {
    actor.StartGame();
    Take();
    actor.Kill();
    actor.Kill();
    EXPECT_FALSE(actor.IsAlive());
    EXPECT_EQ(Take(), (Journal{"a:death", "b:death"}));
    EXPECT_FALSE(Updating());
    actor.OnFinish(GameResult::Lose);
    actor.Dispose();
    EXPECT_EQ(Take(), (Journal{"a:finish:Lose", "b:finish:Lose", "a:dispose", "b:dispose"}));
    EXPECT_FALSE(actor.IsAlive());
}

TEST_F(ActorTest, KillHidesTheChildrenShownOnlyWhileTheActorLives) {
    Engine::GameObject& marker = scene.CreateObject("target", &root.transform());
    marker.SetTag(Actor::kShownWhileAliveTag);
    Engine::GameObject& other = scene.CreateObject("hat", &root.transform());
    actor.Kill();
    EXPECT_FALSE(marker.ActiveSelf());
    EXPECT_TRUE(other.ActiveSelf());
}

TEST_F(ActorTest, KillBeforeStartLeavesTheActorDeadButAStartStillActivatesIt) {
    actor.Kill();
    actor.StartGame();
    EXPECT_FALSE(actor.IsAlive());
    EXPECT_TRUE(actor.IsActive());
}

TEST_F(ActorTest, AComponentThatThrowsOnStartSkipsTheRestAndLeavesTheActorInactive) {
    Take();
    // The exception leaves StartGame, so b never sees its start and the journal ends at "a:start".
    a.onHook = [](const std::string& h) {
        if (h == "start")
            throw std::runtime_error("no start");
    };
    EXPECT_THROW(actor.StartGame(), std::runtime_error);
    EXPECT_EQ(Take(), (Journal{"a:start"}));
    EXPECT_FALSE(actor.IsActive());
}

}  // namespace

namespace {

// A hook that lists more components while the actor walks its list must neither upset the
// walk (the list's storage moves) nor reach the new ones before the next walk.
TEST_F(ActorTest, ComponentsListedDuringAWalkWaitForTheNextWalk) {
    a.onHook = [&](const std::string& hook) {
        if (hook != "start" && hook != "finish:Win")
            return;
        for (int i = 0; i < 64; ++i) {
            auto& extra = scene.CreateObject("extra", &root.transform()).AddComponent<Part>(j, "x");
            actor.AuthoredComponents().push_back(Engine::Ref<ActorComponent>(&extra));
        }
    };
    Take();
    actor.StartGame();
    EXPECT_EQ(Take(), (Journal{"a:start", "b:start"}));
    // Without this, a's finish hook would match as well and list another 64 components during the
    // finish walk.
    a.onHook = nullptr;
    actor.OnFinish(GameResult::Win);
    const Journal finished = Take();
    // The 64 components listed during the start walk are reached now, after the two original ones.
    ASSERT_EQ(finished.size(), 2u + 64u);
    EXPECT_EQ(finished[0], "a:finish:Win");
    EXPECT_EQ(finished[1], "b:finish:Win");
}

}  // namespace
