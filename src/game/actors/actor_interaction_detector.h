#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collision_listener.h"
#include "game/actors/actor_component.h"
#include "game/actors/i_interactable.h"

namespace Engine {
class Component;
class GameObject;
}

namespace Game::Actors {

/// Keeps the interactables whose colliders overlap this component's trigger (the interaction
/// range), selects the first usable one and uses it once the actor has stayed strictly within
/// `_timerTickingRadius` of it for `_interactionTimer` seconds. Stepping out restarts the timer.
///
/// The list follows the physics callbacks also while the actor is inactive or blocked; the
/// timer and the selection move only in `OnUpdate`.
class ActorInteractionDetector : public ActorComponent, public Engine::Physics::ICollisionListener {
  public:
    /// Authored: seconds the actor must stay within the radius for an automatic use.
    float _interactionTimer = 2.0f;
    /// Authored: distance from the interactable's `Position` within which the timer runs.
    float _timerTickingRadius = 1.0f;

    /// The overlapped interactables in order of entry, without duplicates (gone ones left out).
    std::vector<IInteractable*> Interactables() const;
    /// An interactable is selected and its timer has time left.
    bool InInteractionZone() const { return CurrentInteractable() && _currentTimer > 0.0f; }
    /// The actor is strictly within the radius of the selected interactable (false without one).
    bool TimerTicking() const;
    /// The fraction of the timer that is left: 1 at the start, falling towards 0.
    float CurrentProgress() const { return _currentTimer / _interactionTimer; }
    /// Seconds left; full whenever the timer is not running.
    float CurrentTimer() const { return _currentTimer; }
    /// The selected interactable, or null.
    IInteractable* CurrentInteractable() const;
    /// The object that carries the selected interactable, or null.
    Engine::GameObject* CurrentInteractableObject() const;

    /// Creates the empty list and takes the actor's transform.
    void Init() override;
    /// Runs the timer of the selection, then selects the first usable interactable again.
    void OnUpdate(float deltaTime) override;

    void OnTriggerEnter(Engine::Physics::Collider& other) override;
    void OnTriggerExit(Engine::Physics::Collider& other) override;

  private:
    // An interactable with the component that carries it, so an entry whose object is gone
    // reads as gone instead of dangling.
    struct Entry {
        Engine::Ref<Engine::Component> owner;
        IInteractable* interactable = nullptr;
        bool Alive() const;
    };

    IInteractable* GetFirstOrDefaultActiveInteractable() const;
    void DropGone();

    float _currentTimer = 2.0f;
    Entry _interactable;
    Engine::Ref<Engine::Transform> _mainTransform;
    std::vector<Entry> interactables;
};

}  // namespace Game::Actors
