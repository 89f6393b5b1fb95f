#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/bots/actor_detection_mesh_controller.h"
#include "game/props/door.h"
#include "vision_world_fixture.h"

namespace QfTest {
namespace {

using namespace Game::Actors;
using Cone = ActorDetectionMeshController;

// A guard at the origin facing +z with a cone of range 10 and 90 degrees, standing in a small
// guards' room the agent may not enter, so the bot watches. The player waits behind him.
struct DetectionMeshTest : VisionWorld {
    Actor* bot = nullptr;

    void SetUp() override {
        VisionWorld::SetUp();
        // Centre and size give a room from x = -3 to 3 and z = -4 to 2, so both the guard at the
        // origin and the player at z = -3 stand inside it.
        Private({0.0f, 0.0f, -1.0f}, {6.0f, 2.0f, 6.0f}, "guard");
    }
    Actor& Guard(const std::string& playerSkin = "agent") {
        SpawnPlayer({0.0f, 0.0f, -3.0f}, playerSkin);
        bot = &SpawnBot({0.0f, 0.0f, 0.0f});
        // Set before any frame runs with this bot, so the first fan is already built with them.
        // The headings expected by the tests rest on these 90 degrees.
        Vision(*bot).detectionRange = 10.0f;
        Vision(*bot).detectionAngle = 90.0f;
        Frames(3);
        return *bot;
    }
    Cone& ConeOf(Actor& a) { return Of<Cone>(a); }
    // The rim vertices of the fan (all but the apex), in the bot's space.
    std::vector<glm::vec3> Rim() {
        std::vector<glm::vec3> out;
        // Reads the mesh as the last update left it, so a change in the world needs a frame before
        // it shows here. Guard() must have run, as it sets bot.
        const auto& v = ConeOf(*bot).FovMesh()->Vertices();
        for (std::size_t i = 1; i < v.size(); ++i)
            out.push_back(v[i].position);
        return out;
    }
    // x goes first into atan2, so 0 degrees is +z and positive headings lean towards +x: (1, 0, 1)
    // gives 45 and (-1, 0, 1) gives -45.
    static float Heading(const glm::vec3& p) { return glm::degrees(std::atan2(p.x, p.z)); }
    // Drops the height, because the fan lies at cone.lift and the range is measured along the
    // ground.
    static float Flat(const glm::vec3& p) { return glm::length(glm::vec2(p.x, p.z)); }
};

TEST_F(DetectionMeshTest, OnOpenFloorTheFanCoversTheWholeAngleInEqualSteps) {
    Actor& guard = Guard();
    Cone& cone = ConeOf(guard);
    ASSERT_EQ(cone.steps, 45) << "the catalog's cone steps";
    ASSERT_TRUE(cone.IsShown());
    const auto& mesh = *cone.FovMesh();
    // 45 steps of 2 degrees: 46 rays from -45 to +45 inclusive, the apex and one vertex per ray.
    ASSERT_EQ(mesh.Vertices().size(), 47u);
    EXPECT_EQ(mesh.TriangleCount(), 45);
    EXPECT_NEAR(glm::length(mesh.Vertices()[0].position - glm::vec3(0.0f, cone.lift, 0.0f)), 0.0f, 1e-4f);
    const std::vector<glm::vec3> rim = Rim();
    for (std::size_t j = 0; j < rim.size(); ++j) {
        SCOPED_TRACE(j);
        // Each ray is 2 degrees on from the one before: j = 0 is -45, j = 23 is +1 and j = 45 is
        // +45. No ray points at exactly 0.
        EXPECT_NEAR(Heading(rim[j]), -45.0f + 2.0f * static_cast<float>(j), 1e-3f);
        EXPECT_NEAR(Flat(rim[j]), 10.0f, 1e-3f);
        EXPECT_NEAR(rim[j].y, cone.lift, 1e-4f) << "flat on the ground, just above it";
        EXPECT_FALSE(cone.LastCasts()[j].IsHit);
        EXPECT_NEAR(cone.LastCasts()[j].Angle, Heading(rim[j]), 1e-3f) << "the bot faces world +z";
    }
    for (const auto& v : mesh.Vertices())
        EXPECT_GT(v.normal.y, 0.99f) << "the fan faces up";
}

TEST_F(DetectionMeshTest, TheFanTurnsWithTheBotAndStaysInItsSpace) {
    Actor& guard = Guard();
    // A world heading is the bot's yaw plus the local heading, so the rim's -45 and +45 become 45
    // and 135 in the casts while the local vertices stay as they were.
    guard.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x
    Frames(1);
    const std::vector<glm::vec3> rim = Rim();
    ASSERT_EQ(rim.size(), 46u);
    EXPECT_NEAR(Heading(rim.front()), -45.0f, 1e-2f) << "vertices are local to the bot";
    EXPECT_NEAR(ConeOf(guard).LastCasts().front().Angle, 45.0f, 1e-2f) << "ray headings are world headings";
    EXPECT_NEAR(ConeOf(guard).LastCasts().back().Angle, 135.0f, 1e-2f);
}

struct WallCase {
    const char* name;
    // The wall's extent along x; 0.2 thick with its near face at z = 4 (chosen so that no ray
    // just misses the near face and meets the side).
    float fromX, toX;
};
struct WallCut : DetectionMeshTest, ::testing::WithParamInterface<WallCase> {};

TEST_P(WallCut, AWallFourUnitsAheadCutsTheRaysThatMeetIt) {
    const WallCase& c = GetParam();
    // Turns the extent into centre and size: 0.6 to 12 gives a centre at x = 6.3 and a width of
    // 11.4. Half the thickness in front of z = 4.1 puts the near face at 4.0.
    Wall({(c.fromX + c.toX) / 2, 0.0f, 4.1f}, {c.toX - c.fromX, 2.0f, 0.2f});
    Actor& guard = Guard();
    const std::vector<glm::vec3> rim = Rim();
    ASSERT_EQ(rim.size(), 46u);
    for (std::size_t j = 0; j < rim.size(); ++j) {
        const float h = -45.0f + 2.0f * static_cast<float>(j);
        // A ray at heading h crosses the plane z = 4 at x = 4 * tan(h). With the wall starting at
        // 0.6, the ray at 7 degrees passes at 0.49 and the one at 9 degrees meets it at 0.63, so
        // rim[27] is the first cut vertex.
        const float xAtWall = 4.0f * std::tan(glm::radians(h));
        SCOPED_TRACE(h);
        const bool meets = xAtWall > c.fromX && xAtWall < c.toX;
        EXPECT_EQ(ConeOf(guard).LastCasts()[j].IsHit, meets);
        if (meets) {
            EXPECT_NEAR(rim[j].z, 4.0f, 1e-3f);
            // Cut rays end on one flat face, so z stays 4 while the distance grows towards the
            // sides: at 45 degrees it is 4 / cos(45) = 5.66.
            EXPECT_NEAR(ConeOf(guard).LastCasts()[j].Distance, 4.0f / std::cos(glm::radians(h)), 1e-3f);
        } else {
            EXPECT_NEAR(Flat(rim[j]), 10.0f, 1e-3f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Walls, WallCut,
                         ::testing::Values(WallCase{"AcrossTheCone", -12.0f, 12.0f},
                                           WallCase{"OnTheRightOnly", 0.6f, 12.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A closed door across the whole cone, its near face 4 ahead, and the player beyond it. Opening
// the door takes its collider out of the world: the very next ray goes through the gap.
TEST_F(DetectionMeshTest, AnOpenedDoorLetsTheNextRaysThroughInTheSameFrame) {
    Engine::GameObject& frame = scene.CreateObject("door");
    frame.SetLayer(Engine::Layers::Obstacle);
    frame.transform().SetPosition({0.0f, 1.0f, 4.1f});
    auto& leaf = frame.AddComponent<Engine::Physics::BoxCollider>(glm::vec3(24.0f, 2.0f, 0.2f));
    auto& door = frame.AddComponent<Game::World::Door>();
    door.doorCollider = Engine::Ref<Engine::Physics::Collider>(&leaf);
    Actor& guard = Guard();
    MovePlayer({0.0f, 0.0f, 6.0f});
    Frames(1);
    ASSERT_TRUE(ConeOf(guard).LastCasts().front().IsHit);
    ASSERT_FALSE(Vision(guard).IsInLineOfSight());

    door.Open();
    EXPECT_TRUE(Vision(guard).IsInLineOfSight()) << "asked before any physics step";
    Frames(1);
    for (const auto& cast : ConeOf(guard).LastCasts())
        EXPECT_FALSE(cast.IsHit) << cast.Angle;
    for (const glm::vec3& p : Rim())
        EXPECT_NEAR(Flat(p), 10.0f, 1e-3f);
}

// The guard's room borders a second room from z = 5 on; whether that room cuts the cone
// depends on whether it admits the skin the player wears now.
struct AreaCase {
    const char* name;
    const char* required;
    const char* worn;
    bool cuts;
};
struct AreaCut : DetectionMeshTest, ::testing::WithParamInterface<AreaCase> {};

TEST_P(AreaCut, APrivateAreaCutsTheConeOnlyWhenItAdmitsThePlayersSkin) {
    const AreaCase& c = GetParam();
    // Centre 10 and depth 10 put the near border at z = 5. The outermost rays reach it at x = -5
    // and 5, well within the width of 30, so one expected z serves the whole rim.
    Private({0.0f, 0.0f, 10.0f}, {30.0f, 2.0f, 10.0f}, c.required);
    Actor& guard = Guard(c.worn);
    ASSERT_TRUE(ConeOf(guard).IsShown());
    for (const glm::vec3& p : Rim()) {
        SCOPED_TRACE(Heading(p));
        if (c.cuts)
            EXPECT_NEAR(p.z, 5.0f, 1e-3f);
        else
            EXPECT_NEAR(Flat(p), 10.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    NextRoom, AreaCut,
    ::testing::Values(AreaCase{"OpenToAll", "", "agent", true},  // the player is safe there
                      AreaCase{"DisguiseAdmitted", "waiter", "waiter", true},
                      AreaCase{"DisguiseListed", "chef", "waiter", true},    // the chef's skin lists it
                      AreaCase{"DisguiseRefused", "waiter", "chef", false},  // still watched there
                      AreaCase{"AgentRefused", "waiter", "agent", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DetectionMeshTest, ADisguiseThatTheBotsRoomAdmitsCutsTheConeAndHidesIt) {
    Actor& guard = Guard();
    ASSERT_TRUE(ConeOf(guard).IsShown());
    // The bot's room is private to guards, so in this skin the player is allowed there and the bot
    // has nothing to watch for.
    Of<ActorSkinChanger>(*player).SetSkin(Skin("guard"));
    Frames(1);
    EXPECT_FALSE(ConeOf(guard).IsShown()) << "the bot is passive for this skin";
    Of<ActorSkinChanger>(*player).SetSkin(Skin("agent"));
    Frames(1);
    EXPECT_TRUE(ConeOf(guard).IsShown());
}

TEST_F(DetectionMeshTest, ABotInTheOpenShowsNoCone) {
    // x = 20 is far outside the guards' room, which ends at x = 3.
    SpawnPlayer({20.0f, 0.0f, -3.0f});
    Actor& open = SpawnBot({20.0f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_FALSE(ConeOf(open).IsShown());
    EXPECT_TRUE(ConeOf(open).FovMesh()->IsEmpty()) << "never built";
}

TEST_F(DetectionMeshTest, TheConeGoesOnDeathAndWhileChasingAndStaysGone) {
    Actor& dying = Guard();
    // Still inside the room at x = 2; outside it the bot would show no cone to begin with.
    Actor& chasing = SpawnBot({2.0f, 0.0f, 0.0f});
    Frames(3);
    ASSERT_TRUE(ConeOf(dying).IsShown());
    ASSERT_TRUE(ConeOf(chasing).IsShown());
    dying.Kill();
    // Checked with no frame in between, so the death itself has to hide the cone. The second
    // check, after five frames, catches an update that would bring it back.
    EXPECT_FALSE(ConeOf(dying).IsShown());
    Vision(chasing).SetIsChasing(true);
    Frames(5);
    EXPECT_FALSE(ConeOf(dying).IsShown());
    EXPECT_FALSE(ConeOf(chasing).IsShown());
}

TEST_F(DetectionMeshTest, TheConeKeepsItsShapeAndVisibilityWhileTheBotIsBlocked) {
    Actor& guard = Guard();
    // The address serves as the key of the lock: UnlockUpdate has to get the same one.
    const int blocker = 0;
    guard.LockUpdate(&blocker);
    // Read once the lock is held, so an equal number after the wall goes up means the mesh was not
    // rebuilt.
    const auto version = ConeOf(guard).FovMesh()->Version();
    Wall({0.0f, 0.0f, 4.1f}, {24.0f, 2.0f, 0.2f});
    Frames(3);
    EXPECT_TRUE(ConeOf(guard).IsShown());
    EXPECT_EQ(ConeOf(guard).FovMesh()->Version(), version);
    guard.UnlockUpdate(&blocker);
    Frames(1);
    EXPECT_NEAR(Rim()[23].z, 4.0f, 1e-3f);
}

// The edge strip around a fan cut into spikes by thin posts and stepped by a wall: each
// corner's two vertices lie on the corner's bisector, half the strip's width from both sides
// when the corner is mitred, and at a bounded distance at the posts' sharp tips. Every
// triangle faces up.
// Checks every corner of the cone's edge: along the bisector at the edge's half width from
// both sides when mitred, at a bounded distance when sharp, every triangle facing up. Returns
// the mitred and the bounded corners.
std::pair<int, int> ExpectMitredEdge(const Cone& cone) {
    const auto& e = cone.EdgeMesh()->Vertices();
    const std::size_t count = e.size() / 2;
    const float half = 0.5f * glm::mix(cone.calmEdgeWidth, cone.alarmedEdgeWidth, cone.Alarm());
    auto at = [&](std::size_t i) {
        return 0.5f * (e[2 * (i % count)].position + e[2 * (i % count) + 1].position);
    };
    auto outward = [](const glm::vec3& from, const glm::vec3& to) {
        const glm::vec3 d = glm::normalize(to - from);
        return glm::vec3(d.z, 0.0f, -d.x);
    };
    int mitred = 0, bounded = 0;
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 n1 = outward(at(i + count - 1), at(i)), n2 = outward(at(i), at(i + 1));
        const glm::vec3 offset = 0.5f * (e[2 * i + 1].position - e[2 * i].position);
        const glm::vec3 bisector = glm::normalize(n1 + n2);
        EXPECT_NEAR(glm::length(glm::cross(offset, bisector)), 0.0f, 1e-5f) << "along the bisector";
        const float cosine = glm::dot(bisector, n1);
        if (cosine >= 0.36f) {
            ++mitred;
            EXPECT_NEAR(glm::dot(offset, n1), half, 1e-5f);
            EXPECT_NEAR(glm::dot(offset, n2), half, 1e-5f);
        } else if (cosine <= 0.34f) {
            ++bounded;
            EXPECT_NEAR(glm::length(offset), half / 0.35f, 1e-5f);
        }
    }
    const auto& indices = cone.EdgeMesh()->Indices();
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const glm::vec3 a = e[indices[t]].position;
        EXPECT_GE(glm::cross(e[indices[t + 1]].position - a, e[indices[t + 2]].position - a).y, 0.0f);
    }
    return {mitred, bounded};
}

// Thin posts 3 ahead, each on one ray's line (rays run at odd degrees), so one ray each stops
// short of its neighbours, and a wall further out on the left. The edge is mitred where the
// corner allows and bounded at the posts' sharp tips, and stays so when one post moves and
// only the spans round its ray change.
TEST_F(DetectionMeshTest, TheEdgeIsMitredAtEachCornerAndBoundedAtSharpOnes) {
    std::vector<Engine::GameObject*> posts;
    for (float heading : {-21.0f, 1.0f, 25.0f})
        posts.push_back(&Wall({3.0f * std::tan(glm::radians(heading)), 0.0f, 3.0f}, {0.05f, 2.0f, 0.05f}));
    Wall({-4.0f, 0.0f, 6.0f}, {4.0f, 2.0f, 0.2f});
    Actor& guard = Guard();
    Cone& cone = ConeOf(guard);
    ASSERT_EQ(cone.EdgeMesh()->Vertices().size(), 2u * 47u) << "the apex and the 46 rays' ends";
    {
        const auto [mitred, bounded] = ExpectMitredEdge(cone);
        EXPECT_GT(bounded, 0) << "the posts' tips";
        EXPECT_GT(mitred, bounded);
    }
    // The middle post moves out to 5 ahead on its ray's line: one point of the loop moves.
    const auto before = cone.EdgeMesh()->Vertices();
    posts[1]->transform().SetPosition({5.0f * std::tan(glm::radians(1.0f)), 1.0f, 5.0f});
    Frames(1);
    ASSERT_EQ(cone.EdgeMesh()->Vertices().size(), before.size());
    int moved = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        moved += cone.EdgeMesh()->Vertices()[i].position != before[i].position ? 1 : 0;
    EXPECT_EQ(moved, 6) << "the moved point's pair and its neighbours'";
    ExpectMitredEdge(cone);
}

// Everything of both meshes but the edge's corner positions: every vertex tinted for the
// current alarm, facing up, with its coordinates, and each side of the edge loop drawn by its
// own two triangles (whose winding ExpectMitredEdge checks). Returns the edge triangles whose
// last two corners are swapped to face up.
int ExpectWholeCone(const Cone& cone) {
    const float alarm = cone.Alarm();
    const glm::vec4 tint = glm::mix(cone.calmColor, cone.alarmedColor, alarm);
    const glm::vec4 edgeTint = glm::mix(cone.calmEdgeColor, cone.alarmedEdgeColor, alarm);
    const auto& fan = cone.FovMesh()->Vertices();
    for (std::size_t j = 0; j < fan.size(); ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(fan[j].color, tint);
        EXPECT_EQ(fan[j].normal, glm::vec3(0.0f, 1.0f, 0.0f));
        const float u = j == 0 ? 0.5f : static_cast<float>(j - 1) / static_cast<float>(fan.size() - 2);
        EXPECT_EQ(fan[j].uv, glm::vec2(u, j == 0 ? 0.0f : 1.0f));
    }
    const auto& e = cone.EdgeMesh()->Vertices();
    for (std::size_t i = 0; i < e.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e[i].color, edgeTint);
        EXPECT_EQ(e[i].normal, glm::vec3(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(e[i].uv, glm::vec2(i % 2 == 0 ? 0.0f : 1.0f, 0.0f));
    }
    const auto& indices = cone.EdgeMesh()->Indices();
    const std::size_t count = e.size() / 2;
    EXPECT_EQ(indices.size(), 6 * count);
    int swapped = 0;
    for (std::size_t i = 0; i < count && indices.size() == 6 * count; ++i) {
        SCOPED_TRACE(i);
        const auto a = static_cast<std::uint32_t>(2 * i),
                   c = static_cast<std::uint32_t>(2 * ((i + 1) % count));
        const std::uint32_t sides[2][3] = {{a, a + 1, c + 1}, {a, c + 1, c}};
        for (int t = 0; t < 2; ++t) {
            const std::uint32_t* got = &indices[6 * i + 3 * static_cast<std::size_t>(t)];
            EXPECT_EQ(got[0], sides[t][0]);
            const bool same = got[1] == sides[t][1] && got[2] == sides[t][2];
            const bool turned = got[1] == sides[t][2] && got[2] == sides[t][1];
            EXPECT_TRUE(same || turned);
            swapped += turned ? 1 : 0;
        }
    }
    return swapped;
}

// A cone kept from frame to frame through the changes its meshes can see: ends moving with
// the same loop, windings turning over where a close wall crowds the ends, fewer and more
// rays, and a tint growing with the alarm. After each, both meshes are whole, as if built
// afresh.
TEST_F(DetectionMeshTest, EveryRebuildLeavesBothMeshesWhole) {
    std::vector<Engine::GameObject*> posts;
    for (float heading : {-21.0f, 1.0f, 25.0f})
        posts.push_back(&Wall({3.0f * std::tan(glm::radians(heading)), 0.0f, 3.0f}, {0.05f, 2.0f, 0.05f}));
    // A wall on the right whose near face comes close: its rays' ends crowd, and the strip
    // turns over at the corner where they leave it.
    Engine::GameObject& side = Wall({3.3f, 0.0f, 3.1f}, {6.0f, 2.0f, 0.2f});
    auto sideAt = [&](float ahead) {
        return [&, ahead] { side.transform().SetPosition({3.3f, 1.0f, ahead + 0.1f}); };
    };
    Actor& guard = Guard();
    Cone& cone = ConeOf(guard);
    auto postAt = [&](float ahead) {
        return [&, ahead] {
            posts[1]->transform().SetPosition({ahead * std::tan(glm::radians(1.0f)), 1.0f, ahead});
        };
    };
    struct Step {
        const char* name;
        std::function<void()> change;
        int frames;
    };
    const Step steps[] = {
        {"as built", [] {}, 1},
        {"one post out", postAt(5.0f), 1},
        {"the wall close", sideAt(0.4f), 1},
        {"the wall closer", sideAt(0.2f), 1},
        {"the wall back", sideAt(3.0f), 1},
        {"the post back", postAt(3.0f), 1},
        {"fewer rays", [&] { cone.steps = 30; }, 1},
        {"the post out again", postAt(5.0f), 1},
        {"as many rays as before", [&] { cone.steps = 45; }, 1},
        {"the timer starts",
         [&] {
             Private({0.0f, 0.0f, 8.0f}, {4.0f, 2.0f, 4.0f}, "guard");
             MovePlayer({0.0f, 0.0f, 8.0f});
         },
         3},
        {"the alarm grows", [] {}, 2},
        {"the post back, alarmed", postAt(3.0f), 1},
        {"the player gone",
         [&] {
             MovePlayer({0.0f, 0.0f, -3.0f});
         },
         1},
        {"the post out, calm", postAt(5.0f), 1},
    };
    // Per edge size, how many triangles were turned over.
    std::map<std::size_t, std::set<int>> windings;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        Frames(step.frames);
        ASSERT_TRUE(cone.IsShown());
        windings[cone.EdgeMesh()->Vertices().size()].insert(ExpectWholeCone(cone));
        ExpectMitredEdge(cone);
    }
    EXPECT_GT(windings[2u * 47u].size(), 1u) << "the same loop with windings turned over and back";
}

TEST_F(DetectionMeshTest, TheTintAndTheEdgeTurnAlarmedAsTheTimerRuns) {
    Actor& guard = Guard();
    Cone& cone = ConeOf(guard);
    auto fanColor = [&] { return cone.FovMesh()->Vertices()[0].color; };
    // The edge strip's width at the rim's middle: its two vertices there lie across the rim.
    auto edgeWidth = [&] {
        const auto& e = cone.EdgeMesh()->Vertices();
        // Each loop point has two strip vertices and the apex is point 0, so ray 23 is point 24
        // and its pair starts at 2 * 24 = 48.
        const std::size_t middle = 2 * (1 + 23);  // loop: apex, then the rays
        return glm::distance(e[middle].position, e[middle + 1].position);
    };
    ASSERT_FALSE(cone.EdgeMesh()->IsEmpty());
    EXPECT_EQ(cone.Alarm(), 0.0f);
    EXPECT_EQ(fanColor(), cone.calmColor);
    EXPECT_NEAR(edgeWidth(), cone.calmEdgeWidth, 1e-4f);

    // Spans z = 6 to 10, apart from the guard's own room, with its centre 8 units ahead and so
    // within the range of 10.
    Private({0.0f, 0.0f, 8.0f}, {4.0f, 2.0f, 4.0f}, "guard");
    MovePlayer({0.0f, 0.0f, 8.0f});  // straight ahead in another guards' room: about 1.7 s to a report
    FramesUntil([&] { return Vision(guard).TimerRunning(); }, 5);
    ASSERT_TRUE(Vision(guard).TimerRunning());
    const float started = cone.Alarm();
    EXPECT_NEAR(started, 0.25f, 0.02f) << "a started timer shows at once";
    Frames(60);
    // No report has been made yet, so the readings below belong to a timer that is still running.
    ASSERT_TRUE(world.crimes.empty());
    const float later = cone.Alarm();
    EXPECT_GT(later, started + 0.2f);
    const glm::vec4 c = fanColor();
    EXPECT_LT(c.g, cone.calmColor.g) << "redder";
    EXPECT_GT(c.a, cone.calmColor.a) << "and denser, for those who cannot tell the hues apart";
    EXPECT_GT(edgeWidth(), cone.calmEdgeWidth + 0.03f) << "the edge widens";

    // Behind the guard again, outside the cone. The alarm has to be exactly 0 one frame later,
    // with no slow fading out.
    MovePlayer({0.0f, 0.0f, -3.0f});
    Frames(1);
    EXPECT_EQ(cone.Alarm(), 0.0f);
    EXPECT_EQ(fanColor(), cone.calmColor) << "calm again once the player is out of sight";
}

}  // namespace
}  // namespace QfTest
