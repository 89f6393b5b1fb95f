#include "engine/nav/path_planner.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using Engine::Nav::GridGraph;
using Engine::Nav::Path;
using Engine::Nav::PathPlanner;

// Cells of 0.5 over x in [0, 3], z in [0, 2], floor at y = 0.25.
//   z=0  ......
//   z=1  ..##..
//   z=2  ..##..
//   z=3  ......
GridGraph Room() {
    return GridGraph::FromRows({"......", "..##..", "..##..", "......"}, ".", 0.5f, {1.5f, 0.25f, 1.0f});
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(a.z, b.z, 1e-5);
}

TEST(PathPlanner, FailuresCarryTheirReason) {
    const GridGraph room = Room();
    GridGraph walled = GridGraph::FromRows({"..#..", "..#.."});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* text;
        const GridGraph* graph;
        glm::vec3 start, end;
    };
    const GridGraph empty;
    const std::vector<Case> cases = {
        {"the grid has not been scanned", &empty, {0, 0, 0}, {1, 0, 1}},
        {"the start is not a finite point", &room, {nan, 0, 0}, {1, 0, 1}},
        {"the end is not a finite point",
         &room,
         {0.2f, 0, 0.2f},
         {1, 0, std::numeric_limits<float>::infinity()}},
        {"no walkable cell near the start", &room, {-20, 0, 0}, {0.2f, 0, 0.2f}},
        {"no walkable cell near the end", &room, {0.2f, 0, 0.2f}, {0.5f, 0, 40}},
        {"no path", &walled, {-2.0f, 0, -0.5f}, {2.0f, 0, 0.5f}},
    };
    PathPlanner planner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Path p = planner.Plan(*c.graph, c.start, c.end);
        EXPECT_TRUE(p.error);
        EXPECT_EQ(p.errorText, c.text);
        EXPECT_TRUE(p.waypoints.empty());
    }
}

TEST(PathPlanner, KeepsExactEndsAndGoesRoundTheBlock) {
    PathPlanner planner;
    const glm::vec3 start{0.3f, 5.0f, 1.1f}, end{2.7f, -1.0f, 0.9f};  // either side of the block
    const Path p = planner.Plan(Room(), start, end);
    ASSERT_FALSE(p.error) << p.errorText;
    ASSERT_GE(p.waypoints.size(), 3u);
    ExpectNear(p.waypoints.front(), {0.3f, 0.25f, 1.1f});  // at the floor height
    ExpectNear(p.waypoints.back(), {2.7f, 0.25f, 0.9f});
    // From cell (0, 2) to cell (5, 1) over the block: 2 diagonal and 4 straight steps of 0.5.
    EXPECT_NEAR(p.searchCost, 0.5 * (2 * std::sqrt(2.0) + 4), 1e-9);
    EXPECT_GT(p.expandedCells, 0);
    // Every leg stays off the block: no segment crosses x in [1, 2] at z in [0.5, 1.5].
    for (std::size_t i = 1; i < p.waypoints.size(); ++i) {
        for (int s = 0; s <= 20; ++s) {
            const glm::vec3 q = p.waypoints[i - 1] + (p.waypoints[i] - p.waypoints[i - 1]) * (s / 20.0f);
            EXPECT_FALSE(q.x > 1.0f && q.x < 2.0f && q.z > 0.5f && q.z < 1.5f)
                << "leg " << i << " enters the block";
        }
    }
}

TEST(PathPlanner, SearchCostIsTheCellPathLengthInWorldUnits) {
    // Open 6 x 4 grid of 0.5 cells: from cell (0, 0) to cell (5, 3) is 3 diagonal and 2 straight steps.
    const GridGraph open =
        GridGraph::FromRows({"......", "......", "......", "......"}, ".", 0.5f, {1.5f, 0.0f, 1.0f});
    PathPlanner planner;
    const Path p = planner.Plan(open, open.CellCenter({0, 0}), open.CellCenter({5, 3}));
    ASSERT_FALSE(p.error);
    EXPECT_NEAR(p.searchCost, 0.5 * (3 * std::sqrt(2.0) + 2), 1e-9);
    // In the open the simplified path is the straight line.
    ASSERT_EQ(p.waypoints.size(), 2u);
}

TEST(PathPlanner, EndInsideAnObstacleStopsAtTheNearestWalkableCell) {
    const GridGraph room = Room();
    PathPlanner planner;
    // In blocked cell (3, 1): the centre of (3, 0) is 0.47 away, that of (4, 1) 0.65.
    const glm::vec3 insideBlock{1.6f, 0.0f, 0.7f};
    const Path p = planner.Plan(room, {0.2f, 0, 1.8f}, insideBlock);
    ASSERT_FALSE(p.error) << p.errorText;
    ExpectNear(p.waypoints.back(), room.CellCenter({3, 0}));
    // A start inside the block begins at its nearest cell's centre.
    const Path q = planner.Plan(room, insideBlock, {0.2f, 0, 1.8f});
    ASSERT_FALSE(q.error);
    ExpectNear(q.waypoints.front(), room.CellCenter({3, 0}));
}

TEST(PathPlanner, EndInsideAWallIsApproachedFromTheStartsSide) {
    // The wall is the middle column; the end lies inside it, a little nearer the east side.
    const GridGraph split = GridGraph::FromRows({"..#..", "..#..", "..#.."});  // x in [-2.5, 2.5]
    PathPlanner planner;
    const glm::vec3 inWall{0.3f, 0.0f, 0.0f};
    const Path fromWest = planner.Plan(split, {-2.0f, 0, 0}, inWall);
    ASSERT_FALSE(fromWest.error) << fromWest.errorText;
    ExpectNear(fromWest.waypoints.back(), split.CellCenter({1, 1}));
    const Path fromEast = planner.Plan(split, {2.0f, 0, 0}, inWall);
    ASSERT_FALSE(fromEast.error) << fromEast.errorText;
    ExpectNear(fromEast.waypoints.back(), split.CellCenter({3, 1}));
    // An end in a walkable cell on the other side is not moved: there is no path.
    EXPECT_EQ(planner.Plan(split, {-2.0f, 0, 0}, {1.0f, 0, 0}).errorText, "no path");
}

TEST(PathPlanner, StartOnTheEndGivesOneWaypoint) {
    PathPlanner planner;
    const Path p = planner.Plan(Room(), {0.3f, 0, 0.3f}, {0.3f, 0, 0.3f});
    ASSERT_FALSE(p.error);
    ASSERT_EQ(p.waypoints.size(), 1u);
    EXPECT_EQ(p.searchCost, 0.0);
}

TEST(PathPlanner, SlicedPlanMatchesTheWholeOne) {
    const GridGraph room = Room();
    PathPlanner whole, sliced;
    const Path expected = whole.Plan(room, {0.2f, 0, 1.8f}, {2.8f, 0, 0.1f});
    sliced.Begin(room, {0.2f, 0, 1.8f}, {2.8f, 0, 0.1f});
    int steps = 1;
    while (!sliced.Step(1))
        ++steps;
    EXPECT_GT(steps, 1);
    const Path got = sliced.TakeResult();
    EXPECT_EQ(got.searchCost, expected.searchCost);
    EXPECT_EQ(got.waypoints, expected.waypoints);
}

}  // namespace
