#pragma once

#include <cstdint>
#include <limits>

#include <glm/vec3.hpp>

#include "engine/nav/grid_graph.h"
#include "engine/nav/grid_search.h"
#include "engine/nav/path.h"

namespace Engine::Nav {

struct PlannerSettings {
    /// How far from a request's end points a walkable cell may be, world units.
    float maxSnapDistance = 5.0f;
};

/// Turns one request (world start and end points) into a `Path`: snaps both ends to the nearest
/// walkable cells, runs the grid search (at once or in slices) and simplifies the cell path by
/// line of sight. One planner per thread; it keeps its search buffers between requests.
class PathPlanner {
  public:
    explicit PathPlanner(PlannerSettings settings = {}) : settings_(settings) {}

    /// Starts planning on `graph`, which must stay alive and unchanged until `IsDone()`.
    void Begin(const GridGraph& graph, const glm::vec3& start, const glm::vec3& end);
    /// Searches until about `maxCellVisits` grid cells were visited; returns whether the plan is finished.
    bool Step(std::int64_t maxCellVisits = std::numeric_limits<std::int64_t>::max());
    bool IsDone() const { return done_; }
    /// Grid cells the search of the current plan has visited so far.
    std::int64_t Visited() const { return searchStarted_ ? search_.Visited() : 0; }
    /// The finished result (call once `IsDone()`); leaves the planner idle.
    Path TakeResult();

    /// `Begin`, `Step` to the end and `TakeResult`.
    Path Plan(const GridGraph& graph, const glm::vec3& start, const glm::vec3& end) {
        Begin(graph, start, end);
        Step();
        return TakeResult();
    }

  private:
    void Fail(const char* text);
    void Finish();

    PlannerSettings settings_;
    GridSearch search_;
    const GridGraph* graph_ = nullptr;
    glm::vec3 start_{0.0f}, end_{0.0f};
    bool startExact_ = false, endExact_ = false;
    bool done_ = true;
    bool searchStarted_ = false;
    Path result_;
};

}  // namespace Engine::Nav
