/*
 * Tests the state machine that runs a bot: how registered template states are copied, entered,
 * updated, switched and removed. The states write each hook call into one shared journal, and the
 * tests compare its entries to prove the order of calls. A test registers states, spawns a bot,
 * and calls StartGame, which enters the default state; frames and SetState calls take it from
 * there. Take empties the journal, so a comparison covers only what happened since the previous
 * one.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/actors/actor.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/state_dictionary.h"

namespace {
using Game::Actors::Actor;
using Game::Actors::AI::ActorAIController;
using Game::Actors::AI::AIState;
using Game::Actors::AI::AIStateBase;
using Game::Actors::AI::StateDictionary;
using Journal = std::vector<std::string>;

// A state that writes its hooks into a journal and can run an action from each hook.
class JournalState : public AIStateBase<JournalState> {
  public:
    JournalState(Journal* journal, std::string tag) : journal(journal), tag(std::move(tag)) {}

    // Not owned: template and copies all write to the fixture's journal, which must outlive them.
    Journal* journal;
    std::string tag;  // authored: copied into every copy
    float tuning = 1.0f;
    // Optional actions, copied along with the template, so an action set on a registered state
    // also runs in the bots' copies. They receive the running state as an argument, because a
    // captured reference would point at the template instead.
    std::function<void(JournalState&)> onSet, onUpdate, onRemove;

    // Runtime fields: fresh in every copy.
    int updates = 0;
    std::vector<int> scratch;

    // Written by hand because a defaulted copy would also carry over the runtime fields. Left out
    // of this list, updates starts at 0 and scratch empty. A new authored field has to be added
    // here, or copies will lose it.
    JournalState(const JournalState& o)
        : AIStateBase(o),
          journal(o.journal),
          tag(o.tag),
          tuning(o.tuning),
          onSet(o.onSet),
          onUpdate(o.onUpdate),
          onRemove(o.onRemove) {}

    // Null on a registered template, which no controller runs.
    ActorAIController* Owner() const { return Controller(); }
    void Finish() { Complete(); }

  protected:
    // The entry is written before the action runs, so the entries of a switch made inside the
    // action come after this one.
    void OnSet() override {
        journal->push_back(tag + ":set");
        if (onSet)
            onSet(*this);
    }
    // The action being called is itself a member of this state, so a switch made inside it must
    // not destroy the state before the call returns.
    void PerformUpdate(float) override {
        ++updates;
        journal->push_back(tag + ":update");
        if (onUpdate)
            onUpdate(*this);
    }
    void OnRemove() override {
        journal->push_back(tag + ":remove");
        if (onRemove)
            onRemove(*this);
    }
};

struct AIControllerTest : ::testing::Test {
    // Declaration order matters: members are destroyed in reverse, so the scene and its bots go
    // first, while the dictionary and journal they point to still exist.
    Journal journal;
    StateDictionary states;
    Engine::Scene scene;

    // Returns the template inside the dictionary, so changes made through the reference show up in
    // copies made later. The name doubles as the journal tag.
    JournalState& Register(const std::string& name) {
        return static_cast<JournalState&>(states.Add(name, std::make_unique<JournalState>(&journal, name)));
    }

    struct Bot {
        Actor* actor;
        ActorAIController* ai;
    };
    // Puts the actor on the root and the controller on a child, and sets the dictionary before
    // Init. The default state is only named here; it is entered at StartGame.
    Bot SpawnBot(const std::string& defaultState, const std::string& name = "bot") {
        Engine::GameObject& root = scene.CreateObject(name);
        Actor& actor = root.AddComponent<Actor>();
        auto& ai = scene.CreateObject("ai", &root.transform()).AddComponent<ActorAIController>();
        ai.SetMainBehaviour(&actor);
        ai.SetStates(&states);
        actor.CollectComponents();
        actor.Init();
        ai.SetDefaultState(defaultState);
        return {&actor, &ai};
    }
    // The cast holds because the fixture's states all come from Register. Null until a first state
    // is entered.
    JournalState* Current(const Bot& bot) { return static_cast<JournalState*>(bot.ai->CurrentState()); }
    Journal Take() {
        Journal out;
        out.swap(journal);
        return out;
    }
};

TEST_F(AIControllerTest, NoStateRunsBeforeTheGameStartsOrAfterItEnds) {
    Register("Patrol");
    Bot bot = SpawnBot("Patrol");
    EXPECT_EQ(bot.ai->Data().LastCommandIndex, 0);
    EXPECT_FALSE(bot.ai->Data().Bait);
    scene.RunFrames(3, 0.02f);
    EXPECT_EQ(bot.ai->CurrentState(), nullptr);
    EXPECT_TRUE(Take().empty());

    bot.actor->StartGame();
    ASSERT_NE(Current(bot), nullptr);
    EXPECT_EQ(Current(bot)->Owner(), bot.ai);
    scene.RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(Current(bot)->StateTime(), 0.5f);
    EXPECT_EQ(Take(), (Journal{"Patrol:set", "Patrol:update", "Patrol:update"}));

    int blocker = 0;
    // The lock is released before the finish, so the second silent frame can only be due to the
    // finish and not to the blocker.
    bot.actor->LockUpdate(&blocker);
    scene.Frame(0.25f);
    bot.actor->UnlockUpdate(&blocker);
    bot.actor->OnFinish(Game::Managers::GameResult::Lose);
    scene.Frame(0.25f);
    EXPECT_TRUE(Take().empty()) << "blocked and finished bots advance no state";
    EXPECT_NE(bot.ai->CurrentState(), nullptr) << "the state is not removed at the finish";
}

TEST_F(AIControllerTest, ReenteringTheCurrentStateMakesAFreshCopy) {
    Register("Patrol");
    Bot bot = SpawnBot("Patrol");
    bot.actor->StartGame();
    scene.RunFrames(3, 0.1f);
    JournalState* first = Current(bot);
    // Marks a runtime field; together with the three updates it shows whether the next copy really
    // starts fresh.
    first->scratch.push_back(7);
    Take();

    bot.ai->SetState("Patrol");
    JournalState* second = Current(bot);
    // Only the address of the old copy is compared; it is not read after the switch.
    EXPECT_NE(second, first);
    EXPECT_EQ(Take(), (Journal{"Patrol:remove", "Patrol:set"}));
    EXPECT_EQ(second->updates, 0);
    EXPECT_FLOAT_EQ(second->StateTime(), 0.0f);
    EXPECT_TRUE(second->scratch.empty());
}

TEST_F(AIControllerTest, BotsOfOneTemplateGetTheirOwnCopies) {
    JournalState& asset = Register("Patrol");
    asset.tuning = 2.0f;
    Bot a = SpawnBot("Patrol", "a");
    Bot b = SpawnBot("Patrol", "b");
    a.actor->StartGame();
    b.actor->StartGame();
    ASSERT_NE(Current(a), Current(b));
    EXPECT_FLOAT_EQ(Current(a)->tuning, 2.0f) << "authored values are copied";
    // The 9 must reach neither the other bot's copy nor the template, which both keep 2.
    Current(a)->tuning = 9.0f;
    EXPECT_FLOAT_EQ(Current(b)->tuning, 2.0f);
    EXPECT_FLOAT_EQ(asset.tuning, 2.0f);
    EXPECT_EQ(asset.updates, 0);
    scene.Frame(0.1f);
    EXPECT_EQ(asset.updates, 0) << "the asset itself never runs";
    EXPECT_EQ(asset.Owner(), nullptr);
}

// A state switching the machine from its own hook keeps using its fields afterwards; the
// sanitizer build turns any early release into a failure here.
TEST_F(AIControllerTest, ASwitchingStateStaysValidUntilItsHookReturns) {
    JournalState& patrol = Register("Patrol");
    Register("FollowBait");
    // Once SetState returns, self is no longer the current state, yet the action goes on using it.
    // Filling the empty scratch with 64 elements allocates memory through the removed state.
    patrol.onUpdate = [](JournalState& self) {
        self.Owner()->SetState("FollowBait");
        self.scratch.assign(64, 1);
        self.journal->push_back(self.tag + ":after-switch " + std::to_string(self.scratch.size()));
    };
    Bot bot = SpawnBot("Patrol");
    bot.actor->StartGame();
    scene.Frame(0.1f);
    // FollowBait:set comes before the after-switch entry, so SetState removes and enters within
    // the call rather than at the end of the frame. The new state gets no update in the frame that
    // entered it.
    EXPECT_EQ(Take(), (Journal{"Patrol:set", "Patrol:update", "Patrol:remove", "FollowBait:set",
                               "Patrol:after-switch 64"}));
    EXPECT_EQ(Current(bot)->tag, "FollowBait");
    scene.Frame(0.1f);
    EXPECT_EQ(Take(), (Journal{"FollowBait:update"}));
}

// The switch made in OnSet runs inside the one that StartGame began. When the outer switch
// resumes, it must not put LookingAtPlayer back as the current state.
TEST_F(AIControllerTest, ASwitchFromOnSetWins) {
    JournalState& look = Register("LookingAtPlayer");
    Register("Terrified");
    look.onSet = [](JournalState& self) { self.Owner()->SetTerrified(); };
    Bot bot = SpawnBot("LookingAtPlayer");
    bot.actor->StartGame();
    EXPECT_EQ(Take(), (Journal{"LookingAtPlayer:set", "LookingAtPlayer:remove", "Terrified:set"}));
    EXPECT_EQ(Current(bot)->tag, "Terrified");
}

TEST_F(AIControllerTest, WrappersAndCompleteSwitchByName) {
    const std::vector<std::pair<std::function<void(ActorAIController&)>, std::string>> cases = {
        {[](ActorAIController& c) { c.SetChasing(); }, "ChasePlayer"},
        {[](ActorAIController& c) { c.SetLookingAtPlayer(); }, "LookingAtPlayer"},
        {[](ActorAIController& c) { c.SetTerrified(); }, "Terrified"},
    };
    for (const auto& [call, name] : cases)
        Register(name);
    Register("Patrol").SetSuccessState("Terrified");
    Bot bot = SpawnBot("Patrol");
    bot.actor->StartGame();
    // No frame runs between the calls, so each switch has to take effect inside its call.
    for (const auto& [call, name] : cases) {
        call(*bot.ai);
        EXPECT_EQ(Current(bot)->tag, name);
    }
    bot.ai->SetState("Patrol");
    Current(bot)->Finish();
    EXPECT_EQ(Current(bot)->tag, "Terrified");
}

TEST_F(AIControllerTest, AMissingNameIsLoggedAndLeavesTheRemovedStateCurrent) {
    Register("Patrol");
    Bot bot = SpawnBot("Patrol");
    Bot other = SpawnBot("Patrol", "other");
    bot.actor->StartGame();
    other.actor->StartGame();
    JournalState* before = Current(bot);
    Take();
    {
        Engine::LogCapture log;
        bot.ai->SetState("Chase");
        EXPECT_TRUE(
            log.Contains(Engine::LogLevel::Error,
                         "ActorAIController on 'bot': no state named 'Chase' in its state dictionary"));
    }
    // The old state has had its remove hook but nothing took its place, so it stays current and,
    // as the next frame shows, still gets updates.
    EXPECT_EQ(Take(), (Journal{"Patrol:remove"}));
    EXPECT_EQ(Current(bot), before);
    scene.Frame(0.1f);
    EXPECT_EQ(Take(), (Journal{"Patrol:update", "Patrol:update"})) << "both bots keep running";

    Bot unnamed = SpawnBot("", "unnamed");
    Engine::LogCapture log;
    unnamed.actor->StartGame();
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "no state named ''"));
    // This bot never had a state to keep, so here a failed lookup leaves null.
    EXPECT_EQ(unnamed.ai->CurrentState(), nullptr);
}

TEST_F(AIControllerTest, DataSurvivesStateSwitches) {
    // A patrol-like state that saves its position on removal and resumes from it.
    JournalState& patrol = Register("Patrol");
    Register("FollowBait");
    // Each copy starts with updates at 0, so the index has to live in the controller's Data. Three
    // frames raise it to 3, the removal stores 3, and the next Patrol copy reads it back when it
    // is set.
    patrol.onSet = [](JournalState& self) { self.updates = self.Owner()->Data().LastCommandIndex; };
    patrol.onUpdate = [](JournalState&) {};
    patrol.onRemove = [](JournalState& self) { self.Owner()->Data().LastCommandIndex = self.updates; };
    Bot bot = SpawnBot("Patrol");
    bot.actor->StartGame();
    scene.RunFrames(3, 0.1f);
    bot.ai->SetState("FollowBait");
    EXPECT_EQ(bot.ai->Data().LastCommandIndex, 3);
    bot.ai->SetState("Patrol");
    EXPECT_EQ(Current(bot)->updates, 3) << "resumes at the saved index, not at 0";
}

}  // namespace
