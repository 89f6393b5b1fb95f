/*
 * Reacts to collisions and, on the first one with a ground-layer object, swaps the whole look for
 * the broken one and removes the body. The change is one-way, since nothing here clears the broken
 * flag.
 */
#include "game/actors/breakable_glass.h"

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"

namespace Game::Actors {

void BreakableGlass::Setup(Engine::GameObject& normal, Engine::GameObject& brokenLook,
                           Engine::Physics::Rigidbody& body) {
    normalGlass = normal;
    brokenGlass = brokenLook;
    mainBody = body;
}

void BreakableGlass::OnCollisionEnter(const Engine::Physics::Collision& collision) {
    if (broken || !collision.collider)
        return;
    if (collision.collider->gameObject().Layer() != Engine::Layers::Ground)
        return;
    // Makes later contacts return early, so the swap runs once.
    broken = true;
    if (normalGlass)
        normalGlass->SetActive(false);
    if (brokenGlass)
        brokenGlass->SetActive(true);
    if (mainBody)
        scene().Destroy(mainBody.Get());
}

}  // namespace Game::Actors
