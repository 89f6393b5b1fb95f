#pragma once

// The grids and queries the path benchmarks run on: a seeded level-like 256 x 256 grid with
// 1,000 random connected queries, and the published benchmark map with its scenario file.

#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/nav/grid_graph.h"

namespace NavBench {

using Engine::Nav::GridCell;
using Engine::Nav::GridGraph;

struct Query {
    GridCell start, goal;
    double expected = -1.0;  // published optimal length, when known
};

struct Workload {
    GridGraph graph;
    std::vector<Query> queries;
};

/// Rooms of a level: rectangles of furniture and walls over an open floor, plus scattered crates.
inline Workload LevelLikeGrid(int size, int queryCount, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<std::string> rows(size, std::string(size, '.'));
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int i = 0; i < size * size / 300; ++i) {
        const int w = uniform(1, 16), d = uniform(1, 16), x = uniform(0, size - 1), z = uniform(0, size - 1);
        for (int dz = 0; dz < d && z + dz < size; ++dz)
            for (int dx = 0; dx < w && x + dx < size; ++dx)
                rows[z + dz][x + dx] = '@';
    }
    for (int i = 0; i < size * size / 25; ++i)
        rows[uniform(0, size - 1)][uniform(0, size - 1)] = '@';
    Workload load{GridGraph::FromRows(rows), {}};
    const GridGraph& g = load.graph;
    // Queries between walkable cells of the same area, so every query has a path.
    while (static_cast<int>(load.queries.size()) < queryCount) {
        const GridCell a{uniform(0, size - 1), uniform(0, size - 1)},
            b{uniform(0, size - 1), uniform(0, size - 1)};
        if (g.IsWalkable(a) && g.IsWalkable(b) && g.Area(a) == g.Area(b))
            load.queries.push_back({a, b});
    }
    return load;
}

/// Reads a map in the grid benchmark format ('.' and 'G' passable) and its scenario file.
inline Workload MovingAiWorkload(const std::string& mapPath, const std::string& scenPath) {
    std::ifstream map(mapPath);
    if (!map)
        throw std::runtime_error("cannot open " + mapPath);
    std::string word, line;
    int width = 0, height = 0;
    while (map >> word && word != "map") {
        if (word == "height")
            map >> height;
        else if (word == "width")
            map >> width;
        else
            std::getline(map, line);
    }
    std::getline(map, line);
    std::vector<std::string> rows;
    while (static_cast<int>(rows.size()) < height && std::getline(map, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        rows.push_back(line);
    }
    if (static_cast<int>(rows.size()) != height || rows.front().size() != static_cast<std::size_t>(width))
        throw std::runtime_error(mapPath + ": map rows do not match the header");
    Workload load{GridGraph::FromRows(rows, ".G"), {}};

    std::ifstream scen(scenPath);
    if (!scen)
        throw std::runtime_error("cannot open " + scenPath);
    std::getline(scen, line);  // version line
    while (std::getline(scen, line)) {
        std::istringstream in(line);
        int bucket, w, h;
        std::string name;
        Query q;
        if (in >> bucket >> name >> w >> h >> q.start.x >> q.start.z >> q.goal.x >> q.goal.z >> q.expected)
            load.queries.push_back(q);
    }
    return load;
}

}  // namespace NavBench
