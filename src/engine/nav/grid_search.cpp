#include "engine/nav/grid_search.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace Engine::Nav {

namespace {
constexpr double kScale = 4294967296.0;           // fixed-point units per cell
constexpr std::int64_t kCardinal = 4294967296LL;  // 1 cell
constexpr std::int64_t kDiagonal = 6074001000LL;  // sqrt(2) cells, rounded

inline std::int64_t Octile(int dx, int dz) {
    dx = dx < 0 ? -dx : dx;
    dz = dz < 0 ? -dz : dz;
    const int lo = dx < dz ? dx : dz, hi = dx < dz ? dz : dx;
    return lo * kDiagonal + (hi - lo) * kCardinal;
}
}  // namespace

void GridSearch::Begin(const GridGraph& graph, GridCell start, GridCell goal) {
    if (!graph.IsWalkable(start) || !graph.IsWalkable(goal))
        throw std::invalid_argument(
            fmt::format("GridSearch: start ({}, {}) and goal ({}, {}) must be walkable cells", start.x,
                        start.z, goal.x, goal.z));
    graph_ = &graph;
    if (nodes_.size() != static_cast<std::size_t>(graph.PaddedCount())) {
        nodes_.assign(static_cast<std::size_t>(graph.PaddedCount()), Node{0, -1, 0});
        generation_ = 0;
    }
    if (generation_ >= 0x7FFFFFF0u) {
        for (Node& n : nodes_)
            n.stamp = 0;
        generation_ = 0;
    }
    ++generation_;
    openStamp_ = generation_ * 2;
    closedStamp_ = generation_ * 2 + 1;
    open_.clear();
    expanded_ = 0;
    start_ = graph.Index(start);
    goal_ = graph.Index(goal);
    goalX_ = goal.x + 1;
    goalZ_ = goal.z + 1;

    Node& s = nodes_[start_];
    s = Node{0, -1, openStamp_};
    if (graph.AreasCurrent() && graph.Area(start) != graph.Area(goal)) {
        status_ = Status::NoPath;
        return;
    }
    if (start_ == goal_) {
        s.stamp = closedStamp_;
        status_ = Status::Found;
        return;
    }
    Push({Octile(start.x - goal.x, start.z - goal.z), 0, start_});
    status_ = Status::Running;
}

GridSearch::Status GridSearch::Step(std::int64_t maxExpansions) {
    if (status_ != Status::Running)
        return status_;
    for (std::int64_t done = 0; done < maxExpansions;) {
        if (open_.empty())
            return status_ = Status::NoPath;
        const OpenEntry top = Pop();
        Node& n = nodes_[top.node];
        if (n.stamp == closedStamp_)
            continue;  // an older, worse entry of a closed cell
        n.stamp = closedStamp_;
        ++expanded_;
        ++done;
        if (top.node == goal_)
            return status_ = Status::Found;
        Expand(top.node, top.g);
    }
    return status_;
}

void GridSearch::Expand(int node, std::int64_t g) {
    const std::uint8_t* w = graph_->WalkableData();
    const int stride = graph_->Stride();
    const int x = node % stride, z = node / stride;
    auto relax = [&](int m, int mx, int mz, std::int64_t step) {
        Node& nm = nodes_[m];
        if (nm.stamp == closedStamp_)
            return;  // the heuristic is consistent: closed cells are final
        const std::int64_t ng = g + step;
        if (nm.stamp != openStamp_ || ng < nm.g) {
            nm.g = ng;
            nm.parent = node;
            nm.stamp = openStamp_;
            Push({ng + Octile(mx - goalX_, mz - goalZ_), ng, m});
        }
    };
    const bool east = w[node + 1], west = w[node - 1], north = w[node + stride], south = w[node - stride];
    if (east)
        relax(node + 1, x + 1, z, kCardinal);
    if (west)
        relax(node - 1, x - 1, z, kCardinal);
    if (north)
        relax(node + stride, x, z + 1, kCardinal);
    if (south)
        relax(node - stride, x, z - 1, kCardinal);
    if (east && north && w[node + stride + 1])
        relax(node + stride + 1, x + 1, z + 1, kDiagonal);
    if (west && north && w[node + stride - 1])
        relax(node + stride - 1, x - 1, z + 1, kDiagonal);
    if (east && south && w[node - stride + 1])
        relax(node - stride + 1, x + 1, z - 1, kDiagonal);
    if (west && south && w[node - stride - 1])
        relax(node - stride - 1, x - 1, z - 1, kDiagonal);
}

// Binary heap on open_, best entry at the front: lower f first; among equal f, larger g
// (closer to the goal) first.
namespace {
inline bool Better(std::int64_t fa, std::int64_t ga, std::int64_t fb, std::int64_t gb) {
    return fa < fb || (fa == fb && ga > gb);
}
}  // namespace

void GridSearch::Push(const OpenEntry& e) {
    std::size_t i = open_.size();
    open_.push_back(e);
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        if (!Better(e.f, e.g, open_[parent].f, open_[parent].g))
            break;
        open_[i] = open_[parent];
        i = parent;
    }
    open_[i] = e;
}

GridSearch::OpenEntry GridSearch::Pop() {
    const OpenEntry top = open_.front();
    const OpenEntry last = open_.back();
    open_.pop_back();
    const std::size_t n = open_.size();
    if (n == 0)
        return top;
    std::size_t i = 0;
    for (;;) {
        std::size_t child = 2 * i + 1;
        if (child >= n)
            break;
        if (child + 1 < n && Better(open_[child + 1].f, open_[child + 1].g, open_[child].f, open_[child].g))
            ++child;
        if (!Better(open_[child].f, open_[child].g, last.f, last.g))
            break;
        open_[i] = open_[child];
        i = child;
    }
    open_[i] = last;
    return top;
}

double GridSearch::Cost() const {
    if (status_ != Status::Found)
        return 0.0;
    return static_cast<double>(nodes_[goal_].g) / kScale;
}

std::vector<GridCell> GridSearch::Cells() const {
    std::vector<GridCell> cells;
    if (status_ != Status::Found)
        return cells;
    for (int i = goal_; i >= 0; i = (i == start_) ? -1 : nodes_[i].parent)
        cells.push_back(graph_->CellAt(i));
    std::reverse(cells.begin(), cells.end());
    return cells;
}

}  // namespace Engine::Nav
