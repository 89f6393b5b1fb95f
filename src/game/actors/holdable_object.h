#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"

namespace Game::Actors {

/// An object an actor can carry: scales in when it appears, falls freely when dropped, shrinks
/// away when removed. Its template authors the body kinematic and without gravity, as it is
/// while held.
class HoldableObject : public Engine::Behaviour {
  public:
    /// Authored: the object's rigid body.
    void SetRigidbody(Engine::Physics::Rigidbody& body) { _rigidbody = body; }
    Engine::Physics::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    /// Authored: seconds of the shrink when removed (default 0.3).
    void SetScaleDuration(float seconds) { _scaleDuration = seconds; }
    float ScaleDuration() const { return _scaleDuration; }

    /// Scales the object up from nothing to (1, 1, 1) over 1 second.
    void PlaySpawnAnimation();
    /// Lets the object fall: the body becomes dynamic with gravity and the object leaves its
    /// parent, keeping its world pose.
    void Drop();
    /// Shrinks the object to nothing over the scale duration, then destroys it.
    void Despawn();

  protected:
    Engine::Ref<Engine::Physics::Rigidbody> _rigidbody;
    float _scaleDuration = 0.3f;
};

}  // namespace Game::Actors
