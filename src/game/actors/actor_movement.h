#pragma once

#include "engine/core/ref.h"
#include "game/actors/actor_component.h"

namespace Engine::Physics {
class Rigidbody;
}

namespace Game::Actors {

class ActorInput;

/// Turns a pair of stick values into the body's horizontal velocity and the actor's facing.
class ActorMovement : public ActorComponent {
  public:
    /// World units per second at full deflection of one axis.
    float maxSpeed = 1.0f;
    /// The body whose velocity is set (authored).
    Engine::Ref<Engine::Physics::Rigidbody> rigidbody;

    /// Velocity (maxSpeed·x, v.y, maxSpeed·y): the stick drives world x and z directly and the
    /// vertical speed stays what physics made it. A non-zero pair turns the actor to face (x, 0, y).
    void Move(float x, float y);
};

/// Feeds the latest stick sample into the movement at every physics step; stands still while
/// the actor is blocked. Plays a footstep every `stepInterval` seconds of walking.
class ActorPlayerInput : public ActorComponent {
  public:
    float stepInterval = 0.35f;

    void Init() override;

  protected:
    void FixedUpdate(float fixedDeltaTime) override;

  private:
    Engine::Ref<ActorInput> _actorInput;
    Engine::Ref<ActorMovement> _actorMovement;
    float _stepTime = 0.0f;
};

}  // namespace Game::Actors
