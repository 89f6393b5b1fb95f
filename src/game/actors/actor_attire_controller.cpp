/*
 * Hangs attire visuals on the bones of an actor's model and puts them back after each skin change.
 * WearAttire and the skin-change handler both go through PutOn, which finds the bone, replaces the
 * slot's old object and records the new one. The `worn` map they share keeps the attire as well as
 * its object, so a piece can be rebuilt once its object is gone. Init comes first: it empties that
 * map, and without it or an explicit `animator` there is no model to dress.
 */
#include "game/actors/actor_attire_controller.h"

#include <stdexcept>
#include <string>

#include "engine/core/scene.h"
#include "game/actors/actor.h"
#include "game/actors/actor_of.h"
#include "game/actors/actor_silhouette.h"
#include "game/actors/actor_skin_changer.h"

namespace Game::Actors {

using Engine::Anim::HumanBodyBones;

void ActorAttireController::Init() {
    worn.clear();
    ownSkin = nullptr;
    _skinChanger = ActorOf(*this).Components()->GetDirect<ActorSkinChanger>();
    if (!_skinChanger)
        return;
    Engine::Ref<ActorAttireController> self(this);
    // The handler captures a handle instead of `this`, so a skin change after this component is
    // gone does nothing.
    _skinChanger->SkinChanged.Subscribe([self](const ActorSkinData* skin) {
        if (!self)
            return;
        // The first non-null skin announced after Init becomes the actor's own; later ones are
        // only compared with it.
        if (!self->ownSkin)
            self->ownSkin = skin;
        // The old model went with everything on it: dress the new one the same way.
        for (auto& [type, slot] : self->worn)
            if (slot.attire && self->Shows(type))
                self->PutOn(*slot.attire);
    });
}

HumanBodyBones ActorAttireController::GetBone(AttireType attireType) {
    switch (attireType) {
        case AttireType::Head:
        case AttireType::Eyes:
            return HumanBodyBones::Head;
        case AttireType::Body:
            return HumanBodyBones::Hips;
        case AttireType::Legs:
        case AttireType::Coat:
            return HumanBodyBones::Spine;
        default:
            throw std::out_of_range("attireType: no bone for " + std::string(ToString(attireType)));
    }
}

Engine::Anim::Animator* ActorAttireController::CurrentAnimator() const {
    if (animator)
        return animator.Get();
    Skin* skin = _skinChanger ? _skinChanger->CurrentSkin() : nullptr;
    return skin ? skin->Animator.Get() : nullptr;
}

Engine::GameObject* ActorAttireController::Worn(AttireType type) const {
    auto it = worn.find(type);
    if (it == worn.end())
        return nullptr;
    Engine::GameObject* visual = it->second.visual.Get();
    return visual && !visual->IsDestroyed() ? visual : nullptr;
}

// With own skin A, changing to B re-dresses a hat but skips the coat; changing back to A puts both
// on.
bool ActorAttireController::Shows(AttireType type) const {
    // A coat belongs to the actor's own outfit: a disguise shows its uniform instead.
    return type != AttireType::Coat || !_skinChanger || _skinChanger->CurrentSkinData() == ownSkin;
}

void ActorAttireController::WearAttire(const Attire& attire) {
    if (attire.Type == AttireType::Shoes)
        return;
    // A hidden coat is only remembered, by pointer, so the attire must outlive its place in the
    // slot.
    if (Shows(attire.Type))
        PutOn(attire);
    else
        worn[attire.Type].attire = &attire;
}

// The bone and visual checks come before any change, so a failed one leaves the slot as it was.
void ActorAttireController::PutOn(const Attire& attire) {
    const std::string where = "ActorAttireController on '" + ActorOf(*this).gameObject().Name() + "'";
    const HumanBodyBones boneName = GetBone(attire.Type);
    Engine::Anim::Animator* model = CurrentAnimator();
    Engine::Transform* bone = model ? model->GetBoneTransform(boneName) : nullptr;
    if (!bone)
        throw std::runtime_error(where + ": the worn model has no " +
                                 std::string(Engine::Anim::BoneName(boneName)) + " bone for '" + attire.Name +
                                 "'");
    if (attire.VisualObjects.empty() || attire.VisualObjects.front().IsEmpty())
        throw std::runtime_error(where + ": attire '" + attire.Name + "' has nothing to wear");

    // During the skin handler's loop this key already exists, so nothing is inserted into the map
    // being walked.
    Slot& slot = worn[attire.Type];
    if (Engine::GameObject* old = slot.visual.Get(); old && !old->IsDestroyed())
        scene().Destroy(old);
    Engine::GameObject& visual = scene().Instantiate(attire.VisualObjects.front());
    visual.transform().SetParent(bone, true);
    // Must follow SetParent, which keeps the world position and would overwrite an earlier zero
    // offset.
    visual.transform().SetLocalPosition(glm::vec3(0.0f));
    slot.attire = &attire;
    slot.visual = Engine::Ref<Engine::GameObject>(&visual);
    if (auto* silhouette =
            ActorOf(*this).Components() ? ActorOf(*this).Components()->GetDirect<ActorSilhouette>() : nullptr)
        silhouette->Adopt(visual);
}

}  // namespace Game::Actors
