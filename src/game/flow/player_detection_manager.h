#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/actors/actor.h"
#include "game/flow/a_manager.h"

namespace Game::Managers {

class EnemyManager;
class PlayerManager;

/// Decides who reacts to a crime: civilians who can see the player panic; with a chase, the
/// nearest guard that is within the reaction distance or can see the player runs after the
/// player and freezes the player, and every further such guard turns to look.
class PlayerDetectionManager : public AManager {
  public:
    /// Authored: guards this close react even without a line of sight (world units).
    float _reactionDistance = 10.0f;
    /// Raised at a crime report that somebody noticed (with its chase flag): a detection timer
    /// that ran out, or a kill in the open that a civilian saw. A body nobody saw fall is no
    /// report.
    Engine::Event<bool> CrimeReported;

    /// Finds the enemy and player managers.
    void OnInitGame() override;
    /// The crime report for the current world; nothing once the player is caught.
    void NotifyNpcsAboutCrime(bool chasePlayer);
    /// The crime report for `player` among `aliveBots`, nearest first. True when a bot reacted
    /// to it: a civilian who saw the player panicked, or a guard gave chase.
    bool Report(Actors::Actor& player, const std::vector<Engine::Ref<Actors::Actor>>& aliveBots,
                bool chasePlayer) const;

  private:
    Engine::Ref<EnemyManager> _enemyManager;
    Engine::Ref<PlayerManager> _playerManager;
};

}  // namespace Game::Managers
