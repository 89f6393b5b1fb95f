/*
 * Forwards questions and requests from bots and props to the managers, looking the manager up on
 * each call and storing nothing itself. Calls that need a manager throw when no orchestrator
 * exists.
 */
#include "game/flow/game_world.h"

#include "game/flow/enemy_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_detection_manager.h"
#include "game/flow/player_manager.h"

namespace Game::Managers {

Actors::Actor* GameWorld::Player() const {
    return GameManager::Manager<PlayerManager>().SpawnedActor();
}

const std::vector<Engine::Ref<Actors::Actor>>& GameWorld::SpawnedEnemies() const {
    return GameManager::Manager<EnemyManager>().SpawnedEnemies();
}

// Hands out the enemy manager's own list, so a removal by the caller takes effect there directly.
std::vector<Engine::Ref<Actors::Actor>>& GameWorld::AliveEnemies() {
    return GameManager::Manager<EnemyManager>().AliveEnemies();
}

bool GameWorld::IsGameActive() const {
    return GameManager::IsGameActive();
}

void GameWorld::StopGame(GameResult result) {
    GameManager::StopGame(result);
}

void GameWorld::NotifyNpcsAboutCrime(bool withChase) {
    GameManager::Manager<PlayerDetectionManager>().NotifyNpcsAboutCrime(withChase);
}

}  // namespace Game::Managers
