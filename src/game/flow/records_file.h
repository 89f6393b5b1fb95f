#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/core/files.h"
#include "game/flow/records.h"

namespace Game::Managers {

/// Reads and writes the records as "records.data" in the data directory, beside the progress
/// record. The text is made of sections: "[level N]" with "won = finish unseen par" and
/// "bestTime = 12.5" lines for each level won, and any other "[name]" section, which is kept
/// as it is for the parts this game does not know. Unknown keys and objective words in a
/// level section are skipped, so an older game reads a newer file.
class RecordsFile {
  public:
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    static std::filesystem::path PathIn(const Engine::DataDirectory& dir);

    /// The saved records, or empty ones when there is no file or no data directory. A file that
    /// is not a records file (or cannot be read) is moved aside under a new name, the problem is
    /// logged and empty records are used.
    static Records Load(const Engine::DataDirectory& dir);
    /// Writes the whole file atomically; a failure is logged and gives false.
    static bool Save(const Records& records, const Engine::DataDirectory& dir);

    static std::string ToText(const Records& records);
    /// Throws std::invalid_argument saying what is wrong when the text is not a records file.
    static Records FromText(const std::string& text);
};

}  // namespace Game::Managers
