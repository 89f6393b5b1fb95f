#pragma once

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/actors/actor_component.h"

namespace Game::Actors {

class ActorAnimator;

/// Turns a dead actor into a ragdoll: its own body and collider go, the model's animation
/// stops and the model's limb bodies fall, optionally pushed at random.
class ActorVisuals : public ActorComponent {
  public:
    /// Authored: the actor's own body and collider.
    void SetBody(Engine::Physics::Rigidbody& mainBody, Engine::Physics::Collider& collider);
    /// Authored: the largest sideways push on each horizontal axis (default 1.5) and the upward
    /// push (default 3), world units per second: low enough that a ragdoll stays under the walls.
    void SetForces(float sideForce, float upForce);

    /// Destroys the actor's body, disables its collider, hides its emotion marker, stops the
    /// model's animation and lets every limb body of the model fall with its collider on. With
    /// `addForce`, the whole body's velocity gets (x, up, z) at once, x and z uniform in
    /// [-side, side], x drawn first (a pair is drawn per limb; the first limb's is used).
    void PlayDeath(bool addForce);
    /// `PlayDeath(false)`.
    void Die() { PlayDeath(false); }

  private:
    Engine::Ref<Engine::Physics::Rigidbody> _mainBody;
    Engine::Ref<Engine::Physics::Collider> _collider;
    float sideForce = 1.5f;
    float upForce = 3.0f;
};

}  // namespace Game::Actors
