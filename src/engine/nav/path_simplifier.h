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
/// point the walk goes on while the next point (or the end of a straight run of points) is in
/// line of sight, and keeps the point where sight is lost. Keeps the first and last points; the
/// result never leaves walkable cells.
std::vector<glm::dvec2> SimplifyPath(const GridGraph& graph, const std::vector<glm::dvec2>& points);

}  // namespace Engine::Nav
