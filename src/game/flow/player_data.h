#pragma once

#include <cstdint>

namespace Game::Managers {

/// The saved progress record. Field names are part of the save format.
struct PlayerData {
    std::int32_t Money = 0;
    std::int32_t Level = 1;  ///< the level to play next, from 1
    std::int32_t NearMissCount = 0;
};

}  // namespace Game::Managers
