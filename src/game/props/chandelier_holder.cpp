/*
 * Releases the held chandelier once by making its body dynamic, and tells from the scene's clock
 * when the fall counts as over.
 */
#include "game/props/chandelier_holder.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Game::World {

void ChandelierHolder::Activate() {
    if (isActive)
        return;
    // Checked before any state changes, so a failed call leaves the holder unused.
    if (!_chandelier)
        throw std::logic_error("ChandelierHolder on '" + gameObject().Name() + "' holds no chandelier");
    isActive = true;
    releasedAt_ = scene().time().time;
    _chandelier->SetIsKinematic(false);
}

bool ChandelierHolder::IsSpent() const {
    return isActive && scene().time().time - releasedAt_ >= kSettleTime;
}

}  // namespace Game::World
