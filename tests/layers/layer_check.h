#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layers/include_directive.h"
#include "layers/layer_table.h"

namespace QfTest::Layers {

/// Something in the checkout that goes against the layer tables.
struct LayerViolation {
    std::string file;     ///< relative to the checkout
    int line = 0;         ///< 1-based; 0 for a whole folder
    std::string subject;  ///< `#include "..."`, a folder, a README's claim
    std::string rule;     ///< what it breaks

    std::string Message() const;
};

/// Checks a checkout's includes against the layer tables of its READMEs.
///
/// Files are named by their include path: "engine/core/scene.h" for src/engine/core/scene.h,
/// "app/main.cpp" for the executable's sources. The table of src/README.md orders the top-level
/// folders (app among them); the table in a folder's README orders that folder's subfolders.
/// An include is decided by the first folder the two paths do not share: the includer's must
/// stand on a higher line of that folder's table. A "```layers-only-from" block in src/README.md
/// ("engine/platform app": only app may include engine/platform) narrows that further.
class LayerCheck {
  public:
    /// Reads the tables of the checkout at `root` (the folder holding src/ and app/).
    explicit LayerCheck(std::filesystem::path root);

    /// Every include of every source file under src/ and app/ the tables forbid.
    std::vector<LayerViolation> CheckIncludes() const;
    /// Every subfolder holding sources that the table of its parent does not name.
    std::vector<LayerViolation> CheckTablesNameEveryFolder() const;
    /// Every folder a README's "Must not include" paragraph names in backticks that the tables
    /// would let that README's folder include.
    std::vector<LayerViolation> CheckReadmeClaims() const;

    /// Why the file `from` may not include the file `to` (include paths), or nothing if it may.
    std::optional<std::string> Forbids(std::string_view from, std::string_view to) const;

    /// The table ordering the subfolders of `folder` ("" for the top level, "game" for
    /// src/game), or null if its README has none.
    const LayerTable* TableOf(std::string_view folder) const;

  private:
    struct OnlyFrom {
        std::string target;                  ///< a folder, as an include path
        std::vector<std::string> includers;  ///< the folders outside it that may include it
    };

    std::filesystem::path root;
    std::map<std::string, LayerTable, std::less<>> tables;
    std::vector<OnlyFrom> onlyFrom;

    std::filesystem::path OnDisk(std::string_view includePath) const;
    std::optional<std::string> IncludePathOf(const std::filesystem::path& file) const;
    std::optional<std::string> Resolve(const std::filesystem::path& file,
                                       const IncludeDirective& include) const;
    std::string ReadmeOf(std::string_view folder) const;
    std::vector<std::filesystem::path> Files(bool (*wanted)(const std::filesystem::path&)) const;
};

}  // namespace QfTest::Layers
