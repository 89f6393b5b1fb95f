#pragma once

#include <cstdint>

#include "engine/core/layers.h"
#include "engine/nav/obstacle_query.h"

namespace Engine::Physics {
class PhysicsWorld;
}

namespace Engine::Nav {

/// Grid scans against the scene's physics world: a cell is blocked when a solid collider on
/// one of the obstacle layers overlaps its clearance box. Trigger colliders never block.
class PhysicsObstacleQuery : public ObstacleQuery {
  public:
    /// The layers that block walking unless told otherwise.
    static std::uint32_t DefaultObstacleMask() {
        return Layers::Mask(Layers::Default) | Layers::Mask(Layers::Obstacle) | Layers::Mask(Layers::Wall);
    }

    /// `world` is not owned; it must outlive every scan (both are systems of the same scene).
    explicit PhysicsObstacleQuery(Physics::PhysicsWorld& world,
                                  std::uint32_t obstacleMask = DefaultObstacleMask())
        : world_(world), mask_(obstacleMask) {}

    /// Brings colliders moved since the last physics step to their transforms.
    void BeginScan() override;
    bool IsBlocked(const glm::vec3& center, const glm::vec3& halfExtents) const override;

  private:
    Physics::PhysicsWorld& world_;
    std::uint32_t mask_;
};

}  // namespace Engine::Nav
