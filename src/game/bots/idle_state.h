#pragma once

#include "game/bots/ai_state.h"

namespace Game::Actors::AI {

/// A bot that stands where it is and does nothing until another state is set.
class IdleState : public AIStateBase<IdleState> {
  protected:
    void OnSet() override {}
    void PerformUpdate(float) override {}
    void OnRemove() override {}
};

}  // namespace Game::Actors::AI
