#pragma once

#include <filesystem>
#include <optional>

namespace Engine::Platform {

/// The per-user folder where the game keeps its files.
class PrefPath {
  public:
    /// `override` when given (the `--data-dir` option; created if missing), otherwise SDL's
    /// preference path for the organisation and application names. Throws `PlatformError`
    /// when neither can be had.
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& override,
                                         const char* organisation = "QuietFox",
                                         const char* application = "QuietFox");
};

}  // namespace Engine::Platform
