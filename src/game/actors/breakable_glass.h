#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/collision_listener.h"
#include "engine/physics/rigidbody.h"

namespace Game::Actors {

/// Makes a dropped glass shatter when it lands on the ground: the whole glass is swapped for
/// the broken one and the glass stops simulating where it landed.
class BreakableGlass : public Engine::Behaviour, public Engine::Physics::ICollisionListener {
  public:
    /// Authored: the look before and after breaking, and the glass's body.
    void Setup(Engine::GameObject& normalGlass, Engine::GameObject& brokenGlass,
               Engine::Physics::Rigidbody& mainBody);

    bool IsBroken() const { return broken; }

    /// Breaks the glass when the other collider's object is on the "Ground" layer.
    void OnCollisionEnter(const Engine::Physics::Collision& collision) override;

  private:
    Engine::Ref<Engine::GameObject> normalGlass;
    Engine::Ref<Engine::GameObject> brokenGlass;
    Engine::Ref<Engine::Physics::Rigidbody> mainBody;
    bool broken = false;
};

}  // namespace Game::Actors
