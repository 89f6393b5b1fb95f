#pragma once

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Engine::Render {

/// Depth-first walks over a scene's objects.
class SceneWalk {
  public:
    /// Calls `fn(GameObject&)` on every object active in the hierarchy, parents first.
    template <class Fn>
    static void ForEachActive(const Scene& scene, Fn&& fn) {
        for (int i = 0; i < scene.RootCount(); ++i)
            Visit(scene.Root(i), fn);
    }

  private:
    template <class Fn>
    static void Visit(GameObject& o, Fn& fn) {
        if (!o.ActiveInHierarchy() || o.IsDestroyed())
            return;
        fn(o);
        for (auto& child : o.Children())
            Visit(*child, fn);
    }
};

}  // namespace Engine::Render
