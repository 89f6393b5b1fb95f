#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/content/catalog_desc.h"
#include "game/content/content_kinds.h"
#include "game/content/level_desc.h"

namespace Game::Content {

/// The authored content of the game: the catalog and every level it lists.
struct ContentSet {
    CatalogDesc catalog;
    std::vector<LevelDesc> levels;   ///< each listed file once, in first-mention order
    std::vector<int> firstLevels;    ///< indices into `levels`
    std::vector<int> cyclingLevels;  ///< indices into `levels`
};

/// Reads and validates content files. Every problem is reported with its file, its JSON
/// location and the reason; nothing partial is handed out.
class ContentLoader {
  public:
    /// Loads the catalog and its levels. Throws `ContentError` listing every problem.
    static ContentSet Load(const std::filesystem::path& catalogFile,
                           const ContentKinds& kinds = ContentKinds::Standard());
    /// Loads everything and runs the authoring checks (names that refer to nothing, empty
    /// lists the game cannot play with); returns every problem found, none when all is well.
    static ContentProblems Check(const std::filesystem::path& catalogFile,
                                 const ContentKinds& kinds = ContentKinds::Standard());

    /// Parses one level file on its own (for tests and tools); problems go to `problems`.
    static LevelDesc ReadLevel(const std::string& text, const std::string& file, ContentProblems& problems,
                               const ContentKinds& kinds = ContentKinds::Standard());
    static CatalogDesc ReadCatalog(const std::string& text, const std::string& file,
                                   ContentProblems& problems,
                                   const ContentKinds& kinds = ContentKinds::Standard());
    /// The authoring checks over an already loaded set.
    static void CheckSet(const ContentSet& set, ContentProblems& problems,
                         const ContentKinds& kinds = ContentKinds::Standard());
};

}  // namespace Game::Content
