#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/base/game_result.h"

namespace Game::Actors {

class Actor;

/// The running game as bots and props see it: the player, the bots of the current world, the
/// way to stop the game and the crime report. The orchestrator of the flow layer is the one
/// implementation; it registers itself when it is created and withdraws when it is destroyed, so code below the
/// flow layer reaches the managers without depending on them.
class IGameWorld {
  public:
    /// The registered world, or null when no orchestrator exists.
    static IGameWorld* Current();

    /// The player's actor of the current world, or null before it is spawned.
    virtual Actor* Player() const = 0;
    /// Every bot of the current world, in spawn order (dead ones included).
    virtual const std::vector<Engine::Ref<Actor>>& SpawnedEnemies() const = 0;
    /// The bots not yet killed; code that kills a bot removes it here.
    virtual std::vector<Engine::Ref<Actor>>& AliveEnemies() = 0;
    /// True while a game runs.
    virtual bool IsGameActive() const = 0;
    /// Stops the running game with `result` (nothing when none runs).
    virtual void StopGame(Managers::GameResult result) = 0;
    /// Reports a crime to the bots: civilians who see the player panic, and with `withChase`
    /// the nearest guard in reach runs after the player while the others turn to look.
    virtual void NotifyNpcsAboutCrime(bool withChase) = 0;

  protected:
    IGameWorld() = default;
    ~IGameWorld() = default;
    IGameWorld(const IGameWorld&) = default;
    IGameWorld& operator=(const IGameWorld&) = default;
    /// Registers `world` (null withdraws it).
    static void SetCurrent(IGameWorld* world);
};

}  // namespace Game::Actors
