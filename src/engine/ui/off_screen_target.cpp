/*
 * Lists the marker in the scene's `OffScreenTargets` when enabled, creating that system on first
 * use, and takes it off when disabled.
 */
#include "engine/ui/off_screen_target.h"

#include "engine/core/scene.h"
#include "engine/ui/off_screen_targets.h"

namespace Engine::UI {

void OffScreenTarget::OnEnable() {
    scene().GetOrAddSystem<OffScreenTargets>().Add(*this);
}

void OffScreenTarget::OnDisable() {
    if (OffScreenTargets* targets = scene().GetSystem<OffScreenTargets>())
        targets->Remove(*this);
}

}  // namespace Engine::UI
