#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/files.h"

namespace Game::Managers::KeptFile {

/// `s` without the spaces, tabs and carriage returns at either end.
std::string_view Trim(std::string_view s);

/// A "key = value" line's two sides, trimmed; none when the line has no '='.
struct Setting {
    std::string_view key, value;
};
std::optional<Setting> SplitSetting(std::string_view line);

/// Logs that `path` (the player's `what`, e.g. "settings") could not be read for `reason`, and
/// moves it aside so that the next save does not overwrite it.
void SetAside(const std::filesystem::path& path, std::string_view what, std::string_view reason);

/// The contents of one of the game's own small text files: `parse` of its text, a fresh `T`
/// when there is none, and a fresh `T` too when it cannot be read or parsed, with the damaged
/// file kept aside. Play goes on either way.
template <class T, class Parse>
T Load(const std::filesystem::path& path, std::string_view what, std::uintmax_t maxBytes, Parse parse) {
    try {
        const std::optional<std::string> text = Engine::Files::ReadRegularText(path, maxBytes);
        return text ? parse(*text) : T{};
    } catch (const std::exception& e) {
        SetAside(path, what, e.what());
        return T{};
    }
}

/// Writes `text` over `path` at once (a reader sees the old file or the new one, never a
/// part); false, logged, when it cannot.
bool Save(const std::filesystem::path& path, std::string_view what, const std::string& text);

}  // namespace Game::Managers::KeptFile
