/*
 * Turns the saved level number into a spawned level when the world is prepared, and destroys that
 * level with the world. The choice depends only on the number and the two lists; preparation
 * stores it, instantiates its template and then scans the path finder, in that order, since the
 * scan has to find the new level in place.
 */
#include "game/flow/world_manager.h"

#include <stdexcept>
#include <string>

#include "engine/core/scene.h"
#include "engine/nav/path_finder.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_data_manager.h"

namespace Game::Managers {

using World::Levels::Level;
using World::Levels::LevelData;

const LevelData& WorldManager::ChooseLevel(int levelNumber, const std::vector<const LevelData*>& first,
                                           const std::vector<const LevelData*>& cycling) {
    // Signed 64-bit counts keep the comparisons with the signed level number, and the subtraction
    // below, free of unsigned wrap-around.
    const auto f = static_cast<long long>(first.size());
    const auto c = static_cast<long long>(cycling.size());
    const LevelData* chosen = nullptr;
    if (levelNumber >= 1 && levelNumber <= f) {
        chosen = first[static_cast<std::size_t>(levelNumber - 1)];
    } else if (levelNumber > f && c > 0) {
        // With 3 first and 2 cycling levels, number 4 gives index 0, 5 gives 1, and 6 gives 2,
        // which wraps to 0.
        long long i = levelNumber - f - 1;
        if (i >= c)
            i %= c;
        chosen = cycling[static_cast<std::size_t>(i)];
    }
    // Also reached when the selected list entry is null.
    if (!chosen)
        throw std::out_of_range("no level for level number " + std::to_string(levelNumber) + " (" +
                                std::to_string(f) + " first levels, " + std::to_string(c) +
                                " cycling levels)");
    return *chosen;
}

void WorldManager::OnPrepareWorld() {
    const int levelNumber = GameManager::Manager<PlayerDataManager>().GetCurrentLevel();
    currentLevelSettings = &ChooseLevel(levelNumber, firstLevels, cyclingLevels);
    Engine::GameObject& spawned = scene().Instantiate(currentLevelSettings->LevelTemplate());
    spawnedLevel = Engine::Ref<Level>(spawned.GetComponent<Level>());
    if (!spawnedLevel)
        throw std::logic_error("level template '" + spawned.Name() + "' has no Level component");
    // The bots' paths are computed on this grid, so it must match the new level now.
    if (auto* pathFinder = scene().GetSystem<Engine::Nav::PathFinder>()) {
        // A level without a grid keeps the path finder's present settings; the scan runs either
        // way.
        if (currentLevelSettings->grid)
            pathFinder->SetGridSettings(*currentLevelSettings->grid);
        pathFinder->Scan();
    }
}

void WorldManager::OnDestroyWorld() {
    if (Level* level = spawnedLevel.Get())
        scene().Destroy(&level->gameObject());
}

}  // namespace Game::Managers
