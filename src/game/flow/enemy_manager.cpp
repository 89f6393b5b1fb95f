/*
 * Fills each new world with bots, one for each child of the level's spawn point parent, and passes
 * the game's phases on to them. `OnInitGame` must run first, as `OnPrepareWorld` reads the level
 * through the reference it stores. Two lists result: one keeps every spawned bot until the next
 * world is prepared, while the other shrinks through `ForgetAlive`.
 */
#include "game/flow/enemy_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/scene.h"
#include "game/actors/actor_holdable_objects_controller.h"
#include "game/bots/actor_ai_controller.h"
#include "game/actors/actor_skin_changer.h"
#include "game/flow/game_manager.h"
#include "game/flow/level.h"
#include "game/flow/world_manager.h"

namespace Game::Managers {

using World::Levels::BotData;

void EnemyManager::OnInitGame() {
    worldManager = Engine::Ref<WorldManager>(&GameManager::Manager<WorldManager>());
}

// The level must already be spawned when this hook runs, so whichever manager spawns it has to
// come earlier in the group. A level without a spawn point parent simply gets no bots.
void EnemyManager::OnPrepareWorld() {
    spawnedEnemies.clear();
    World::Levels::Level* level = worldManager->SpawnedLevel();
    if (!level)
        throw std::logic_error("no level is spawned");
    Engine::Transform* parent = level->EnemyPositionsParent();
    const int count = parent ? parent->ChildCount() : 0;
    for (int i = 0; i < count; ++i) {
        Engine::Transform& point = parent->GetChild(i);  // active or not
        BotData* data = point.gameObject().GetComponent<BotData>();
        if (!data) {
            // Only reachable with hand-made levels: content is checked before it gets here.
            throw std::logic_error("spawn point '" + point.gameObject().Name() + "' has no bot description");
        }
        Engine::GameObject& made = scene().Instantiate(_enemyTemplate, point.Position(), point.Rotation());
        Actors::Actor* bot = made.GetComponent<Actors::Actor>();
        if (!bot)
            throw std::logic_error("the bot template has no Actor");
        // The bot is initialised before its components are configured, and `decorateSpawned` comes
        // last so that it receives a finished bot.
        bot->Init();
        spawnedEnemies.emplace_back(bot);
        auto& ai = bot->Component<Actors::AI::ActorAIController>();
        ai.SetPatrolCommands(&data->commands);
        ai.SetDefaultState(data->defaultState);
        ai.SetIsCivilian(data->isCivilian);
        if (!data->botSkin)
            throw std::logic_error("bot description '" + point.gameObject().Name() + "' has no skin");
        bot->Component<Actors::ActorSkinChanger>().SetSkin(*data->botSkin);
        if (data->hasHoldableObject)
            bot->Component<Actors::ActorHoldableObjectsController>().AddDropable(data->holdableType);
        data->SetSpawnedActor(bot);
        if (data->decorateSpawned)
            data->decorateSpawned(made);
    }
    // Copied only after the loop, so an exception on the way leaves the previous alive list in
    // place.
    aliveEnemies = spawnedEnemies;
}

// Matches by address, and leaves `spawnedEnemies` alone so that a killed bot still gets the finish
// and destroy calls.
void EnemyManager::ForgetAlive(const Actors::Actor& bot) {
    std::erase_if(aliveEnemies, [&bot](const Engine::Ref<Actors::Actor>& a) { return a.Get() == &bot; });
}

void EnemyManager::OnStartGame() {
    for (std::size_t i = 0; i < spawnedEnemies.size(); ++i)
        if (Actors::Actor* a = spawnedEnemies[i].Get())
            a->StartGame();
}

void EnemyManager::OnFinishGame(GameResult gameResult) {
    for (std::size_t i = 0; i < spawnedEnemies.size(); ++i)
        if (Actors::Actor* a = spawnedEnemies[i].Get())
            a->OnFinish(gameResult);
}

void EnemyManager::OnDestroyWorld() {
    // Goes from the last bot to the first. Testing before the decrement makes three bots run as 2,
    // 1, 0 and an empty list end at once without wrapping the unsigned index.
    for (std::size_t i = spawnedEnemies.size(); i-- > 0;) {
        if (Actors::Actor* a = spawnedEnemies[i].Get()) {
            a->Dispose();
            scene().Destroy(&a->gameObject());
        }
    }
}

}  // namespace Game::Managers
