#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/raycast_hit.h"

namespace Engine::Physics {

/// A ray query as a physics world was asked it, kept by `PhysicsWorld::RecordRayQueries` so a
/// tool can run the same queries again on their own.
struct RayQuery {
    enum class Kind : std::uint8_t { Raycast, RaycastAll, FlatRaycastAll };
    Kind kind = Kind::Raycast;
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f};
    float maxDistance = 0.0f;
    std::uint32_t layerMask = 0;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore;
};

}  // namespace Engine::Physics
