#pragma once

#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "game/actors/actor.h"
#include "game/flow/a_manager.h"

namespace Game::Actors {
struct ActorSkinData;
}

namespace Game::Managers {

class WorldManager;

/// Spawns the player's actor at the level's player position, gives it its starting skin, and
/// forwards the game's start and finish to it.
class PlayerManager : public AManager {
  public:
    Engine::Prefab playerTemplate;
    const Actors::ActorSkinData* skinData = nullptr;  ///< owned by the catalog

    Actors::Actor* SpawnedActor() const { return spawnedActor.Get(); }

    void OnInitGame() override;
    void OnPrepareWorld() override;
    void OnStartGame() override;
    void OnFinishGame(GameResult gameResult) override;
    void OnDestroyWorld() override;

  private:
    Engine::Ref<Actors::Actor> spawnedActor;
    Engine::Ref<WorldManager> worldManager;
};

}  // namespace Game::Managers
