#pragma once

#include "game/bots/ai_state.h"

namespace Game::Actors::AI {

/// A guard reached by a crime report after the chaser turns to face the player over a second.
/// It keeps walking whatever path it was on and never leaves the state by itself.
class LookingAtPlayerState : public AIStateBase<LookingAtPlayerState> {
  protected:
    void OnSet() override;
    void PerformUpdate(float) override {}
    void OnRemove() override {}
};

}  // namespace Game::Actors::AI
