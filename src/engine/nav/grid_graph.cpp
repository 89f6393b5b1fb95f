/*
 * Builds and edits a rectangular grid of walkable flags and answers position queries against it.
 * Construction validates the settings, places the grid's world corner and opens the cells inside a
 * blocked border; scans and text rows then block individual cells. The same flags also exist as
 * row and column bit strings, so code that writes the byte array directly must call RebuildBits
 * afterwards, while SetWalkable updates both at once. Area labels are derived last, by
 * UpdateAreas, and go stale with each SetWalkable. Queries turn world points into fractional cell
 * units relative to the corner.
 */
#include "engine/nav/grid_graph.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/common.hpp>

namespace Engine::Nav {

namespace {
// Also keeps padded indices within int: the thinnest legal grid, 1 x 16777216, pads to about 50
// million entries.
constexpr long long kMaxCells = 1LL << 24;

void Require(bool ok, const std::string& what) {
    if (!ok)
        throw std::invalid_argument("GridSettings: " + what);
}
}  // namespace

void GridSettings::Validate() const {
    Require(width > 0, fmt::format("width must be positive (got {})", width));
    Require(depth > 0, fmt::format("depth must be positive (got {})", depth));
    // The product is widened before multiplying, so 100000 x 100000 is rejected rather than
    // overflowing int. The sign checks above must come first, or two negative sizes would give a
    // positive product.
    Require(static_cast<long long>(width) * depth <= kMaxCells,
            fmt::format("{} x {} cells is more than the {} a grid may hold", width, depth, kMaxCells));
    Require(std::isfinite(cellSize) && cellSize > 0.0f,
            fmt::format("cellSize must be a positive number (got {})", cellSize));
    Require(std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z),
            "center must be a finite point");
    Require(std::isfinite(clearance) && clearance >= 0.0f,
            fmt::format("clearance must be zero or more (got {})", clearance));
    // The strict comparison gives the box built in CellBlocked a positive height. A negative
    // minObstacleHeight is accepted.
    Require(
        std::isfinite(minObstacleHeight) && std::isfinite(agentHeight) && agentHeight > minObstacleHeight,
        fmt::format("agentHeight ({}) must be above minObstacleHeight ({})", agentHeight, minObstacleHeight));
}

GridGraph::GridGraph(const GridSettings& settings) : settings_(settings) {
    settings_.Validate();
    // Half the extent is taken off x and z only, so y stays the floor height. With 10 cells of
    // size 2 centred on x = 0, the corner lies at x = -10.
    origin_ = settings_.center - glm::vec3(settings_.width * settings_.cellSize * 0.5f, 0.0f,
                                           settings_.depth * settings_.cellSize * 0.5f);
    const std::size_t padded = static_cast<std::size_t>(settings_.width + 2) * (settings_.depth + 2);
    walkable_.assign(padded, 0);
    area_.assign(padded, 0);
    // Only interior cells are opened; the border keeps the 0 from assign, which neighbour reads
    // without bounds checks depend on.
    for (int z = 0; z < settings_.depth; ++z)
        std::fill_n(walkable_.begin() + Index({0, z}), settings_.width, std::uint8_t{1});
    RebuildBits();
    UpdateAreas();
}

void GridGraph::RebuildBits() {
    const int stride = Stride(), rows = Depth() + 2;
    // Rounded up to whole 64-bit words: a grid 100 cells wide has a stride of 102 and takes 2
    // words per row.
    rowWords_ = (stride + 63) / 64;
    columnWords_ = (rows + 63) / 64;
    rowBits_.assign(static_cast<std::size_t>(rows) * rowWords_, 0);
    columnBits_.assign(static_cast<std::size_t>(stride) * columnWords_, 0);
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < stride; ++x)
            if (walkable_[z * stride + x]) {
                // Positions here are padded ones, so padded x = 70 is bit 6 of word 1.
                rowBits_[z * rowWords_ + x / 64] |= 1ULL << (x % 64);
                columnBits_[x * columnWords_ + z / 64] |= 1ULL << (z % 64);
            }
}

bool GridGraph::CellBlocked(GridCell c, ObstacleQuery& obstacles) const {
    const GridSettings& s = settings_;
    // The floor keeps the box from becoming flat when clearance is 0. Rescan applies the same
    // floor, so both agree on which cells an obstacle can touch.
    const float clearance = std::max(s.clearance, 1e-3f);
    const glm::vec3 halfExtents(clearance, (s.agentHeight - s.minObstacleHeight) * 0.5f, clearance);
    // The box spans minObstacleHeight to agentHeight above the floor. With 0.1 and 2.0 its centre
    // is 1.05 up and its half height 0.95.
    const float boxY = (s.agentHeight + s.minObstacleHeight) * 0.5f;
    return obstacles.IsBlocked(CellCenter(c) + glm::vec3(0.0f, boxY, 0.0f), halfExtents);
}

GridGraph GridGraph::Scan(const GridSettings& settings, ObstacleQuery& obstacles) {
    GridGraph graph(settings);
    obstacles.BeginScan();
    for (int z = 0; z < graph.Depth(); ++z)
        for (int x = 0; x < graph.Width(); ++x)
            if (graph.CellBlocked({x, z}, obstacles))
                graph.walkable_[graph.Index({x, z})] = 0;
    // The loop wrote flags directly, so the bits and labels made by the constructor for a fully
    // open grid are replaced once here.
    graph.RebuildBits();
    graph.UpdateAreas();
    return graph;
}

int GridGraph::Rescan(ObstacleQuery& obstacles, const glm::vec3& min, const glm::vec3& max) {
    if (IsEmpty())
        return 0;
    // A cell is affected when its clearance box (centre ± clearance) can touch the box, that
    // is when its centre lies within the box widened by the clearance (a hair more, for touching).
    const double reach = std::max(settings_.clearance, 1e-3f) / settings_.cellSize + 1e-6;
    double ax = 0, az = 0, bx = 0, bz = 0;
    WorldToGrid(glm::min(min, max), ax, az);
    WorldToGrid(glm::max(min, max), bx, bz);
    // Cell i has its centre at i + 0.5, hence the shift before rounding. With cell size 1 and
    // clearance 0.4, a box from 3.0 to 4.0 widens to about 2.6 to 4.4, giving first = 3 and last =
    // 3. Clamping before the cast keeps far-off values within int.
    auto first = [](double v) { return static_cast<int>(std::clamp(std::ceil(v - 0.5), -1.0, 1e9)); };
    auto last = [](double v) { return static_cast<int>(std::clamp(std::floor(v - 0.5), -1.0, 1e9)); };
    const int x0 = std::max(first(ax - reach), 0), z0 = std::max(first(az - reach), 0);
    const int x1 = std::min(last(bx + reach), Width() - 1), z1 = std::min(last(bz + reach), Depth() - 1);
    int asked = 0;
    obstacles.BeginScan();
    // A box that misses the grid leaves an empty range and returns 0. SetWalkable maintains the
    // bit strings, so no full rebuild is needed.
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x, ++asked)
            SetWalkable({x, z}, !CellBlocked({x, z}, obstacles));
    UpdateAreas();
    return asked;
}

GridGraph GridGraph::FromRows(const std::vector<std::string>& rows, const std::string& walkableChars,
                              float cellSize, const glm::vec3& center) {
    if (rows.empty() || rows.front().empty())
        throw std::invalid_argument("GridGraph::FromRows: no cells given");
    GridSettings s;
    s.width = static_cast<int>(rows.front().size());
    s.depth = static_cast<int>(rows.size());
    s.cellSize = cellSize;
    s.center = center;
    // Equal lengths are checked before the fill below, which indexes each row up to the width of
    // row 0.
    for (std::size_t z = 0; z < rows.size(); ++z) {
        if (rows[z].size() != rows.front().size())
            throw std::invalid_argument(fmt::format("GridGraph::FromRows: row {} has {} cells, row 0 has {}",
                                                    z, rows[z].size(), rows.front().size()));
    }
    GridGraph graph(s);
    for (int z = 0; z < s.depth; ++z)
        for (int x = 0; x < s.width; ++x)
            if (walkableChars.find(rows[z][x]) == std::string::npos)
                graph.walkable_[graph.Index({x, z})] = 0;
    graph.RebuildBits();
    graph.UpdateAreas();
    return graph;
}

void GridGraph::SetWalkable(GridCell c, bool walkable) {
    if (!IsInside(c))
        throw std::out_of_range(fmt::format(
            "GridGraph::SetWalkable: cell ({}, {}) is outside the {} x {} grid", c.x, c.z, Width(), Depth()));
    walkable_[Index(c)] = walkable ? 1 : 0;
    // The bit strings include the border, so cell (0, 0) is bit 1 of padded row 1.
    const int x = c.x + 1, z = c.z + 1;
    const std::uint64_t rowBit = 1ULL << (x % 64), columnBit = 1ULL << (z % 64);
    std::uint64_t& rowWord = rowBits_[z * rowWords_ + x / 64];
    std::uint64_t& columnWord = columnBits_[x * columnWords_ + z / 64];
    rowWord = walkable ? (rowWord | rowBit) : (rowWord & ~rowBit);
    columnWord = walkable ? (columnWord | columnBit) : (columnWord & ~columnBit);
    areasCurrent_ = false;
}

int GridGraph::WalkableCount() const {
    return static_cast<int>(std::count(walkable_.begin(), walkable_.end(), 1));
}

void GridGraph::WorldToGrid(const glm::vec3& point, double& gx, double& gz) const {
    gx = (static_cast<double>(point.x) - origin_.x) / settings_.cellSize;
    gz = (static_cast<double>(point.z) - origin_.z) / settings_.cellSize;
}

GridCell GridGraph::WorldToCell(const glm::vec3& point) const {
    double gx = 0, gz = 0;
    WorldToGrid(point, gx, gz);
    auto toInt = [](double v) {
        // Floor, unlike a plain cast, sends -0.3 to cell -1 instead of 0, so points just outside
        // do not appear inside.
        return static_cast<int>(std::clamp(std::floor(v), -2147483648.0, 2147483647.0));
    };
    return {toInt(gx), toInt(gz)};
}

glm::vec3 GridGraph::GridToWorld(double gx, double gz) const {
    return {static_cast<float>(origin_.x + gx * settings_.cellSize), origin_.y,
            static_cast<float>(origin_.z + gz * settings_.cellSize)};
}

std::optional<GridCell> GridGraph::NearestWalkable(const glm::vec3& point, float maxDistance,
                                                   std::uint32_t area) const {
    // Stale labels cannot be matched reliably, so the area filter is dropped and any walkable cell
    // qualifies.
    if (!areasCurrent_)
        area = 0;
    // Written as a negation so that a NaN distance is refused along with negative ones.
    if (IsEmpty() || !(maxDistance >= 0.0f))
        return std::nullopt;
    double gx = 0, gz = 0;
    WorldToGrid(point, gx, gz);
    if (!std::isfinite(gx) || !std::isfinite(gz))
        return std::nullopt;
    const double w = Width(), d = Depth();
    const double maxCells = static_cast<double>(maxDistance) / settings_.cellSize;
    // Distance from the point to the grid rectangle: beyond the reach, no cell can qualify.
    const double outX = std::max({0.0, -gx, gx - w}), outZ = std::max({0.0, -gz, gz - d});
    // A coarse early exit with one cell of slack; the exact distance test is in consider.
    if (std::hypot(outX, outZ) > maxCells + 1.0)
        return std::nullopt;

    const long long cx = static_cast<long long>(std::floor(gx)), cz = static_cast<long long>(std::floor(gz));
    // The first square ring around the point's cell that touches the grid: 0 from inside, 3 when
    // cx is -3 and z is in range. Starting there skips the empty rings.
    const long long r0 = std::max({0LL, -cx, cx - (Width() - 1), -cz, cz - (Depth() - 1)});
    const long long rEnd = r0 + std::max(Width(), Depth()) + 1;
    // Starts as the squared search limit and shrinks to the best distance found, so one value
    // serves both the range test and the ring cutoff.
    double bestD2 = maxCells * maxCells;
    std::optional<GridCell> best;
    auto consider = [&](long long x, long long z) {
        const GridCell c{static_cast<int>(x), static_cast<int>(z)};
        if (!walkable_[Index(c)])
            return;
        if (area != 0 && area_[Index(c)] != area)
            return;
        const double dx = x + 0.5 - gx, dz = z + 0.5 - gz;
        const double d2 = dx * dx + dz * dz;
        // The first match may lie exactly at the limit; later ones must be strictly nearer, so
        // ties keep the cell visited first.
        if (d2 <= bestD2 && (!best || d2 < bestD2)) {
            bestD2 = d2;
            best = c;
        }
    };
    for (long long r = r0; r <= rEnd; ++r) {
        // Every cell of ring r has its centre at least r - 0.5 cells from the point.
        const double ringMin = static_cast<double>(r) - 0.5;
        // With a best distance of 1.2 cells, ring 2 starts at 1.5 and the search ends. The sign
        // test matters for ring 0, where squaring -0.5 would wrongly suggest a minimum distance.
        if (ringMin > 0.0 && ringMin * ringMin > bestD2)
            break;
        const long long xLo = std::max(0LL, cx - r), xHi = std::min<long long>(Width() - 1, cx + r);
        const long long zLo = std::max(0LL, cz - r), zHi = std::min<long long>(Depth() - 1, cz + r);
        if (xLo > xHi || zLo > zHi)
            continue;
        if (r == 0) {
            consider(cx, cz);
            continue;
        }
        if (cz - r >= 0)
            for (long long x = xLo; x <= xHi; ++x)
                consider(x, cz - r);
        if (cz + r < Depth())
            for (long long x = xLo; x <= xHi; ++x)
                consider(x, cz + r);
        // The side columns leave out the corners, which the two rows above already covered.
        const long long innerLo = std::max(zLo, cz - r + 1), innerHi = std::min(zHi, cz + r - 1);
        if (cx - r >= 0)
            for (long long z = innerLo; z <= innerHi; ++z)
                consider(cx - r, z);
        if (cx + r < Width())
            for (long long z = innerLo; z <= innerHi; ++z)
                consider(cx + r, z);
    }
    return best;
}

void GridGraph::UpdateAreas() {
    std::fill(area_.begin(), area_.end(), 0u);
    std::vector<int> stack;
    const int stride = Stride();
    const int offsets[4] = {1, -1, stride, -stride};
    std::uint32_t label = 0;
    // Labels count up from 1 in index order and are reassigned on each call, so a label kept from
    // before may denote another area afterwards.
    for (int i = 0; i < PaddedCount(); ++i) {
        if (!walkable_[i] || area_[i])
            continue;
        ++label;
        // Cells are labelled when pushed, not when popped, so each enters the stack once. Only
        // walkable cells are pushed, and the blocked border keeps their neighbour indices inside
        // the array.
        area_[i] = label;
        stack.push_back(i);
        while (!stack.empty()) {
            const int n = stack.back();
            stack.pop_back();
            // Without corner cutting, every diagonal step has an orthogonal detour, so
            // 4-connected areas are exactly the 8-connected ones.
            for (int off : offsets) {
                const int m = n + off;
                if (walkable_[m] && !area_[m]) {
                    area_[m] = label;
                    stack.push_back(m);
                }
            }
        }
    }
    areasCurrent_ = true;
}

}  // namespace Engine::Nav
