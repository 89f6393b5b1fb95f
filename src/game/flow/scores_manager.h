#pragma once

#include "game/flow/a_manager.h"

namespace Game::Managers {

/// The manager list's entry for an outside leaderboard service; it does nothing in the game.
class ScoresManager : public AManager {};

}  // namespace Game::Managers
