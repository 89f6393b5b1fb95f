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

    /// The first object active in the hierarchy, in the same order, for which `test(GameObject&)`
    /// is true; the walk stops there. Null when there is none.
    template <class Test>
    static GameObject* FindActive(const Scene& scene, Test&& test) {
        for (int i = 0; i < scene.RootCount(); ++i)
            if (GameObject* found = Find(scene.Root(i), test))
                return found;
        return nullptr;
    }

  private:
    template <class Test>
    static GameObject* Find(GameObject& o, Test& test) {
        if (!o.ActiveInHierarchy() || o.IsDestroyed())
            return nullptr;
        if (test(o))
            return &o;
        for (auto& child : o.Children())
            if (GameObject* found = Find(*child, test))
                return found;
        return nullptr;
    }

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
