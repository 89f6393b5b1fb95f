#pragma once

#include "engine/core/behaviour.h"
#include "engine/physics/collision_listener.h"

namespace Game::World {

/// The falling part of a chandelier: a live bot on the "Enemy" layer that it strikes faster
/// than `killSpeed` dies where it stands (taken off the world's alive bots, killed, and
/// dropped as a ragdoll without a push). Once it lies still it kills nobody.
class Chandelier : public Engine::Behaviour, public Engine::Physics::ICollisionListener {
  public:
    /// Impact speeds at or below this do nothing, world units per second (authored).
    float killSpeed = 0.5f;

    void OnCollisionEnter(const Engine::Physics::Collision& collision) override;
};

}  // namespace Game::World
