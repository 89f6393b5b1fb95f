/*
 * Looks up a food provider by object name through the shared named-behaviour search.
 */
#include "game/bots/a_food_provider.h"

#include "game/bots/named_behaviour.h"

namespace Game::World {

AFoodProvider* AFoodProvider::Named(const Engine::Scene& scene, std::string_view name) {
    return FindNamedBehaviour<AFoodProvider>(scene, name);
}

}  // namespace Game::World
