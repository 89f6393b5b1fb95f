/*
 * Builds small grids from settings, from rows of text and from a scan over box obstacles, and
 * checks what GridGraph reports about them. Expected cells, points and patterns are worked out by
 * hand, so a change in rounding, reach or clearance shows up at a specific cell. In the text grids
 * the string index is z and the character index is x. BoxObstacles both answers the scan and
 * records its questions, and Rows turns a graph back into text so that a whole grid can be
 * compared at once.
 */
#include "engine/nav/grid_graph.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::Nav::GridCell;
using Engine::Nav::GridGraph;
using Engine::Nav::GridSettings;
using Engine::Nav::ObstacleQuery;

// Clearance and the two height limits keep their GridSettings defaults, so a test that depends on
// them has to set them itself.
GridSettings Layout(int w, int d, float cell = 1.0f, glm::vec3 center = glm::vec3(0.0f)) {
    GridSettings s;
    s.width = w;
    s.depth = d;
    s.cellSize = cell;
    s.center = center;
    return s;
}

TEST(GridSettings, RejectsBadValuesNamingThem) {
    struct Case {
        const char* fragment;
        GridSettings settings;
    };
    // Each case changes a fresh 4 x 4 layout, so a bad value cannot carry over and the error must
    // come from that case's own change.
    auto with = [](auto change) {
        GridSettings s = Layout(4, 4);
        change(s);
        return s;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"width", with([](GridSettings& s) { s.width = 0; })},
        {"depth", with([](GridSettings& s) { s.depth = -2; })},
        {"more than", with([](GridSettings& s) { s.width = s.depth = 5000; })},
        {"cellSize", with([](GridSettings& s) { s.cellSize = 0.0f; })},
        {"cellSize", with([nan](GridSettings& s) { s.cellSize = nan; })},
        {"center", with([nan](GridSettings& s) { s.center.y = nan; })},
        {"clearance", with([](GridSettings& s) { s.clearance = -0.1f; })},
        {"agentHeight", with([](GridSettings& s) { s.agentHeight = s.minObstacleHeight; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        // ADD_FAILURE only records the failure. An exception of another type is not caught here
        // and fails the test as well.
        try {
            c.settings.Validate();
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // The fragment must occur in the message, so an error about a different field does not
            // count as a pass.
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        // The constructor has to reject the same settings, even when the caller never ran
        // Validate().
        EXPECT_THROW(GridGraph{c.settings}, std::invalid_argument);
    }
}

TEST(GridGraph, MapsWorldPointsToCellsAroundItsCentre) {
    // 4 x 2 cells of 0.5 centred at (10, 3, -2): x spans [9, 11], z spans [-2.5, -1.5].
    const GridGraph g(Layout(4, 2, 0.5f, {10.0f, 3.0f, -2.0f}));
    // (9.01 - 9) / 0.5 = 0.02 gives column 0, and (-2.49 + 2.5) / 0.5 = 0.02 gives row 0. The
    // height plays no part: 0 here and 7 below are both accepted.
    EXPECT_EQ(g.WorldToCell({9.01f, 0.0f, -2.49f}), (GridCell{0, 0}));
    EXPECT_EQ(g.WorldToCell({10.99f, 7.0f, -1.51f}), (GridCell{3, 1}));
    // (8.9 - 9) / 0.5 = -0.2 must round down to -1; truncating would put the point in column 0.
    // The z value lies exactly on the border between the rows and belongs to the upper one, 1.
    EXPECT_EQ(g.WorldToCell({8.9f, 0.0f, -2.0f}), (GridCell{-1, 1}));
    // The centre is half a cell past the cell's lower edge: 9 + 3.5 * 0.5 = 10.75 and -2.5 + 1.5 *
    // 0.5 = -1.75.
    const glm::vec3 c = g.CellCenter({3, 1});
    EXPECT_FLOAT_EQ(c.x, 10.75f);
    EXPECT_FLOAT_EQ(c.y, 3.0f);  // waypoints sit at the floor height
    EXPECT_FLOAT_EQ(c.z, -1.75f);
    // Cells outside the grid read as blocked instead of raising an error, so neighbour checks need
    // no bounds test first.
    EXPECT_FALSE(g.IsWalkable({4, 0}));
    EXPECT_FALSE(g.IsWalkable({0, -1}));
}

TEST(GridGraph, NearestWalkableCell) {
    // Cells are 1 unit, the grid spans [0, 5] x [0, 3] (centre (2.5, 0, 1.5)).
    const GridGraph g = GridGraph::FromRows({"..###", "..###", "....."}, ".", 1.0f, {2.5f, 0.0f, 1.5f});
    struct Case {
        const char* name;
        glm::vec3 point;
        float reach;
        std::optional<GridCell> expected;
    };
    // Distances run to cell centres. From (2.2, 0.5) the centre (1.5, 0.5) is 0.7 away and (2.5,
    // 2.5) about 2.02, so (1, 0) wins. From (4.5, 0.5) the closest walkable centre is 2 away,
    // beyond the reach of 1.
    const std::vector<Case> cases = {
        {"inside a walkable cell", {0.7f, 0, 0.2f}, 1.0f, GridCell{0, 0}},
        {"inside a blocked cell, nearest centre wins", {2.2f, 0, 0.5f}, 2.0f, GridCell{1, 0}},
        {"deep in the block, the row below is nearer", {3.5f, 0, 1.6f}, 2.0f, GridCell{3, 2}},
        {"outside the grid", {-1.0f, 0, 2.5f}, 2.0f, GridCell{0, 2}},
        {"blocked and nothing in reach", {4.5f, 0, 0.5f}, 1.0f, std::nullopt},
        {"far outside", {-500.0f, 0, 0.5f}, 5.0f, std::nullopt},
        {"far outside with unlimited reach",
         {-1e6f, 0, 0.5f},
         std::numeric_limits<float>::infinity(),
         GridCell{0, 0}},
        {"not a number", {std::nanf(""), 0, 0}, 5.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(g.NearestWalkable(c.point, c.reach), c.expected);
    }
    // A default-constructed graph has no cell to offer and must answer with nothing.
    EXPECT_EQ(GridGraph().NearestWalkable({0, 0, 0}, 10.0f), std::nullopt);
    // Limited to one area: the nearest cell of that area, even when another area's is nearer.
    const GridGraph split = GridGraph::FromRows({".#..", ".#.."}, ".", 1.0f, {2.0f, 0.0f, 1.0f});
    // x = 1.6 lies in the blocked column. The centre at 2.5 is 0.9 away and the one at 0.5 is 1.1
    // away, so only the area filter makes (0, 0) the answer.
    EXPECT_EQ(split.NearestWalkable({1.6f, 0, 0.5f}, 2.0f), (GridCell{2, 0}));
    EXPECT_EQ(split.NearestWalkable({1.6f, 0, 0.5f}, 2.0f, split.Area({0, 0})), (GridCell{0, 0}));
    // The point is inside a walkable cell, but of the other area; the requested area is 3 units
    // away, beyond the reach of 1.
    EXPECT_EQ(split.NearestWalkable({3.5f, 0, 0.5f}, 1.0f, split.Area({0, 0})), std::nullopt);
}

// Obstacles as boxes; records the boxes the scan asks about.
class BoxObstacles : public ObstacleQuery {
  public:
    struct Box {
        glm::vec3 min, max;
    };
    std::vector<Box> boxes;
    // Mutable because IsBlocked is const in the interface yet has to log its calls.
    mutable std::vector<Box> asked;
    bool IsBlocked(const glm::vec3& center, const glm::vec3& half) const override {
        asked.push_back({center - half, center + half});
        // Boxes must overlap on x, y and z together. The comparisons are strict, so boxes that
        // merely share a face do not block.
        for (const Box& b : boxes)
            if (center.x - half.x < b.max.x && center.x + half.x > b.min.x && center.y - half.y < b.max.y &&
                center.y + half.y > b.min.y && center.z - half.z < b.max.z && center.z + half.z > b.min.z)
                return true;
        return false;
    }
};

std::vector<std::string> Rows(const GridGraph& g) {
    std::vector<std::string> rows;
    for (int z = 0; z < g.Depth(); ++z) {
        std::string row;
        for (int x = 0; x < g.Width(); ++x)
            row += g.IsWalkable({x, z}) ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

TEST(GridGraph, ScanBlocksCellsWithinClearanceOfObstacles) {
    GridSettings s = Layout(6, 3, 1.0f, {3.0f, 1.0f, 1.5f});  // floor at y = 1
    // The query box runs from 1 + 0.2 to 1 + 1.8 in height, so it misses the rug's top at 1.1 and
    // the shelf's underside at 3.2. Sideways, cell 1 reaches 1.5 + 0.6 = 2.1, past the crate's
    // edge at 2.05.
    s.clearance = 0.6f;
    s.minObstacleHeight = 0.2f;
    s.agentHeight = 1.8f;
    BoxObstacles obstacles;
    obstacles.boxes.push_back({{2.05f, 1.0f, 0.0f}, {2.95f, 2.0f, 1.0f}});  // a crate on cell (2, 0)
    obstacles.boxes.push_back({{4.0f, 3.2f, 0.0f}, {6.0f, 4.0f, 3.0f}});    // a shelf above head height
    obstacles.boxes.push_back({{0.0f, 0.0f, 2.0f}, {2.0f, 1.1f, 3.0f}});    // a rug below the step height
    const GridGraph g = GridGraph::Scan(s, obstacles);
    // The crate blocks its cell and every cell whose clearance box (0.6 each way) reaches it: its
    // row neighbours and the three cells next to those along z. The shelf and the rug block nothing.
    EXPECT_EQ(Rows(g), (std::vector<std::string>{".###..", ".###..", "......"}));
    // One question per cell: 6 x 3 = 18.
    ASSERT_EQ(obstacles.asked.size(), 18u);
    const auto& first = obstacles.asked.front();
    EXPECT_FLOAT_EQ(first.min.y, 1.2f);
    EXPECT_FLOAT_EQ(first.max.y, 2.8f);
    EXPECT_FLOAT_EQ(first.max.x - first.min.x, 1.2f);
    // A scan leaves the areas up to date, with no separate UpdateAreas call.
    EXPECT_TRUE(g.AreasCurrent());
}

TEST(GridGraph, FromRowsRejectsRaggedRows) {
    try {
        GridGraph::FromRows({"...", "..", "..."});
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        // The row number in the message counts from zero, so the short second row is "row 1".
        EXPECT_NE(std::string(e.what()).find("row 1"), std::string::npos) << e.what();
    }
    EXPECT_THROW(GridGraph::FromRows({}), std::invalid_argument);
}

TEST(GridGraph, AreasFollowEditsOnceUpdated) {
    GridGraph g = GridGraph::FromRows({"..#..", "..#..", "#.#.#"});
    EXPECT_NE(g.Area({0, 0}), g.Area({4, 0}));
    EXPECT_EQ(g.Area({1, 2}), g.Area({0, 0}));
    // Area 0 is what blocked cells report.
    EXPECT_EQ(g.Area({2, 0}), 0u);
    // Two cells touching only at a corner are not connected (no corner cutting).
    g.SetWalkable({2, 2}, false);
    g.SetWalkable({2, 1}, false);
    g.SetWalkable({4, 2}, true);
    // SetWalkable leaves the areas stale; they may be relied on again only after UpdateAreas.
    EXPECT_FALSE(g.AreasCurrent());
    g.UpdateAreas();
    EXPECT_NE(g.Area({1, 2}), g.Area({3, 2}));
    // Opening (2, 1) joins (1, 1) to (3, 1), and (4, 2) already hangs on (4, 1), so both sides
    // become one area.
    g.SetWalkable({2, 1}, true);
    g.UpdateAreas();
    EXPECT_EQ(g.Area({0, 0}), g.Area({4, 2}));
    // Writing outside the grid throws, unlike reading, which reports a blocked cell.
    EXPECT_THROW(g.SetWalkable({5, 0}, true), std::out_of_range);
}

}  // namespace
