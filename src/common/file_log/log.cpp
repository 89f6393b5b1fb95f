/*
 * Writes timestamped entries to a size-limited file and feeds it from the engine log. Start stores
 * the path and registers OnEngineMessage, which hands errors and warnings that are not ignored to
 * Write; Write formats, trims, appends and then echoes the entry. One mutex guards the path,
 * ignore list and listener id, and it is held across trimming and appending so that threads cannot
 * mix their entries. A std::exception raised inside Write ends there as an engine error message.
 */
#include "common/file_log/log.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <optional>
#include <typeinfo>

#include <cxxabi.h>
#include <fmt/format.h>

#include "engine/core/log.h"

namespace Common::Logging {
namespace {

struct FileLogState {
    std::mutex mutex;
    std::filesystem::path path;
    std::vector<std::string> ignoredWarningMessages;
    std::optional<std::uint64_t> listener;
};

FileLogState& State() {
    static FileLogState state;
    return state;
}

// Set while this thread writes an entry: messages the write itself logs (the echo, a failure
// report) are not copied again, so a failing file cannot loop.
thread_local bool writing = false;

// typeid on a polymorphic reference gives the dynamic type, so a std::logic_error passed as
// std::exception is still named as itself. The demangled buffer comes from malloc, hence the free,
// which accepts null.
std::string ReadableTypeName(const std::exception& e) {
    int status = 0;
    char* readable = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : typeid(e).name();
    std::free(readable);
    return name;
}

// Cuts the file back to its last `maxFileSize` bytes; creates it empty when missing.
void CheckIfFileTooBig(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        std::ofstream create(path, std::ios::binary | std::ios::app);
        if (!create)
            throw Engine::FileError("cannot create " + path.string());
        return;
    }
    // The check runs before the append, so the file may exceed the limit by its latest entry until
    // the next write. At 1048676 bytes, for example, the read starts at offset 100 and keeps the
    // last 1048576.
    const std::uintmax_t size = std::filesystem::file_size(path);
    if (size <= Log::maxFileSize)
        return;
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(size - Log::maxFileSize));
    std::string tail(Log::maxFileSize, '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    // A short read sets the fail state, so this throws before the rewrite below and the existing
    // file keeps its content.
    if (!in)
        throw Engine::FileError("cannot read " + path.string());
    in.close();
    Engine::Files::WriteAllTextAtomic(path, tail);
}

void Append(const std::filesystem::path& path, const std::string& entry) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out)
        throw Engine::FileError("cannot open " + path.string() + " for appending");
    out << entry;
    // Flushing pushes buffered bytes out now, so a failed write shows in the check below; left to
    // the destructor, the failure would go unreported.
    out.flush();
    if (!out)
        throw Engine::FileError("cannot write " + path.string());
}

void OnEngineMessage(Engine::LogLevel level, std::string_view msg) {
    if (writing)
        return;
    switch (level) {
        case Engine::LogLevel::Error:
            // The engine log carries no stack traces, so the entry is the prefixed message alone.
            Log::Write("CAUGHT ERROR: " + std::string(msg));
            break;
        case Engine::LogLevel::Warning: {
            bool ignored = false;
            {
                // The lock must end with this block: Log::Write takes the same mutex, which is not
                // recursive, so calling it with the lock held could deadlock.
                std::lock_guard lock(State().mutex);
                const auto& list = State().ignoredWarningMessages;
                ignored = std::any_of(list.begin(), list.end(), [&](const std::string& text) {
                    return msg.find(text) != std::string_view::npos;
                });
            }
            if (!ignored)
                Log::Write("Caught warning: " + std::string(msg));
            break;
        }
        case Engine::LogLevel::Info:
            break;
    }
}

}  // namespace

void Log::Start(const Engine::DataDirectory& directory, std::vector<std::string> ignoredWarningMessages) {
    FileLogState& s = State();
    std::lock_guard lock(s.mutex);
    s.path = directory.File("log.txt");
    s.ignoredWarningMessages = std::move(ignoredWarningMessages);
    // A repeated Start keeps the registered listener and replaces just the path and ignore list; a
    // second registration would copy each message twice.
    if (!s.listener)
        s.listener = Engine::Log::AddListener(OnEngineMessage);
}

void Log::Stop() {
    FileLogState& s = State();
    std::optional<std::uint64_t> listener;
    {
        std::lock_guard lock(s.mutex);
        listener = s.listener;
        s.listener.reset();
        s.path.clear();
        s.ignoredWarningMessages.clear();
    }
    // The id was taken out under the lock, so a second Stop finds none and removes nothing. The
    // removal itself runs without the mutex that the listener also takes.
    if (listener)
        Engine::Log::RemoveListener(*listener);
}

bool Log::IsStarted() {
    std::lock_guard lock(State().mutex);
    return State().listener.has_value();
}

std::filesystem::path Log::LogPath() {
    std::lock_guard lock(State().mutex);
    return State().path;
}

std::string Log::FormatEntry(std::chrono::system_clock::time_point when, std::string_view msg) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = when.time_since_epoch();
    // Leaves the part below a whole second: 12345 ms since the epoch minus 12000 ms gives 345,
    // printed as ".345".
    const long long millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 sinceEpoch - std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch))
                                 .count();
    return fmt::format("\n{:02}/{:02}/{:04} {:02}:{:02}:{:02}.{:03}: {}", local.tm_mday, local.tm_mon + 1,
                       local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec,
                       (millis + 1000) % 1000, msg);
}

void Log::Write(std::string_view msg) {
    // Just the outermost call on this thread clears the flag. A nested call, such as one made by
    // another engine log listener during the echo, must leave it set for the call around it.
    const bool outer = !writing;
    writing = true;
    try {
        const std::string entry = FormatEntry(std::chrono::system_clock::now(), msg);
        {
            FileLogState& s = State();
            std::lock_guard lock(s.mutex);
            if (s.path.empty())
                throw std::logic_error("the file log has not been started");
            CheckIfFileTooBig(s.path);
            Append(s.path, entry);
        }
        // Reached after a successful append, with the mutex already released. substr(1) drops the
        // line feed that separates entries in the file.
        Engine::Log::Info(std::string_view(entry).substr(1));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Logger exception: ") + e.what());
    }
    if (outer)
        writing = false;
}

void Log::Write(std::string_view msg, std::string_view stack) {
    Write(std::string(msg) + "\n" + std::string(stack));
}

void Log::Write(const std::exception& exception) {
    Write("Exception! " + ReadableTypeName(exception) + ": " + exception.what());
}

}  // namespace Common::Logging
