#pragma once

#include <cstdint>

#include "engine/core/event.h"
#include "game/flow/a_manager.h"
#include "game/flow/player_data.h"

namespace Game::Managers {

/// Owns the progress record of the running program: loads it when created, hands out the level
/// and money, books wins and money, and saves after every game and every destruction of the world.
class PlayerDataManager : public AManager {
  public:
    /// Raised with the new money total after every change; holds one empty handler.
    Engine::Event<std::int32_t> MoneyAmountChanged;

    /// Registers the record type with persistence (idempotent), in case start-up did not.
    PlayerDataManager();

    std::int32_t GetCurrentLevel() const { return playerData.Level; }
    std::int32_t GetCurrentMoney() const { return playerData.Money; }
    /// The next level; stays at the largest level number instead of wrapping.
    void RegisterLevelPassed();
    /// Starts from another level than the saved one (the `--level` option); from 1.
    void OverrideLevel(std::int32_t level) { playerData.Level = level < 1 ? 1 : level; }
    void AddMoney(std::int32_t amount);
    const PlayerData& Data() const { return playerData; }

    void OnFinishGame(GameResult gameResult) override;
    void OnDestroyWorld() override;

  protected:
    void Awake() override;

  private:
    /// Saves the record, unless a file that was not loaded stands where it would go.
    void Save();

    PlayerData playerData;
    bool mustNotSave = false;
};

}  // namespace Game::Managers
