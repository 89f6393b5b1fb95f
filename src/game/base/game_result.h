#pragma once

#include <cstdint>
#include <string_view>

namespace Game::Managers {

/// Outcome of a game, handed to every manager and actor when the game stops.
enum class GameResult : std::int32_t { Win = 0, Lose = 1, Restart = 2, Crash = 3, TimeOver = 4 };

std::string_view ToString(GameResult result);

}  // namespace Game::Managers
