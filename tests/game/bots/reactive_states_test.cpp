/*
 * Puts bots into the chase, look-at and terrified states and checks what each one does over time.
 * A test spawns a player and bots, switches the state through Ai(), advances fixed frames with
 * Frames(), then reads the result from paths, animators, held objects and world.stops. Time is
 * counted in frames, 60 to the second, so checks sit a few frames either side of the one-second
 * turn. The chase tests register their states with their own tuning before they spawn a bot.
 */
#include <ostream>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "game/actors/actor_holdable_objects_controller.h"
#include "game/bots/bot_world_fixture.h"
#include "game/bots/chase_player_state.h"
#include "game/bots/idle_state.h"
#include "game/bots/looking_at_player_state.h"
#include "game/bots/terrified_state.h"

namespace {
using namespace QfTest;
using namespace Game::Actors;
using namespace Game::Actors::AI;
using Game::Managers::GameResult;

// Tolerance on the dot product of two unit vectors: 0.999 or more means the directions differ by
// less than about 2.6 degrees.
constexpr float kNear = 1e-3f;

float Distance(Actor& a, Actor& b) {
    return glm::distance(a.transform().Position(), b.transform().Position());
}

// One parameter of ChaseTest. The name becomes part of the test's name, so it must be unique and
// use only letters, digits and underscores; the two positions must start further apart than
// catchDistance.
struct ChaseCase {
    const char* name;
    float catchDistance;
    glm::vec3 bot, player;
};
// GoogleTest prints parameters with this operator; without it a failing case would be shown as the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const ChaseCase& c) { return os << c.name; }

class ChaseTest : public BotWorld, public ::testing::WithParamInterface<ChaseCase> {};

// The bot runs after the player along real paths; the game is lost in the first frame that
// ends with the bot closer than its catch distance, never before, and only once.
TEST_P(ChaseTest, CatchesThePlayerOnlyWithinTheCatchDistance) {
    const ChaseCase& c = GetParam();
    BotTuning tuning;
    tuning.chaseCatchDistance = c.catchDistance;
    RegisterStates(tuning);
    Actor& agent = SpawnPlayer(c.player);
    Actor& guard = SpawnBot(c.bot);
    // A start inside the catch distance would end the chase without a run. The cases start 6 units
    // apart against 1, and about 17.7 against 2.5.
    ASSERT_GT(Distance(guard, agent), c.catchDistance);

    // The checks below run before any frame passes, so entering the state must by itself freeze
    // the player, play its idle animation and set the guard's path to follow.
    Ai(guard).SetChasing();
    EXPECT_TRUE(agent.Component<ActorAnimator>().ManualControl()) << "the player is frozen";
    EXPECT_TRUE(Played(agent, "idle"));
    EXPECT_EQ(Path(guard).GetMoveType(), MoveType::Follow);

    float distanceBefore = Distance(guard, agent);
    int frames = 0;
    // The cap of 600 frames, 10 seconds, ends the loop if the guard never arrives; world.stops is
    // then still empty and the assertion after the loop fails.
    while (world.stops.empty() && frames < 600) {
        EXPECT_FALSE(Played(guard, "pistol_stand"));
        // Taken before each step, so after the loop it holds the distance one frame before the
        // stop, while Distance() gives the one after it.
        distanceBefore = Distance(guard, agent);
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(world.stops, std::vector<GameResult>{GameResult::Lose}) << "caught after " << frames << " frames";
    // A distance of exactly catchDistance does not count as a catch, hence "at least" here and
    // "less than" on the next line.
    EXPECT_GE(distanceBefore, c.catchDistance) << "no catch beyond the distance";
    EXPECT_LT(Distance(guard, agent), c.catchDistance);
    EXPECT_TRUE(Played(guard, "pistol_stand"));
    EXPECT_TRUE(guard.Component<ActorAnimator>().ManualControl());
    EXPECT_NE(StateOf<ChasePlayerState>(guard), nullptr) << "the chase has no way out";

    // The guard stays in the chase state next to the player for another second, so a state that
    // tested the distance alone would add a stop in every one of these frames.
    Frames(60);
    EXPECT_EQ(world.stops.size(), 1u) << "the game stops once";
}

INSTANTIATE_TEST_SUITE_P(Distances, ChaseTest,
                         ::testing::Values(ChaseCase{"six_units_catch_one", 1.0f, {0, 0, -3}, {0, 0, 3}},
                                           ChaseCase{"round_a_corner", 2.5f, {-7, 0, -7}, {6, 0, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BotWorld, AChaseOutOfReachNeverStopsTheGame) {
    BotTuning tuning;
    tuning.chaseSpeed = 1.0f;
    RegisterStates(tuning);
    Actor& agent = SpawnPlayer({0, 0, 8});
    Actor& guard = SpawnBot({0, 0, -8});
    Ai(guard).SetChasing();
    Frames(300);  // 5 s at 1 unit per second: still some 11 units away
    EXPECT_TRUE(world.stops.empty());
    // The two start 16 units apart and the guard covers about 5, leaving 11. The upper bound
    // proves that it moved at all, the lower one that it kept to the slow speed.
    EXPECT_GT(Distance(guard, agent), 10.0f);
    EXPECT_LT(Distance(guard, agent), 12.0f) << "the guard is on its way";
}

// Both crime-report states turn the bot to the player over a second without stopping its walk
// (a walking bot's path movement keeps steering it), and a new report restarts them with a
// fresh copy.
TEST_F(BotWorld, LookingAtAndTerrifiedTurnToThePlayerWhileTheBotWalksOn) {
    for (const char* stateName : {"LookingAtPlayer", "Terrified"}) {
        SCOPED_TRACE(stateName);
        Actor& agent = SpawnPlayer({5, 0, 0});
        Actor& standing = SpawnBot({0, 0, 0});
        Actor& walking = SpawnBot({-2, 0, 0});
        // The walk starts before the state is set, so the state has a running movement to leave
        // alone. Six units at 1 unit per second outlast the 61 frames of this pass.
        Path(walking).MoveTo({-2, 0, -6}, 1.0f);
        for (Actor* bot : {&standing, &walking})
            Ai(*bot).SetState(stateName);
        // Kept only for its address, which is compared with that of the state after the second
        // SetState.
        AIState* first = Ai(standing).CurrentState();
        Frames(30);
        // The turn goes from +z to +x, so halfway both parts would be near 0.7. The bound of 0.2
        // accepts anything from about 12 to 78 degrees and so does not depend on how the turn is
        // eased.
        const glm::vec3 halfway = standing.transform().Forward();
        EXPECT_GT(halfway.x, 0.2f) << "turning";
        EXPECT_GT(halfway.z, 0.2f) << "not there yet";
        // Makes 61 frames in all, one more than the second the turn takes, so rounding in the
        // summed steps cannot leave it just short.
        Frames(31);
        EXPECT_NEAR(glm::dot(standing.transform().Forward(), glm::vec3(1, 0, 0)), 1.0f, kNear)
            << "faces the player after the turn";
        EXPECT_EQ(Path(walking).GetMoveType(), MoveType::ToPosition) << "the walk goes on";
        EXPECT_LT(walking.transform().Position().z, -0.5f);

        Ai(standing).SetState(stateName);
        EXPECT_NE(Ai(standing).CurrentState(), first) << "a new report makes a new copy";
        EXPECT_TRUE(world.stops.empty());
        // Both state names run in one fixture, so the actors of this pass are removed, a frame is
        // run and the world's list is emptied before the next pass spawns its own.
        for (Actor* a : {&standing, &walking, &agent})
            scene.Destroy(&a->gameObject());
        Frames(1);
        world.spawned.clear();
    }
}

TEST_F(BotWorld, TerrifiedDropsTheHeldObjectAfterTheTurnEvenIfTheStateWasLeft) {
    SpawnPlayer({0, 0, 4});
    Actor& stays = SpawnBot({-3, 0, 0}, "Patrol", true);
    Actor& leaves = SpawnBot({3, 0, 0}, "Patrol", true);
    for (Actor* bot : {&stays, &leaves})
        Ai(*bot).SetTerrified();
    Frames(30);
    // Frame 30 is the middle of the turn, so the drop is still pending when this bot leaves the
    // state.
    Ai(leaves).SetState("Patrol");
    Frames(25);
    // At frame 55 the turn is not over: both bots must still hold their object, including the one
    // that has already left.
    for (Actor* bot : {&stays, &leaves}) {
        EXPECT_NE(bot->Component<ActorHoldableObjectsController>().CurrentHoldable(), nullptr);
        EXPECT_FALSE(Played(*bot, "terrified"));
    }
    // Reaches frame 65. Together with the check at 55 this places the drop around the end of the
    // one-second turn.
    Frames(10);
    for (Actor* bot : {&stays, &leaves}) {
        SCOPED_TRACE(bot->gameObject().Name());
        EXPECT_EQ(bot->Component<ActorHoldableObjectsController>().CurrentHoldable(), nullptr) << "dropped";
        EXPECT_TRUE(Played(*bot, "terrified"));
        EXPECT_TRUE(bot->Component<ActorAnimator>().ManualControl());
    }
    EXPECT_NE(StateOf<TerrifiedState>(stays), nullptr) << "no exit of its own";
    EXPECT_NE(StateOf<IdleState>(leaves), nullptr);
}

}  // namespace
