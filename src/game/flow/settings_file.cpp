/*
 * Converts the settings to and from "key = value" text, and leaves file access to KeptFile. Load
 * and Save both check for an empty data directory before they build a path.
 */
#include "game/flow/settings_file.h"

#include <sstream>
#include <stdexcept>
#include <string_view>

#include "game/flow/kept_file.h"

namespace Game::Managers {
namespace {

// Only the exact lower-case words pass; "True", "1" or an empty value throws with the key's name.
bool ReadBool(std::string_view key, std::string_view value) {
    if (value == "true")
        return true;
    if (value == "false")
        return false;
    throw std::invalid_argument("'" + std::string(key) + "' is not true or false");
}

}  // namespace

std::filesystem::path SettingsFile::PathIn(const Engine::DataDirectory& dir) {
    return dir.File("settings.data");
}

std::string SettingsFile::ToText(const Settings& settings) {
    return std::string("muted = ") + (settings.muted ? "true" : "false") + "\n";
}

Settings SettingsFile::FromText(const std::string& text) {
    Settings settings;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so the number in the error matches
        // the line in the file.
        ++number;
        const std::string_view line = KeptFile::Trim(raw);
        if (line.empty() || line.front() == '#')
            continue;
        const auto setting = KeptFile::SplitSetting(line);
        if (!setting)
            throw std::invalid_argument("line " + std::to_string(number) + " is not 'key = value'");
        // When the key is repeated the last line wins, and without it the default stays. Other
        // keys are ignored, but they still need the "key = value" form.
        if (setting->key == "muted")
            settings.muted = ReadBool(setting->key, setting->value);
    }
    return settings;
}

Settings SettingsFile::Load(const Engine::DataDirectory& dir) {
    if (dir.Path().empty())
        return Settings{};
    return KeptFile::Load<Settings>(PathIn(dir), "settings", kMaxFileBytes,
                                    [](const std::string& text) { return FromText(text); });
}

bool SettingsFile::Save(const Settings& settings, const Engine::DataDirectory& dir) {
    if (dir.Path().empty())
        return false;
    return KeptFile::Save(PathIn(dir), "settings", ToText(settings));
}

}  // namespace Game::Managers
