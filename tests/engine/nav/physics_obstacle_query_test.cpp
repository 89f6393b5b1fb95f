/*
 * Runs grid scans against real colliders and checks which cells end up blocked and what paths
 * result. Colliders go into the scene's physics world, the obstacle query reads that world, and
 * Scan or ScanArea writes the answers into the finder's graph. Changing a collider therefore shows
 * in the graph after a rescan that covers it. Path results come back through a callback, so the
 * tests run frames before reading them.
 */
#include "engine/nav/physics_obstacle_query.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/nav/path_finder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"

namespace {

using Engine::Layers;
using Engine::Nav::GridGraph;
using Engine::Nav::Path;
using Engine::Nav::PathFinder;
using Engine::Physics::BoxCollider;

// An 8 by 4 grid of unit cells over a floor whose top is at y = 0. Cell (x, z) has its centre at
// (x + 0.5, z + 0.5), so a box placed on such a point sits in the middle of one cell. The floor is
// on the Ground layer and must leave the cells walkable.
class PhysicsScan : public testing::Test {
  protected:
    void SetUp() override {
        auto& world = scene.GetOrAddSystem<Engine::Physics::PhysicsWorld>();
        finder = &scene.GetOrAddSystem<PathFinder>();
        Engine::Nav::GridSettings s;
        s.width = 8;
        s.depth = 4;
        s.cellSize = 1.0f;
        s.center = {4.0f, 0.0f, 2.0f};  // x in [0, 8], z in [0, 4], floor at y = 0
        s.clearance = 0.3f;
        finder->SetGridSettings(s);
        finder->SetObstacleQuery(std::make_unique<Engine::Nav::PhysicsObstacleQuery>(world));
        Box("floor", {4.0f, -0.5f, 2.0f}, {8.0f, 1.0f, 4.0f}, Layers::Ground);
    }
    Engine::GameObject& Box(const char* name, glm::vec3 at, glm::vec3 size, int layer, bool trigger = false) {
        Engine::GameObject& o = scene.CreateObject(name);
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider>(size).SetIsTrigger(trigger);
        return o;
    }
    // Draws the graph as text, one string for each z from low to high, so Rows()[0] is the strip
    // with z in [0, 1].
    std::vector<std::string> Rows() const {
        const GridGraph& g = finder->Graph();
        std::vector<std::string> rows;
        for (int z = 0; z < g.Depth(); ++z) {
            std::string row;
            for (int x = 0; x < g.Width(); ++x)
                row += g.IsWalkable({x, z}) ? '.' : '#';
            rows.push_back(row);
        }
        return rows;
    }
    Engine::Scene scene;
    PathFinder* finder = nullptr;  // owned by the scene
};

TEST_F(PhysicsScan, SolidCollidersOnObstacleLayersBlockTheirCells) {
    Box("crate", {1.5f, 0.5f, 1.5f}, {0.8f, 1.0f, 0.8f}, Layers::Obstacle);
    Box("wall", {5.5f, 1.0f, 2.0f}, {0.2f, 2.0f, 4.0f}, Layers::Wall);
    Box("alarm zone", {3.5f, 0.5f, 0.5f}, {0.8f, 1.0f, 0.8f}, Layers::Obstacle, /*trigger=*/true);
    Box("guard", {3.5f, 0.5f, 2.5f}, {0.8f, 1.8f, 0.8f}, Layers::Enemy);
    Box("lamp", {7.5f, 2.6f, 3.5f}, {0.8f, 0.4f, 0.8f}, Layers::Obstacle);  // above head height
    finder->Scan();
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          ".....#..",
                          ".#...#..",
                          ".....#..",
                          ".....#..",
                      }));
}

TEST_F(PhysicsScan, RescanSeesCollidersMovedSinceTheLastStepAndPathsFollow) {
    Engine::GameObject& door = Box("door", {5.5f, 1.0f, 0.5f}, {0.8f, 2.0f, 0.8f}, Layers::Obstacle);
    Box("wall", {5.5f, 1.0f, 2.5f}, {0.8f, 2.0f, 3.0f}, Layers::Wall);  // z in [1, 4]
    finder->Scan();
    Path got;
    // The callback writes to got by reference, so got has to outlive the frames run below.
    finder->StartPath({0.5f, 0, 0.5f}, {7.5f, 0, 0.5f}, [&](Path p) { got = std::move(p); });
    scene.RunFrames(2, 1.0f / 60.0f);
    EXPECT_TRUE(got.error);
    EXPECT_EQ(got.errorText, "no path");

    door.transform().SetPosition({5.5f, 1.0f, -5.0f});  // opened, no physics step since
    finder->Scan();
    EXPECT_EQ(Rows()[0], "........");
    finder->StartPath({0.5f, 0, 0.5f}, {7.5f, 0, 0.5f}, [&](Path p) { got = std::move(p); });
    scene.RunFrames(2, 1.0f / 60.0f);
    ASSERT_FALSE(got.error) << got.errorText;
    // Seven straight steps of one unit along the top row, from x = 0.5 to 7.5. Nothing bends the
    // path, so two waypoints are left.
    EXPECT_NEAR(got.searchCost, 7.0, 1e-9);
    EXPECT_EQ(got.waypoints.size(), 2u);
}

TEST_F(PhysicsScan, AreaRescanUpdatesOnlyTheCellsAroundTheBoxAndPathsFollow) {
    Engine::GameObject& door = Box("door", {5.5f, 1.0f, 0.5f}, {0.8f, 2.0f, 0.8f}, Layers::Obstacle);
    Box("wall", {5.5f, 1.0f, 2.5f}, {0.8f, 2.0f, 3.0f}, Layers::Wall);
    finder->Scan();
    // The area grows by the clearance to x in [4.8, 6.2] and z in [-0.2, 1.2]. The one cell centre
    // inside is (5.5, 0.5), hence a count of 1.
    EXPECT_EQ(finder->ScanArea({5.1f, 0.0f, 0.1f}, {5.9f, 2.0f, 0.9f}), 1)
        << "clearance 0.3 keeps the rescan inside the door's own cell";
    Box("late crate", {1.5f, 0.5f, 0.5f}, {0.8f, 1.0f, 0.8f}, Layers::Obstacle);  // not in the area
    auto* collider = door.GetComponent<BoxCollider>();
    collider->SetEnabled(false);
    // The door's box widened: its neighbours are asked again too, and stay as they were.
    EXPECT_EQ(finder->ScanArea({4.8f, 0.0f, 0.0f}, {6.2f, 2.0f, 1.0f}), 3);
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          "........",
                          ".....#..",
                          ".....#..",
                          ".....#..",
                      })) << "the crate outside the area is not seen";
    Path got;
    // The wall still blocks column 5 in the other three rows, so this path can succeed only
    // through the door's cell.
    finder->StartPath({0.5f, 0, 1.5f}, {7.5f, 0, 0.5f}, [&](Path p) { got = std::move(p); });
    scene.RunFrames(2, 1.0f / 60.0f);
    ASSERT_FALSE(got.error) << got.errorText;

    collider->SetEnabled(true);
    finder->ScanArea({5.1f, 0.0f, 0.1f}, {5.9f, 2.0f, 0.9f});
    EXPECT_EQ(Rows()[0], ".....#..");
    finder->StartPath({0.5f, 0, 1.5f}, {7.5f, 0, 0.5f}, [&](Path p) { got = std::move(p); });
    scene.RunFrames(2, 1.0f / 60.0f);
    EXPECT_TRUE(got.error);
    EXPECT_EQ(got.errorText, "no path");
}

TEST(PathFinderArea, NothingBeforeTheFirstScanAndAnObstacleSourceIsNeeded) {
    Engine::Scene scene;
    auto& finder = scene.GetOrAddSystem<PathFinder>();
    // Neither a source nor a scan exists yet, and the missing source is what decides: it throws
    // rather than returning 0.
    EXPECT_THROW(finder.ScanArea({0, 0, 0}, {1, 1, 1}), std::logic_error);
    finder.SetObstacleQuery(std::make_unique<Engine::Nav::PhysicsObstacleQuery>(
        scene.GetOrAddSystem<Engine::Physics::PhysicsWorld>()));
    EXPECT_EQ(finder.ScanArea({0, 0, 0}, {1, 1, 1}), 0);
    EXPECT_TRUE(finder.Graph().IsEmpty());
}

}  // namespace
