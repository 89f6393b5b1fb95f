/*
 * Retires a taken key: inactive first, then destroyed.
 */
#include "game/props/key_object.h"

#include "engine/core/scene.h"

namespace Game::World {

void KeyObject::OnTake() {
    isActive = false;
    scene().Destroy(&gameObject());
}

}  // namespace Game::World
