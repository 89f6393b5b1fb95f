/*
 * Tests how a bot gets a path and walks it, including turning, following a moving target,
 * stopping, and requests that fail. SetUp builds a small walled floor from physics boxes, scans it
 * into the path finder's grid and compares the result with kLayout, so the tests can rely on the
 * map. SpawnBot adds a started bot, which a test then orders about with MoveTo, Follow or Stop
 * while it steps frames of 1/60 s. Paths arrive in a later frame than the request, so tests use
 * UntilPath or count frames before they look at waypoints.
 */
#include "game/bots/actor_path_movement.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/nav/path_agent.h"
#include "engine/nav/path_finder.h"
#include "engine/nav/physics_obstacle_query.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "game/actors/actor.h"
#include "game/actors/actor_animator.h"
#include "game/actors/actor_skin_changer.h"
#include "game/base/skin.h"

namespace {
using namespace Game::Actors;
using Engine::Layers;
using Engine::Nav::PathFinder;
constexpr float kDt = 1.0f / 60.0f;
// Slack for float rounding in positions.
constexpr float kEps = 1e-4f;

// A 10 x 6 floor of 1-unit cells, x in [0, 10], z in [0, 6], scanned from the physics world
// (rows from z = 0 up): a wall at x = 5 with a gap at z = 4 and 5, a crate (c) and a walled-in
// pocket (p) that no path reaches.
const std::vector<std::string> kLayout{
    ".....#.#pp",  // z = 0
    ".c...#.#pp", ".....#.###", ".....#....", "..........",
    "..........",  // z = 5
};
// Home, east and pocket are cell centres (2.5 is the middle of column 2), so a path can end
// exactly on them.
const glm::vec3 kHome{2.5f, 0.0f, 2.5f};       // west of the wall
const glm::vec3 kEast{8.5f, 0.0f, 3.5f};       // east of the wall: the path turns through the gap
const glm::vec3 kPocket{8.5f, 0.0f, 0.5f};     // walkable, but walled in
const glm::vec3 kOffGrid{30.0f, 0.0f, 30.0f};  // no walkable cell within reach

struct PathMovementTest : ::testing::Test {
    Engine::Scene scene;
    PathFinder* finder = nullptr;  // owned by the scene
    Engine::GameObject* bot = nullptr;
    Actor* actor = nullptr;
    ActorPathMovement* movement = nullptr;

    void SetUp() override {
        auto& physics = scene.GetOrAddSystem<Engine::Physics::PhysicsWorld>();
        finder = &scene.GetOrAddSystem<PathFinder>();
        Engine::Nav::GridSettings grid;
        // With 10 by 6 cells of size 1 around this centre, the grid covers x from 0 to 10 and z
        // from 0 to 6, the same area as the floor box.
        grid.center = {5.0f, 0.0f, 3.0f};
        grid.width = 10;
        grid.depth = 6;
        grid.cellSize = 1.0f;
        grid.clearance = 0.3f;
        finder->SetGridSettings(grid);
        finder->SetObstacleQuery(std::make_unique<Engine::Nav::PhysicsObstacleQuery>(physics));
        Box("floor", {5.0f, -0.5f, 3.0f}, {10.0f, 1.0f, 6.0f}, Layers::Ground);
        // Spans z from 0 to 4, which blocks column 5 in rows 0 to 3. The centre of row 4 lies at z
        // = 4.5, half a unit past the wall's end and more than the clearance of 0.3, so the gap
        // stays open.
        Box("wall", {5.5f, 1.0f, 2.0f}, {0.2f, 2.0f, 4.0f}, Layers::Wall);
        Box("crate", {1.5f, 0.5f, 1.5f}, {0.8f, 1.0f, 0.8f}, Layers::Obstacle);
        // These two boxes block column 7 in rows 0 and 1 and columns 7 to 9 in row 2. The grid's
        // edge closes the other sides, leaving four walkable cells that cannot be reached.
        Box("pocket west", {7.5f, 1.0f, 1.0f}, {0.2f, 2.0f, 2.0f}, Layers::Wall);
        Box("pocket north", {8.5f, 1.0f, 2.5f}, {3.0f, 2.0f, 0.2f}, Layers::Wall);
        // Needs the grid settings, the obstacle query and all the boxes in place, since it samples
        // the physics world through them.
        finder->Scan();
        const Engine::Nav::GridGraph& g = finder->Graph();
        std::vector<std::string> scanned(g.Depth(), std::string(g.Width(), '.')), expected = kLayout;
        for (int z = 0; z < g.Depth(); ++z)
            for (int x = 0; x < g.Width(); ++x) {
                if (!g.IsWalkable({x, z}))
                    scanned[z][x] = '#';
                // The grid knows only walkable and blocked, so the crate's c is compared as # and
                // the pocket's p as a dot.
                char& e = expected[z][x];
                e = e == 'c' ? '#' : e == 'p' ? '.' : e;
            }
        // Compares whole maps, so a mismatch prints both. A fatal failure in SetUp also keeps the
        // test body from running on a wrong map.
        ASSERT_EQ(scanned, expected);
    }

    // The position is the box's centre and the size its full extent: the floor, 1 high at y =
    // -0.5, has its top at y = 0, the height the bots walk on.
    void Box(const char* name, glm::vec3 at, glm::vec3 size, int layer) {
        Engine::GameObject& o = scene.CreateObject(name);
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        o.AddComponent<Engine::Physics::BoxCollider>(size);
    }

    /// A started bot with its agent on the root and its path movement on a child object, as
    /// the bot template lays them out. `extra` adds more components next to the movement.
    void SpawnBot(glm::vec3 at, float headingDegrees = 0.0f,
                  const std::function<void(Engine::GameObject&)>& extra = {}) {
        bot = &scene.CreateObject("bot");
        bot->transform().SetPosition(at);
        bot->transform().SetEulerAngles({0.0f, headingDegrees, 0.0f});
        actor = &bot->AddComponent<Actor>();
        auto& agent = bot->AddComponent<Engine::Nav::PathAgent>();
        Engine::GameObject& parts = scene.CreateObject("Components", &bot->transform());
        movement = &parts.AddComponent<ActorPathMovement>();
        movement->agent = Engine::Ref<Engine::Nav::PathAgent>(&agent);
        // Within 0.1 units a waypoint counts as reached. A followed target may move 1 unit from
        // the last goal before a new path is requested; the follow cases are built around that
        // number.
        movement->nextWaypointDistance = 0.1f;
        movement->chaseRecalculateDistance = 1.0f;
        // Runs before CollectComponents, so the added components are collected and given the actor
        // just like the movement.
        if (extra)
            extra(parts);
        actor->CollectComponents();
        for (auto& c : actor->AuthoredComponents())
            c->SetMainBehaviour(actor);
        actor->Init();
        actor->StartGame();
    }

    glm::vec3 Position() const { return bot->transform().Position(); }
    float Heading() const { return bot->transform().EulerAngles().y; }
    void Frame() { scene.Frame(kDt); }
    void Frames(int n) { scene.RunFrames(n, kDt); }
    /// Runs frames until the bot has its first path (at most a few).
    void UntilPath() {
        // The cap turns an answer that never comes into a failure instead of an endless loop.
        for (int i = 0; i < 5 && !movement->Waypoints(); ++i)
            Frame();
        ASSERT_NE(movement->Waypoints(), nullptr);
    }
};

TEST_F(PathMovementTest, TheFirstRequestMovesNothingYetButReportsFullSpeed) {
    SpawnBot(kHome);
    Frames(2);
    EXPECT_EQ(movement->GetSpeedPercentage(), 0.0f);
    movement->MoveTo(kEast, 2.0f);
    EXPECT_EQ(movement->GetMoveType(), MoveType::ToPosition);
    EXPECT_EQ(movement->GetSpeedPercentage(), 1.0f) << "a set speed reports walking at once";
    // The first frame ends with the request still open, the second delivers the path, and by the
    // end of the third the bot has moved.
    Frame();
    EXPECT_EQ(movement->Waypoints(), nullptr) << "the answer comes in a later frame";
    EXPECT_EQ(Position(), kHome);
    EXPECT_EQ(movement->GetSpeedPercentage(), 1.0f);
    Frame();
    ASSERT_NE(movement->Waypoints(), nullptr);
    EXPECT_EQ(movement->Waypoints()->waypoints.front(), kHome) << "paths start where the bot stood";
    Frame();
    EXPECT_NE(Position(), kHome);
}

TEST_F(PathMovementTest, WalksThePathAtItsSpeedAndStopsExactlyOnTheEnd) {
    SpawnBot(kHome);
    const float speed = 3.0f;
    movement->MoveTo(kEast, speed);
    UntilPath();
    const std::vector<glm::vec3> points = movement->Waypoints()->waypoints;
    ASSERT_GE(points.size(), 3u) << "the wall makes the path turn";
    float longest = 0.0f;
    // At 3 / 60 = 0.05 units a frame, 400 frames allow 20 units, far more than the way through the
    // gap; the cap only ends a run that never arrives. Positions are compared exactly on purpose:
    // the bot must land on the end, not stop within nextWaypointDistance of it.
    for (int i = 0; i < 400 && Position() != kEast; ++i) {
        const glm::vec3 before = Position();
        Frame();
        longest = std::max(longest, glm::distance(before, Position()));
        const glm::vec3 p = Position();
        // The wall fills x from 5.4 to 5.6; the check adds 0.1 on each side and ends at z = 4,
        // where the gap begins.
        EXPECT_FALSE(p.x > 5.3f && p.x < 5.7f && p.z < 4.0f) << "through the wall at z = " << p.z;
    }
    EXPECT_EQ(Position(), kEast);
    // Holds for frames that pass a waypoint too: rounding a corner must not add distance.
    EXPECT_LE(longest, speed * kDt + kEps);
    EXPECT_EQ(movement->WaypointIndex(), static_cast<int>(points.size()) - 1);
    Frames(10);
    EXPECT_EQ(Position(), kEast) << "arrived bots stay on the end";
    EXPECT_EQ(movement->GetSpeedPercentage(), 1.0f) << "the speed stays set on arrival";
}

TEST_F(PathMovementTest, ASingleWaypointIsWalkedStraightAndTheIndexStaysZero) {
    // The bot stands in the crate's blocked cell, so the path starts from the nearest walkable
    // cell centre, which is the goal itself: the path is that one point.
    const glm::vec3 start{1.8f, 0.0f, 1.5f}, goal{2.5f, 0.0f, 1.5f};
    SpawnBot(start);
    movement->MoveTo(goal, 1.0f);
    UntilPath();
    ASSERT_EQ(movement->Waypoints()->waypoints, std::vector<glm::vec3>{goal});
    // The 0.7 units to the goal take 42 frames at speed 1, so 60 leave a margin. The checks inside
    // demand that the bot neither drifts sideways nor overshoots.
    for (int i = 0; i < 60 && Position() != goal; ++i) {
        Frame();
        EXPECT_NEAR(Position().z, start.z, kEps) << "straight along x";
        EXPECT_LE(Position().x, goal.x);
        EXPECT_EQ(movement->WaypointIndex(), 0);
    }
    EXPECT_EQ(Position(), goal);
}

TEST_F(PathMovementTest, TheWaypointIndexAdvancesAtMostOnePerFrame) {
    SpawnBot(kHome);
    movement->nextWaypointDistance = 100.0f;  // every waypoint counts as reached at once
    movement->MoveTo(kEast, 1.0f);
    Frame();
    ASSERT_EQ(movement->Waypoints(), nullptr);
    Frame();  // the path arrives and the first step is taken
    ASSERT_NE(movement->Waypoints(), nullptr);
    const int count = static_cast<int>(movement->Waypoints()->waypoints.size());
    ASSERT_GE(count, 3);
    // The path's arrival frame already takes a step, so the index starts at 1. It then grows by
    // one a frame and stays on the last point: three waypoints give 1, 2, 2, 2, 2.
    std::vector<int> seen{movement->WaypointIndex()}, expected{1};
    for (int k = 2; k <= count + 2; ++k) {
        Frame();
        seen.push_back(movement->WaypointIndex());
        expected.push_back(std::min(k, count - 1));
    }
    EXPECT_EQ(seen, expected);
}

struct LateResultCase {
    const char* name;
    int framesWalkedBefore;  // walking on a first path before the request that is stopped
};
// GoogleTest picks up this overload and prints the case's name in its messages instead of the
// struct's raw bytes.
void PrintTo(const LateResultCase& c, std::ostream* os) {
    *os << c.name;
}

class LateResultAfterStop : public PathMovementTest, public ::testing::WithParamInterface<LateResultCase> {};

TEST_P(LateResultAfterStop, IsStoredButNotWalked) {
    SpawnBot(kHome);
    // The walking case first gets a path due north and covers about a third of a unit in its 20
    // frames, so the stop comes in the middle of a walk with an older path in place.
    if (GetParam().framesWalkedBefore > 0) {
        movement->MoveTo(kHome + glm::vec3(0.0f, 0.0f, 3.0f), 1.0f);
        UntilPath();
        Frames(GetParam().framesWalkedBefore);
    }
    const glm::vec3 stoppedAt = Position();
    // No frame runs between the two calls, so the request is still open when the bot stops, and
    // its answer comes during the five frames below.
    movement->MoveTo(kEast, 2.0f);
    movement->Stop();
    EXPECT_EQ(movement->GetMoveType(), MoveType::Stay);
    EXPECT_EQ(movement->GetSpeedPercentage(), 0.0f);
    // Stopping makes the place where the bot stands its target.
    EXPECT_EQ(movement->CurrentTarget(), stoppedAt);
    Frames(5);
    ASSERT_NE(movement->Waypoints(), nullptr);
    EXPECT_EQ(movement->Waypoints()->waypoints.back(), kEast) << "the late path was stored";
    // The new path replaces the old one and starts over at 0; a bot that does not walk leaves the
    // index there.
    EXPECT_EQ(movement->WaypointIndex(), 0);
    EXPECT_EQ(Position(), stoppedAt);
}

INSTANTIATE_TEST_SUITE_P(Cases, LateResultAfterStop,
                         ::testing::Values(LateResultCase{"BeforeAnyPath", 0},
                                           LateResultCase{"WhileWalking", 20}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FollowCase {
    const char* name;
    glm::vec3 targetMove;  // applied once the first path has arrived
    // Total for the whole test, including the request for the first path.
    int requests;
};
void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << c.name;
}

class FollowReplanning : public PathMovementTest, public ::testing::WithParamInterface<FollowCase> {};

// With the finder's default delivery, a request made during a frame is still waiting right
// after that frame and is answered at the start of the next, so every frame after which a
// request waits made exactly one.
TEST_P(FollowReplanning, AsksAgainOnlyWhenTheTargetGetsFarFromTheLastGoal) {
    SpawnBot(kHome);
    Engine::GameObject& target = scene.CreateObject("target");
    const glm::vec3 targetStart{2.5f, 0.0f, 5.5f};
    target.transform().SetPosition(targetStart);
    movement->Follow(target.transform(), 0.5f);
    EXPECT_EQ(movement->GetMoveType(), MoveType::Follow);
    EXPECT_EQ(movement->CurrentTarget(), targetStart);
    int requests = 1;
    Frame();
    UntilPath();
    // If the first request were still waiting here, the loop below would count it a second time.
    EXPECT_EQ(finder->PendingCount(), 0u);

    const glm::vec3 moved = targetStart + GetParam().targetMove;
    target.transform().SetPosition(moved);
    for (int i = 0; i < 60; ++i) {
        Frame();
        if (finder->PendingCount() > 0)
            ++requests;
    }
    EXPECT_EQ(requests, GetParam().requests);
    // The target's position is taken over only along with a new request. After that the distance
    // is zero again, so a single move causes no third one.
    EXPECT_EQ(movement->CurrentTarget(), GetParam().requests > 1 ? moved : targetStart);
    EXPECT_EQ(movement->Waypoints()->waypoints.back(), movement->CurrentTarget());
}

// 0.9 lies under and 1.5 over the recalculation distance of 1 set in SpawnBot.
INSTANTIATE_TEST_SUITE_P(Cases, FollowReplanning,
                         ::testing::Values(FollowCase{"TargetStill", {0.0f, 0.0f, 0.0f}, 1},
                                           FollowCase{"MovedWithinTheDistance", {0.9f, 0.0f, 0.0f}, 1},
                                           FollowCase{"MovedBeyondTheDistance", {1.5f, 0.0f, 0.0f}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TurnCase {
    const char* name;
    float from, to;   // headings, degrees
    float firstTurn;  // heading after the first frame that turns, with 1/60 s frames
};
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class Turning : public PathMovementTest, public ::testing::WithParamInterface<TurnCase> {};

// Angular distance the short way round, degrees.
float ArcBetween(float a, float b) {
    // Headings of 350 and 10 differ by 340 as numbers; the smaller of 340 and 360 - 340 gives the
    // true 20.
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

TEST_P(Turning, TakesTheShortWayAndClosesMostOfTheAngleEachFrame) {
    const TurnCase& c = GetParam();
    SpawnBot(kHome, c.from);
    // The goal lies 2 units away in the wanted direction over open floor, so walking straight to
    // it calls for exactly that heading.
    movement->MoveTo(kHome + 2.0f * Engine::HeadingDirection(c.to), 1.0f);
    const float span = ArcBetween(c.from, c.to);
    std::vector<float> headings;
    for (int i = 0; i < 12; ++i) {
        Frame();
        headings.push_back(Heading());
        // A turn the long way round would break these two limits: between 350 and 10 the span is
        // 20, while a heading of 180 is 170 away from both ends.
        EXPECT_LE(ArcBetween(Heading(), c.from), span + 0.01f) << "heading " << Heading();
        EXPECT_LE(ArcBetween(Heading(), c.to), span + 0.01f) << "heading " << Heading();
    }
    // Until the path arrives the heading stays as spawned, so those frames are skipped. The -1
    // remains if the bot never turns, and it matches none of the expected values.
    float firstTurn = -1.0f;
    for (float h : headings)
        if (ArcBetween(h, c.from) > 0.01f) {
            firstTurn = h;
            break;
        }
    EXPECT_NEAR(firstTurn, c.firstTurn, 0.05f);
    EXPECT_NEAR(ArcBetween(Heading(), c.to), 0.0f, 0.05f);
    EXPECT_NEAR(bot->transform().EulerAngles().x, 0.0f, 0.01f) << "only the heading changes";
}

// The first turning frame closes 5/6 of the angle: 90 becomes 75. Across zero the span is 20, and
// 5/6 of it is 16.6667, so 350 goes to 366.6667, read as 6.6667, and 10 goes to -6.6667, read as
// 353.3333.
INSTANTIATE_TEST_SUITE_P(Cases, Turning,
                         ::testing::Values(TurnCase{"From350To10ThroughZero", 350.0f, 10.0f, 6.6667f},
                                           TurnCase{"From10To350ThroughZero", 10.0f, 350.0f, 353.3333f},
                                           TurnCase{"From0To90", 0.0f, 90.0f, 75.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathMovementTest, AWaypointStraightBelowOrOnTheBotDoesNotTurnIt) {
    // Waypoints lie at floor height, so a bot above the floor has its one-point path under it.
    SpawnBot(kHome + glm::vec3(0.0f, 1.0f, 0.0f), 123.0f);
    movement->MoveTo(kHome, 0.5f);
    UntilPath();
    ASSERT_EQ(movement->Waypoints()->waypoints, std::vector<glm::vec3>{kHome});
    // Sinking 1 unit at 0.5 per second takes 120 frames; the other 30 are spent standing on the
    // point. In both phases the way to the waypoint has no horizontal part and so gives no
    // heading, and the spawned 123 must survive.
    Frames(150);
    EXPECT_EQ(Position(), kHome);
    EXPECT_NEAR(Heading(), 123.0f, 0.01f);
}

struct PathErrorCase {
    const char* name;
    glm::vec3 goal;
    const char* message;
    // Whether the bot is already on a working path when the failing request is made.
    bool walkingBefore;
};
void PrintTo(const PathErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class PathErrors : public PathMovementTest, public ::testing::WithParamInterface<PathErrorCase> {};

TEST_P(PathErrors, AreLoggedAndThePreviousPathStaysInForce) {
    const PathErrorCase& c = GetParam();
    SpawnBot(kHome);
    std::vector<glm::vec3> before;
    if (c.walkingBefore) {
        movement->MoveTo(kEast, 1.0f);
        UntilPath();
        Frames(30);
        before = movement->Waypoints()->waypoints;
    }
    const int index = movement->WaypointIndex();
    Engine::LogCapture log;
    movement->MoveTo(c.goal, 1.0f);
    // Two frames are enough for the request to be answered. The failure is expected at Info level,
    // not as an error.
    Frames(2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, c.message))
        << "got: " << ::testing::PrintToString(log.Messages(Engine::LogLevel::Info));
    // With no earlier path there is nothing to fall back on, and the checks further down need one,
    // hence the early return.
    if (!c.walkingBefore) {
        EXPECT_EQ(movement->Waypoints(), nullptr);
        Frames(10);
        EXPECT_EQ(Position(), kHome) << "with no path the bot stands";
        return;
    }
    ASSERT_NE(movement->Waypoints(), nullptr);
    EXPECT_EQ(movement->Waypoints()->waypoints, before);
    // The bot went on walking during those two frames, so the index may have grown; a smaller one
    // would mean that the failed request restarted the path.
    EXPECT_GE(movement->WaypointIndex(), index) << "the index was not reset";
    const glm::vec3 p = Position();
    Frame();
    EXPECT_NE(Position(), p) << "the bot walks on along the previous path";
}

INSTANTIATE_TEST_SUITE_P(Cases, PathErrors,
                         ::testing::Values(PathErrorCase{"WalledInGoal", kPocket, "Path error: no path",
                                                         true},
                                           PathErrorCase{"GoalOffTheGrid", kOffGrid,
                                                         "Path error: no walkable cell near the end", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bot's animation reads its speed from the path movement.
TEST_F(PathMovementTest, TheAnimationWalksWhileASpeedIsSetAndIdlesAfterStop) {
    ActorSkinData skin;
    skin.Name = "guard";
    // A minimal skin: an animator to receive the triggers and an empty object as the right hand.
    skin.NpcSkin = Engine::Prefab("guard", [](Engine::GameObject& root) {
        Skin& s = root.AddComponent<Skin>();
        s.Animator = root.AddComponent<Engine::Anim::Animator>();
        s.RightHand = &root.scene().CreateObject("hand", &root.transform()).transform();
    });
    ActorAnimator* animation = nullptr;
    ActorSkinChanger* skins = nullptr;
    // Both components go next to the movement through the extra hook, so they are collected before
    // the bot is initialised.
    SpawnBot(kHome, 0.0f, [&](Engine::GameObject& parts) {
        skins = &parts.AddComponent<ActorSkinChanger>();
        // Set before SetSkin, because the skin data here fills in only NpcSkin.
        skins->SetIsBot(true);
        animation = &parts.AddComponent<ActorAnimator>();
    });
    skins->SetSkin(skin);
    Engine::Anim::Animator& anim = *animation->Animator();
    anim.SetEnabled(false);  // keeps played triggers pending, in order
    // Hands back the pending triggers and clears them, so each check sees only those played since
    // the last one. The list is a copy, so resetting triggers while looping over it does not
    // disturb the loop.
    auto played = [&] {
        std::vector<std::string> out = anim.PendingTriggers();
        for (const std::string& t : out)
            anim.ResetTrigger(t);
        return out;
    };
    Frame();
    EXPECT_EQ(played(), std::vector<std::string>{"idle"});
    movement->MoveTo(kEast, 2.0f);
    Frame();
    EXPECT_EQ(played(), std::vector<std::string>{"walking"}) << "before the path has arrived";
    EXPECT_FLOAT_EQ(anim.GetFloat("speed"), 1.0f);
    // The path arrives and the bot sets off during these frames, yet no trigger may be played
    // again: the animation reacts to a change between standing and walking, not to each frame of
    // it.
    Frames(20);
    EXPECT_TRUE(played().empty());
    movement->Stop();
    Frame();
    EXPECT_EQ(played(), std::vector<std::string>{"idle"});
}

}  // namespace
