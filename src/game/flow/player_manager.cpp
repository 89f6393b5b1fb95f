/*
 * Ties the player's actor to the life of a world: it is spawned from the template at the level's
 * player position, told of start and finish, then disposed and destroyed with the world.
 * OnInitGame must come before OnPrepareWorld, which needs the world manager's spawned level.
 */
#include "game/flow/player_manager.h"

#include <stdexcept>

#include "engine/core/scene.h"
#include "game/actors/actor_skin_changer.h"
#include "game/flow/game_manager.h"
#include "game/flow/world_manager.h"

namespace Game::Managers {

void PlayerManager::OnInitGame() {
    worldManager = Engine::Ref<WorldManager>(&GameManager::Manager<WorldManager>());
}

void PlayerManager::OnPrepareWorld() {
    World::Levels::Level* level = worldManager->SpawnedLevel();
    if (!level || !level->PlayerPosition())
        throw std::logic_error("the spawned level has no player position");
    Engine::Transform& at = *level->PlayerPosition();
    Engine::GameObject& made = scene().Instantiate(playerTemplate, at.Position(), at.Rotation());
    Actors::Actor* actor = made.GetComponent<Actors::Actor>();
    if (!actor)
        throw std::logic_error("the player template has no Actor");
    // Stored before the set-up steps, so OnDestroyWorld can still clean up the actor if the skin
    // is missing and this method throws.
    spawnedActor = Engine::Ref<Actors::Actor>(actor);
    actor->Init();
    if (!skinData)
        throw std::logic_error("the player manager has no starting skin");
    actor->Component<Actors::ActorSkinChanger>().SetSkin(*skinData);
}

namespace {
// Start and finish treat a lost actor as an error, whereas OnDestroyWorld accepts one that is
// already gone.
Actors::Actor& Require(const Engine::Ref<Actors::Actor>& actor) {
    if (!actor)
        throw std::logic_error("the player's actor is gone");
    return *actor;
}
}  // namespace

void PlayerManager::OnStartGame() {
    Require(spawnedActor).StartGame();
}

void PlayerManager::OnFinishGame(GameResult gameResult) {
    Require(spawnedActor).OnFinish(gameResult);
}

void PlayerManager::OnDestroyWorld() {
    if (Actors::Actor* actor = spawnedActor.Get()) {
        actor->Dispose();
        scene().Destroy(&actor->gameObject());
    }
}

}  // namespace Game::Managers
