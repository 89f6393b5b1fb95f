/*
 * Keeps a behaviour's enabled state in step with its scene and forwards routine calls to the
 * scene's routine runner, with the behaviour as owner.
 */
#include "engine/core/behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // Before waking or after destruction only the flag and the cache change; the scene is not
    // told.
    if (IsDestroyed() || !IsAwake()) {
        RefreshUpdatable();
        return;
    }
    if (!gameObject().ActiveInHierarchy()) {
        RefreshUpdatable();
        return;
    }
    if (enabled)
        scene().EnableBehaviour(*this);
    else
        scene().DisableBehaviour(*this);
}

// Can hold before `Start` has run, unlike `updatable_`, which also needs the behaviour awake and
// started.
bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && gameObject().ActiveInHierarchy();
}

// The result is cached, so this must run again whenever one of these conditions changes.
void Behaviour::RefreshUpdatable() {
    updatable_ = IsAwake() && started_ && enabled_ && !IsDestroyed() && gameObject().ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return scene().routines().Start(std::move(routine), this);
}
void Behaviour::StopRoutine(RoutineHandle handle) {
    scene().routines().Stop(handle);
}
void Behaviour::StopAllRoutines() {
    scene().routines().StopAll(this);
}
bool Behaviour::IsRoutineRunning(RoutineHandle handle) const {
    return scene().routines().IsRunning(handle);
}

}  // namespace Engine
