/*
 * Sends each message to a shared spdlog logger, if console output is on, and then to the
 * registered listeners. One process-wide state holds the logger, the listener list with its mutex,
 * and the atomic console switch. LogCapture builds on this: it registers itself as a listener,
 * keeps what it hears under its own mutex, and on destruction unregisters and puts back a console
 * switch it has changed.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, Log::Listener>> listeners;
    std::uint64_t lastId = 0;
    std::atomic<bool> console{true};
    std::shared_ptr<spdlog::logger> logger;

    LogState() {
        logger = spdlog::stderr_color_mt("quietfox");
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    }
};

// The state is built on first use, and the language makes that initialisation thread-safe, so
// logging works even from another static's constructor.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (s.console.load()) {
        switch (level) {
            case LogLevel::Info:
                s.logger->info("{}", message);
                break;
            case LogLevel::Warning:
                s.logger->warn("{}", message);
                break;
            case LogLevel::Error:
                s.logger->error("{}", message);
                break;
        }
    }
    // Listeners are called from a copy, with the mutex released, so a listener may itself write a
    // message or add and remove listeners without deadlock.
    std::vector<Listener> copy;
    {
        std::lock_guard lock(s.mutex);
        copy.reserve(s.listeners.size());
        for (auto& [id, l] : s.listeners)
            copy.push_back(l);
    }
    for (auto& l : copy)
        l(level, message);
}

std::uint64_t Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and are not reused, so an old id cannot remove a newer listener.
    s.listeners.emplace_back(++s.lastId, std::move(listener));
    return s.lastId;
}

void Log::RemoveListener(std::uint64_t id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](auto& p) { return p.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console.store(enabled);
}
bool Log::ConsoleEnabled() {
    return State().console.load();
}

LogCapture::LogCapture(bool silenceConsole) {
    if (silenceConsole) {
        restoreConsole_ = true;
        // Saving the old value lets captures nest: an inner one puts back false, and the outer one
        // then restores what it found.
        previousConsole_ = Log::ConsoleEnabled();
        Log::SetConsoleEnabled(false);
    }
    listenerId_ = Log::AddListener([this](LogLevel level, std::string_view message) {
        std::lock_guard lock(mutex_);
        // The message is only a view, so the entry needs its own copy of the text to outlive the
        // call.
        entries_.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(listenerId_);
    if (restoreConsole_)
        Log::SetConsoleEnabled(previousConsole_);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.level == level)
            out.push_back(e.message);
    return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.level == level && e.message == text; });
}

bool LogCapture::ContainsFragment(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    // An empty fragment matches any message of this level, because find returns 0 for it.
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(fragment) != std::string::npos;
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace Engine
