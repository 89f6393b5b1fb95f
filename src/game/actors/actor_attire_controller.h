#pragma once

#include <map>

#include "engine/anim/animator.h"
#include "engine/anim/human_body_bones.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/actors/actor_component.h"
#include "game/base/attire.h"

namespace Game::Actors {

class ActorSkinChanger;
struct ActorSkinData;

/// Puts attire on the player's model: head attire on the head bone, body attire on the hips
/// bone and leg attire on the spine bone, one piece per slot (a new one replaces the old).
/// Shoes are not worn.
///
/// The model is the one the actor currently wears: its animator gives the bones, unless an
/// `animator` is set. What is worn is remembered per slot and put on again whenever the skin
/// changer puts on a new model, so a disguise keeps the hat. A coat shows on the actor's own
/// outfit (its first skin) only and comes back with it.
class ActorAttireController : public ActorComponent {
  public:
    /// Optional: the animator whose bones carry the attire (default: the worn model's).
    Engine::Ref<Engine::Anim::Animator> animator;

    /// Finds the skin changer and follows its model changes.
    void Init() override;

    /// Shoes: nothing. Otherwise builds the attire's first visual, makes it a child of the
    /// slot's bone keeping its world rotation and scale, at the bone's origin, and destroys what
    /// was worn in that slot before. Throws `std::runtime_error` when there is no model with the
    /// bone or the attire has no visual.
    void WearAttire(const Attire& attire);

    /// The object worn in the slot of `type`, or null.
    Engine::GameObject* Worn(AttireType type) const;

  private:
    struct Slot {
        const Attire* attire = nullptr;
        Engine::Ref<Engine::GameObject> visual;
    };

    /// The bone a slot hangs on; throws `std::out_of_range` naming "attireType" for shoes.
    static Engine::Anim::HumanBodyBones GetBone(AttireType attireType);
    Engine::Anim::Animator* CurrentAnimator() const;
    bool Shows(AttireType type) const;
    void PutOn(const Attire& attire);

    Engine::Ref<ActorSkinChanger> _skinChanger;
    const ActorSkinData* ownSkin = nullptr;
    std::map<AttireType, Slot> worn;
};

}  // namespace Game::Actors
