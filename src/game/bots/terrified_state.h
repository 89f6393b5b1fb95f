#pragma once

#include "game/bots/ai_state.h"

namespace Game::Actors::AI {

/// A civilian who witnesses a crime turns to the player over a second, then drops what it holds
/// and plays "terrified". The turn and what follows it are not stopped when the state is left.
/// It keeps walking whatever path it was on and never leaves the state by itself.
class TerrifiedState : public AIStateBase<TerrifiedState> {
  protected:
    void OnSet() override;
    void PerformUpdate(float) override {}
    void OnRemove() override {}
};

}  // namespace Game::Actors::AI
