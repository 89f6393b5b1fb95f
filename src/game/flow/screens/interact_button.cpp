#include "game/flow/screens/interact_button.h"

#include "game/actors/actor.h"
#include "game/actors/actor_interaction_detector.h"
#include "game/actors/i_game_world.h"

namespace Game::UI {

void InteractButton::Set(bool newState) {
    isEnabled = newState;
    if (Engine::GameObject* o = buttonObject.Get())
        o->SetActive(newState);
}

void InteractButton::OnOpen() {
    interactionDetector = {};
    if (Actors::IGameWorld* world = Actors::IGameWorld::Of(*this))
        if (Actors::Actor* player = world->Player(); player && player->Components())
            // A player without a detector keeps the button hidden rather than failing the window.
            interactionDetector = Engine::Ref<Actors::ActorInteractionDetector>(
                player->Components()->GetDirect<Actors::ActorInteractionDetector>());
    Set(false);
}

bool InteractButton::AnyUsable() const {
    if (const Actors::ActorInteractionDetector* detector = interactionDetector.Get())
        for (const Actors::IInteractable* i : detector->Interactables())
            if (!i->IsActive())
                return true;
    return false;
}

void InteractButton::Update(float) {
    const bool usable = AnyUsable();
    if (isEnabled && !usable)
        Set(false);
    else if (!isEnabled && usable)
        Set(true);
}

void InteractButton::OnButtonPress() {
    const Actors::ActorInteractionDetector* detector = interactionDetector.Get();
    if (!detector)
        return;
    // The button shows while any listed interactable is usable, so the first listed one may be
    // unusable when it is pressed; props expect to be used only while usable, so the press goes
    // to the first usable one, and does nothing when none is left.
    for (Actors::IInteractable* i : detector->Interactables())
        if (!i->IsActive()) {
            i->Activate();
            return;
        }
}

}  // namespace Game::UI
