#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace Engine::Nav {

/// The answer to a path request.
struct Path {
    bool error = false;                ///< set when no path was found; `errorText` says why
    std::string errorText;             ///< e.g. "no path", "no walkable cell near the start"
    std::vector<glm::vec3> waypoints;  ///< world positions from start to end, at the grid's floor height
    /// Length of the cell path the search found, before it was simplified, world units.
    double searchCost = 0.0;
    std::int64_t expandedCells = 0;  ///< cells the search expanded
};

/// Receives a path result on the main thread.
using PathCallback = std::function<void(Path)>;

}  // namespace Engine::Nav
