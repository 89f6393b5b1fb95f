#pragma once

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Game::Actors {

/// On the root of a character model: the parts of the model other components use. The model's
/// builder sets both references.
class Skin : public Engine::Behaviour {
  public:
    /// The model's animation controller; the actor's animation component drives it.
    Engine::Ref<Engine::Anim::Animator> Animator;
    /// The right-hand bone; held objects are attached to it.
    Engine::Ref<Engine::Transform> RightHand;
};

}  // namespace Game::Actors
