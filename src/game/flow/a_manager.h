#pragma once

#include "common/composition/component_group.h"
#include "engine/core/behaviour.h"
#include "game/base/game_result.h"

namespace Game::Managers {

/// Base of every manager: a scene component with one empty hook per phase of a run. The
/// orchestrator calls each hook on every manager in the authored list order.
class AManager : public Engine::Behaviour {
  public:
    /// Once, before the first world is created.
    virtual void OnInitGame() {}
    /// Each time a world is created.
    virtual void OnPrepareWorld() {}
    /// Each time a game starts.
    virtual void OnStartGame() {}
    /// Each time a game stops, with its result.
    virtual void OnFinishGame(GameResult gameResult) { (void)gameResult; }
    /// Once per frame while a game is active; frame time in seconds.
    virtual void OnUpdate(float deltaTime) { (void)deltaTime; }
    /// Each time the world is destroyed.
    virtual void OnDestroyWorld() {}
};

/// The orchestrator's ordered managers, with the type dictionary on.
class ManagerGroup : public Common::Entities::ComponentableObjects::ComponentGroup<AManager> {
  protected:
    bool UseDictionary() const override { return true; }
};

}  // namespace Game::Managers
