/*
 * Packs and unpacks archives through libzip and turns its errors into ZipError texts that begin
 * with the operation's name. Extraction runs in two passes: the first resolves each entry name to
 * a place on disk and may refuse the archive, the second writes. Packing settles its list of files
 * before it opens the archive, then registers them as sources and closes the archive. That close
 * is where libzip reads the sources and writes the result, so the source files must stay in place
 * until then.
 */
#include "common/zip/zip_util.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <set>
#include <utility>

#include <zip.h>

namespace Common::Zip {
namespace fs = std::filesystem;
namespace {

// Discarding closes the handle without writing, so an exception between opening and closing drops
// the pending changes and leaves the file on disk as it was.
struct ArchiveDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscard>;

std::string ErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini releases it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

Archive Open(const fs::path& path, int flags, const char* operation) {
    // A failed open leaves no handle to ask for its error, so the reason comes back through this
    // code.
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), flags, &code);
    if (!archive)
        throw ZipError(std::string(operation) + ": cannot open archive '" + path.string() +
                       "': " + ErrorText(code));
    return Archive(archive);
}

// Writes the archive out; on failure nothing replaces the old file.
void Close(Archive archive, const fs::path& path, const char* operation) {
    if (zip_get_num_entries(archive.get(), 0) == 0) {
        // libzip writes no file for an archive without entries; an empty archive is still an
        // archive, so write the bare end-of-directory record.
        static constexpr char kEmptyArchive[22] = {'P', 'K', 5, 6};
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(kEmptyArchive, sizeof kEmptyArchive);
        // Flushed before the check, because a full disk may show only when the buffered bytes are
        // really written.
        out.flush();
        if (!out)
            throw ZipError(std::string(operation) + ": cannot write archive '" + path.string() + "'");
        return;  // the handle discards itself
    }
    // libzip frees the handle only when the close succeeds. On failure it is still valid, so its
    // message can be read and the smart pointer then discards it; on success it must be released,
    // or it would be freed twice.
    if (zip_close(archive.get()) != 0)
        throw ZipError(std::string(operation) + ": cannot write archive '" + path.string() +
                       "': " + zip_strerror(archive.get()));
    (void)archive.release();
}

void AddFile(zip_t* archive, const fs::path& file, const std::string& name, const fs::path& zipPath,
             const char* operation) {
    // Start 0 and length 0 mean the whole file. The contents are not read here but when the
    // archive is closed.
    zip_source_t* source = zip_source_file(archive, file.c_str(), 0, 0);
    if (!source)
        throw ZipError(std::string(operation) + ": cannot read '" + file.string() + "' for '" +
                       zipPath.string() + "': " + zip_strerror(archive));
    if (zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
        // The archive takes over the source only when the add succeeds, so after a failure it is
        // still ours to free.
        zip_source_free(source);
        throw ZipError(std::string(operation) + ": cannot add '" + name + "' to '" + zipPath.string() +
                       "': " + zip_strerror(archive));
    }
}

// Compares whole path components, not characters: with root /a/b, /a/b/c is inside and /a/bc is
// not. The root itself counts as inside. Both paths must already be canonical, since a ".." would
// be compared like an ordinary name.
bool IsInside(const fs::path& candidate, const fs::path& root) {
    auto [r, c] = std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
    return r == root.end();
}

// The place an entry is extracted to, or an explanation of why it may not be extracted.
std::pair<fs::path, std::string> Destination(const std::string& name, const fs::path& root) {
    if (name.empty())
        return {{}, "has an empty name"};
    if (name.front() == '/' || name.front() == '\\')
        return {{}, "has an absolute name"};
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return {{}, "names a drive"};
    // Both kinds of slash separate parts on every platform, and empty or "." parts drop out, so
    // "a//.\b" becomes a/b. A ".." is refused wherever it stands, even in "a/../b", which would
    // end up inside.
    fs::path relative;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part == "..")
            return {{}, "climbs out of the target folder"};
        if (!part.empty() && part != ".")
            relative /= part;
        start = end + 1;
    }
    if (relative.empty())
        return {root, {}};  // the target folder itself
    // Links already inside the target folder must not lead the entry elsewhere either.
    const fs::path target = fs::weakly_canonical(root / relative);
    if (!IsInside(target, root))
        return {{}, "leads out of the target folder"};
    return {target, {}};
}

void Extract(zip_t* archive, zip_int64_t index, const fs::path& to, const std::string& name,
             const fs::path& zipPath) {
    // An archive need not hold entries for its folders, so the parent is made here.
    fs::create_directories(to.parent_path());
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> in(
        zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0), zip_fclose);
    if (!in)
        throw ZipError("Unzip: cannot read entry '" + name + "' of '" + zipPath.string() +
                       "': " + zip_strerror(archive));
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!out)
        throw ZipError("Unzip: cannot write '" + to.string() + "' from '" + zipPath.string() + "'");
    char buffer[1 << 15];
    zip_int64_t n = 0;
    // A result of 0 is the end of the entry and a negative one an error. Reading on until 0
    // matters, because libzip compares the checksum once the data has run out.
    while ((n = zip_fread(in.get(), buffer, sizeof buffer)) > 0)
        out.write(buffer, static_cast<std::streamsize>(n));
    if (n < 0)
        throw ZipError("Unzip: entry '" + name + "' of '" + zipPath.string() +
                       "' is damaged: " + zip_file_strerror(in.get()));
    out.flush();
    if (!out)
        throw ZipError("Unzip: cannot write '" + to.string() + "'");
}

}  // namespace

void ZipUtil::Unzip(const fs::path& zipFilePath, const fs::path& location) {
    Archive archive = Open(zipFilePath, ZIP_RDONLY, "Unzip");
    // Made before the path is resolved, so that links in it are followed and the root can be
    // compared with the resolved targets.
    fs::create_directories(location);
    const fs::path root = fs::weakly_canonical(location);

    // Every entry is checked before anything is written, so a hostile archive leaves no trace.
    struct Planned {
        zip_int64_t index;
        std::string name;
        fs::path to;
        bool directory;
    };
    std::vector<Planned> plan;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            throw ZipError("Unzip: entry " + std::to_string(i) + " of '" + zipFilePath.string() +
                           "' has no name");
        const std::string name = raw;
        auto [to, problem] = Destination(name, root);
        if (!problem.empty())
            throw ZipError("Unzip: entry '" + name + "' of '" + zipFilePath.string() + "' " + problem +
                           "; nothing was extracted");
        // Destination has refused empty names, so back() has a character to read.
        const bool directory = name.back() == '/' || name.back() == '\\';
        // A name such as "." resolves to the target folder, which can be made as a folder but not
        // written as a file.
        if (!directory && to == root)
            throw ZipError("Unzip: entry '" + name + "' of '" + zipFilePath.string() + "' names no file");
        plan.push_back({i, name, std::move(to), directory});
    }
    for (const Planned& p : plan) {
        if (p.directory)
            fs::create_directories(p.to);
        else
            Extract(archive.get(), p.index, p.to, p.name, zipFilePath);
    }
}

void ZipUtil::Zip(const fs::path& zipFileName, const std::vector<fs::path>& files) {
    std::set<std::string> names;
    for (const fs::path& f : files) {
        if (!fs::is_regular_file(f))
            throw ZipError("Zip: '" + f.string() + "' is not a file");
        // Entries are stored under the bare file name, so a/x.txt and b/x.txt would both become
        // x.txt.
        if (!names.insert(f.filename().string()).second)
            throw ZipError("Zip: two files named '" + f.filename().string() + "' for '" +
                           zipFileName.string() + "'");
    }
    // Opened after the whole list has been checked. The old entries are ignored from here on, but
    // the old file stays on disk until Close writes.
    Archive archive = Open(zipFileName, ZIP_CREATE | ZIP_TRUNCATE, "Zip");
    for (const fs::path& f : files)
        AddFile(archive.get(), f, f.filename().string(), zipFileName, "Zip");
    Close(std::move(archive), zipFileName, "Zip");
}

std::vector<std::string> ZipUtil::ZipDirectoryContents(const fs::path& zipFileName,
                                                       const fs::path& directoryPath) {
    if (!fs::is_directory(directoryPath))
        throw ZipError("ZipDirectoryContents: '" + directoryPath.string() + "' is not a folder");
    // The weak form also resolves a path whose last parts do not exist yet, as with an archive
    // made for the first time.
    const fs::path archivePath = fs::weakly_canonical(zipFileName);
    std::vector<std::pair<std::string, fs::path>> entries;
    for (const auto& item : fs::recursive_directory_iterator(directoryPath)) {
        // Folders get no entry of their own, so an empty subfolder leaves nothing in the archive.
        if (!item.is_regular_file())
            continue;
        // Without this, an archive left in the folder by an earlier run would be packed into its
        // own replacement.
        if (fs::weakly_canonical(item.path()) == archivePath)
            continue;
        entries.emplace_back(fs::relative(item.path(), directoryPath).generic_string(), item.path());
    }
    // Directory iteration has no defined order; sorting gives the same entry order and the same
    // returned list for the same files.
    std::sort(entries.begin(), entries.end());

    Archive archive = Open(zipFileName, ZIP_CREATE | ZIP_TRUNCATE, "ZipDirectoryContents");
    std::vector<std::string> names;
    for (const auto& [name, path] : entries) {
        AddFile(archive.get(), path, name, zipFileName, "ZipDirectoryContents");
        names.push_back(name);
    }
    Close(std::move(archive), zipFileName, "ZipDirectoryContents");
    return names;
}

}  // namespace Common::Zip
