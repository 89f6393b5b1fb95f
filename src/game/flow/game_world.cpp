/*
 * Answers questions from bots and props by forwarding them to the managers of one orchestrator.
 * Manager lookups go through the stored owner, while the active flag and stopping use the static
 * operations of `GameManager`.
 */
#include "game/flow/game_world.h"

#include <stdexcept>

#include "game/flow/enemy_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_detection_manager.h"
#include "game/flow/player_manager.h"

namespace Game::Managers {

GameWorld::GameWorld(GameManager& owner) : owner_(&owner) {}

// Searches the owner's own group rather than the current instance's, so the answer stays tied to
// the orchestrator that provided this world. The reference is looked up afresh on each call and is
// not cached.
template <class T>
T& GameWorld::Manager() const {
    GameManager* owner = owner_.Get();
    if (!owner)
        throw std::logic_error("the game world's orchestrator was destroyed");
    T* m = owner->managers.Get<T>();
    if (!m)
        throw std::logic_error("manager was destroyed");
    return *m;
}

Actors::Actor* GameWorld::Player() const {
    return Manager<PlayerManager>().SpawnedActor();
}

const std::vector<Engine::Ref<Actors::Actor>>& GameWorld::SpawnedEnemies() const {
    return Manager<EnemyManager>().SpawnedEnemies();
}

const std::vector<Engine::Ref<Actors::Actor>>& GameWorld::AliveEnemies() const {
    return Manager<EnemyManager>().AliveEnemies();
}

// Reads a static flag, so unlike the manager lookups it doesn't throw when the owner is gone.
bool GameWorld::IsGameActive() const {
    return GameManager::IsGameActive();
}

void GameWorld::StopGame(GameResult result) {
    GameManager::StopGame(result);
}

void GameWorld::NotifyNpcsAboutCrime(bool withChase) {
    Manager<PlayerDetectionManager>().NotifyNpcsAboutCrime(withChase);
}

void GameWorld::ForgetAlive(const Actors::Actor& bot) {
    Manager<EnemyManager>().ForgetAlive(bot);
}

}  // namespace Game::Managers
