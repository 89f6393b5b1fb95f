#pragma once

namespace Game::Actors {

/// The mood marker shown above an actor's head, as the actor's own components see it: a dying
/// actor hides it without knowing what kind of marker it carries.
class IMoodMarker {
  public:
    virtual ~IMoodMarker() = default;
    /// Shrinks the marker away.
    virtual void HideMarker() = 0;
};

}  // namespace Game::Actors
