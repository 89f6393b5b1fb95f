#pragma once

#include "engine/core/ref.h"
#include "game/actors/actor_component.h"
#include "game/actors/i_speed_provider.h"

namespace Engine::UI {
class Joystick;
}

namespace Game::Actors {

/// Samples the play-time window's joystick once per frame and keeps the last pair of axis
/// values; holds the lock that marks the player as caught.
class ActorInput : public ActorComponent, public ISpeedProvider {
  public:
    float XMovement() const { return xMovement; }
    void SetXMovement(float x) { xMovement = x; }
    float YMovement() const { return yMovement; }
    void SetYMovement(float y) { yMovement = y; }
    /// True once the player has been caught; never cleared for the life of the actor.
    bool Locked() const { return locked; }

    /// Finds the joystick of the window "PlayTimeWindow" of the main root UI.
    void Init() override;
    void OnUpdate(float deltaTime) override;
    void OnFinish(Managers::GameResult result) override;
    /// Marks the player caught: locks the actor's updates for good and raises its hands.
    void BlockPlayer();
    /// Length of (XMovement, YMovement), not clamped.
    float GetSpeedPercentage() const override;

  private:
    float xMovement = 0.0f;
    float yMovement = 0.0f;
    Engine::Ref<Engine::UI::Joystick> joystick;
    bool locked = false;
};

}  // namespace Game::Actors
