#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/off_screen_target.h"
#include "game/actors/actor.h"
#include "game/actors/i_spendable.h"
#include "game/flow/finish.h"
#include "game/flow/game_manager.h"
#include "game/flow/level.h"

namespace {
using namespace Game::World::Levels;
using Game::Managers::GameManager;
using Game::Managers::GameResult;

// Records the result the game was stopped with.
class ResultProbe : public Game::Managers::AManager {
  public:
    // Kept in order of arrival, so a second stop would show as an extra entry.
    std::vector<GameResult> results;
    void OnFinishGame(GameResult r) override { results.push_back(r); }
};

// An orchestrator with one probe manager, a finish with a trigger box and its marker, and two
// spawn points whose bots can be killed.
struct FinishTest : ::testing::Test {
    Engine::Scene scene;
    ResultProbe* probe = nullptr;
    Finish* finish = nullptr;
    std::vector<BotData*> bots;
    std::vector<Game::Actors::Actor*> actors;

    void Make(int requiredBots) {
        Engine::GameObject& main = scene.CreateObject("Main");
        scene.Build([&] {
            auto& gm = main.AddComponent<GameManager>();
            probe = &main.AddComponent<ResultProbe>();
            gm.managers.Add<Game::Managers::AManager>(probe);
        });
        for (int i = 0; i < 2; ++i) {
            auto& point = scene.CreateObject("Bot" + std::to_string(i));
            bots.push_back(&point.AddComponent<BotData>());
            auto& actor = scene.CreateObject("Actor" + std::to_string(i)).AddComponent<Game::Actors::Actor>();
            actor.Init();
            // Links the spawn point to its actor; the finish is given spawn points, while the
            // tests kill actors.
            bots.back()->SetSpawnedActor(&actor);
            actors.push_back(&actor);
        }
        Engine::GameObject& f = scene.CreateObject("Finish");
        f.transform().SetPosition({0, 1, 10});
        scene.Build([&] {
            auto& box = f.AddComponent<Engine::Physics::BoxCollider>();
            // Centred at (0, 1, 10), the box reaches from z = 9 to 11, and the ball in Enter is
            // placed at its centre.
            box.SetSize({2, 2, 2});
            box.SetIsTrigger(true);
            f.AddComponent<Engine::UI::OffScreenTarget>();
            finish = &f.AddComponent<Finish>();
            // Must be 0 to 2, since just two bots exist to index.
            for (int i = 0; i < requiredBots; ++i)
                finish->_requiredBots.emplace_back(bots[static_cast<std::size_t>(i)]);
        });
        scene.Frame(0.02f);
        GameManager::StartGame();
    }

    // Moves a ball into the finish's trigger volume: by default a solid one on the player's
    // layer, as the agent's body is.
    void Enter(int layer = Engine::Layers::Player, bool trigger = false) {
        auto& ball = scene.CreateObject("Ball");
        ball.SetLayer(layer);
        ball.transform().SetPosition({0, 1, 10});
        auto& body = ball.AddComponent<Engine::Physics::Rigidbody>();
        body.SetUseGravity(false);
        body.SetIsKinematic(trigger);
        ball.AddComponent<Engine::Physics::SphereCollider>().SetIsTrigger(trigger);
        scene.RunFrames(3, 0.02f);
        scene.Destroy(&ball);
        scene.RunFrames(2, 0.02f);
    }
    bool MarkerShown() { return finish->gameObject().GetComponent<Engine::UI::OffScreenTarget>()->Enabled(); }
};

TEST_F(FinishTest, WithoutRequiredBotsTheFirstEntryStopsTheGame) {
    Make(0);
    EXPECT_TRUE(MarkerShown());
    Enter();
    EXPECT_EQ(probe->results, (std::vector<GameResult>{GameResult::Win}));
    EXPECT_FALSE(MarkerShown());
    EXPECT_FALSE(finish->IsChecking());
    Enter();  // a second entry calls StopGame again, which does nothing with no game running
    EXPECT_EQ(probe->results.size(), 1u);
}

TEST_F(FinishTest, RequiredBotsMustAllBeDead) {
    Make(2);
    EXPECT_FALSE(MarkerShown());
    // Make gives the actors no marker, so one found here was added because the finish requires the
    // bot.
    EXPECT_TRUE(actors[0]->gameObject().GetComponent<Engine::UI::OffScreenTarget>())
        << "required bots are marked";
    actors[0]->Kill();
    // A marker that is still attached but already flagged as destroyed counts as gone.
    EXPECT_FALSE(actors[0]->gameObject().GetComponent<Engine::UI::OffScreenTarget>() &&
                 !actors[0]->gameObject().GetComponent<Engine::UI::OffScreenTarget>()->IsDestroyed())
        << "a killed bot loses its marker";
    // A frame passes after the kill, so the finish can take the death into account before the
    // entry.
    scene.Frame(0.02f);
    Enter();
    EXPECT_TRUE(probe->results.empty());
    EXPECT_FALSE(MarkerShown());
    actors[1]->Kill();
    scene.Frame(0.02f);
    EXPECT_TRUE(MarkerShown());
    Enter();
    EXPECT_EQ(probe->results, (std::vector<GameResult>{GameResult::Win}));
}

// Only the agent's body wins: a bot walking through an open exit, or the agent's reach sphere
// (a trigger on the player's object) touching it first, does nothing.
TEST_F(FinishTest, OnlyTheAgentsBodyFiresIt) {
    Make(0);
    Enter(Engine::Layers::Enemy);
    Enter(Engine::Layers::Default);
    Enter(Engine::Layers::Player, true);
    EXPECT_TRUE(probe->results.empty());
    EXPECT_TRUE(MarkerShown());
    Enter(Engine::Layers::Player);
    EXPECT_EQ(probe->results, (std::vector<GameResult>{GameResult::Win}));
}

// A one-shot prop the level relies on, spent when the test says so.
class SpendableProbe : public Engine::Behaviour, public Game::Actors::ISpendable {
  public:
    bool spent = false;
    bool IsSpent() const override { return spent; }
};

// With every prop the level relies on spent and a required bot alive, the level is lost at
// once with "Stuck"; one prop left, or the bots dead, and the level goes on.
struct SpentFinishTest : FinishTest, ::testing::WithParamInterface<bool> {};

TEST_P(SpentFinishTest, SpendingTheLastWayPastARequiredBotLosesTheLevelAtOnce) {
    const bool botsDead = GetParam();
    Make(2);
    auto& a = scene.CreateObject("RopeA").AddComponent<SpendableProbe>();
    auto& b = scene.CreateObject("RopeB").AddComponent<SpendableProbe>();
    finish->_lostWhenSpent = {Engine::Ref<Engine::Behaviour>(&a), Engine::Ref<Engine::Behaviour>(&b)};
    if (botsDead) {
        actors[0]->Kill();
        actors[1]->Kill();
    }
    a.spent = true;
    scene.RunFrames(3, 0.02f);
    EXPECT_TRUE(probe->results.empty()) << "one way is left";
    b.spent = true;
    scene.RunFrames(3, 0.02f);
    if (botsDead) {
        EXPECT_TRUE(probe->results.empty()) << "nobody is left to take out: the exit is open";
        EXPECT_TRUE(MarkerShown());
    } else {
        EXPECT_EQ(probe->results, (std::vector<GameResult>{GameResult::Stuck}));
    }
}

INSTANTIATE_TEST_SUITE_P(BotsAliveOrDead, SpentFinishTest, ::testing::Bool());

TEST_F(FinishTest, TheAuthoredResultIsReported) {
    Make(0);
    // Set after the game has started, so the finish has to read it at the moment of entry.
    finish->Result = GameResult::Lose;
    Enter();
    EXPECT_EQ(probe->results, (std::vector<GameResult>{GameResult::Lose}));
}

}  // namespace
