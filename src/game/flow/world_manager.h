#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/flow/a_manager.h"
#include "game/flow/level.h"

namespace Game::Managers {

/// Chooses the level for the saved level number, spawns it and has the path finder rescan it.
class WorldManager : public AManager {
  public:
    /// Levels played once, in order, from level 1; then the cycling ones for ever (owned by the catalog).
    std::vector<const World::Levels::LevelData*> firstLevels;
    std::vector<const World::Levels::LevelData*> cyclingLevels;

    const World::Levels::LevelData* CurrentLevelSettings() const { return currentLevelSettings; }
    World::Levels::Level* SpawnedLevel() const { return spawnedLevel.Get(); }

    /// The level for a saved level number (from 1). Throws `std::out_of_range` when there is none
    /// (a number below 1, or past the first levels with an empty cycling list).
    static const World::Levels::LevelData& ChooseLevel(
        int levelNumber, const std::vector<const World::Levels::LevelData*>& first,
        const std::vector<const World::Levels::LevelData*>& cycling);

    void OnPrepareWorld() override;
    void OnStartGame() override {}
    void OnDestroyWorld() override;

  private:
    const World::Levels::LevelData* currentLevelSettings = nullptr;
    Engine::Ref<World::Levels::Level> spawnedLevel;
};

}  // namespace Game::Managers
