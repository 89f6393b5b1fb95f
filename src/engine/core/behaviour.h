#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Engine {

/// A component with an enabled flag, lifecycle hooks, per-frame callbacks and routines.
///
/// Order within a frame (see Scene::Frame): `FixedUpdate` in each physics step, `Update`,
/// routines, tweens, `LateUpdate`. `Start` runs once, before the first `FixedUpdate` or
/// `Update` the behaviour receives. Callbacks only reach behaviours that are enabled, on an
/// active object, and not destroyed.
class Behaviour : public Component {
  public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    /// Starts a routine owned by this behaviour. Its first segment runs before this returns.
    /// It ends when it returns, when stopped, or when this object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

  protected:
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The defaults tell the scene the behaviour has nothing to do in that step, so it stops
    // calling them; an override is called every frame. Overrides must not call these.
    virtual void Update(float deltaTime);
    virtual void FixedUpdate(float fixedDeltaTime);
    virtual void LateUpdate(float deltaTime);

  private:
    friend class Scene;
    friend class GameObject;
    void RefreshUpdatable();

    bool enabled_ = true;
    bool started_ = false;
    bool enableHookRun_ = false;  // OnEnable ran and OnDisable has not yet
    bool pendingStart_ = false;
    bool updatable_ = false;  // cached: awake, started, enabled, active, not destroyed
    bool registered_ = false;
    // Place in each of the scene's per-step lists (fixed, update, late); -1 when not in it.
    std::size_t slots_[3] = {static_cast<std::size_t>(-1), static_cast<std::size_t>(-1),
                             static_cast<std::size_t>(-1)};
};

}  // namespace Engine
