#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/ref.h"
#include "game/flow/a_manager.h"

namespace Game::Managers {

class PlayerDataManager;
class WorldManager;

/// The level clock and the bookkeeping of a win: ends a game with `TimeOver` once the level's
/// time limit is exceeded, and on a win raises the saved level and pays the win money.
class SessionManager : public AManager {
  public:
    std::int32_t winMoney = 100;
    bool hasMaxLevelTime = true;
    /// Off while a demonstration plays: its win neither passes the level nor pays.
    bool bookWins = true;

    std::int32_t WinMoney() const { return winMoney; }
    std::int32_t CurrentLevel() const { return currentLevel; }
    float CurrentLevelTime() const { return currentLevelTime; }
    float MaxLevelTime() const { return maxLevelTime; }
    bool IsWin() const { return isWin; }
    /// How the last game of the run stopped; none before the first stop.
    std::optional<GameResult> LastResult() const { return lastResult; }

    void OnPrepareWorld() override;
    void OnStartGame() override {}
    void OnUpdate(float deltaTime) override;
    void OnFinishGame(GameResult gameResult) override;

  private:
    std::int32_t currentLevel = 0;
    float currentLevelTime = 0.0f;
    float maxLevelTime = 0.0f;
    bool isWin = false;
    std::optional<GameResult> lastResult;
    Engine::Ref<PlayerDataManager> playerDataManager;
    Engine::Ref<WorldManager> worldManager;
};

}  // namespace Game::Managers
