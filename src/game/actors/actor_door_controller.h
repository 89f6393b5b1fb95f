#pragma once

#include <vector>

#include "engine/physics/collision_listener.h"
#include "game/actors/actor_component.h"

namespace Game::Actors {

/// Keeps the numbers of the keys the player carries and opens a closed door of a carried number
/// when the player enters the door's trigger volume, using up one key of that number. Entering
/// a door first and collecting its key afterwards opens nothing until the door is entered again.
///
/// Sits on the actor's body object, where its collider's overlaps are reported.
class ActorDoorController : public ActorComponent, public Engine::Physics::ICollisionListener {
  public:
    /// The carried key numbers in order of collection; a number may occur more than once.
    const std::vector<int>& KeyIDs() const { return keyIDs; }

    /// Starts with no keys.
    void Init() override;
    /// Adds a collected key.
    void AddKey(int id);

    void OnTriggerEnter(Engine::Physics::Collider& other) override;

  private:
    std::vector<int> keyIDs;
};

}  // namespace Game::Actors
