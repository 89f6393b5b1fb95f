#pragma once

#include "engine/core/behaviour.h"
#include "game/actors/i_key_item.h"

namespace Game::World {

/// A key lying in the level; the player takes it by walking into it and carries its number
/// until a door of that number is opened with it.
class KeyObject : public Engine::Behaviour, public Actors::IKeyItem {
  public:
    /// The number of the door it opens (authored).
    int doorID = 0;

    int DoorId() const override { return doorID; }
    bool IsActive() const override { return isActive; }
    /// Marks it taken and destroys its object.
    void OnTake() override;

  private:
    bool isActive = true;
};

}  // namespace Game::World
