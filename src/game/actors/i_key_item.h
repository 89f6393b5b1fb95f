#pragma once

namespace Game::Actors {

/// A key lying in the level, as the player's item detector sees it.
class IKeyItem {
  public:
    virtual ~IKeyItem() = default;
    /// The number of the door it opens.
    virtual int DoorId() const = 0;
    /// True until taken.
    virtual bool IsActive() const = 0;
    /// Marks it taken and removes it from the level.
    virtual void OnTake() = 0;
};

}  // namespace Game::Actors
