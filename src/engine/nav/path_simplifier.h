#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/nav/grid_graph.h"

namespace Engine::Nav {

/// Whether the straight segment between two points in grid units (see `GridGraph::WorldToGrid`)
/// stays on walkable cells. A segment through a cell corner needs both cells beside the corner
/// walkable, as a diagonal step does.
bool HasLineOfSight(const GridGraph& graph, const glm::dvec2& a, const glm::dvec2& b);

/// Shortens a polyline in grid units whose consecutive points see each other: from each kept
/// point, the next kept point is the last one still in line of sight. Keeps the first and last
/// points; the result never leaves walkable cells.
std::vector<glm::dvec2> SimplifyPath(const GridGraph& graph, const std::vector<glm::dvec2>& points);

}  // namespace Engine::Nav
