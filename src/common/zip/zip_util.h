#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace Common::Zip {

/// Raised when an archive cannot be read or written, or holds an entry that would be
/// written outside the target folder; the message names the archive and the entry or file.
class ZipError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Archive handling: extract an archive into a folder, pack files, pack a folder's contents.
class ZipUtil {
  public:
    ZipUtil() = default;

    /// Extracts every entry of the archive at `zipFilePath` into the folder `location` (made
    /// when missing), keeping the entries' folders and overwriting existing files. Archives are
    /// outside input: before anything is written, an entry whose name is absolute or climbs out
    /// of `location` (through "..", or a link inside `location`) makes the whole call fail.
    static void Unzip(const std::filesystem::path& zipFilePath, const std::filesystem::path& location);

    /// Writes the archive `zipFileName` (replacing it) holding each listed file under its file
    /// name. Missing files and two files of the same name throw `ZipError`.
    static void Zip(const std::filesystem::path& zipFileName,
                    const std::vector<std::filesystem::path>& files);

    /// Writes the archive `zipFileName` (replacing it) holding every file below
    /// `directoryPath`, named by its path relative to that folder with '/' separators, and
    /// returns those names in sorted order. The archive itself is left out when it lies inside.
    static std::vector<std::string> ZipDirectoryContents(const std::filesystem::path& zipFileName,
                                                         const std::filesystem::path& directoryPath);
};

}  // namespace Common::Zip
