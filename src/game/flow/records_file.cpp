/*
 * Converts the records to and from a sectioned text and loads and saves it through KeptFile.
 * FromText reads line by line, with `level` or `other` pointing at the section being filled. It
 * throws on malformed text, which KeptFile::Load turns into fresh records with the damaged file
 * set aside. Sections that are not levels are carried through as plain lines and written after the
 * levels by ToText.
 */
#include "game/flow/records_file.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "game/flow/kept_file.h"

namespace Game::Managers {
namespace {

// The trailing space is part of the match: "[level 3]" is a level, while "[levels]" is kept as
// another section.
constexpr std::string_view kLevelSection = "level ";

std::string At(int line) {
    return "line " + std::to_string(line);
}

int ReadLevelNumber(std::string_view text, int line) {
    int level = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
    // The parse stops at the first character that does not fit, so "3x" would pass as 3 without
    // the check on `end`.
    if (ec != std::errc{} || end != text.data() + text.size() || level < 1)
        throw std::invalid_argument(At(line) + ": '" + std::string(text) + "' is not a level number");
    return level;
}

float ReadSeconds(std::string_view text, int line) {
    float seconds = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The parser accepts "inf" and "nan" as numbers, hence the separate test for a finite value.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(seconds) || seconds < 0.0f)
        throw std::invalid_argument(At(line) + ": '" + std::string(text) + "' is not a time in seconds");
    return seconds;
}

ObjectiveSet ReadObjectives(std::string_view words) {
    ObjectiveSet set;
    while (!(words = KeptFile::Trim(words)).empty()) {
        const auto space = words.find_first_of(" \t");
        // With no blank left, `space` is npos and substr takes the whole rest as the last word.
        // Words that name no objective are skipped without an error.
        if (auto o = ObjectiveFromString(words.substr(0, space)))
            set.Add(*o);
        words = space == std::string_view::npos ? std::string_view{} : words.substr(space);
    }
    return set;
}

std::string WriteSeconds(float seconds) {
    char buffer[32];
    // Fixed notation with three decimals, so 12.34567 is saved as "12.346".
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
        const std::string_view line = KeptFile::Trim(raw);
        // Blank lines are dropped everywhere, since ToText puts its own after a section. A '#'
        // line is kept only inside a section of `otherSections`.
        if (line.empty() || line.front() == '#') {
            if (other && !line.empty())
                other->lines.emplace_back(line);
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 3)
                throw std::invalid_argument(At(number) + " is not a '[section]' heading");
            const std::string_view name = KeptFile::Trim(line.substr(1, line.size() - 2));
            // Both are cleared first so that at most one is set, and a line can never land in the
            // previous section.
            level = nullptr;
            other = nullptr;
            if (name.starts_with(kLevelSection)) {
                const int n = ReadLevelNumber(KeptFile::Trim(name.substr(kLevelSection.size())), number);
                // try_emplace reports false when the number is already there, so a second "[level
                // 3]" rejects the text instead of merging into the first.
                if (!records.levels.try_emplace(n).second)
                    throw std::invalid_argument(At(number) + ": level " + std::to_string(n) + " comes twice");
                level = &records.levels[n];
            } else {
                // The pointer goes stale when the vector grows, but growth happens only here,
                // where it is replaced at once.
                other = &records.otherSections.emplace_back(RecordsSection{std::string(name), {}});
            }
            continue;
        }
        // Tested before the 'key = value' check, because lines of these sections may have any
        // form.
        if (other) {
            other->lines.emplace_back(line);
            continue;
        }
        if (!level)
            throw std::invalid_argument(At(number) + " comes before any '[section]' heading");
        const auto setting = KeptFile::SplitSetting(line);
        if (!setting)
            throw std::invalid_argument(At(number) + " is not 'key = value'");
        // Other keys are passed over without an error, and a repeated key takes its last value.
        if (setting->key == "won")
            level->won = ReadObjectives(setting->value);
        else if (setting->key == "bestTime")
            level->bestTime = ReadSeconds(setting->value, number);
    }
    return records;
}

Records RecordsFile::Load(const Engine::DataDirectory& dir) {
    // With an empty directory path nothing is read, and Save likewise returns false before
    // building any text.
    if (dir.Path().empty())
        return Records{};
    return KeptFile::Load<Records>(PathIn(dir), "records", kMaxFileBytes,
                                   [](const std::string& text) { return FromText(text); });
}

bool RecordsFile::Save(const Records& records, const Engine::DataDirectory& dir) {
    if (dir.Path().empty())
        return false;
    return KeptFile::Save(PathIn(dir), "records", ToText(records));
}

}  // namespace Game::Managers
