#pragma once

namespace Game::Actors {

/// How fast an actor moves, as a fraction of its maximum (0 = standing). The player's input
/// and the bots' path movement report it; the animation component reads it.
class ISpeedProvider {
  public:
    virtual ~ISpeedProvider() = default;
    virtual float GetSpeedPercentage() const = 0;
};

}  // namespace Game::Actors
