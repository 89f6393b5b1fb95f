#pragma once

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/actors/i_interactable.h"
#include "game/actors/i_spendable.h"

namespace Game::World {

/// Where the player lets a chandelier fall: standing at it (or pressing the interact button)
/// makes the chandelier's body dynamic once. The player's interaction range finds the holder by
/// a collider on the holder's own object.
class ChandelierHolder : public Engine::Behaviour, public Actors::IInteractable, public Actors::ISpendable {
  public:
    /// The chandelier's body, kinematic while held (authored).
    Engine::Ref<Engine::Physics::Rigidbody> _chandelier;

    /// True once the chandelier has been released: a holder is used once.
    bool IsActive() const override { return isActive; }
    void SetIsActive(bool active) { isActive = active; }
    /// The holder's own position.
    glm::vec3 Position() const override { return transform().Position(); }
    /// Releases the chandelier to fall under physics; nothing once released.
    void Activate() override;
    /// True from `kSettleTime` after the release on: the chandelier has fallen and lies still.
    bool IsSpent() const override;
    static constexpr float kSettleTime = 2.0f;  ///< seconds

  private:
    bool isActive = false;
    double releasedAt_ = 0.0;
};

}  // namespace Game::World
