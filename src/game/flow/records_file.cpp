#include "game/flow/records_file.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "engine/core/log.h"

namespace Game::Managers {
namespace {

constexpr std::string_view kLevelSection = "level ";

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::string At(int line) {
    return "line " + std::to_string(line);
}

int ReadLevelNumber(std::string_view text, int line) {
    int level = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (ec != std::errc{} || end != text.data() + text.size() || level < 1)
        throw std::invalid_argument(At(line) + ": '" + std::string(text) + "' is not a level number");
    return level;
}

float ReadSeconds(std::string_view text, int line) {
    float seconds = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(seconds) || seconds < 0.0f)
        throw std::invalid_argument(At(line) + ": '" + std::string(text) + "' is not a time in seconds");
    return seconds;
}

ObjectiveSet ReadObjectives(std::string_view words) {
    ObjectiveSet set;
    while (!(words = Trim(words)).empty()) {
        const auto space = words.find_first_of(" \t");
        if (auto o = ObjectiveFromString(words.substr(0, space)))
            set.Add(*o);
        words = space == std::string_view::npos ? std::string_view{} : words.substr(space);
    }
    return set;
}

std::string WriteSeconds(float seconds) {
    char buffer[32];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 3);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

}  // namespace

std::filesystem::path RecordsFile::PathIn(const Engine::DataDirectory& dir) {
    return dir.File("records.data");
}

std::string RecordsFile::ToText(const Records& records) {
    std::string text;
    for (const auto& [level, record] : records.levels) {
        text += "[level " + std::to_string(level) + "]\nwon =";
        for (Objective o : kObjectives)
            if (record.won.Has(o))
                text += " " + std::string(ToString(o));
        text += "\n";
        if (record.bestTime)
            text += "bestTime = " + WriteSeconds(*record.bestTime) + "\n";
        text += "\n";
    }
    for (const RecordsSection& section : records.otherSections) {
        text += "[" + section.name + "]\n";
        for (const std::string& line : section.lines)
            text += line + "\n";
        text += "\n";
    }
    return text;
}

Records RecordsFile::FromText(const std::string& text) {
    Records records;
    LevelRecord* level = nullptr;
    RecordsSection* other = nullptr;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') {
            if (other && !line.empty())
                other->lines.emplace_back(line);
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 3)
                throw std::invalid_argument(At(number) + " is not a '[section]' heading");
            const std::string_view name = Trim(line.substr(1, line.size() - 2));
            level = nullptr;
            other = nullptr;
            if (name.starts_with(kLevelSection)) {
                const int n = ReadLevelNumber(Trim(name.substr(kLevelSection.size())), number);
                if (!records.levels.try_emplace(n).second)
                    throw std::invalid_argument(At(number) + ": level " + std::to_string(n) + " comes twice");
                level = &records.levels[n];
            } else {
                other = &records.otherSections.emplace_back(RecordsSection{std::string(name), {}});
            }
            continue;
        }
        if (other) {
            other->lines.emplace_back(line);
            continue;
        }
        if (!level)
            throw std::invalid_argument(At(number) + " comes before any '[section]' heading");
        const auto eq = line.find('=');
        if (eq == std::string_view::npos)
            throw std::invalid_argument(At(number) + " is not 'key = value'");
        const std::string_view key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        if (key == "won")
            level->won = ReadObjectives(value);
        else if (key == "bestTime")
            level->bestTime = ReadSeconds(value, number);
    }
    return records;
}

Records RecordsFile::Load(const Engine::DataDirectory& dir) {
    if (dir.Path().empty())
        return Records{};
    const std::filesystem::path path = PathIn(dir);
    try {
        const std::optional<std::string> text = Engine::Files::ReadRegularText(path, kMaxFileBytes);
        return text ? FromText(*text) : Records{};
    } catch (const std::exception& e) {
        try {
            const std::filesystem::path kept = Engine::Files::MoveAside(path, "unreadable");
            Engine::Log::ErrorF(
                "the records '{}' could not be read ({}); they were kept as '{}' and new "
                "records are used",
                path.string(), e.what(), kept.string());
        } catch (const Engine::FileError& moveError) {
            Engine::Log::ErrorF(
                "the records '{}' could not be read ({}) nor moved aside ({}); new records "
                "are used",
                path.string(), e.what(), moveError.what());
        }
        return Records{};
    }
}

bool RecordsFile::Save(const Records& records, const Engine::DataDirectory& dir) {
    if (dir.Path().empty())
        return false;
    try {
        Engine::Files::WriteAllTextAtomic(PathIn(dir), ToText(records));
        return true;
    } catch (const Engine::FileError& e) {
        Engine::Log::ErrorF("the records could not be saved: {}", e.what());
        return false;
    }
}

}  // namespace Game::Managers
