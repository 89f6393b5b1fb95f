#pragma once

#include <concepts>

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
    // The scene calls each of these every frame on the behaviours whose class overrides it
    // (found from the type when the behaviour is added) and never on the others. The defaults
    // do nothing, so an override may call its base.
    virtual void Update(float /*deltaTime*/) {}
    virtual void FixedUpdate(float /*fixedDeltaTime*/) {}
    virtual void LateUpdate(float /*deltaTime*/) {}

  private:
    friend class Scene;
    friend class GameObject;
    void RefreshUpdatable();

    // Bits of the per-frame steps, in the scene's step order (fixed, update, late).
    static constexpr unsigned kFixedStep = 1u, kUpdateStep = 2u, kLateStep = 4u;
    static constexpr unsigned kAllSteps = kFixedStep | kUpdateStep | kLateStep;

    // Whether T (or a class between it and Behaviour) declares the step's function. Checked
    // here, in Behaviour's scope: the defaults are accessible from it, so `&T::Update` names
    // Behaviour's own function exactly when nothing overrides it. An override it cannot name
    // (protected or private in T) makes the requirement fail, which also reads as overridden:
    // a doubt costs one empty call per frame, never a dropped one.
    template <class T>
    static constexpr bool kOverridesUpdate = !requires {
        { &T::Update } -> std::same_as<void (Behaviour::*)(float)>;
    };
    template <class T>
    static constexpr bool kOverridesFixedUpdate = !requires {
        { &T::FixedUpdate } -> std::same_as<void (Behaviour::*)(float)>;
    };
    template <class T>
    static constexpr bool kOverridesLateUpdate = !requires {
        { &T::LateUpdate } -> std::same_as<void (Behaviour::*)(float)>;
    };

    // The per-frame steps a behaviour of class T is called in.
    template <class T>
    static constexpr unsigned StepsOf() {
        static_assert(std::derived_from<T, Behaviour>);
        return (kOverridesFixedUpdate<T> ? kFixedStep : 0u) | (kOverridesUpdate<T> ? kUpdateStep : 0u) |
               (kOverridesLateUpdate<T> ? kLateStep : 0u);
    }

    bool enabled_ = true;
    bool started_ = false;
    bool enableHookRun_ = false;  // OnEnable ran and OnDisable has not yet
    bool pendingStart_ = false;
    bool updatable_ = false;  // cached: awake, started, enabled, active, not destroyed
    bool registered_ = false;
    // Steps this behaviour is called in; set from its class by AddComponent. Every step until
    // then, so a behaviour made any other way still gets all its calls.
    unsigned steps_ = kAllSteps;
    // Place in each of the scene's per-step lists (fixed, update, late); -1 when not in it.
    std::size_t slots_[3] = {static_cast<std::size_t>(-1), static_cast<std::size_t>(-1),
                             static_cast<std::size_t>(-1)};
};

}  // namespace Engine
