#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/base/game_result.h"

namespace Engine {
class Component;
class Scene;
}  // namespace Engine

namespace Game::Actors {

class Actor;

/// How a killed bot's death is shown.
enum class BotDeath {
    Fall,    ///< drops as a ragdoll where it stands
    Thrown,  ///< drops as a ragdoll with a random push
    Later,   ///< not yet: the killer plays it itself (after changing the bot's skin, say)
};

/// The running game as bots and props see it: the player, the bots of the current world, the
/// way to stop the game, the crime report and the one way to kill a bot. The flow layer's
/// orchestrator provides it to its scene (see `GameWorldService`), so code below the flow layer
/// reaches the managers without depending on them.
class IGameWorld {
  public:
    virtual ~IGameWorld() = default;

    /// The world provided to `scene`, or null when it has none.
    static IGameWorld* Of(const Engine::Scene& scene);
    /// The world of the scene `component` lives in, or null when it has none.
    static IGameWorld* Of(const Engine::Component& component);

    /// The player's actor of the current world, or null before it is spawned.
    virtual Actor* Player() const = 0;
    /// Every bot of the current world, in spawn order (dead ones included).
    virtual const std::vector<Engine::Ref<Actor>>& SpawnedEnemies() const = 0;
    /// The bots not yet killed; `KillBot` takes its victim off.
    virtual const std::vector<Engine::Ref<Actor>>& AliveEnemies() const = 0;
    /// True while a game runs.
    virtual bool IsGameActive() const = 0;
    /// Stops the running game with `result` (nothing when none runs).
    virtual void StopGame(Managers::GameResult result) = 0;
    /// Reports a crime to the bots: civilians who see the player panic, and with `withChase`
    /// the nearest guard in reach runs after the player while the others turn to look.
    virtual void NotifyNpcsAboutCrime(bool withChase) = 0;

    /// Kills `bot`: takes it off the alive bots, then kills it (its death hooks make the crime
    /// report of a death seen in the open, which so reaches the living bots only), then shows
    /// the death as `death` says. The bot leaves the alive list even when it was dead already;
    /// a dead bot is not killed again. Returns whether the bot was alive.
    bool KillBot(Actor& bot, BotDeath death);

  protected:
    IGameWorld() = default;
    IGameWorld(const IGameWorld&) = default;
    IGameWorld& operator=(const IGameWorld&) = default;

    /// Takes `bot` off the alive bots (nothing when it is not listed).
    virtual void ForgetAlive(const Actor& bot) = 0;
};

}  // namespace Game::Actors
