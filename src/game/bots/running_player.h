#pragma once

#include "game/actors/actor.h"

namespace Game::Actors::AI {

/// The player of the game running in the scene of `asking`, for states that turn to it or run
/// after it. Throws `std::logic_error` naming `asker` when the scene has no game world or the
/// world has no player yet.
Actor& RunningPlayer(const Engine::Component& asking, const char* asker);

}  // namespace Game::Actors::AI
