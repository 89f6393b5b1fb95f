#pragma once

#include "engine/physics/collision_listener.h"
#include "game/actors/actor_component.h"

namespace Game::Actors {

/// Collects the pick-ups the player walks into: a key goes to the actor's
/// `ActorDoorController`, an attire to its `ActorAttireController`. Keys are taken by trigger
/// overlap or solid contact, attire by trigger overlap only.
///
/// Sits on the actor's body object, where its collider's overlaps and contacts are reported.
class ActorItemsDetector : public ActorComponent, public Engine::Physics::ICollisionListener {
  public:
    void OnTriggerEnter(Engine::Physics::Collider& other) override;
    void OnCollisionEnter(const Engine::Physics::Collision& collision) override;

  private:
    /// Takes the object's key if it carries one; whether it does (active or not).
    bool TakeKey(Engine::GameObject& object);
};

}  // namespace Game::Actors
