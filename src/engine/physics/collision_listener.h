#pragma once

#include "engine/physics/collision.h"

namespace Engine::Physics {

class Collider;

/// Implemented by behaviours that want physics callbacks. A behaviour receives them when it is
/// on a collider's object or on the object of the body that collider is attached to, and only
/// while it is enabled, on an active object and not destroyed.
///
/// Callbacks run on the main thread right after each physics step (and, for exits caused by a
/// collider going away, inside the disable or destroy that caused them).
class ICollisionListener {
  public:
    virtual ~ICollisionListener() = default;
    /// `other` started overlapping, one of the two being a trigger.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    /// `other` stopped overlapping, or one side was disabled, deactivated or destroyed.
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    /// A new solid (non-trigger) contact began.
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
};

}  // namespace Engine::Physics
