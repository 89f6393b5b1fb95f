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
    }
    return "Unknown";
}

}  // namespace Game::Managers
