/*
 * Drives a run by calling the same hook on each manager in list order, skipping null entries.
 * `Awake` publishes the instance and the game world, `Start` initialises the managers and builds
 * the first world, and the static operations take over from there. The instance and the active
 * flag are shared by the whole program, so `OnDestroy` clears them only if they belong to this
 * object.
 */
#include "game/flow/game_manager.h"

#include <memory>
#include <stdexcept>

#include "engine/core/scene.h"
#include "game/actors/game_world_service.h"
#include "game/flow/game_world.h"
#include "game/flow/publisher_services.h"

namespace Game::Managers {
namespace {

// The orchestrator's statics.
Engine::Ref<GameManager> instance;
bool isGameActive = false;

Engine::Event<> MakeNotification() {
    Engine::Event<> e;
    e.Subscribe([] {});
    return e;
}

GameManager& RequireInstance() {
    GameManager* gm = instance.Get();
    if (!gm)
        throw std::logic_error("GameManager is used before the orchestrator was created");
    return *gm;
}

}  // namespace

GameManager* GameManager::Instance() {
    return instance.Get();
}
bool GameManager::IsGameActive() {
    return isGameActive;
}

// The event is a function static and so outlives any one orchestrator: handlers stay subscribed
// when a new one is created.
Engine::Event<>& GameManager::WorldCreated() {
    static Engine::Event<> e = MakeNotification();
    return e;
}

Engine::Event<>& GameManager::WorldCleared() {
    static Engine::Event<> e = MakeNotification();
    return e;
}

ManagerGroup& GameManager::Managers() {
    return RequireInstance().managers;
}

void GameManager::CreateWorld() {
    for (AManager* m : Managers())
        if (m)
            m->OnPrepareWorld();
    WorldCreated().Invoke();
}

void GameManager::StartGame() {
    // Fetched before the flag is set, so a call without an orchestrator throws and leaves the game
    // inactive.
    ManagerGroup& group = Managers();
    isGameActive = true;
    for (AManager* m : group)
        if (m)
            m->OnStartGame();
}

void GameManager::StopGame(GameResult gameResult) {
    if (!isGameActive)
        return;
    for (AManager* m : Managers())
        if (m)
            m->OnFinishGame(gameResult);
    // Cleared after the loop, so managers still see an active game inside `OnFinishGame`.
    isGameActive = false;
}

void GameManager::DestroyWorld() {
    for (AManager* m : Managers())
        if (m)
            m->OnDestroyWorld();
    WorldCleared().Invoke();
}

void GameManager::ResetGame() {
    DestroyWorld();
    CreateWorld();
}

void GameManager::AbandonGame() {
    isGameActive = false;
}

// The instance and the game world are in place before the second scene is loaded, so objects built
// there can already reach them.
void GameManager::Awake() {
    PublisherServices::Setup();
    instance = Engine::Ref<GameManager>(this);
    // Bots and props of this scene reach the running game through it.
    scene().GetOrAddSystem<Actors::GameWorldService>().Provide(std::make_unique<GameWorld>(*this));
    scene().LoadAdditive(
        secondSceneName, secondSceneBuilder ? secondSceneBuilder : [](Engine::Scene&) {});
}

void GameManager::Start() {
    // Every manager is initialised before any of them prepares a world, which lets `OnInitGame`
    // store references to other managers for later hooks.
    for (AManager* m : managers)
        if (m)
            m->OnInitGame();
    CreateWorld();
}

void GameManager::Update(float deltaTime) {
    if (!isGameActive)
        return;
    // The flag is not read again between managers: a stop from inside the loop still lets
    // the later managers update in this frame.
    for (AManager* m : managers)
        if (m)
            m->OnUpdate(deltaTime);
}

void GameManager::OnDestroy() {
    // Withdraws its own world only: a later orchestrator's stays.
    if (auto* service = scene().GetSystem<Actors::GameWorldService>())
        if (const auto* mine = dynamic_cast<const GameWorld*>(service->World());
            mine && mine->Owner() == this)
            service->Withdraw(*mine);
    if (instance.Get() == this) {
        instance.Reset();
        isGameActive = false;
    }
}

}  // namespace Game::Managers
