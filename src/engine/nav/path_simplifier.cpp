#include "engine/nav/path_simplifier.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace Engine::Nav {

bool HasLineOfSight(const GridGraph& graph, const glm::dvec2& a, const glm::dvec2& b) {
    GridCell cell{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y))};
    const GridCell end{static_cast<int>(std::floor(b.x)), static_cast<int>(std::floor(b.y))};
    if (!graph.IsWalkable(cell) || !graph.IsWalkable(end))
        return false;

    // Cell walk along the segment (Amanatides and Woo), with t in [0, 1] along a -> b.
    const double dx = b.x - a.x, dz = b.y - a.y;
    const int stepX = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int stepZ = dz > 0 ? 1 : (dz < 0 ? -1 : 0);
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double deltaX = stepX ? 1.0 / std::abs(dx) : inf;
    const double deltaZ = stepZ ? 1.0 / std::abs(dz) : inf;
    double tX = stepX > 0 ? (cell.x + 1 - a.x) * deltaX : (stepX < 0 ? (a.x - cell.x) * deltaX : inf);
    double tZ = stepZ > 0 ? (cell.z + 1 - a.y) * deltaZ : (stepZ < 0 ? (a.y - cell.z) * deltaZ : inf);
    constexpr double cornerEps = 1e-9;

    // Each move changes x or z (or both) by one towards the end, so this bounds the walk even
    // when rounding makes it miss the end cell.
    const int maxMoves = std::abs(end.x - cell.x) + std::abs(end.z - cell.z) + 2;
    for (int moves = 0; !(cell == end); ++moves) {
        if (moves > maxMoves)
            return false;
        if (std::abs(tX - tZ) <= cornerEps) {
            // Through a corner: both cells beside it must be walkable (no corner cutting).
            if (!graph.IsWalkable({cell.x + stepX, cell.z}) || !graph.IsWalkable({cell.x, cell.z + stepZ}))
                return false;
            cell.x += stepX;
            cell.z += stepZ;
            tX += deltaX;
            tZ += deltaZ;
        } else if (tX < tZ) {
            cell.x += stepX;
            tX += deltaX;
        } else {
            cell.z += stepZ;
            tZ += deltaZ;
        }
        if (!graph.IsWalkable(cell))
            return false;
    }
    return true;
}

std::vector<glm::dvec2> SimplifyPath(const GridGraph& graph, const std::vector<glm::dvec2>& points) {
    std::vector<glm::dvec2> out;
    if (points.empty())
        return out;
    const std::size_t last = points.size() - 1;
    // runEnd[i]: the last point of the straight run of equal steps that starts at point i.
    std::vector<std::size_t> runEnd(points.size(), last);
    for (std::size_t k = last; k-- > 0;) {
        const bool sameStep = k + 2 <= last && points[k + 1] - points[k] == points[k + 2] - points[k + 1];
        runEnd[k] = sameStep ? runEnd[k + 1] : k + 1;
    }
    out.push_back(points.front());
    // Invariant: points[anchor] sees points[i]. A whole straight run is tried first, so long
    // corridors cost one sight test instead of one per cell.
    std::size_t anchor = 0;
    for (std::size_t i = 1; i < last;) {
        const std::size_t j = runEnd[i];
        if (j > i + 1 && HasLineOfSight(graph, points[anchor], points[j])) {
            i = j;
        } else if (HasLineOfSight(graph, points[anchor], points[i + 1])) {
            ++i;
        } else {
            out.push_back(points[i]);
            anchor = i++;
        }
    }
    if (last > 0)
        out.push_back(points[last]);
    return out;
}

}  // namespace Engine::Nav
