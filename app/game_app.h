#pragma once

#include <filesystem>
#include <string>

#include "command_line.h"

namespace QuietFox {

/// Runs the game as the command line asks: in a window, offscreen or headless, optionally
/// driven by a replay (which prints the run's result as one JSON line). Returns the exit code.
int RunGame(const CommandLine& commandLine);

/// Runs `--check-content`: prints every problem of the shipped content; 0 when there is none.
int CheckContent();

/// The folder of the shipped content.
std::string AssetsDirectory();

/// The font of the window's text, in the content folder.
std::filesystem::path FontFile();

}  // namespace QuietFox
