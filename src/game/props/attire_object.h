#pragma once

#include "engine/core/behaviour.h"
#include "game/actors/i_attire_item.h"
#include "game/base/attire.h"

namespace Game::World {

/// An attire pick-up lying in the level: it shows the attire's preview and gives the attire to
/// the player who walks into it.
class AttireObject : public Engine::Behaviour, public Actors::IAttireItem {
  public:
    /// The attire it gives (authored, required; owned by the catalog).
    const Actors::Attire* attireData = nullptr;

    /// Throws `std::logic_error` when no attire is set.
    const Actors::Attire& AttireData() const override;
    bool IsActive() const override { return isActive; }
    /// Marks it taken and destroys its object, the preview with it.
    void OnTake() override;

  protected:
    /// Builds the attire's preview under the pick-up.
    void Start() override;

  private:
    bool isActive = true;
};

}  // namespace Game::World
