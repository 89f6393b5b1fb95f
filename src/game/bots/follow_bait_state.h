#pragma once

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/bots/ai_state.h"

namespace Game::Actors {
class EmotionsViewer;
}

namespace Game::Actors::AI {

/// A bot drawn by the bait in its `Data().Bait` stands confused, with an angry marker, for
/// `confusedTime` (0: not at all), then walks to the bait's deactivator; closer than
/// `catchDistance` to it (also while still confused) it switches to "DisarmBait".
class FollowBaitState : public AIStateBase<FollowBaitState> {
  public:
    /// Walking speed to the bait, world units per second (authored).
    float moveSpeed = 0.0f;
    /// Arrival distance to the deactivator, world units (authored).
    float catchDistance = 0.0f;
    /// Seconds of standing confused before walking (authored).
    float confusedTime = 1.0f;

    /// Confused time left; at or below 0 once the bot walks.
    float ConfusedTimeLeft() const { return _confusedStateTimer; }
    /// True once the confusion is over and the bot walks to the deactivator.
    bool Walking() const { return walking; }

  protected:
    /// Stops the bot and shows an angry marker.
    void OnSet() override;
    void PerformUpdate(float deltaTime) override;
    /// Hides the marker if the bot was still confused; a walking bot keeps it.
    void OnRemove() override;

  private:
    Engine::Ref<Engine::Transform> mainTransform;
    Engine::Ref<Engine::Transform> targetTransform;
    Engine::Ref<EmotionsViewer> emotionsViewer;
    float _confusedStateTimer = 0.0f;
    bool walking = false;
};

}  // namespace Game::Actors::AI
