/*
 * Wraps the building of a humanoid in a prefab: the builder creates the model below the root,
 * finds its animator and right hand, and only then adds the Skin that exposes them.
 */
#include "game/base/skin_model.h"

#include <stdexcept>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/base/skin.h"

namespace Game::Actors {

Engine::Prefab SkinModelPrefab(std::string name, Engine::Anim::HumanoidLook look) {
    // Name and look are captured by copy, so the builder does not depend on this call's arguments.
    return Engine::Prefab(name, [name, look](Engine::GameObject& root) {
        Engine::GameObject& model =
            Engine::Anim::HumanoidBuilder::Build(root.scene(), look, &root.transform());
        auto* animator = model.GetComponentInChildren<Engine::Anim::Animator>(true);
        Engine::Transform* hand =
            animator ? animator->GetBoneTransform(Engine::Anim::HumanBodyBones::RightHand) : nullptr;
        // One test covers both failures, since a missing animator also leaves the hand null.
        if (!hand)
            throw std::logic_error("skin model '" + name +
                                   "': the humanoid has no animator with a right hand");
        Skin& skin = root.AddComponent<Skin>();
        skin.Animator = animator;
        skin.RightHand = hand;
    });
}

}  // namespace Game::Actors
