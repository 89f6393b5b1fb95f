#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/core/files.h"

namespace Game::Managers {

/// The player's settings, kept apart from the progress record.
struct Settings {
    bool muted = false;

    bool operator==(const Settings&) const = default;
};

/// Reads and writes the settings as "settings.data" in the data directory: one
/// "key = value" line per setting ("muted = true"). Unknown keys are skipped, so an older
/// game reads a newer file.
class SettingsFile {
  public:
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 10;

    static std::filesystem::path PathIn(const Engine::DataDirectory& dir);

    /// The saved settings, or the defaults when there is no file or no data directory. A file
    /// that is not a settings file (or cannot be read) is moved aside under a new name, the
    /// problem is logged and the defaults are used.
    static Settings Load(const Engine::DataDirectory& dir);
    /// Writes the whole file atomically; a failure is logged and gives false.
    static bool Save(const Settings& settings, const Engine::DataDirectory& dir);

    static std::string ToText(const Settings& settings);
    /// Throws std::invalid_argument saying what is wrong when the text is not a settings file.
    static Settings FromText(const std::string& text);
};

}  // namespace Game::Managers
