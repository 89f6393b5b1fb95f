#pragma once

namespace Game::Actors {

/// A door of the level that a key of its number opens, as the player's door controller sees it.
class IDoor {
  public:
    virtual ~IDoor() = default;
    /// The number its keys carry.
    virtual int ID() const = 0;
    virtual bool IsOpen() const = 0;
    /// Opens it; nothing if it is open already.
    virtual void Open() = 0;
};

}  // namespace Game::Actors
