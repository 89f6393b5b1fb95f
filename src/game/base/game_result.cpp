/*
 * Turns game results into their spellings and back, with ToString as the single source of the
 * text.
 */
#include "game/base/game_result.h"

namespace Game::Managers {

std::string_view ToString(GameResult result) {
    switch (result) {
        case GameResult::Win:
            return "Win";
        case GameResult::Lose:
            return "Lose";
        case GameResult::Restart:
            return "Restart";
        case GameResult::Crash:
            return "Crash";
        case GameResult::TimeOver:
            return "TimeOver";
        case GameResult::Stuck:
            return "Stuck";
    }
    // A value outside the enum, such as a cast 6, ends here instead of failing.
    return "Unknown";
}

std::optional<GameResult> ParseGameResult(std::string_view name) {
    // Tries each listed result for an exact, case-sensitive match: "Win" parses, "win" does not. A
    // result left out here can be printed but not parsed.
    for (GameResult r : {GameResult::Win, GameResult::Lose, GameResult::Restart, GameResult::Crash,
                         GameResult::TimeOver, GameResult::Stuck})
        if (ToString(r) == name)
            return r;
    return std::nullopt;
}

}  // namespace Game::Managers
