/*
 * Reads a folder order out of README markdown and answers lookups on it. The text is scanned line
 * by line for a fenced block, whose lines become lists of words; parsing keeps these as the
 * levels, so the position of a line is its level. Lookup and description then only read that list.
 */
#include "layers/layer_table.h"

#include <sstream>

namespace QfTest::Layers {

namespace {

// Dropping the carriage return lets a fence in a file with Windows line endings still equal the
// opening text.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

}  // namespace

std::optional<std::vector<std::vector<std::string>>> FencedBlockWords(std::string_view markdown,
                                                                      std::string_view tag) {
    const std::string opening = "```" + std::string(tag);
    bool inside = false;
    std::vector<std::vector<std::string>> lines;
    std::size_t start = 0;
    // The bound includes the size so that a last line without a newline is read; end + 1 then
    // passes the size and ends the loop.
    while (start <= markdown.size()) {
        auto end = markdown.find('\n', start);
        if (end == std::string_view::npos)
            end = markdown.size();
        const std::string_view line = Trim(markdown.substr(start, end - start));
        start = end + 1;
        if (!inside) {
            // The whole line must match, so a "layers-only-from" fence does not open a "layers"
            // block.
            inside = line == opening;
            continue;
        }
        if (line.starts_with("```"))
            return lines;
        // Blank lines are skipped so that they do not take up a level.
        if (!line.empty())
            lines.push_back(Words(line));
    }
    return std::nullopt;  // no block, or one left open
}

std::optional<LayerTable> LayerTable::Parse(std::string_view markdown) {
    auto lines = FencedBlockWords(markdown, "layers");
    if (!lines)
        return std::nullopt;
    LayerTable table;
    table.levels = std::move(*lines);
    return table;
}

// A folder named twice gets its lowest level, as the search starts at the bottom.
std::optional<int> LayerTable::Level(std::string_view folder) const {
    for (std::size_t i = 0; i < levels.size(); ++i)
        for (const auto& name : levels[i])
            if (name == folder)
                return static_cast<int>(i);
    return std::nullopt;
}

std::string LayerTable::Describe() const {
    std::string out;
    for (const auto& level : levels) {
        if (!out.empty())
            out += " <- ";
        for (std::size_t i = 0; i < level.size(); ++i)
            out += (i ? " " : "") + level[i];
    }
    return out;
}

}  // namespace QfTest::Layers
