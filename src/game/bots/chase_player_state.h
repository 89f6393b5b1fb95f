#pragma once

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/bots/ai_state.h"

namespace Game::Actors::AI {

/// The guard chosen by a crime report runs after the frozen player along re-planned paths and,
/// once closer than `catchDistance`, draws its pistol and ends the game as lost. There is no
/// way out of this state but the end of the game.
class ChasePlayerState : public AIStateBase<ChasePlayerState> {
  public:
    /// Chase speed, world units per second (authored).
    float moveSpeed = 0.0f;
    /// The player is caught when closer than this, world units (authored).
    float catchDistance = 0.0f;

  protected:
    /// Freezes the player's locomotion animation ("idle") and follows the player.
    void OnSet() override;
    /// Catches the player within `catchDistance`: "pistol_stand" on the bot, then the game stops as lost.
    void PerformUpdate(float deltaTime) override;
    void OnRemove() override {}

  private:
    Engine::Ref<Engine::Transform> mainTransform;
    Engine::Ref<Engine::Transform> targetTransform;
};

}  // namespace Game::Actors::AI
