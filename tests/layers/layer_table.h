#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QfTest::Layers {

/// The order of a folder's subfolders, read from a fenced block of its README:
///
///     ```layers
///     bottom
///     middle_a middle_b
///     top
///     ```
///
/// One level a line, bottom first; folders on one line are siblings. A folder may include
/// folders on lower lines only.
class LayerTable {
  public:
    /// The first block fenced as "```layers" in `markdown`, or nothing if it has none.
    static std::optional<LayerTable> Parse(std::string_view markdown);

    /// The level of `folder` (0 at the bottom), or nothing if the table does not name it.
    std::optional<int> Level(std::string_view folder) const;
    bool Names(std::string_view folder) const { return Level(folder).has_value(); }

    /// The table on one line, bottom first: "base <- actors <- props flow".
    std::string Describe() const;

    const std::vector<std::vector<std::string>>& Levels() const { return levels; }

  private:
    std::vector<std::vector<std::string>> levels;
};

/// The lines of the first block fenced as "```<tag>" in `markdown`, each split at blanks;
/// nothing if there is no such block.
std::optional<std::vector<std::vector<std::string>>> FencedBlockWords(std::string_view markdown,
                                                                      std::string_view tag);

}  // namespace QfTest::Layers
