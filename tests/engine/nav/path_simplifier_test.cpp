/*
 * Checks line of sight and path simplification on small hand-drawn grids, then on random ones.
 * Points are in cell units, so cell (x, z) covers x to x + 1 and its centre is at + 0.5. The
 * random test turns a GridSearch result into centre points, simplifies them, and uses
 * HasLineOfSight to judge each leg. That makes the hand-written sight cases the ground the random
 * test stands on.
 */
#include "engine/nav/path_simplifier.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/nav/grid_fixtures.h"
#include "engine/nav/grid_search.h"

namespace {

using Engine::Nav::GridCell;
using Engine::Nav::GridGraph;
using Engine::Nav::HasLineOfSight;
using Engine::Nav::SimplifyPath;
using P = glm::dvec2;

TEST(LineOfSight, FollowsTheCellsTheSegmentCrosses) {
    // z = 0 is the first row.
    const GridGraph g = GridGraph::FromRows({
        ".....",
        ".#...",
        "...#.",
        ".....",
    });
    struct Case {
        const char* name;
        P a, b;
        bool visible;
    };
    // The blocked cells are (1, 1) and (3, 2). The clipping case climbs 0.35 per unit of x, so it
    // reaches z = 1 at x = 1.93, still inside column 1, and touches (1, 1). Ending at z = 0.9
    // instead stays in the top row. A line through an exact corner needs both side cells free:
    // (2.5, 1.5) to (1.5, 2.5) passes (2, 2) and fails on (1, 1).
    const std::vector<Case> cases = {
        {"same cell", {0.2, 0.2}, {0.8, 0.7}, true},
        {"along the free top row", {0.5, 0.5}, {4.5, 0.5}, true},
        {"through a blocked cell", {0.5, 1.5}, {4.5, 1.5}, false},
        {"clipping a blocked cell's edge", {0.5, 0.5}, {2.5, 1.2}, false},
        {"passing beside it", {0.5, 0.5}, {4.5, 0.9}, true},
        {"diagonally into a blocked cell", {0.5, 0.5}, {2.5, 2.5}, false},
        {"through a corner with one side blocked", {2.5, 1.5}, {1.5, 2.5}, false},
        {"through two corners, the second with a side blocked", {2.5, 0.5}, {4.5, 2.5}, false},
        {"through a corner with both sides free", {3.5, 0.5}, {4.5, 1.5}, true},
        {"shallow line past a blocked cell's corner", {2.0, 3.5}, {4.5, 3.0}, true},
        {"from a blocked cell", {1.5, 1.5}, {0.5, 0.5}, false},
        {"to outside the grid", {0.5, 0.5}, {-0.5, 0.5}, false},
        {"backwards along the bottom row", {4.5, 3.5}, {0.5, 3.5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HasLineOfSight(g, c.a, c.b), c.visible);
        // Sight must not depend on direction, which matters most for lines that run exactly
        // through a corner.
        EXPECT_EQ(HasLineOfSight(g, c.b, c.a), c.visible) << "reversed";
    }
}

TEST(SimplifyPath, KeepsOnlyTheCornersOfAnLShapedCorridor) {
    const GridGraph g = GridGraph::FromRows({
        "....",
        "###.",
        "###.",
    });
    // The direct line from the first to the last point crosses the blocked rows, so the bend at
    // (3.5, 0.5) has to stay.
    const std::vector<P> cells = {{0.5, 0.5}, {1.5, 0.5}, {2.5, 0.5}, {3.5, 0.5}, {3.5, 1.5}, {3.5, 2.5}};
    EXPECT_EQ(SimplifyPath(g, cells), (std::vector<P>{{0.5, 0.5}, {3.5, 0.5}, {3.5, 2.5}}));
    EXPECT_EQ(SimplifyPath(g, {{1.5, 0.5}}), (std::vector<P>{{1.5, 0.5}}));
    EXPECT_TRUE(SimplifyPath(g, {}).empty());
}

double Length(const std::vector<P>& points) {
    double total = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        total += glm::length(points[i] - points[i - 1]);
    return total;
}

TEST(SimplifyPath, NeverLeavesWalkableCellsAndNeverLengthensThePath) {
    Engine::Nav::GridSearch search;
    for (unsigned seed = 1; seed <= 5; ++seed) {
        const GridGraph g = NavTest::RandomGrid(40, 40, 0.22, seed);
        for (int q = 0; q < 40; ++q) {
            // The multipliers spread the pairs over the grid without a second random source: with
            // seed 1, q = 1 gives (8, 13) to (29, 14).
            const GridCell a{(q * 7 + static_cast<int>(seed)) % 40, (q * 13) % 40},
                b{(q * 29) % 40, (q * 3 + 11) % 40};
            if (!g.IsWalkable(a) || !g.IsWalkable(b) ||
                search.Search(g, a, b) != Engine::Nav::GridSearch::Status::Found)
                continue;
            std::vector<P> points;
            for (const GridCell& c : search.Cells())
                points.push_back({c.x + 0.5, c.z + 0.5});
            const std::vector<P> simple = SimplifyPath(g, points);
            ASSERT_FALSE(simple.empty());
            EXPECT_EQ(simple.front(), points.front());
            EXPECT_EQ(simple.back(), points.back());
            for (std::size_t i = 1; i < simple.size(); ++i)
                EXPECT_TRUE(HasLineOfSight(g, simple[i - 1], simple[i]));
            // The search cost counts in cell lengths, the same unit as the points. The 1e-9
            // absorbs rounding from summing the steps in a different way.
            EXPECT_LE(Length(simple), search.Cost() + 1e-9);
            EXPECT_GE(Length(simple), glm::length(points.back() - points.front()) - 1e-9);
        }
    }
}

}  // namespace
