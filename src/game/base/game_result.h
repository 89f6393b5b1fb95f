#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Game::Managers {

/// Outcome of a game, handed to every manager and actor when the game stops.
/// `Stuck`: the level can no longer be won (its only way past a required bot is spent).
enum class GameResult : std::int32_t { Win = 0, Lose = 1, Restart = 2, Crash = 3, TimeOver = 4, Stuck = 5 };

std::string_view ToString(GameResult result);
/// The result spelt `name` as `ToString` spells it, or none.
std::optional<GameResult> ParseGameResult(std::string_view name);

}  // namespace Game::Managers
