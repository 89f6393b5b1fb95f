/*
 * Keeps the state of one level across the phases of a run. OnPrepareWorld must come first: it
 * fetches the managers the later phases use and resets the clock and the win flag.
 */
#include "game/flow/session_manager.h"

#include <stdexcept>

#include "engine/core/scene.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_data_manager.h"
#include "game/flow/world_manager.h"

namespace Game::Managers {

void SessionManager::OnPrepareWorld() {
    playerDataManager = Engine::Ref<PlayerDataManager>(&GameManager::Manager<PlayerDataManager>());
    worldManager = Engine::Ref<WorldManager>(&GameManager::Manager<WorldManager>());
    currentLevelTime = 0.0f;
    currentLevel = playerDataManager->GetCurrentLevel();
    isWin = false;
    const World::Levels::LevelData* level = worldManager->CurrentLevelSettings();
    if (!level)
        throw std::logic_error("the session is prepared before the world manager chose a level");
    maxLevelTime = level->MaxLevelTime();
}

void SessionManager::OnUpdate(float deltaTime) {
    if (!hasMaxLevelTime)
        return;
    // Counts unscaled time: the frame time divided by the time scale.
    const float scale = scene().time().timeScale;
    // At a scale of 0.5 a frame of 0.01 s counts as 0.02 s. A scale of 0 adds nothing, which also
    // avoids dividing by zero.
    currentLevelTime += scale > 0.0f ? deltaTime / scale : 0.0f;
    if (currentLevelTime > maxLevelTime)
        GameManager::StopGame(GameResult::TimeOver);
}

void SessionManager::OnFinishGame(GameResult gameResult) {
    lastResult = gameResult;
    if (gameResult == GameResult::Win) {
        isWin = true;
        // isWin is already set here, so an unbooked win still reports as a win.
        if (bookWins) {
            playerDataManager->RegisterLevelPassed();
            playerDataManager->AddMoney(winMoney);
        }
    } else {
        isWin = false;
    }
}

}  // namespace Game::Managers
