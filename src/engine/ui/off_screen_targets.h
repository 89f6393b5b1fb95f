#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_system.h"

namespace Engine {
class Scene;
}

namespace Engine::UI {

class OffScreenTarget;

/// The scene's enabled off-screen markers, kept as they are enabled and disabled, so the
/// indicator finds them without walking the scene each frame.
class OffScreenTargets : public SceneSystem {
  public:
    explicit OffScreenTargets(Scene&) {}

    void Add(OffScreenTarget& target);
    void Remove(OffScreenTarget& target);
    /// In the order they were enabled; entries may have been destroyed since.
    const std::vector<Ref<OffScreenTarget>>& All() const { return targets_; }

  private:
    std::vector<Ref<OffScreenTarget>> targets_;
};

}  // namespace Engine::UI
