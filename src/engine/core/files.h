#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace Engine {

/// Raised when a file cannot be read or written; the message names the path and the cause.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Whole-file text access. Every file the game reads or writes goes through these, so a
/// port can route them to its own storage.
class Files {
  public:
    /// The whole file as text; nothing when it does not exist. Throws `FileError` when it
    /// exists but cannot be read.
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path);

    /// The whole file as text, for files the program does not control the content of: only a
    /// regular file (or a link to one) of at most `maxBytes` is read. Nothing when there is no
    /// file. Throws `FileError` naming the cause for anything else: another kind of file (a
    /// folder, a FIFO, a device), a file over the limit, or a failed open or read. Never
    /// blocks on a FIFO and never reads more than `maxBytes` + 1 bytes.
    static std::optional<std::string> ReadRegularText(const std::filesystem::path& path, std::size_t maxBytes);

    /// Writes the whole file atomically: the text goes to a temporary file beside it, which
    /// is flushed and then renamed over the target, so readers see the old or the new
    /// content, never a part. The temporary file is always created new: what an interrupted
    /// write left at its name is removed, and anything else there (a FIFO, a folder, a device)
    /// fails the write at once, never opened, so it cannot block. Creates missing parent
    /// folders. Throws `FileError`.
    static void WriteAllTextAtomic(const std::filesystem::path& path, const std::string& text);

    static bool Exists(const std::filesystem::path& path);

    /// Moves a file to a free name beside it ("<name>.<suffix>", "<name>.<suffix>.1", ...),
    /// never overwriting anything; returns the new path. Throws `FileError`.
    static std::filesystem::path MoveAside(const std::filesystem::path& path, const std::string& suffix);
};

/// Where the game keeps its own files ("local.data", "log.txt"). Set once by the program
/// (the platform's per-user folder, or `--data-dir`), and by tests to a temporary folder.
class DataDirectory {
  public:
    explicit DataDirectory(std::filesystem::path path) : path_(std::move(path)) {}
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path File(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace Engine
