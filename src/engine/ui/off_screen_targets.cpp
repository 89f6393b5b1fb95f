#include "engine/ui/off_screen_targets.h"

#include <algorithm>

#include "engine/ui/off_screen_target.h"

namespace Engine::UI {

void OffScreenTargets::Add(OffScreenTarget& target) {
    Remove(target);
    targets_.emplace_back(&target);
}

void OffScreenTargets::Remove(OffScreenTarget& target) {
    // Dead handles go too: a marker torn down without its hook leaves nothing behind.
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [&](const Ref<OffScreenTarget>& t) { return !t || t.Get() == &target; }),
                   targets_.end());
}

}  // namespace Engine::UI
