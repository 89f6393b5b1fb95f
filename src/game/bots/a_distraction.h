#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/transform.h"

namespace Game::World {

/// What a bot's states see of the bait that distracts it: the point to walk to and work at, the
/// disarming work left and the way to switch the bait off. Baits live above the bots, so the
/// states reach them through this base.
class ADistraction : public Engine::Behaviour {
  public:
    /// The point bots walk to and work at.
    virtual Engine::Transform& Deactivator() const = 0;
    /// Seconds of disarming work left.
    virtual float ActiveValue() const = 0;
    /// Takes `value` seconds of work off; when none is left, the work is 0 and the bait switches off.
    virtual void Disarm(float value) = 0;
    /// Switches the bait off, sending every live bot it attracted back to "Patrol".
    virtual void Deactivate() = 0;
};

}  // namespace Game::World
