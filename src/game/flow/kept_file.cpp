/*
 * Helpers for small text files of `key = value` lines: splitting a line, saving the text and
 * setting an unreadable file aside. File errors are logged here instead of reaching the caller.
 */
#include "game/flow/kept_file.h"

#include "engine/core/log.h"

namespace Game::Managers::KeptFile {

// The result is a view into `s` and lives no longer than its text. Blank input gives an empty
// view, and a trailing carriage return is dropped too.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Splits at the first equals sign, so `a = b=c` gives `a` and `b=c`. An empty key or value is
// still returned as a setting.
std::optional<Setting> SplitSetting(std::string_view line) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return Setting{Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
}

// `what` appears after both "the" and "fresh" in the message, so it should be a noun that reads
// well in each place.
void SetAside(const std::filesystem::path& path, std::string_view what, std::string_view reason) {
    try {
        const std::filesystem::path kept = Engine::Files::MoveAside(path, "unreadable");
        Engine::Log::ErrorF(
            "the {} '{}' could not be read ({}); the file was kept as '{}' and fresh {} are used", what,
            path.string(), reason, kept.string(), what);
    } catch (const Engine::FileError& moveError) {
        Engine::Log::ErrorF("the {} '{}' could not be read ({}) nor moved aside ({}); fresh {} are used",
                            what, path.string(), reason, moveError.what(), what);
    }
}

bool Save(const std::filesystem::path& path, std::string_view what, const std::string& text) {
    try {
        Engine::Files::WriteAllTextAtomic(path, text);
        return true;
    } catch (const Engine::FileError& e) {
        Engine::Log::ErrorF("the {} could not be saved: {}", what, e.what());
        return false;
    }
}

}  // namespace Game::Managers::KeptFile
