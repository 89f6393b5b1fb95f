#pragma once

#include "game/actors/actor.h"

namespace Game::Actors::AI {

/// The player of the running game, for states that turn to it or run after it. Throws
/// `std::logic_error` naming `asker` when no game world is registered or it has no player yet.
Actor& RunningPlayer(const char* asker);

}  // namespace Game::Actors::AI
