/*
 * Tests how bots notice a forbidden player and how a report spreads among them. The first half
 * places a player around a watcher at the origin and follows the cone, the line of sight and the
 * detection timer frame by frame. The second half mostly calls the report directly, to fix who
 * chases, who looks on, who panics and when nobody reacts. Sight is refreshed by running frames,
 * so a test moves or spawns actors, runs at least one frame and only then reads the result or
 * reports.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/trigonometric.hpp>

#include "game/actors/actor_input.h"
#include "game/bots/chase_player_state.h"
#include "game/bots/emotions_viewer.h"
#include "game/bots/looking_at_player_state.h"
#include "game/bots/terrified_state.h"
#include "vision_world_fixture.h"

namespace QfTest {
namespace {

using namespace Game::Actors;
using namespace Game::Actors::AI;

// Everything happens inside one guards' area, so the agent's skin is forbidden and bots watch.
struct VisionTest : VisionWorld {
    void SetUp() override {
        VisionWorld::SetUp();
        Private({0.0f, 0.0f, 0.0f}, {46.0f, 2.0f, 46.0f}, "guard");
    }
    // A point `d` units from the origin, `angle` degrees off +z.
    static glm::vec3 At(float d, float angle) {
        // Angle 0 lies on +z, the way an unturned bot faces, and 90 on +x: At(8, 30) is (4, 0,
        // 6.93).
        return {d * std::sin(glm::radians(angle)), 0.0f, d * std::cos(glm::radians(angle))};
    }
    // The defaults match the range and angle given to the coefficient test, so its numbers hold
    // for this bot as well. The angle is the full width of the cone, 45 degrees to each side.
    Actor& Watcher(float range = 10.0f, float angle = 90.0f) {
        Actor& bot = SpawnBot({0.0f, 0.0f, 0.0f});
        Vision(bot).detectionRange = range;
        Vision(bot).detectionAngle = angle;
        return bot;
    }
};

TEST(BotVisionCoefficient, FallsWithDistanceAndAngleAndIsImmediateNearAndAhead) {
    struct Case {
        // The expected value is 1 - d / 20 - angle / 180, so 8 units at 30 degrees gives 0.433.
        // Being near and ahead replaces it by 10000: 4 units at 5 degrees qualifies, while 5 units
        // at 5 degrees or 4 units at 10 degrees falls back to the formula.
        float d, angle, k;
    } cases[] = {{8, 30, 1.0f - 0.4f - 30.0f / 180.0f},
                 {6, 0, 0.7f},
                 {4, 5, 10000.0f},
                 {5, 5, 1.0f - 0.25f - 5.0f / 180.0f},
                 {4, 10, 1.0f - 0.2f - 10.0f / 180.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(BotVision::Coefficient(c.d, c.angle, 10.0f, 90.0f), c.k, 1e-4f) << c.d << " " << c.angle;
}

TEST_F(VisionTest, DetectionTakesTheTimerOverTheCoefficientAfterTheFirstFrame) {
    struct Case {
        // The expected wait is the 1 s detection time over the coefficient: 1 / 0.433 is about 2.3
        // s and 1 / 0.7 about 1.43 s. At 10000 the timer is used up by its first step, which
        // leaves a single frame.
        float d, angle, seconds;
    } cases[] = {{8, 30, 2.3f}, {6, 0, 1.0f / 0.7f}, {4, 5, kDt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        // The wait below ends as soon as a crime is recorded, so a report left from the previous
        // case would end it at zero frames.
        world.crimes.clear();
        SpawnPlayer(At(c.d, 180.0f));  // behind the bot while the area's reports arrive
        Actor& bot = Watcher();
        Frames(2);
        ASSERT_FALSE(Vision(bot).TimerRunning());
        MovePlayer(At(c.d, c.angle));
        // The timer starts in the first frame the player is seen, then runs down.
        const int frames = FramesUntil([&] { return !world.crimes.empty(); }, 600);
        // The frame that starts the timer takes nothing off it, so it is not counted. The
        // tolerance of 0.05 s is three frames.
        EXPECT_NEAR((frames - 1) * kDt, c.seconds, 0.05f);
        if (c.seconds == kDt) {
            EXPECT_EQ(frames, 2) << "near and ahead: the report comes on the second frame";
        }
        EXPECT_TRUE(Vision(bot).CanSeePlayer());
        EXPECT_EQ(world.crimes.front(), true);
        // The next case spawns a new pair, so the old actors and the lists that refer to them go
        // first.
        scene.DestroyImmediate(&bot.gameObject());
        scene.DestroyImmediate(&player->gameObject());
        world.alive.clear();
        world.spawned.clear();
        player = nullptr;
    }
}

TEST_F(VisionTest, TheConeIsStrictInRangeAndAngle) {
    struct Case {
        float d, angle;
        // Half of the 90 degree cone is 45, hence seen at 44 and not at 46. Exactly 10 units is
        // already outside.
        bool sees;
    } cases[] = {{9.9f, 0, true}, {10.0f, 0, false}, {10.1f, 0, false},
                 {5, 44, true},   {5, 46, false},    {5, 180, false}};
    SpawnPlayer(At(1, 0));
    Actor& bot = Watcher();
    for (const Case& c : cases) {
        MovePlayer(At(c.d, c.angle));
        Frames(1);
        EXPECT_EQ(Vision(bot).CanSeePlayer(), c.sees) << c.d << " " << c.angle;
    }
}

TEST_F(VisionTest, LeavingTheConeOrBeingAdmittedResetsTheTimerAndHidesTheMarker) {
    SpawnPlayer(At(8, 0));
    Actor& bot = Watcher();
    EmotionsViewer& marker = Of<EmotionsViewer>(bot);
    Frames(3);
    ASSERT_TRUE(Vision(bot).TimerRunning());
    EXPECT_TRUE(marker.IsShown());
    // 90 degrees off is outside the cone at the same distance, so the angle alone ends the
    // detection.
    MovePlayer(At(8, 90));
    Frames(1);
    EXPECT_FALSE(Vision(bot).TimerRunning());
    EXPECT_EQ(Vision(bot).DetectionTimer(), 0.0f);
    EXPECT_FALSE(marker.IsShown());
    MovePlayer(At(8, 0));
    Frames(2);
    ASSERT_TRUE(Vision(bot).TimerRunning());
    // Of the two frames the first starts the timer and the second takes off kDt times the
    // coefficient at 8 units ahead, 1 - 0.4 = 0.6, which leaves 0.99.
    EXPECT_NEAR(Vision(bot).DetectionTimer(), 1.0f - kDt * 0.6f, 1e-4f) << "restarts from the full time";

    // The area admits the guard skin, so the disguise ends the offence without the player moving.
    Of<ActorSkinChanger>(*player).SetSkin(Skin("guard"));
    Frames(1);
    EXPECT_FALSE(Vision(bot).TimerRunning());
    EXPECT_TRUE(Vision(bot).CanSeePlayer()) << "admitted, yet still in the cone";
    EXPECT_TRUE(world.crimes.empty());
}

TEST_F(VisionTest, AWallBlocksTheTimerButNotTheCone) {
    SpawnPlayer(At(6, 0));
    Wall({0.0f, 0.0f, 3.0f}, {4.0f, 2.0f, 0.3f});
    Actor& bot = Watcher();
    // Two seconds is more than the 1.43 s an unblocked view at 6 units would need, so a missing
    // report is due to the wall.
    Frames(120);
    EXPECT_TRUE(Vision(bot).CanSeePlayer());
    EXPECT_FALSE(Vision(bot).IsInLineOfSight());
    EXPECT_FALSE(Vision(bot).TimerRunning());
    EXPECT_TRUE(PlayerAreas().SeenByBot());
    EXPECT_TRUE(world.crimes.empty());
}

TEST_F(VisionTest, TheNearestQualifyingGuardChasesAndTheFurtherOneLooks) {
    SpawnPlayer({0.0f, 0.0f, 0.0f});
    Wall({0.0f, 0.0f, 1.5f}, {4.0f, 2.0f, 0.3f});
    Actor& near = SpawnBot({0.0f, 0.0f, 3.0f}, 180.0f);  // behind the wall, within reach
    Actor& far = SpawnBot({0.0f, 0.0f, -20.0f});         // in plain sight, out of reach
    Actor& civilian = SpawnBot({-5.0f, 0.0f, 0.0f}, 90.0f, "waiter", true);
    Frames(2);
    ASSERT_FALSE(Vision(near).IsInLineOfSight());
    ASSERT_TRUE(Vision(far).IsInLineOfSight());
    // Reports directly with chase allowed, so the outcome does not depend on a bot's timer.
    detection->Report(*player, world.alive, true);
    EXPECT_NE(StateOf<ChasePlayerState>(near), nullptr);
    EXPECT_TRUE(Vision(near).IsChasing());
    EXPECT_NE(StateOf<LookingAtPlayerState>(far), nullptr);
    EXPECT_FALSE(Vision(far).IsChasing());
    EXPECT_NE(StateOf<TerrifiedState>(civilian), nullptr);
    EXPECT_TRUE(Of<ActorInput>(*player).Locked());
}

// The report goes by distance, not by the order the bots are listed in.
TEST_F(VisionTest, TheNearerGuardChasesWhereverItIsListed) {
    for (bool nearerLast : {false, true}) {
        SCOPED_TRACE(nearerLast ? "nearer listed last" : "nearer listed first");
        SpawnPlayer({0.0f, 0.0f, 0.0f});
        // Both guards stand within the reaction distance of 10, so both react in either order and
        // distance alone decides who chases.
        Actor& first = SpawnBot({0.0f, 0.0f, nearerLast ? -8.0f : -4.0f});
        Actor& second = SpawnBot({0.0f, 0.0f, nearerLast ? -4.0f : -8.0f});
        Actor& nearer = nearerLast ? second : first;
        Actor& further = nearerLast ? first : second;
        Frames(1);
        detection->Report(*player, world.alive, true);
        EXPECT_NE(StateOf<ChasePlayerState>(nearer), nullptr);
        EXPECT_NE(StateOf<LookingAtPlayerState>(further), nullptr);
        for (Actor* a : {&first, &second, player})
            scene.DestroyImmediate(&a->gameObject());
        world.alive.clear();
        world.spawned.clear();
        player = nullptr;
    }
}

// Out of sight, a guard reacts only strictly within the reaction distance.
TEST_F(VisionTest, AHiddenGuardReactsOnlyStrictlyWithinTheReactionDistance) {
    // Pins the distance the two positions below are built on, one exactly at 10 and the other at
    // 9.9.
    ASSERT_EQ(detection->_reactionDistance, 10.0f);
    SpawnPlayer({0.0f, 0.0f, 0.0f});
    Wall({0.0f, 0.0f, 1.5f}, {4.0f, 2.0f, 0.3f});
    Wall({0.0f, 0.0f, -1.5f}, {4.0f, 2.0f, 0.3f});
    Actor& atTheDistance = SpawnBot({0.0f, 0.0f, 10.0f}, 180.0f);
    Actor& within = SpawnBot({0.0f, 0.0f, -9.9f});
    Frames(1);
    ASSERT_FALSE(Vision(atTheDistance).IsInLineOfSight());
    ASSERT_FALSE(Vision(within).IsInLineOfSight());
    detection->Report(*player, world.alive, true);
    EXPECT_NE(StateOf<ChasePlayerState>(within), nullptr);
    EXPECT_EQ(StateOf<LookingAtPlayerState>(atTheDistance), nullptr);
    EXPECT_EQ(StateOf<ChasePlayerState>(atTheDistance), nullptr);
}

TEST_F(VisionTest, CiviliansWithALineOfSightPanicAndNobodyChases) {
    SpawnPlayer({0.0f, 0.0f, 0.0f});
    Wall({0.0f, 0.0f, 1.5f}, {4.0f, 2.0f, 0.3f});
    // At 3 units this civilian is well within the reaction distance, which shows that closeness
    // without sight moves guards and not civilians.
    Actor& hidden = SpawnBot({0.0f, 0.0f, 3.0f}, 180.0f, "waiter", true);
    Actor& seeing = SpawnBot({0.0f, 0.0f, -15.0f}, 0.0f, "waiter", true);
    Frames(2);
    detection->Report(*player, world.alive, true);
    EXPECT_EQ(StateOf<TerrifiedState>(hidden), nullptr);
    EXPECT_NE(StateOf<TerrifiedState>(seeing), nullptr);
    EXPECT_FALSE(Of<ActorInput>(*player).Locked());
}

TEST_F(VisionTest, AReportWithoutChaseLeavesGuardsAloneAndOneAfterTheCatchDoesNothing) {
    SpawnPlayer({0.0f, 0.0f, 0.0f});
    Actor& guard = SpawnBot({0.0f, 0.0f, 4.0f}, 180.0f);
    Actor& civilian = SpawnBot({0.0f, 0.0f, -4.0f}, 0.0f, "waiter", true);
    Frames(2);
    EXPECT_TRUE(detection->Report(*player, world.alive, false)) << "the civilian noticed";
    EXPECT_EQ(StateOf<ChasePlayerState>(guard), nullptr);
    EXPECT_NE(StateOf<TerrifiedState>(civilian), nullptr);

    // Takes the civilian out of its terror, so that finding it there again could only come from
    // the second report.
    Ai(civilian).SetState("Patrol");
    // Locks the player's input as a catch does, and that is what makes the next report a no-op.
    Of<ActorInput>(*player).BlockPlayer();
    EXPECT_FALSE(detection->Report(*player, world.alive, true)) << "nobody reacts after the catch";
    EXPECT_EQ(StateOf<ChasePlayerState>(guard), nullptr);
    EXPECT_EQ(StateOf<TerrifiedState>(civilian), nullptr);
}

// A report counts as noticed only when somebody reacts: a kill in the open that only guards
// (who need a chase) or hidden civilians could know of goes unnoticed.
TEST_F(VisionTest, AReportSaysWhetherAnybodyNoticed) {
    SpawnPlayer({0.0f, 0.0f, 0.0f});
    Wall({0.0f, 0.0f, 1.5f}, {4.0f, 2.0f, 0.3f});
    SpawnBot({0.0f, 0.0f, -4.0f}, 0.0f);                   // a guard who sees the player
    SpawnBot({0.0f, 0.0f, 3.0f}, 180.0f, "waiter", true);  // a civilian behind the wall
    Frames(2);
    // The report without chase has to come first, since the other one sends the guard off.
    EXPECT_FALSE(detection->Report(*player, world.alive, false));
    EXPECT_TRUE(detection->Report(*player, world.alive, true)) << "the guard gives chase";
}

TEST_F(VisionTest, AGuardWhoseTimerRunsOutChasesTheFrozenPlayer) {
    SpawnPlayer(At(4, 5));
    Actor& bot = Watcher();
    // Two frames for the area's reports to arrive, as in the timer test, and two for a detection
    // near and ahead.
    Frames(4);
    EXPECT_NE(StateOf<ChasePlayerState>(bot), nullptr);
    EXPECT_TRUE(Of<ActorInput>(*player).Locked());
    EXPECT_FALSE(Vision(bot).CanCatchPlayer()) << "a chasing bot reacts no more";
    // The chase has up to 600 frames, or 10 s, to cover about 4 units and end the game. The exact
    // list then shows that it was stopped once.
    FramesUntil([&] { return !world.stops.empty(); }, 600);
    EXPECT_EQ(world.stops, (std::vector<Game::Managers::GameResult>{Game::Managers::GameResult::Lose}));
}

}  // namespace
}  // namespace QfTest
