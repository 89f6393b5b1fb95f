/*
 * Converts the settings to and from a small text and keeps that text in the data directory. Load
 * reads and parses the file and, when either step throws, moves it aside and falls back to the
 * defaults; Save writes what ToText makes. Both treat an empty directory path as having no
 * storage. A setting added to ToText needs its own branch in FromText, since unknown keys are
 * dropped silently.
 */
#include "game/flow/settings_file.h"

#include <sstream>
#include <stdexcept>
#include <string_view>

#include "engine/core/log.h"

namespace Game::Managers {
namespace {

// The result is a view into the caller's text and must not outlive it; a blank text gives an empty
// view. The '\r' is there because getline leaves it on lines that end in "\r\n".
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The match is exact: "True" or "1" throws, and Load then rejects the whole file.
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
    // Starts from the defaults, so a missing key keeps its default; of a repeated key, the last
    // line wins.
    Settings settings;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the error names the line as an
        // editor shows it.
        ++number;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#')
            continue;
        const auto eq = line.find('=');
        if (eq == std::string_view::npos)
            throw std::invalid_argument("line " + std::to_string(number) + " is not 'key = value'");
        const std::string_view key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        if (key == "muted")
            settings.muted = ReadBool(key, value);
    }
    return settings;
}

Settings SettingsFile::Load(const Engine::DataDirectory& dir) {
    if (dir.Path().empty())
        return Settings{};
    const std::filesystem::path path = PathIn(dir);
    try {
        const std::optional<std::string> text = Engine::Files::ReadRegularText(path, kMaxFileBytes);
        return text ? FromText(*text) : Settings{};
    } catch (const std::exception& e) {
        try {
            // Moved away so that the next save does not overwrite what the file held.
            const std::filesystem::path kept = Engine::Files::MoveAside(path, "unreadable");
            Engine::Log::ErrorF("the settings '{}' could not be read ({}); they were kept as '{}' and the "
                                "defaults are used",
                                path.string(), e.what(), kept.string());
        } catch (const Engine::FileError& moveError) {
            Engine::Log::ErrorF("the settings '{}' could not be read ({}) nor moved aside ({}); the "
                                "defaults are used",
                                path.string(), e.what(), moveError.what());
        }
        return Settings{};
    }
}

bool SettingsFile::Save(const Settings& settings, const Engine::DataDirectory& dir) {
    if (dir.Path().empty())
        return false;
    try {
        Engine::Files::WriteAllTextAtomic(PathIn(dir), ToText(settings));
        return true;
    } catch (const Engine::FileError& e) {
        Engine::Log::ErrorF("the settings could not be saved: {}", e.what());
        return false;
    }
}

}  // namespace Game::Managers
