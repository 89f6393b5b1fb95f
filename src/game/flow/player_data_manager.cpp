#include "game/flow/player_data_manager.h"

#include "engine/core/scene.h"
#include "game/flow/player_data_loading.h"

namespace Game::Managers {

PlayerDataManager::PlayerDataManager() {
    MoneyAmountChanged.Subscribe([](std::int32_t) {});
}

void PlayerDataManager::Awake() {
    playerData = PlayerDataLoading::LoadPlayerData(scene().dataDirectory());
}

void PlayerDataManager::RegisterLevelPassed() {
    playerData.Level = static_cast<std::int32_t>(static_cast<std::uint32_t>(playerData.Level) + 1u);
}

void PlayerDataManager::AddMoney(std::int32_t amount) {
    // 32-bit signed arithmetic that wraps like the saved field does.
    playerData.Money = static_cast<std::int32_t>(static_cast<std::uint32_t>(playerData.Money) +
                                                 static_cast<std::uint32_t>(amount));
    MoneyAmountChanged.Invoke(playerData.Money);
}

void PlayerDataManager::OnFinishGame(GameResult) {
    PlayerDataLoading::SavePlayerData(playerData, scene().dataDirectory());
}

void PlayerDataManager::OnDestroyWorld() {
    PlayerDataLoading::SavePlayerData(playerData, scene().dataDirectory());
}

}  // namespace Game::Managers
