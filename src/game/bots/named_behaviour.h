#pragma once

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Game::World {

/// The first active `T` whose object is named `name`, searching every root depth-first; null
/// when there is none.
template <class T>
T* FindNamedBehaviour(const Engine::Scene& scene, std::string_view name) {
    for (int i = 0; i < scene.RootCount(); ++i)
        for (T* found : scene.Root(i).GetComponentsInChildren<T>())
            if (found->gameObject().Name() == name && !found->gameObject().IsDestroyed())
                return found;
    return nullptr;
}

}  // namespace Game::World
