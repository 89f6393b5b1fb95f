#pragma once

#include "engine/core/ref.h"
#include "game/bots/ai_state.h"

namespace Game::World {
class ADistraction;
}

namespace Game::Actors::AI {

/// A bot at the deactivator of the bait in its `Data().Bait` stops, turns to it over half a
/// second and works on it: each frame takes the frame time off the bait's remaining work.
/// Several bots on one bait switch it off sooner. The bait's switching off sends the bot back
/// to "Patrol".
class DisarmBaitState : public AIStateBase<DisarmBaitState> {
  protected:
    void OnSet() override;
    void PerformUpdate(float deltaTime) override;
    void OnRemove() override {}

  private:
    Engine::Ref<World::ADistraction> bait;
};

}  // namespace Game::Actors::AI
