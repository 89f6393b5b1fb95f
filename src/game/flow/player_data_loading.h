#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/core/files.h"
#include "game/flow/player_data.h"

namespace Game::Managers {

/// Reads and writes the progress record as "local.data" in the data directory, in the
/// persistence text format.
class PlayerDataLoading {
  public:
    /// The largest progress file that is read (a record is under a hundred bytes); a bigger
    /// file is not a record and is kept aside unread.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    /// Registers `PlayerData` with the persistence type list. Call at program start, before
    /// anything saves or loads (the list is sealed on first use). Idempotent. False when the
    /// list was sealed without it: the record can then neither be loaded nor saved.
    static bool RegisterTypes();

    static std::filesystem::path DataSavePath(const Engine::DataDirectory& dir);

    /// The saved record, or a new one when there is no file. A file that cannot be read or is
    /// not a progress record (another kind of file, too big, a failed read, a text that does
    /// not parse) is moved aside under a new name, never overwritten; the error is logged and
    /// a new record is returned, so the player's old data is never lost.
    static PlayerData LoadPlayerData(const Engine::DataDirectory& dir);
    /// As above; `mustNotSave` is set when a file at `DataSavePath` was not loaded and stays
    /// where it is (it could not be moved aside, or the record type is not registered): a
    /// save would replace it, so the caller must not save.
    static PlayerData LoadPlayerData(const Engine::DataDirectory& dir, bool& mustNotSave);

    /// Writes the record as the whole new file, atomically: an interrupted or failed save
    /// leaves the previous record in place. A failure (a read-only folder, a full disk) is
    /// logged and gives false; the next save tries again.
    static bool SavePlayerData(const PlayerData& data, const Engine::DataDirectory& dir);

    /// The record's text, and a record rebuilt from a text (throws when the text is not one).
    static std::string ToText(const PlayerData& data);
    static PlayerData FromText(const std::string& text);
};

}  // namespace Game::Managers
