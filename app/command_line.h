#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace QuietFox {

/// A command line that cannot be used; the message says which option and why.
class CommandLineError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// A screenshot to take: at `time` seconds of game time, to `file` (PNG).
struct ScreenshotRequest {
    float time = 0.0f;
    std::string file;
};

/// The options of `quietfox`.
struct CommandLine {
    /// The range of `--fixed-dt` (seconds): below it a replay's game time barely moves and the
    /// run never ends; above it the app loop would cut every frame short anyway.
    static constexpr float kMinFixedDt = 0.001f;
    static constexpr float kMaxFixedDt = 0.25f;

    bool help = false;
    bool headless = false;
    bool checkContent = false;
    std::optional<std::string> dataDir;
    std::optional<int> level;
    std::optional<std::string> replay;
    /// Where to write what the player did, as a replay (at the end of the run).
    std::optional<std::string> record;
    std::optional<float> fixedDt;
    std::optional<int> frames;
    std::vector<ScreenshotRequest> screenshots;
    /// The window's size in pixels (width, height); unset: the platform's default.
    std::optional<std::pair<int, int>> windowSize;
    /// Screen edges the UI keeps clear, in pixels: left, bottom, right, top.
    std::optional<std::array<float, 4>> safeArea;
    /// The connectivity check's address; empty switches the check off. Unset: the default host
    /// in a window, no check otherwise.
    std::optional<std::string> connectivityUrl;
    /// Print a JSON line after the first frame ("ready", with the saved level) and one as each
    /// game ends (its result), for a driver that reads the output (the browser page's console).
    bool reportResults = false;

    /// Parses the arguments after the program name. Throws `CommandLineError`.
    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace QuietFox
