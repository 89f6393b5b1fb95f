#include "engine/nav/path_planner.h"

#include <cmath>

#include "engine/nav/path_simplifier.h"

namespace Engine::Nav {

namespace {
bool IsFinite(const glm::vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
}  // namespace

void PathPlanner::Begin(const GridGraph& graph, const glm::vec3& start, const glm::vec3& end) {
    graph_ = &graph;
    start_ = start;
    end_ = end;
    result_ = Path{};
    done_ = false;
    searchStarted_ = false;
    if (graph.IsEmpty())
        return Fail("the grid has not been scanned");
    if (!IsFinite(start))
        return Fail("the start is not a finite point");
    if (!IsFinite(end))
        return Fail("the end is not a finite point");
    const auto startCell = graph.NearestWalkable(start, settings_.maxSnapDistance);
    if (!startCell)
        return Fail("no walkable cell near the start");
    // An end in a walkable cell stays there, reachable or not. An end in a blocked spot goes to
    // the nearest cell the start can reach, if one is in reach: a goal inside a wall is then
    // approached from the start's side, not from the far side.
    std::optional<GridCell> endCell;
    if (graph.IsWalkable(graph.WorldToCell(end)))
        endCell = graph.WorldToCell(end);
    if (!endCell)
        endCell = graph.NearestWalkable(end, settings_.maxSnapDistance, graph.Area(*startCell));
    if (!endCell)
        endCell = graph.NearestWalkable(end, settings_.maxSnapDistance);
    if (!endCell)
        return Fail("no walkable cell near the end");
    // An end point inside its own walkable cell is kept as it is; a snapped one becomes the
    // centre of the cell it was snapped to.
    startExact_ = *startCell == graph.WorldToCell(start);
    endExact_ = *endCell == graph.WorldToCell(end);
    search_.Begin(graph, *startCell, *endCell);
    searchStarted_ = true;
    if (search_.GetStatus() != GridSearch::Status::Running)
        Finish();
}

bool PathPlanner::Step(std::int64_t maxCellVisits) {
    if (done_)
        return true;
    if (search_.Step(maxCellVisits) != GridSearch::Status::Running)
        Finish();
    return done_;
}

Path PathPlanner::TakeResult() {
    Path out = std::move(result_);
    result_ = Path{};
    done_ = true;
    graph_ = nullptr;
    return out;
}

void PathPlanner::Fail(const char* text) {
    result_.error = true;
    result_.errorText = text;
    result_.waypoints.clear();
    done_ = true;
}

void PathPlanner::Finish() {
    result_.expandedCells = search_.Expanded();
    if (search_.GetStatus() != GridSearch::Status::Found)
        return Fail("no path");
    const GridGraph& graph = *graph_;
    result_.searchCost = search_.Cost() * graph.CellSize();

    const std::vector<GridCell> cells = search_.Cells();
    std::vector<glm::dvec2> points;
    points.reserve(cells.size() + 2);
    auto add = [&](const glm::dvec2& p) {
        if (points.empty() || points.back() != p)
            points.push_back(p);
    };
    auto exact = [&](const glm::vec3& world) {
        glm::dvec2 p;
        graph.WorldToGrid(world, p.x, p.y);
        return p;
    };
    auto centre = [](GridCell c) { return glm::dvec2(c.x + 0.5, c.z + 0.5); };
    // Cell centres join the two end points so that each point sees the next; within a single
    // cell the two ends see each other directly.
    add(startExact_ ? exact(start_) : centre(cells.front()));
    if (cells.size() > 1)
        for (const GridCell& c : cells)
            add(centre(c));
    add(endExact_ ? exact(end_) : centre(cells.back()));

    const std::vector<glm::dvec2> simple = SimplifyPath(graph, points);
    result_.waypoints.reserve(simple.size());
    for (const glm::dvec2& p : simple)
        result_.waypoints.push_back(graph.GridToWorld(p.x, p.y));
    done_ = true;
}

}  // namespace Engine::Nav
