/*
 * Builds, keeps and releases the object in an actor's hand. AddDropable looks up a template by
 * type, hangs a copy on the right hand that ActorSkinChanger's current skin offers at that moment,
 * and stores a link to it; a skin must therefore be worn first. RemoveDropable and Drop both end
 * that link and leave the rest of the object's life to the object itself.
 */
#include "game/actors/actor_holdable_objects_controller.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/actors/actor_of.h"
#include "game/actors/actor_skin_changer.h"

namespace Game::Actors {

HoldableObject* ActorHoldableObjectsController::CurrentHoldable() const {
    // The held object goes with the model it hangs on; it is gone as soon as it is destroyed.
    HoldableObject* held = _currentHoldable.Get();
    return held && !held->gameObject().IsDestroyed() ? held : nullptr;
}

void ActorHoldableObjectsController::Init() {
    _skinChanger = ActorOf(*this).Component<ActorSkinChanger>();
}

void ActorHoldableObjectsController::AddDropable(HoldableObjectType type) {
    if (CurrentHoldable()) {
        Engine::Log::Error("Already has one");
        return;
    }
    const std::string where =
        "ActorHoldableObjectsController on '" + ActorOf(*this).gameObject().Name() + "'";
    auto found = _dropableTemplates.find(type);
    if (found == _dropableTemplates.end() || found->second.IsEmpty())
        throw std::runtime_error(where + ": no holdable template for " + std::string(ToString(type)));
    // A missing skin changer, skin or hand ends in a null hand and so in one error, raised before
    // anything is built.
    Skin* skin = _skinChanger ? _skinChanger->CurrentSkin() : nullptr;
    Engine::Transform* hand = skin ? skin->RightHand.Get() : nullptr;
    if (!hand)
        throw std::runtime_error(where + ": the worn model has no right hand to hold " +
                                 std::string(ToString(type)));

    Engine::GameObject& object = scene().Instantiate(found->second, hand);
    HoldableObject* holdable = object.GetComponent<HoldableObject>();
    if (!holdable) {
        // The copy already hangs on the hand here, so it is destroyed before the throw; otherwise
        // it would stay there with no link to it.
        scene().Destroy(&object);
        throw std::runtime_error(where + ": template '" + found->second.Name() + "' has no HoldableObject");
    }
    object.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    object.transform().SetLocalPosition(glm::vec3(0.0f));
    _currentHoldable = holdable;
    holdable->PlaySpawnAnimation();
}

void ActorHoldableObjectsController::RemoveDropable() {
    HoldableObject* held = CurrentHoldable();
    // The link is cleared before Despawn() runs, so CurrentHoldable() already reads null and a new
    // object can be added while the old one shrinks.
    _currentHoldable.Reset();
    if (!held) {
        Engine::Log::Warning("ActorHoldableObjectsController on '" + ActorOf(*this).gameObject().Name() +
                             "': nothing held to remove");
        return;
    }
    held->Despawn();
}

void ActorHoldableObjectsController::Drop() {
    if (HoldableObject* held = CurrentHoldable())
        held->Drop();
    _currentHoldable.Reset();
}

}  // namespace Game::Actors
