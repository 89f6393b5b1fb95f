#pragma once

#include <chrono>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/files.h"

namespace Common::Logging {

/// A file copy of the engine log's warnings and errors, in "log.txt" of a data directory.
///
/// Nothing is written until `Start`. Every entry starts on a new line with the local time
/// ("dd/MM/yyyy HH:mm:ss.fff: message"), and before each write the file is cut back to its last
/// `maxFileSize` bytes. Failures of the file are reported on the engine log as
/// "Logger exception: ..." and never stop the caller. Safe to use from any thread.
class Log {
  public:
    /// The size in bytes above which the file is cut back before the next entry.
    static constexpr std::uintmax_t maxFileSize = 1048576;

    /// Starts copying engine warnings and errors into `directory`/log.txt. Warnings that
    /// contain any of `ignoredWarningMessages` are not copied. Starting again switches directory.
    static void Start(const Engine::DataDirectory& directory,
                      std::vector<std::string> ignoredWarningMessages = {});
    /// Stops listening to the engine log; explicit writes report an error until started again.
    static void Stop();
    static bool IsStarted();

    /// The file written to; empty before `Start`.
    static std::filesystem::path LogPath();

    /// Appends one entry holding `msg` and echoes it to the engine log at information level.
    static void Write(std::string_view msg);
    /// Appends `msg`, a line feed and `stack`.
    static void Write(std::string_view msg, std::string_view stack);
    /// Appends "Exception! <type>: <what>".
    static void Write(const std::exception& exception);

    /// The text appended for `msg` at `when`: a line feed, the local time, ": ", `msg`.
    static std::string FormatEntry(std::chrono::system_clock::time_point when, std::string_view msg);
};

}  // namespace Common::Logging
