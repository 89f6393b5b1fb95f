/*
 * Looks up a food receiver by its object's name, leaving the search to `FindNamedBehaviour`.
 */
#include "game/bots/a_food_receiver.h"

#include "game/bots/named_behaviour.h"

namespace Game::World {

AFoodReceiver* AFoodReceiver::Named(const Engine::Scene& scene, std::string_view name) {
    return FindNamedBehaviour<AFoodReceiver>(scene, name);
}

}  // namespace Game::World
