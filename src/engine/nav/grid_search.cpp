#include "engine/nav/grid_search.h"

#include <algorithm>
#include <cstdlib>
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

inline int Sign(int v) {
    return (v > 0) - (v < 0);
}

// Heap order: lower f first; among equal f, larger g (closer to the goal) first.
inline bool Better(std::int64_t fa, std::int32_t ga, std::int64_t fb, std::int32_t gb) {
    return fa < fb || (fa == fb && ga > gb);
}
}  // namespace

void GridSearch::Begin(const GridGraph& graph, GridCell start, GridCell goal) {
    if (!graph.IsWalkable(start) || !graph.IsWalkable(goal))
        throw std::invalid_argument(
            fmt::format("GridSearch: start ({}, {}) and goal ({}, {}) must be walkable cells", start.x,
                        start.z, goal.x, goal.z));
    graph_ = &graph;
    walkable_ = graph.WalkableData();
    stride_ = graph.Stride();
    const std::size_t cells = static_cast<std::size_t>(graph.PaddedCount());
    if (stamp_.size() != cells) {
        stamp_.assign(cells, 0);
        g_.assign(cells, 0);
        parent_.assign(cells, -1);
        generation_ = 0;
    }
    if (generation_ >= 0x7FFFFFF0u) {
        std::fill(stamp_.begin(), stamp_.end(), 0u);
        generation_ = 0;
    }
    ++generation_;
    openStamp_ = generation_ * 2;
    closedStamp_ = generation_ * 2 + 1;
    open_.clear();
    sameF_.clear();
    expanded_ = 0;
    visited_ = 0;
    start_ = graph.Index(start);
    goal_ = graph.Index(goal);
    goalX_ = goal.x + 1;
    goalZ_ = goal.z + 1;

    g_[start_] = 0;
    parent_[start_] = -1;
    stamp_[start_] = openStamp_;
    if (graph.AreasCurrent() && graph.Area(start) != graph.Area(goal)) {
        status_ = Status::NoPath;
        return;
    }
    if (start_ == goal_) {
        stamp_[start_] = closedStamp_;
        status_ = Status::Found;
        return;
    }
    currentF_ = Octile(start.x - goal.x, start.z - goal.z);
    sameF_.push_back(start_);
    status_ = Status::Running;
}

GridSearch::Status GridSearch::Step(std::int64_t maxCellVisits) {
    if (status_ != Status::Running)
        return status_;
    const std::int64_t limit = visited_ + std::max<std::int64_t>(maxCellVisits, 1);
    while (visited_ < limit) {
        int node;
        std::int64_t f = currentF_;
        if (!sameF_.empty()) {
            node = sameF_.back();
            sameF_.pop_back();
        } else if (!open_.empty()) {
            const OpenEntry top = Pop();
            node = top.node;
            f = top.f;
        } else {
            return status_ = Status::NoPath;
        }
        if (stamp_[node] == closedStamp_)
            continue;  // an older, worse entry of a closed cell
        stamp_[node] = closedStamp_;
        currentF_ = f;
        ++expanded_;
        ++visited_;
        if (node == goal_)
            return status_ = Status::Found;
        Expand(node);
    }
    return status_;
}

namespace {
// First cell after `pos` (forward) or before it (backward) on a line of bits where a straight
// run stops: a blocked cell, or a walkable side cell (on line `a` or `b`) whose cell behind, one
// back along the run, is blocked. Padded lines end in blocked cells, so there always is one.
inline int ScanForward(const std::uint64_t* line, const std::uint64_t* a, const std::uint64_t* b, int pos) {
    int wi = (pos + 1) >> 6;
    std::uint64_t mask = ~0ULL << ((pos + 1) & 63);
    for (;; ++wi, mask = ~0ULL) {
        const std::uint64_t carryA = wi ? a[wi - 1] >> 63 : 0, carryB = wi ? b[wi - 1] >> 63 : 0;
        const std::uint64_t behindA = (a[wi] << 1) | carryA, behindB = (b[wi] << 1) | carryB;
        const std::uint64_t events = (~line[wi] | (a[wi] & ~behindA) | (b[wi] & ~behindB)) & mask;
        if (events)
            return (wi << 6) + __builtin_ctzll(events);
    }
}

inline int ScanBackward(const std::uint64_t* line, const std::uint64_t* a, const std::uint64_t* b, int pos,
                        int words) {
    int wi = (pos - 1) >> 6;
    const int top = (pos - 1) & 63;
    std::uint64_t mask = top == 63 ? ~0ULL : ((1ULL << (top + 1)) - 1);
    for (;; --wi, mask = ~0ULL) {
        const std::uint64_t carryA = wi + 1 < words ? a[wi + 1] << 63 : 0;
        const std::uint64_t carryB = wi + 1 < words ? b[wi + 1] << 63 : 0;
        const std::uint64_t behindA = (a[wi] >> 1) | carryA, behindB = (b[wi] >> 1) | carryB;
        const std::uint64_t events = (~line[wi] | (a[wi] & ~behindA) | (b[wi] & ~behindB)) & mask;
        if (events)
            return (wi << 6) + 63 - __builtin_clzll(events);
    }
}
}  // namespace

// Runs from padded cell (x, z) in the straight direction (dx, dz) to the first cell where a path
// may turn: the goal, or a cell with a walkable side cell whose cell behind is blocked (that side
// cell is only reached well through here). Returns the number of steps to it, 0 when the line
// runs into a blocked cell first. Scans 64 cells at a time on the bit strings.
int GridSearch::JumpStraight(int x, int z, int dx, int dz) {
    const GridGraph& g = *graph_;
    const bool alongRow = dz == 0;
    const int pos = alongRow ? x : z;
    const int dir = alongRow ? dx : dz;
    const std::uint64_t* line = alongRow ? g.RowBits(z) : g.ColumnBits(x);
    const std::uint64_t* a = alongRow ? g.RowBits(z + 1) : g.ColumnBits(x + 1);
    const std::uint64_t* b = alongRow ? g.RowBits(z - 1) : g.ColumnBits(x - 1);
    const int words = alongRow ? g.RowWords() : g.ColumnWords();
    const int stop = dir > 0 ? ScanForward(line, a, b, pos) : ScanBackward(line, a, b, pos, words);
    const int k = (stop - pos) * dir;
    visited_ += k;
    if ((alongRow ? goalZ_ == z : goalX_ == x)) {
        const int toGoal = ((alongRow ? goalX_ : goalZ_) - pos) * dir;
        if (toGoal > 0 && toGoal <= k)
            return toGoal;
    }
    const bool blocked = !((line[stop >> 6] >> (stop & 63)) & 1);
    return blocked ? 0 : k;
}

// Runs diagonally while the diagonal step is allowed, to the first cell from which a straight
// run finds a turning point (or the goal); returns the number of diagonal steps, 0 when the
// diagonal is cut off first. Without corner cutting a diagonal run has no forced turns of its own.
int GridSearch::JumpDiagonal(int x, int z, int dx, int dz) {
    const std::uint8_t* w = walkable_;
    const int stepA = dx, stepB = dz * stride_;
    int cell = z * stride_ + x;
    for (int k = 1;; ++k) {
        if (!(w[cell + stepA] && w[cell + stepB] && w[cell + stepA + stepB]))
            return 0;
        cell += stepA + stepB;
        x += dx;
        z += dz;
        ++visited_;
        if (cell == goal_)
            return k;
        if (JumpStraight(x, z, dx, 0) || JumpStraight(x, z, 0, dz))
            return k;
    }
}

void GridSearch::Expand(int node) {
    const std::uint8_t* w = walkable_;
    const int stride = stride_;
    const int x = node % stride, z = node / stride;
    // (dx, dz) is a unit step in cells; its index offset is dx + dz * stride.
    auto straight = [&](int dx, int dz) {
        if (const int k = JumpStraight(x, z, dx, dz))
            Reach(node, node + k * (dx + dz * stride), x + k * dx, z + k * dz, k * kCardinal);
    };
    auto diagonal = [&](int dx, int dz) {
        if (const int k = JumpDiagonal(x, z, dx, dz))
            Reach(node, node + k * (dx + dz * stride), x + k * dx, z + k * dz, k * kDiagonal);
    };

    const int parent = parent_[node];
    if (parent < 0) {  // the start: every direction
        straight(1, 0);
        straight(-1, 0);
        straight(0, 1);
        straight(0, -1);
        diagonal(1, 1);
        diagonal(-1, 1);
        diagonal(1, -1);
        diagonal(-1, -1);
        return;
    }
    const int dx = Sign(x - parent % stride), dz = Sign(z - parent / stride);
    if (dx != 0 && dz != 0) {
        straight(dx, 0);
        straight(0, dz);
        diagonal(dx, dz);
        return;
    }
    // Straight arrival: ahead, plus each side cell whose cell behind is blocked (forced), with
    // the diagonal towards it.
    straight(dx, dz);
    const int step = dx + dz * stride;
    for (int sideSign : {1, -1}) {
        const int sx = dz * sideSign, sz = dx * sideSign;  // perpendicular to (dx, dz)
        const int side = sx + sz * stride;
        if (w[node + side] && !w[node - step + side]) {
            straight(sx, sz);
            diagonal(dx + sx, dz + sz);
        }
    }
}

void GridSearch::Reach(int from, int to, int toX, int toZ, std::int64_t stepCost) {
    std::uint32_t& stamp = stamp_[to];
    if (stamp == closedStamp_)
        return;  // the heuristic is consistent: closed cells are final
    const std::int64_t ng = g_[from] + stepCost;
    if (stamp == openStamp_ && ng >= g_[to])
        return;
    g_[to] = ng;
    parent_[to] = from;
    stamp = openStamp_;
    const std::int64_t nf = ng + Octile(toX - goalX_, toZ - goalZ_);
    // The smallest open f is currentF_, so cells at that f may be expanded in any order among
    // themselves: a stack takes them deepest first, without heap work.
    if (nf == currentF_) {
        sameF_.push_back(to);
    } else {
        Push({nf, to, static_cast<std::int32_t>(ng >> 20)});
    }
}

void GridSearch::Push(const OpenEntry& e) {
    std::size_t i = open_.size();
    open_.push_back(e);
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        if (!Better(e.f, e.gTie, open_[parent].f, open_[parent].gTie))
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
        if (child + 1 < n &&
            Better(open_[child + 1].f, open_[child + 1].gTie, open_[child].f, open_[child].gTie))
            ++child;
        if (!Better(open_[child].f, open_[child].gTie, last.f, last.gTie))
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
    return static_cast<double>(g_[goal_]) / kScale;
}

std::vector<GridCell> GridSearch::Cells() const {
    std::vector<GridCell> cells;
    if (status_ != Status::Found)
        return cells;
    // Jump points are joined by straight or diagonal runs: fill in the cells between them.
    for (int i = goal_; i != start_; i = parent_[i]) {
        const int p = parent_[i];
        const int dx = Sign(p % stride_ - i % stride_), dz = Sign(p / stride_ - i / stride_);
        for (int c = i; c != p; c += dx + dz * stride_)
            cells.push_back(graph_->CellAt(c));
    }
    cells.push_back(graph_->CellAt(start_));
    std::reverse(cells.begin(), cells.end());
    return cells;
}

}  // namespace Engine::Nav
