/*
 * Checks the order in which GameManager calls the hooks of its managers, using fake managers that
 * write each call into a journal. Build fills a scene with a GameManager and named recorders; the
 * first frame inits and prepares them, and the tests then drive the game through static calls such
 * as StartGame and StopGame. The recorders and the handlers of the two world events share one
 * journal, so a single comparison covers the order across managers and events. Take empties it
 * between steps, so the next check sees only what happened since.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "game/flow/game_manager.h"
#include "game/flow/publisher_services.h"

namespace {
using namespace Game::Managers;
using Journal = std::vector<std::string>;

// Journals each hook as "name:hook", for example "a:init", and then runs an optional callback
// through which a test can throw or call back into the game from inside a hook.
class RecordingManager : public AManager {
  public:
    RecordingManager(Journal& j, std::string name) : j_(j), name_(std::move(name)) {}
    std::function<void(const std::string& hook)> onHook;

    void OnInitGame() override { Hook("init"); }
    void OnPrepareWorld() override { Hook("prepare"); }
    void OnStartGame() override { Hook("start"); }
    void OnFinishGame(GameResult r) override { Hook("finish:" + std::string(ToString(r))); }
    void OnUpdate(float) override { Hook("update"); }
    void OnDestroyWorld() override { Hook("destroy"); }

  private:
    // The entry goes in before the callback runs. A hook that throws is therefore still journaled,
    // and whatever the callback triggers is listed after it.
    void Hook(const std::string& hook) {
        j_.push_back(name_ + ":" + hook);
        if (onHook)
            onHook(hook);
    }
    Journal& j_;
    std::string name_;
};
// Behaves just like its base, but is a type of its own, so that a lookup by exact type can be told
// from one that accepts derived types.
class OtherManager : public RecordingManager {
    using RecordingManager::RecordingManager;
};
// No test adds this one to a GameManager, so a lookup for it has to fail.
class AbsentManager : public AManager {};

struct FlowTest : ::testing::Test {
    // Declared before the scene so that it is destroyed after it: the recorders in the scene hold
    // a reference to this journal.
    Journal j;
    Engine::Scene scene;
    GameManager* gm = nullptr;
    std::vector<RecordingManager*> managers;
    Engine::Event<>::Id created = 0, cleared = 0;

    // Builds the main object with a GameManager and managers named by `names`;
    // names starting with "other" are OtherManager.
    void Build(const std::vector<std::string>& names) {
        Engine::GameObject& root = scene.CreateObject("Main");
        scene.Build([&] {
            gm = &root.AddComponent<GameManager>();
            for (auto& n : names) {
                // Searching backwards from position 0 can match only at the start, so this is a
                // prefix test: "other1" matches, while "another" would not.
                RecordingManager* m = n.rfind("other", 0) == 0 ? &root.AddComponent<OtherManager>(j, n)
                                                               : &root.AddComponent<RecordingManager>(j, n);
                gm->managers.Add<AManager>(m);
                managers.push_back(m);
            }
        });
        // Subscribing after the build is early enough, because the world is created only in the
        // first frame.
        created = GameManager::WorldCreated().Subscribe([this] { j.push_back("WorldCreated"); });
        cleared = GameManager::WorldCleared().Subscribe([this] { j.push_back("WorldCleared"); });
    }
    // The events are static and would otherwise keep handlers that point to a finished test. Tests
    // that skip Build get here with one or both ids still 0.
    void TearDown() override {
        GameManager::WorldCreated().Unsubscribe(created);
        GameManager::WorldCleared().Unsubscribe(cleared);
    }
    Journal Take() {
        Journal out;
        out.swap(j);
        return out;
    }
};

TEST_F(FlowTest, CreationSetsUpServicesInstanceAndTheSecondSceneThenInitsAndCreatesTheWorld) {
    // The counter is static and may already hold setups from earlier tests, so only the difference
    // is checked.
    const int setups = PublisherServices::SetupCount();
    bool secondBuilt = false;
    Engine::GameObject& root = scene.CreateObject("Main");
    scene.Build([&] {
        gm = &root.AddComponent<GameManager>();
        gm->secondSceneBuilder = [&](Engine::Scene&) { secondBuilt = true; };
        auto& a = root.AddComponent<RecordingManager>(j, "a");
        auto& b = root.AddComponent<RecordingManager>(j, "b");
        gm->managers.Add<AManager>(&a);
        gm->managers.Add<AManager>(&b);
    });
    created = GameManager::WorldCreated().Subscribe([this] { j.push_back("WorldCreated"); });
    EXPECT_EQ(PublisherServices::SetupCount(), setups + 1);
    EXPECT_EQ(GameManager::Instance(), gm);
    EXPECT_FALSE(GameManager::IsGameActive());
    EXPECT_TRUE(j.empty());
    // One frame runs init for all managers before the first prepare, so a manager may rely in
    // prepare on what any other did in init.
    scene.Frame(0.02f);
    EXPECT_TRUE(secondBuilt);
    EXPECT_EQ(scene.LoadedAdditiveScenes(), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Take(), (Journal{"a:init", "b:init", "a:prepare", "b:prepare", "WorldCreated"}));
    scene.RunFrames(3, 0.02f);
    EXPECT_TRUE(j.empty()) << "no manager updates between CreateWorld and StartGame";
}

TEST_F(FlowTest, StopAndStartGuards) {
    Build({"a", "b"});
    scene.Frame(0.02f);
    Take();
    // No game is active yet, so this stop calls no finish hook.
    GameManager::StopGame(GameResult::Win);
    EXPECT_TRUE(j.empty());
    GameManager::StartGame();
    // Unlike StopGame, StartGame has no guard against a second call: the start hooks run again,
    // which gives four entries.
    GameManager::StartGame();
    EXPECT_EQ(Take(), (Journal{"a:start", "b:start", "a:start", "b:start"}));
    managers[1]->onHook = [](const std::string& hook) {
        if (hook.rfind("finish", 0) == 0) {
            EXPECT_TRUE(GameManager::IsGameActive()) << "still true while finishing";
        }
    };
    GameManager::StopGame(GameResult::Lose);
    // The first stop has cleared the active flag, so the second adds nothing to the journal.
    GameManager::StopGame(GameResult::Lose);
    EXPECT_EQ(Take(), (Journal{"a:finish:Lose", "b:finish:Lose"}));
    EXPECT_FALSE(GameManager::IsGameActive());
}

TEST_F(FlowTest, TimeOverInsideTheUpdateLoopLetsLaterManagersUpdateThisFrameOnly) {
    Build({"world", "session", "ui"});
    scene.Frame(0.02f);
    GameManager::StartGame();
    Take();
    // The stop runs nested inside the update loop. All three managers finish before "session"
    // returns from its update; the outer loop then goes on to "ui", which is updated although it
    // has already finished. The frame after that updates nobody.
    managers[1]->onHook = [](const std::string& hook) {
        if (hook == "update")
            GameManager::StopGame(GameResult::TimeOver);
    };
    scene.Frame(0.02f);
    EXPECT_EQ(Take(), (Journal{"world:update", "session:update", "world:finish:TimeOver",
                               "session:finish:TimeOver", "ui:finish:TimeOver", "ui:update"}));
    scene.Frame(0.02f);
    EXPECT_TRUE(j.empty());
}

TEST_F(FlowTest, ResetGameDestroysThenCreatesInOrder) {
    Build({"a", "b"});
    scene.Frame(0.02f);
    GameManager::StartGame();
    GameManager::StopGame(GameResult::Win);
    Take();
    GameManager::ResetGame();
    // A reset runs neither init nor finish hooks, and it leaves the new world waiting for
    // StartGame.
    EXPECT_EQ(Take(),
              (Journal{"a:destroy", "b:destroy", "WorldCleared", "a:prepare", "b:prepare", "WorldCreated"}));
    EXPECT_FALSE(GameManager::IsGameActive());
}

TEST_F(FlowTest, AManagerTypeListedTwiceIsFoundFirstAndBothGetEveryHook) {
    Build({"a", "other1", "other2"});
    scene.Frame(0.02f);
    // Both "other1" and "other2" have this type; the one added first is returned.
    EXPECT_EQ(&GameManager::Manager<OtherManager>(), managers[1]);
    EXPECT_EQ(&GameManager::Manager<RecordingManager>(), managers[0]);
    EXPECT_THROW(GameManager::Manager<AManager>(), std::out_of_range);  // exact type only
    EXPECT_THROW(GameManager::Manager<AbsentManager>(), std::out_of_range);
    Take();
    GameManager::StartGame();
    EXPECT_EQ(Take(), (Journal{"a:start", "other1:start", "other2:start"}));
}

struct ThrowCase {
    // Compared with the full hook text, so a finish needs its result as well: "finish:Win".
    std::string phase;
    std::function<void()> call;
    Journal expected;
    bool activeAfter;
};

TEST_F(FlowTest, AHookThatThrowsSkipsTheRestOfItsLoopAndWhatFollows) {
    Build({"a", "b", "c"});
    scene.Frame(0.02f);
    Take();
    // The order of the rows matters, since they share one game: the failed start leaves the game
    // active, and without that StopGame would return before reaching the finish hooks.
    const ThrowCase cases[] = {
        {"prepare", [] { GameManager::CreateWorld(); }, {"a:prepare", "b:prepare"}, false},
        {"destroy", [] { GameManager::DestroyWorld(); }, {"a:destroy", "b:destroy"}, false},
        {"start", [] { GameManager::StartGame(); }, {"a:start", "b:start"}, true},
        {"finish:Win",
         [] { GameManager::StopGame(GameResult::Win); },
         {"a:finish:Win", "b:finish:Win"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        // "b" throws after its own entry is written, so each journal ends with "b" and "c" is
        // never reached.
        managers[1]->onHook = [&](const std::string& hook) {
            if (hook == c.phase)
                throw std::runtime_error("boom in " + hook);
        };
        EXPECT_THROW(c.call(), std::runtime_error);
        EXPECT_EQ(Take(), c.expected);  // no WorldCreated / WorldCleared either
        // True after a failed start because the flag is set before the start hooks, and true after
        // a failed finish because it is cleared only after the whole loop.
        EXPECT_EQ(GameManager::IsGameActive(), c.activeAfter);
    }
}

TEST_F(FlowTest, StaticOperationsWithoutAnOrchestratorFailClearly) {
    // This test builds nothing, so a pointer left over from an earlier test's GameManager would
    // show up here.
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_THROW(GameManager::CreateWorld(), std::logic_error);
}

}  // namespace
