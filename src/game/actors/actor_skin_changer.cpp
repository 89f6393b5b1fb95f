/*
 * Swaps the model an actor wears. SetSkin picks the bot or player template by isBot, builds it
 * under the actor, replaces the worn model, reports the change and then switches off the new
 * model's own physics. Other components reach the model through CurrentSkin(), which treats a
 * destroyed one as none.
 */
#include "game/actors/actor_skin_changer.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/actors/actor.h"

namespace Game::Actors {

Skin* ActorSkinChanger::CurrentSkin() const {
    Skin* skin = _currentSkin.Get();
    return skin && !skin->gameObject().IsDestroyed() ? skin : nullptr;
}

Engine::Transform& ActorSkinChanger::ActorTransform() const {
    // Falls back to the component's own transform while no actor is linked.
    return MainBehaviour() ? MainBehaviour()->transform() : transform();
}

void ActorSkinChanger::SetSkin(const ActorSkinData& skinData) {
    const Engine::Prefab& model = isBot ? skinData.NpcSkin : skinData.PlayerSkin;
    Engine::Transform& actor = ActorTransform();
    if (model.IsEmpty())
        throw std::runtime_error("ActorSkinChanger on '" + actor.gameObject().Name() + "': skin '" +
                                 skinData.Name + "' has no " + (isBot ? "bot" : "player") + " model");

    // The new model is made and checked before the worn one goes, so a broken asset leaves
    // the actor as it was.
    Engine::GameObject& instance = scene().Instantiate(model, actor.Position(), actor.Rotation(), &actor);
    Skin* skin = instance.GetComponent<Skin>();
    if (!skin) {
        scene().Destroy(&instance);
        throw std::runtime_error("ActorSkinChanger on '" + actor.gameObject().Name() + "': model '" +
                                 model.Name() + "' of skin '" + skinData.Name + "' has no Skin on its root");
    }
    if (Skin* worn = _currentSkin.Get())
        scene().Destroy(&worn->gameObject());
    _currentSkin = skin;
    // Stores the address of the caller's data, so skinData must stay alive for as long as this
    // pointer is used.
    currentSkinData = &skinData;

    // Runs after both fields are set, so CurrentSkin() already gives the new model; its colliders
    // are not yet disabled at this point.
    SkinChanged(currentSkinData);
    DisableColliders();
}

void ActorSkinChanger::DisableColliders() {
    Skin* skin = CurrentSkin();
    if (!skin)
        return;
    Engine::GameObject& model = skin->gameObject();
    for (Engine::Physics::Collider* part : model.GetComponentsInChildren<Engine::Physics::Collider>())
        part->SetEnabled(false);
    for (Engine::Physics::Rigidbody* limb : model.GetComponentsInChildren<Engine::Physics::Rigidbody>()) {
        // A kinematic body ignores forces and contacts, so the limbs stay with the model instead
        // of falling away from it.
        limb->SetIsKinematic(true);
        limb->SetUseGravity(false);
    }
}

}  // namespace Game::Actors
