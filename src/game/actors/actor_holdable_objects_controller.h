#pragma once

#include "engine/core/ref.h"
#include "game/actors/actor_component.h"
#include "game/actors/holdable_object.h"
#include "game/base/holdable_object_type.h"

namespace Game::Actors {

class ActorSkinChanger;

/// Carries the one object an actor holds in the right hand of its current skin model.
class ActorHoldableObjectsController : public ActorComponent {
  public:
    /// Authored: the template of each kind of holdable.
    void SetDropableTemplates(DropableTemplatesDictionary templates) {
        _dropableTemplates = std::move(templates);
    }

    /// The held object, or null.
    HoldableObject* CurrentHoldable() const;

    /// Finds the actor's skin changer.
    void Init() override;

    /// Builds a `type` object in the right hand of the worn model, at the hand's origin, and
    /// scales it in. With an object already held, logs the error "Already has one" and keeps
    /// it. Throws `std::runtime_error` when no template is authored for `type` or no model is worn.
    void AddDropable(HoldableObjectType type);
    /// Shrinks the held object away and forgets it at once; with nothing held, logs a warning.
    void RemoveDropable();
    /// Lets the held object fall, if any, and forgets it.
    void Drop();

  private:
    DropableTemplatesDictionary _dropableTemplates;
    Engine::Ref<HoldableObject> _currentHoldable;
    Engine::Ref<ActorSkinChanger> _skinChanger;
};

}  // namespace Game::Actors
