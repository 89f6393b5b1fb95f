#pragma once

// A small running game for bot and prop tests: a 20 x 20 floor scanned by the real path finder,
// a registered test game world with a player and bots built from code, and the reactive states
// under their names ("Patrol" stands in as an idle state). Frames are fixed 1/60 s steps.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "game/actors/actor.h"
#include "game/actors/actor_animator.h"
#include "game/actors/i_game_world.h"
#include "game/base/actor_skin_data.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/actor_path_movement.h"
#include "game/bots/emotions_viewer.h"
#include "game/bots/state_dictionary.h"

namespace QfTest {

/// The running game as bots see it. Stopping records the result and finishes every actor, so
/// no actor updates afterwards, as in the real game.
class TestGameWorld : public Game::Actors::IGameWorld {
  public:
    TestGameWorld() = default;
    TestGameWorld(const TestGameWorld&) = delete;
    TestGameWorld& operator=(const TestGameWorld&) = delete;
    /// A fresh world provided to `scene`, which owns it.
    static TestGameWorld& ProvideTo(Engine::Scene& scene);

    Game::Actors::Actor* Player() const override { return player.Get(); }
    const std::vector<Engine::Ref<Game::Actors::Actor>>& SpawnedEnemies() const override { return spawned; }
    const std::vector<Engine::Ref<Game::Actors::Actor>>& AliveEnemies() const override { return alive; }
    bool IsGameActive() const override { return active; }
    void StopGame(Game::Managers::GameResult result) override;
    /// Records the report and hands it to `onCrime` when set.
    void NotifyNpcsAboutCrime(bool withChase) override {
        crimes.push_back(withChase);
        if (onCrime)
            onCrime(withChase);
    }

    Engine::Ref<Game::Actors::Actor> player;
    std::vector<Engine::Ref<Game::Actors::Actor>> spawned, alive;
    bool active = true;
    /// Every result the game was stopped with.
    std::vector<Game::Managers::GameResult> stops;
    /// Every crime report, true for one with chase.
    std::vector<bool> crimes;
    std::function<void(bool)> onCrime;

  protected:
    void ForgetAlive(const Game::Actors::Actor& bot) override;
};

struct BotTuning {
    float chaseSpeed = 3.0f, chaseCatchDistance = 1.0f;
    float baitSpeed = 3.0f, baitCatchDistance = 0.5f, confusedTime = 1.0f;
};

class BotWorld : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    Engine::Scene scene;
    TestGameWorld& world = TestGameWorld::ProvideTo(scene);
    Game::Actors::AI::StateDictionary states;
    Game::Actors::ActorSkinData skin;
    Engine::Ref<Game::Actors::Actor> player;

    void SetUp() override;
    /// Registers the states with `tuning` (again: replaces them).
    void RegisterStates(const BotTuning& tuning);
    /// A started player at `at`, standing still.
    Game::Actors::Actor& SpawnPlayer(glm::vec3 at);
    /// A started bot at `at`, facing +z, entering `startState`; `holding` gives it a phone.
    Game::Actors::Actor& SpawnBot(glm::vec3 at, const std::string& startState = "Patrol",
                                  bool holding = false);

    void Frames(int n) { scene.RunFrames(n, kDt); }
    /// Runs frames until `done` holds, at most `limit`; returns the frames run.
    template <class F>
    int FramesUntil(F done, int limit) {
        int n = 0;
        while (n < limit && !done()) {
            scene.Frame(kDt);
            ++n;
        }
        return n;
    }

    static Game::Actors::AI::ActorAIController& Ai(Game::Actors::Actor& a) {
        return a.Component<Game::Actors::AI::ActorAIController>();
    }
    static Game::Actors::ActorPathMovement& Path(Game::Actors::Actor& a) {
        return a.Component<Game::Actors::ActorPathMovement>();
    }
    static Game::Actors::EmotionsViewer& Marker(Game::Actors::Actor& a) {
        return a.Component<Game::Actors::EmotionsViewer>();
    }
    /// The worn model's animator is kept disabled, so its pending triggers record what was played.
    static const std::vector<std::string>& Triggers(Game::Actors::Actor& a) {
        return a.Component<Game::Actors::ActorAnimator>().Animator()->PendingTriggers();
    }
    static bool Played(Game::Actors::Actor& a, const std::string& trigger);
    /// The bot's current state as `T`, or null when it is another one.
    template <class T>
    static T* StateOf(Game::Actors::Actor& a) {
        return dynamic_cast<T*>(Ai(a).CurrentState());
    }

  private:
    Game::Actors::Actor& MakeActor(const std::string& name, glm::vec3 at, bool bot);
};

}  // namespace QfTest
