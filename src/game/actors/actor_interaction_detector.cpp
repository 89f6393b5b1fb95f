/*
 * Turns trigger overlaps into one selected interactable and a countdown that uses it. The trigger
 * callbacks edit the list, while OnUpdate prunes it, runs the countdown for the selection made
 * earlier and then selects again. An entry pairs the interface pointer with a link to its
 * component, and Alive() must confirm that link before the pointer is followed.
 */
#include "game/actors/actor_interaction_detector.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/actors/actor.h"

namespace Game::Actors {
namespace {

// The interactable carried by the collider's own object (not its parents or children).
IInteractable* InteractableOf(const Engine::Physics::Collider& other) {
    return other.gameObject().GetComponent<IInteractable>();
}

}  // namespace

bool ActorInteractionDetector::Entry::Alive() const {
    const Engine::Component* c = owner.Get();
    // A link may still resolve to a component already marked as destroyed, and that counts as gone
    // too.
    return interactable && c && !c->IsDestroyed();
}

std::vector<IInteractable*> ActorInteractionDetector::Interactables() const {
    std::vector<IInteractable*> out;
    for (const Entry& e : interactables)
        if (e.Alive())
            out.push_back(e.interactable);
    return out;
}

IInteractable* ActorInteractionDetector::CurrentInteractable() const {
    return _interactable.Alive() ? _interactable.interactable : nullptr;
}

Engine::GameObject* ActorInteractionDetector::CurrentInteractableObject() const {
    return _interactable.Alive() ? &_interactable.owner->gameObject() : nullptr;
}

bool ActorInteractionDetector::TimerTicking() const {
    const IInteractable* selected = CurrentInteractable();
    const Engine::Transform* self = _mainTransform.Get();
    if (!selected || !self)
        return false;
    return glm::distance(selected->Position(), self->Position()) < _timerTickingRadius;
}

void ActorInteractionDetector::Init() {
    interactables.clear();
    _interactable = {};
    _currentTimer = _interactionTimer;
    _mainTransform = Engine::Ref<Engine::Transform>(&MainBehaviour()->transform());
}

void ActorInteractionDetector::OnUpdate(float deltaTime) {
    DropGone();
    if (CurrentInteractable() && _currentTimer > 0.0f && TimerTicking()) {
        // With a 2 s timer and frames of 0.5 s the values run 1.5, 1, 0.5, 0, and the fourth frame
        // uses the object.
        _currentTimer -= deltaTime;
        if (_currentTimer <= 0.0f) {
            IInteractable* used = _interactable.interactable;
            // Cleared before Activate(), so code called from there finds no selection. It also
            // makes the comparison below see a change if the same object is still usable, which
            // selects it again with a full timer.
            _interactable = {};
            used->Activate();
        }
    } else {
        _currentTimer = _interactionTimer;
    }
    // Selection follows entry order, not distance: when an earlier entry becomes usable again, it
    // replaces the current one and the countdown restarts.
    IInteractable* next = GetFirstOrDefaultActiveInteractable();
    if (next != CurrentInteractable()) {
        _interactable = {};
        // Copies the whole entry so the selection has its own link to the component. A null `next`
        // matches no entry and leaves the selection empty.
        for (const Entry& e : interactables)
            if (e.interactable == next)
                _interactable = e;
        _currentTimer = _interactionTimer;
    }
}

void ActorInteractionDetector::OnTriggerEnter(Engine::Physics::Collider& other) {
    IInteractable* found = InteractableOf(other);
    if (!found)
        return;
    for (const Entry& e : interactables)
        if (e.interactable == found)
            return;
    // The cross-cast goes from the interface to the component that implements it, whose link
    // Alive() tests later.
    interactables.push_back({Engine::Ref<Engine::Component>(dynamic_cast<Engine::Component*>(found)), found});
}

void ActorInteractionDetector::OnTriggerExit(Engine::Physics::Collider& other) {
    // By object rather than by lookup: a prop being destroyed no longer lists its components.
    const Engine::GameObject* object = &other.gameObject();
    // The selection is a separate copy, so it outlasts this removal until the next OnUpdate
    // chooses again.
    std::erase_if(interactables, [object](const Entry& e) {
        const Engine::Component* c = e.owner.Get();
        return !c || &c->gameObject() == object;
    });
}

IInteractable* ActorInteractionDetector::GetFirstOrDefaultActiveInteractable() const {
    for (const Entry& e : interactables)
        if (e.Alive() && !e.interactable->IsActive())
            return e.interactable;
    return nullptr;
}

void ActorInteractionDetector::DropGone() {
    std::erase_if(interactables, [](const Entry& e) { return !e.Alive(); });
}

}  // namespace Game::Actors
