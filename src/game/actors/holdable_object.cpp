/*
 * Gives a carried object its appearance, fall and removal: tweens handle the scale, and the rigid
 * body takes over once dropped. Despawn is the step that destroys the object, and only after its
 * shrink completes.
 */
#include "game/actors/holdable_object.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"

namespace Game::Actors {

void HoldableObject::PlaySpawnAnimation() {
    // The tween starts from the current scale, so it has to be zero first.
    transform().SetLocalScale(glm::vec3(0.0f));
    Engine::Tweens::Scale(transform(), 1.0f, 1.0f);
}

void HoldableObject::Drop() {
    if (Engine::Physics::Rigidbody* body = _rigidbody.Get()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        // Solid again, to land on the floor (held, it only rode along as a trigger).
        if (auto* box = body->gameObject().GetComponent<Engine::Physics::Collider>())
            box->SetIsTrigger(false);
    }
    transform().SetParent(nullptr, true);
}

void HoldableObject::Despawn() {
    // The callback tests this reference because the object may be gone before the shrink ends.
    Engine::Ref<Engine::GameObject> self(gameObject());
    Engine::Tweens::Scale(transform(), 0.0f, _scaleDuration).OnComplete([self] {
        if (self)
            self->scene().Destroy(self.Get());
    });
}

}  // namespace Game::Actors
