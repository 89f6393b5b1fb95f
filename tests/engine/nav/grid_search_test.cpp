/*
 * Checks GridSearch against hand-worked lengths and a plain Dijkstra, and a search run in slices
 * against one run in a single call. Begin checks the endpoints and may settle the answer at once;
 * otherwise Step is called until the status is no longer Running, while Search does the whole job.
 * Costs are compared with the reference, but cells are checked for legality instead, because
 * several shortest routes can tie. Some tests reuse one search object, so each new search must
 * clear what the last one left.
 */
#include "engine/nav/grid_search.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/nav/grid_fixtures.h"

namespace {

using Engine::Nav::GridCell;
using Engine::Nav::GridGraph;
using Engine::Nav::GridSearch;
using Status = GridSearch::Status;
// Cost of one diagonal step; a straight step costs 1.
const double kRoot2 = std::sqrt(2.0);

// Every step of a cell path is one of the eight moves and never cuts a corner.
void ExpectValidCellPath(const GridGraph& g, const std::vector<GridCell>& cells, GridCell s, GridCell t) {
    // An assertion ends only this helper, not the calling test. It has to come first because
    // front() and back() need a non-empty vector.
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front(), s);
    EXPECT_EQ(cells.back(), t);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_TRUE(g.IsWalkable(cells[i]));
        if (i == 0)
            continue;
        const int dx = cells[i].x - cells[i - 1].x, dz = cells[i].z - cells[i - 1].z;
        ASSERT_LE(std::abs(dx), 1);
        ASSERT_LE(std::abs(dz), 1);
        // Rejects a cell that is listed twice in a row.
        ASSERT_TRUE(dx || dz);
        // A diagonal passes between two cells, and both must be open: going from (0, 0) to (1, 1)
        // needs (1, 0) and (0, 1).
        if (dx && dz) {
            EXPECT_TRUE(g.IsWalkable({cells[i - 1].x + dx, cells[i - 1].z}));
            EXPECT_TRUE(g.IsWalkable({cells[i - 1].x, cells[i - 1].z + dz}));
        }
    }
}

TEST(GridSearch, FindsKnownOptimalOctileLengths) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        double length;  // -1: no path
    };
    // In the mixed case 4 columns and 2 rows take 2 diagonals and 2 straight steps. The wall gap
    // at (2, 3) costs one diagonal and two straight steps to (1, 3), two straight steps through,
    // then a diagonal to the goal: 4 + 2 * sqrt(2). The corridor adds up to 3 + 2 + 3 + 2 + 3 =
    // 13.
    const std::vector<Case> cases = {
        {"open diagonal", {"S....", ".....", ".....", ".....", "....G"}, 4 * kRoot2},
        {"straight row", {"S...G"}, 4.0},
        {"mixed octile", {"S....", ".....", "....G"}, 2 * kRoot2 + 2},
        {"same cell", {"..S.."}, 0.0},
        {"blocked diagonal goes round the corner", {"S#", ".G"}, 2.0},
        {"two corners touching are no passage", {"S#", "#G"}, -1.0},
        {"gap in a wall is entered straight", {"S.#..", "..#..", "..#..", ".....", "..#.G"}, 4 + 2 * kRoot2},
        {"walled-off goal", {"S.#..", "..#..", "..#.G", "..#.."}, -1.0},
        {"pillar is passed square, corners uncut", {".....", ".S#G.", "....."}, 4.0},
        {"winding corridor", {"S#...", ".#.#.", ".#.#.", "...#G"}, 13.0},
    };
    GridSearch search;  // reused across cases on purpose: stale state must not leak
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto m = NavTest::ParseMarked(c.rows);
        const Status status = search.Search(m.graph, m.start, m.goal);
        if (c.length < 0) {
            EXPECT_EQ(status, Status::NoPath);
            // An earlier case may have left a path in the same object, so a failed search has to
            // empty it.
            EXPECT_TRUE(search.Cells().empty());
            continue;
        }
        ASSERT_EQ(status, Status::Found);
        // The tolerance absorbs rounding from adding the same steps in a different order.
        EXPECT_NEAR(search.Cost(), c.length, 1e-9);
        ExpectValidCellPath(m.graph, search.Cells(), m.start, m.goal);
    }
}

TEST(GridSearch, MatchesReferenceOnRandomGrids) {
    GridSearch search;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const GridGraph g = NavTest::RandomGrid(40, 30, 0.28, seed);
        // The endpoints come from their own generator, separate from the grid's. Unsigned
        // arithmetic wraps by definition, so a seed gives the same queries everywhere.
        unsigned s = seed * 7919u;
        auto pick = [&] {
            // Draws until it hits an open cell, so the grid must contain at least one. The 40 and
            // 30 below must match the size given to RandomGrid.
            for (;;) {
                s = s * 1103515245u + 12345u;
                const GridCell c{static_cast<int>((s >> 8) % 40), static_cast<int>((s >> 20) % 30)};
                if (g.IsWalkable(c))
                    return c;
            }
        };
        for (int q = 0; q < 60; ++q) {
            const GridCell a = pick(), b = pick();
            SCOPED_TRACE(testing::Message() << "seed " << seed << " (" << a.x << "," << a.z << ") -> (" << b.x
                                            << "," << b.z << ")");
            const double expected = NavTest::ReferenceLength(g, a, b);
            const Status status = search.Search(g, a, b);
            // The reference returns -1 when the goal cannot be reached.
            if (expected < 0) {
                EXPECT_EQ(status, Status::NoPath);
                continue;
            }
            ASSERT_EQ(status, Status::Found);
            EXPECT_NEAR(search.Cost(), expected, 1e-9);
            ExpectValidCellPath(g, search.Cells(), a, b);
        }
    }
}

TEST(GridSearch, SlicedSearchGivesTheSameAnswer) {
    const GridGraph g = NavTest::RandomGrid(50, 50, 0.2, 42);
    GridCell a{0, 0}, b{49, 49};
    GridSearch whole;
    // Moves the start right along the first row, and below the goal left along the last row, until
    // each stands on an open cell.
    for (int i = 0; i < 50 && !g.IsWalkable(a); ++i)
        a.x++;
    for (int i = 0; i < 50 && !g.IsWalkable(b); ++i)
        b.x--;
    // Without this check, a change to the generator that cut the corners apart would look like a
    // search error.
    ASSERT_EQ(g.Area(a), g.Area(b)) << "fixture: the corners must be connected";
    ASSERT_EQ(whole.Search(g, a, b), Status::Found);

    GridSearch sliced;
    sliced.Begin(g, a, b);
    int slices = 0;
    // Counts only the calls that ended still Running; the final call is not included.
    while (sliced.Step(7) == Status::Running)
        ++slices;
    EXPECT_GT(slices, 3);
    EXPECT_EQ(sliced.GetStatus(), Status::Found);
    // Exact equality is intended: slicing must not alter the order of work, so the same sums arise
    // in the same order.
    EXPECT_EQ(sliced.Cost(), whole.Cost());
    EXPECT_EQ(sliced.Expanded(), whole.Expanded());
    EXPECT_EQ(sliced.Cells(), whole.Cells());
}

TEST(GridSearch, UnreachableGoalIsAnsweredWithoutSearchingWhenAreasAreKnown) {
    auto m = NavTest::ParseMarked({"S.#..", "..#..", "..#.G"});
    GridSearch search;
    // The areas are current after parsing and differ for the two ends, so Begin alone can answer,
    // with no cell expanded.
    search.Begin(m.graph, m.start, m.goal);
    EXPECT_EQ(search.GetStatus(), Status::NoPath);
    EXPECT_EQ(search.Expanded(), 0);

    // With stale areas the search floods the start's side and still says no path.
    m.graph.SetWalkable({0, 1}, true);
    // Cell (0, 1) was already open, so the edit leaves the layout as it was and only makes the
    // areas stale.
    ASSERT_FALSE(m.graph.AreasCurrent());
    EXPECT_EQ(search.Search(m.graph, m.start, m.goal), Status::NoPath);
    EXPECT_GT(search.Expanded(), 0);
}

TEST(GridSearch, RejectsBlockedOrOutsideEndpoints) {
    const auto m = NavTest::ParseMarked({"S#G"});
    GridSearch search;
    // Covers a blocked goal, then a start and a goal one cell beyond either end of the row. The
    // same object must accept further calls after a throw.
    EXPECT_THROW(search.Begin(m.graph, m.start, {1, 0}), std::invalid_argument);
    EXPECT_THROW(search.Begin(m.graph, {-1, 0}, m.goal), std::invalid_argument);
    EXPECT_THROW(search.Begin(m.graph, m.start, {3, 0}), std::invalid_argument);
}

}  // namespace
