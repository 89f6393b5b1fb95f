#pragma once

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/flow/a_manager.h"

namespace Engine {
class Scene;
}

namespace Game::Managers {

/// The orchestrator of a run: calls one phase hook on every manager of its authored group,
/// in list order, and offers the static operations that move the run from phase to phase.
///
/// Hooks are not guarded: an exception from a manager leaves the loop at once and reaches
/// the caller; the managers after it and the steps after the loop do not run.
class GameManager : public Engine::Behaviour {
  public:
    /// The orchestrator; set when it is created, cleared when it is destroyed.
    static GameManager* Instance();
    /// True from the start of `StartGame` to the end of `StopGame`.
    static bool IsGameActive();
    /// Raised at the end of `CreateWorld` / `DestroyWorld`; both hold one empty handler.
    static Engine::Event<>& WorldCreated();
    static Engine::Event<>& WorldCleared();
    /// The managers of `Instance`.
    static ManagerGroup& Managers();

    /// `OnPrepareWorld` on every manager, then raises `WorldCreated`.
    static void CreateWorld();
    /// Sets `IsGameActive`, then `OnStartGame` on every manager (no guard against a second call).
    static void StartGame();
    /// Nothing when no game is active; otherwise `OnFinishGame(result)` on every manager, then
    /// clears `IsGameActive`.
    static void StopGame(GameResult gameResult);
    /// `OnDestroyWorld` on every manager, then raises `WorldCleared`.
    static void DestroyWorld();
    /// `DestroyWorld`, then `CreateWorld`.
    static void ResetGame();
    /// Leaves a running game without a result (the pause menu's restart and home): clears
    /// `IsGameActive` and calls no finish hooks, so nothing is paid, saved or scheduled.
    static void AbandonGame();

    /// The manager whose run-time type is exactly T; a missing type raises the group's
    /// `MissingComponentError`.
    template <class T>
    static T& Manager() {
        T* m = Managers().template Get<T>();
        if (!m)
            throw std::logic_error("manager was destroyed");
        return *m;
    }

    /// The authored managers, in phase order.
    ManagerGroup managers;
    /// The second scene, loaded beside the main one when the orchestrator is created.
    std::string secondSceneName = "1";
    std::function<void(Engine::Scene&)> secondSceneBuilder;

  protected:
    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;
};

}  // namespace Game::Managers
