#include "game/flow/player_data_manager.h"

#include <limits>

#include "engine/core/scene.h"
#include "game/flow/player_data_loading.h"

namespace Game::Managers {

PlayerDataManager::PlayerDataManager() {
    PlayerDataLoading::RegisterTypes();
    MoneyAmountChanged.Subscribe([](std::int32_t) {});
}

void PlayerDataManager::Awake() {
    playerData = PlayerDataLoading::LoadPlayerData(scene().dataDirectory(), mustNotSave);
}

void PlayerDataManager::RegisterLevelPassed() {
    if (selectedLevel) {
        if (++*selectedLevel >= playerData.Level)
            selectedLevel.reset();
        return;
    }
    // A wrapped level would be negative: saved, then refused at the next start.
    if (playerData.Level < std::numeric_limits<std::int32_t>::max())
        ++playerData.Level;
}

bool PlayerDataManager::SelectLevel(std::int32_t level) {
    if (level < 1 || level > playerData.Level)
        return false;
    if (level == playerData.Level)
        selectedLevel.reset();
    else
        selectedLevel = level;
    return true;
}

void PlayerDataManager::AddMoney(std::int32_t amount) {
    // 32-bit signed arithmetic that wraps like the saved field does.
    playerData.Money = static_cast<std::int32_t>(static_cast<std::uint32_t>(playerData.Money) +
                                                 static_cast<std::uint32_t>(amount));
    MoneyAmountChanged.Invoke(playerData.Money);
}

void PlayerDataManager::OnFinishGame(GameResult) {
    Save();
}

void PlayerDataManager::OnDestroyWorld() {
    Save();
}

bool PlayerDataManager::Save() {
    // A failed save is logged by the loader and never thrown into the phase loop: the run
    // ends normally and the next save tries again.
    return !mustNotSave && PlayerDataLoading::SavePlayerData(playerData, scene().dataDirectory());
}

}  // namespace Game::Managers
