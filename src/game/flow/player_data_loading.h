#pragma once

#include <filesystem>
#include <string>

#include "engine/core/files.h"
#include "game/flow/player_data.h"

namespace Game::Managers {

/// Reads and writes the progress record as "local.data" in the data directory, in the
/// persistence text format.
class PlayerDataLoading {
  public:
    static std::filesystem::path DataSavePath(const Engine::DataDirectory& dir);

    /// The saved record, or a new one when there is no file. A file that cannot be read as a
    /// progress record is moved aside under a new name (never overwritten), the error is
    /// logged, and a new record is returned, so the player's old data is never lost.
    static PlayerData LoadPlayerData(const Engine::DataDirectory& dir);

    /// Writes the record as the whole new file, atomically: an interrupted save leaves the
    /// previous record in place.
    static void SavePlayerData(const PlayerData& data, const Engine::DataDirectory& dir);

    /// The record's text, and a record rebuilt from a text (throws when the text is not one).
    static std::string ToText(const PlayerData& data);
    static PlayerData FromText(const std::string& text);
};

}  // namespace Game::Managers
