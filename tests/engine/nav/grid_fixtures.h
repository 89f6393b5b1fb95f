#pragma once

// Small helpers shared by the grid path tests: text grids with marked start and goal cells and
// an obviously correct reference search to compare against.

#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <string>
#include <vector>

#include "engine/nav/grid_graph.h"

namespace NavTest {

using Engine::Nav::GridCell;
using Engine::Nav::GridGraph;

/// A grid from rows where '#' is blocked and '.', 'S', 'G', 'o' walkable; 'S' and 'G' mark the
/// start and goal (no 'G': the goal is the start).
struct MarkedGrid {
    GridGraph graph;
    GridCell start;
    GridCell goal;
};

inline MarkedGrid ParseMarked(const std::vector<std::string>& rows) {
    MarkedGrid m{GridGraph::FromRows(rows, ".SGo"), {}, {-1, -1}};
    for (int z = 0; z < static_cast<int>(rows.size()); ++z)
        for (int x = 0; x < static_cast<int>(rows[z].size()); ++x) {
            if (rows[z][x] == 'S')
                m.start = {x, z};
            if (rows[z][x] == 'G')
                m.goal = {x, z};
        }
    if (m.goal == GridCell{-1, -1})
        m.goal = m.start;
    return m;
}

/// Dijkstra over the same moves (8 directions, no corner cutting) in plain doubles.
inline double ReferenceLength(const GridGraph& g, GridCell s, GridCell t) {
    const int w = g.Width(), d = g.Depth();
    std::vector<double> dist(static_cast<std::size_t>(w) * d, std::numeric_limits<double>::infinity());
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    dist[s.z * w + s.x] = 0;
    open.push({0.0, s.z * w + s.x});
    while (!open.empty()) {
        auto [c, i] = open.top();
        open.pop();
        if (c > dist[i])
            continue;
        const GridCell cell{i % w, i / w};
        if (cell == t)
            return c;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!dx && !dz)
                    continue;
                const GridCell n{cell.x + dx, cell.z + dz};
                if (!g.IsWalkable(n))
                    continue;
                if (dx && dz &&
                    (!g.IsWalkable({cell.x + dx, cell.z}) || !g.IsWalkable({cell.x, cell.z + dz})))
                    continue;
                const double nc = c + ((dx && dz) ? std::sqrt(2.0) : 1.0);
                if (nc < dist[n.z * w + n.x]) {
                    dist[n.z * w + n.x] = nc;
                    open.push({nc, n.z * w + n.x});
                }
            }
    }
    return -1.0;
}

/// A seeded grid with scattered blocked cells and a few walls.
inline GridGraph RandomGrid(int w, int d, double density, unsigned seed) {
    std::vector<std::string> rows(d, std::string(w, '.'));
    unsigned s = seed;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return s >> 8;
    };
    for (auto& row : rows)
        for (char& c : row)
            if ((next() % 1000) < density * 1000)
                c = '#';
    for (int k = 0; k < 4; ++k) {
        const int x = next() % w, z = next() % d, len = next() % (w / 2);
        for (int i = 0; i < len; ++i) {
            if (k % 2 == 0 && x + i < w)
                rows[z][x + i] = '#';
            if (k % 2 == 1 && z + i < d)
                rows[z + i][x] = '#';
        }
    }
    return GridGraph::FromRows(rows);
}

}  // namespace NavTest
