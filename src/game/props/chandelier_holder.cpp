/*
 * Lets the held chandelier fall, once, by making its body dynamic.
 */
#include "game/props/chandelier_holder.h"

#include <stdexcept>

#include "engine/core/game_object.h"

namespace Game::World {

void ChandelierHolder::Activate() {
    if (isActive)
        return;
    // Checked before the flag changes, so a failed call leaves the holder unused.
    if (!_chandelier)
        throw std::logic_error("ChandelierHolder on '" + gameObject().Name() + "' holds no chandelier");
    isActive = true;
    _chandelier->SetIsKinematic(false);
}

}  // namespace Game::World
