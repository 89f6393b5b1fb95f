/*
 * Shows the attire's preview at start and retires the pick-up once it is taken.
 */
#include "game/props/attire_object.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Game::World {

const Actors::Attire& AttireObject::AttireData() const {
    if (!attireData)
        throw std::logic_error("AttireObject on '" + gameObject().Name() + "' has no attire");
    return *attireData;
}

void AttireObject::Start() {
    const Actors::Attire& attire = AttireData();
    // The preview is optional; as a child of this transform it goes when the pick-up is destroyed.
    if (!attire.PreviewObject.IsEmpty())
        scene().Instantiate(attire.PreviewObject, &transform());
}

void AttireObject::OnTake() {
    // IsActive() answers false from here on, before destruction is requested.
    isActive = false;
    scene().Destroy(&gameObject());
}

}  // namespace Game::World
