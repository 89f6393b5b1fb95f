#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/nav/grid_graph.h"

namespace Engine::Nav {

/// A* over a `GridGraph`: 8-connected, cardinal steps cost 1 and diagonal steps sqrt(2) (in
/// cells), a diagonal step only when both cells beside it are walkable (no corner cutting), and
/// the octile distance as heuristic. The search can run at once or be stepped a bounded number
/// of expansions at a time (for targets without threads).
///
/// Costs are kept as 64-bit fixed-point numbers (2^32 per cell), so equal costs compare equal and
/// ties on f are broken towards the deeper node (larger g), which keeps the open list small on
/// open floors. Per-cell state is stamped with a search number, so a new search costs nothing in
/// proportion to the grid size. One `GridSearch` serves one thread; reuse it between searches.
class GridSearch {
  public:
    enum class Status { Idle, Running, Found, NoPath };

    /// Prepares a search from `start` to `goal`, which must both be walkable cells of `graph`
    /// (throws `std::invalid_argument` otherwise). `graph` must stay alive and unchanged until the
    /// search has finished. Answers at once when the goal is in another area or is the start.
    void Begin(const GridGraph& graph, GridCell start, GridCell goal);
    /// Expands at most `maxExpansions` cells; returns `Running` while the search is not finished.
    Status Step(std::int64_t maxExpansions = std::numeric_limits<std::int64_t>::max());
    /// `Begin` then `Step` to the end.
    Status Search(const GridGraph& graph, GridCell start, GridCell goal) {
        Begin(graph, start, goal);
        return Step();
    }

    Status GetStatus() const { return status_; }
    /// Length of the path found, in cells (octile steps), when `Found`.
    double Cost() const;
    /// Cells expanded by the last search so far.
    std::int64_t Expanded() const { return expanded_; }
    /// The cells of the path found, from start to goal; empty unless `Found`.
    std::vector<GridCell> Cells() const;

  private:
    struct Node {
        std::int64_t g;
        std::int32_t parent;
        std::uint32_t stamp;
    };
    struct OpenEntry {
        std::int64_t f;
        std::int64_t g;
        std::int32_t node;
    };

    void Expand(int node, std::int64_t g);
    void Push(const OpenEntry& e);
    OpenEntry Pop();

    const GridGraph* graph_ = nullptr;
    std::vector<Node> nodes_;
    std::vector<OpenEntry> open_;
    std::uint32_t generation_ = 0;
    std::uint32_t openStamp_ = 0, closedStamp_ = 0;
    int start_ = -1, goal_ = -1, goalX_ = 0, goalZ_ = 0;
    std::int64_t expanded_ = 0;
    Status status_ = Status::Idle;
};

}  // namespace Engine::Nav
