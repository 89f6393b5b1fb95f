/*
 * Moved colliders are synced once per scan in BeginScan; IsBlocked itself only tests an unrotated
 * box against the layers in mask_.
 */
#include "engine/nav/physics_obstacle_query.h"

#include "engine/physics/physics_world.h"

namespace Engine::Nav {

void PhysicsObstacleQuery::BeginScan() {
    world_.SyncTransforms();
}

bool PhysicsObstacleQuery::IsBlocked(const glm::vec3& center, const glm::vec3& halfExtents) const {
    return world_.CheckBox(center, halfExtents, glm::quat(1, 0, 0, 0), mask_,
                           Physics::QueryTriggerInteraction::Ignore);
}

}  // namespace Engine::Nav
