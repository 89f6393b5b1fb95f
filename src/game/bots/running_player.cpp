/*
 * Fetches the player afresh through the asking component's world on each call, turning a missing
 * world or player into one exception instead of null.
 */
#include "game/bots/running_player.h"

#include <stdexcept>
#include <string>

#include "game/actors/i_game_world.h"

namespace Game::Actors::AI {

Actor& RunningPlayer(const Engine::Component& asking, const char* asker) {
    IGameWorld* world = IGameWorld::Of(asking);
    Actor* player = world ? world->Player() : nullptr;
    if (!player)
        throw std::logic_error(std::string(asker) + ": no player in the running game");
    return *player;
}

}  // namespace Game::Actors::AI
