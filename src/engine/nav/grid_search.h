#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/nav/grid_graph.h"

namespace Engine::Nav {

/// A* over a `GridGraph`: 8-connected, cardinal steps cost 1 and diagonal steps sqrt(2) (in
/// cells), a diagonal step only when both cells beside it are walkable (no corner cutting), and
/// the octile distance as heuristic. The search can run at once or be stepped a bounded amount
/// of work at a time (for targets without threads).
///
/// Symmetric paths are pruned with jump points (Harabor and Grastien's rules, in the form for
/// grids without corner cutting): from each expanded cell the search runs straight or diagonally
/// until a cell where an optimal path may turn, and only such cells enter the open list. The
/// lengths found are those of plain A* on the same graph; far fewer cells go through the heap.
///
/// Costs are 64-bit fixed-point numbers (2^32 per cell), so equal costs compare equal. Cells
/// reached with the smallest open f go onto a stack instead of the heap (deepest first); in the
/// heap, ties on f go to the larger g. Per-cell state is stamped with a search number, so a new
/// search costs nothing in proportion to the grid size. One `GridSearch` serves one thread;
/// reuse it between searches.
class GridSearch {
  public:
    enum class Status { Idle, Running, Found, NoPath };

    /// Prepares a search from `start` to `goal`, which must both be walkable cells of `graph`
    /// (throws `std::invalid_argument` otherwise). `graph` must stay alive and unchanged until the
    /// search has finished. Answers at once when the goal is in another area or is the start.
    void Begin(const GridGraph& graph, GridCell start, GridCell goal);
    /// Works until about `maxCellVisits` cells have been visited (an expansion in progress is
    /// finished); returns `Running` while the search is not finished.
    Status Step(std::int64_t maxCellVisits = std::numeric_limits<std::int64_t>::max());
    /// `Begin` then `Step` to the end.
    Status Search(const GridGraph& graph, GridCell start, GridCell goal) {
        Begin(graph, start, goal);
        return Step();
    }

    Status GetStatus() const { return status_; }
    /// Length of the path found, in cells (octile steps), when `Found`.
    double Cost() const;
    /// Cells taken from the open list and expanded by the last search so far.
    std::int64_t Expanded() const { return expanded_; }
    /// Cells visited (expanded or passed over while jumping) by the last search so far.
    std::int64_t Visited() const { return visited_; }
    /// Every cell of the path found, from start to goal, one step apart; empty unless `Found`.
    std::vector<GridCell> Cells() const;

  private:
    struct OpenEntry {
        std::int64_t f;
        std::int32_t node;
        std::int32_t gTie;  // g, coarsened: only breaks ties between equal f
    };

    void Expand(int node);
    int JumpStraight(int x, int z, int dx, int dz);
    int JumpDiagonal(int x, int z, int dx, int dz);
    void Reach(int from, int to, int toX, int toZ, std::int64_t stepCost);
    void Push(const OpenEntry& e);
    OpenEntry Pop();

    const GridGraph* graph_ = nullptr;
    const std::uint8_t* walkable_ = nullptr;
    int stride_ = 0;
    // Per padded cell; g and parent are meaningful where the stamp is this search's.
    std::vector<std::uint32_t> stamp_;
    std::vector<std::int64_t> g_;
    std::vector<std::int32_t> parent_;
    std::vector<OpenEntry> open_;      // binary heap, best entry first
    std::vector<std::int32_t> sameF_;  // cells whose f equals currentF_
    std::int64_t currentF_ = 0;
    std::uint32_t generation_ = 0;
    std::uint32_t openStamp_ = 0, closedStamp_ = 0;
    int start_ = -1, goal_ = -1, goalX_ = 0, goalZ_ = 0;
    std::int64_t expanded_ = 0, visited_ = 0;
    Status status_ = Status::Idle;
};

}  // namespace Engine::Nav
