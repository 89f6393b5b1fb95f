#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

/// The engine log. Messages go to standard error (through spdlog) and to every listener.
///
/// The log is process-wide, like the console of any engine; listeners are how the file log
/// and tests see messages. Safe to call from worker threads.
class Log {
  public:
    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <class... A>
    static void InfoF(fmt::format_string<A...> f, A&&... a) {
        Info(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void WarningF(fmt::format_string<A...> f, A&&... a) {
        Warning(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void ErrorF(fmt::format_string<A...> f, A&&... a) {
        Error(fmt::format(f, std::forward<A>(a)...));
    }

    using Listener = std::function<void(LogLevel, std::string_view)>;
    /// Adds a listener called for every message (on the writing thread); returns its id.
    static std::uint64_t AddListener(Listener listener);
    static void RemoveListener(std::uint64_t id);

    /// Turns printing to standard error on or off (listeners still run). Tests switch it off
    /// around messages they provoke on purpose.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
};

/// One message as seen by a capture.
struct LogEntry {
    LogLevel level;
    std::string message;
};

/// Records every message written while it exists; by default it also silences the console.
class LogCapture {
  public:
    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Messages(LogLevel level) const;
    /// Whether a message of this level equal to `text` was written.
    bool Contains(LogLevel level, std::string_view text) const;
    /// Whether a message of this level containing `fragment` was written.
    bool ContainsFragment(LogLevel level, std::string_view fragment) const;
    std::size_t Count(LogLevel level) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    std::uint64_t listenerId_ = 0;
    bool restoreConsole_ = false;
    bool previousConsole_ = true;
};

}  // namespace Engine
