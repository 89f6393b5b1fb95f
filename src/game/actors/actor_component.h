#pragma once

#include "common/composition/main_behaviour.h"
#include "game/base/game_result.h"

namespace Game::Actors {

class Actor;

/// Base of every actor component: a behaviour below its actor with one empty hook per stage
/// of the actor's life. It reaches its actor through `MainBehaviour()`.
class ActorComponent
    : public Common::Entities::ComponentableObjects::BehaviourComponent<Actor, ActorComponent> {
  public:
    /// Once, right after the actor is spawned.
    virtual void Init() {}
    /// When the game starts.
    virtual void OnStartGame() {}
    /// Once per frame while the actor is active and not blocked; frame time in seconds.
    virtual void OnUpdate(float deltaTime) { (void)deltaTime; }
    /// Once per physics step under the same condition; step time in seconds.
    virtual void OnFixedUpdate(float deltaTime) { (void)deltaTime; }
    /// When the actor is killed.
    virtual void OnDeath() {}
    /// When the game stops, with its result.
    virtual void OnFinish(Managers::GameResult gameResult) { (void)gameResult; }
    /// Before the actor is destroyed with the world.
    virtual void OnDispose() {}
};

}  // namespace Game::Actors
