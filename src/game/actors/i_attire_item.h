#pragma once

namespace Game::Actors {

struct Attire;

/// An attire pick-up lying in the level, as the player's item detector sees it.
class IAttireItem {
  public:
    virtual ~IAttireItem() = default;
    /// The attire it gives.
    virtual const Attire& AttireData() const = 0;
    /// True until taken.
    virtual bool IsActive() const = 0;
    /// Marks it taken and removes it from the level.
    virtual void OnTake() = 0;
};

}  // namespace Game::Actors
