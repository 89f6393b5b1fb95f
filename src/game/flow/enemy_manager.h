#pragma once

#include <vector>

#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "game/actors/actor.h"
#include "game/flow/a_manager.h"

namespace Game::Managers {

class WorldManager;

/// Spawns one bot per bot description of the level and configures it; forwards the game's
/// start and finish to every bot; the game world's `KillBot` takes its victim off `AliveEnemies`.
class EnemyManager : public AManager {
  public:
    Engine::Prefab _enemyTemplate;

    /// Every bot of the current world, in spawn order (dead ones included).
    const std::vector<Engine::Ref<Actors::Actor>>& SpawnedEnemies() const { return spawnedEnemies; }
    /// The bots not yet killed.
    const std::vector<Engine::Ref<Actors::Actor>>& AliveEnemies() const { return aliveEnemies; }
    /// Takes `bot` off `AliveEnemies` (nothing when it is not listed).
    void ForgetAlive(const Actors::Actor& bot);

    void OnInitGame() override;
    void OnPrepareWorld() override;
    void OnStartGame() override;
    void OnFinishGame(GameResult gameResult) override;
    void OnDestroyWorld() override;

  private:
    std::vector<Engine::Ref<Actors::Actor>> spawnedEnemies;
    std::vector<Engine::Ref<Actors::Actor>> aliveEnemies;
    Engine::Ref<WorldManager> worldManager;
};

}  // namespace Game::Managers
