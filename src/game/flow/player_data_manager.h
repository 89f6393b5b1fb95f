#pragma once

#include <cstdint>
#include <optional>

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

    /// The level the next world plays: the one chosen with `SelectLevel`, else the saved one.
    std::int32_t GetCurrentLevel() const { return selectedLevel.value_or(playerData.Level); }
    /// The saved level: the highest reached, the one "local.data" keeps.
    std::int32_t GetSavedLevel() const { return playerData.Level; }
    std::int32_t GetCurrentMoney() const { return playerData.Money; }
    /// The next level. After a win of a chosen earlier level the choice moves on to the level
    /// after it (back to the saved level once it gets there) and the saved level stays; otherwise
    /// the saved level goes up, staying at the largest level number instead of wrapping.
    void RegisterLevelPassed();
    /// Plays `level`, one reached already (1 up to the saved level), from the next world on,
    /// without changing the saved level; the saved level itself ends the choice. False, and
    /// nothing changes, for a level not reached.
    bool SelectLevel(std::int32_t level);
    /// An earlier level than the saved one is being played.
    bool IsReplaying() const { return selectedLevel.has_value(); }
    /// Starts from another level than the saved one (the `--level` option); from 1.
    void OverrideLevel(std::int32_t level) {
        playerData.Level = level < 1 ? 1 : level;
        selectedLevel.reset();
    }
    void AddMoney(std::int32_t amount);
    const PlayerData& Data() const { return playerData; }

    void OnFinishGame(GameResult gameResult) override;
    void OnDestroyWorld() override;

    /// Saves the record now, unless a file that was not loaded stands where it would go (false
    /// then, and when the save failed).
    bool Save();

  protected:
    void Awake() override;

  private:
    PlayerData playerData;
    std::optional<std::int32_t> selectedLevel;
    bool mustNotSave = false;
};

}  // namespace Game::Managers
