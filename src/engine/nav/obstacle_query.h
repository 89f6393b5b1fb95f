#pragma once

#include <glm/vec3.hpp>

namespace Engine::Nav {

/// What a grid scan asks of the level: is this space taken by an obstacle? Keeps the grid
/// independent of where obstacles come from (the physics world, a test fixture, a tool).
class ObstacleQuery {
  public:
    virtual ~ObstacleQuery() = default;
    /// Called once before a scan asks about its cells (to bring the source up to date).
    virtual void BeginScan() {}
    /// Whether any obstacle overlaps the axis-aligned box of `halfExtents` (world units)
    /// centred at `center` (world space).
    virtual bool IsBlocked(const glm::vec3& center, const glm::vec3& halfExtents) const = 0;
};

}  // namespace Engine::Nav
