#include "game/actors/actor_visuals.h"

#include <optional>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/actors/actor.h"
#include "game/actors/actor_of.h"
#include "game/actors/actor_skin_changer.h"
#include "game/actors/i_mood_marker.h"

namespace Game::Actors {

void ActorVisuals::SetBody(Engine::Physics::Rigidbody& mainBody, Engine::Physics::Collider& collider) {
    _mainBody = mainBody;
    _collider = collider;
}

void ActorVisuals::SetForces(float side, float up) {
    sideForce = side;
    upForce = up;
}

void ActorVisuals::PlayDeath(bool addForce) {
    if (_mainBody)
        scene().Destroy(_mainBody.Get());
    if (_collider)
        _collider->SetEnabled(false);

    Actor& actor = ActorOf(*this);
    if (auto* marker = actor.Components()->GetOther<IMoodMarker>())
        marker->HideMarker();

    Skin* skin = actor.Component<ActorSkinChanger>().CurrentSkin();
    Engine::Anim::Animator* animator = skin ? skin->Animator.Get() : nullptr;
    if (!animator)
        return;
    animator->SetEnabled(false);

    // One push for the whole body, the first limb's draw: limbs pushed apart at random stretch
    // the joints until the ragdoll flies off over the walls. A pair is still drawn per limb, so
    // the random sequence the rest of the level sees is the same.
    Engine::GameObject& model = animator->gameObject();
    std::optional<glm::vec3> push;
    for (Engine::Physics::Rigidbody* limb : model.GetComponentsInChildren<Engine::Physics::Rigidbody>()) {
        limb->SetIsKinematic(false);
        limb->SetVelocity(glm::vec3(0.0f));
        limb->SetAngularVelocity(glm::vec3(0.0f));
        limb->SetUseGravity(true);
        if (addForce) {
            const float x = Engine::Random::Range(-sideForce, sideForce);
            const float z = Engine::Random::Range(-sideForce, sideForce);
            if (!push)
                push = glm::vec3(x, upForce, z);
            limb->AddForce(*push, Engine::Physics::ForceMode::VelocityChange);
        }
    }
    for (Engine::Physics::Collider* part : model.GetComponentsInChildren<Engine::Physics::Collider>())
        part->SetEnabled(true);
}

}  // namespace Game::Actors
