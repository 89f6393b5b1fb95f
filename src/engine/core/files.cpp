#include "engine/core/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace fs = std::filesystem;

std::optional<std::string> Files::ReadAllText(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        if (ec)  // e.g. a folder on the way that may not be searched: not the same as no file
            throw FileError("cannot look for '" + path.string() + "': " + ec.message());
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw FileError("cannot open '" + path.string() + "' for reading: " + std::strerror(errno));
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets the fail bit of `ss`, not the bad bit of `in`, so it comes back as an
    // empty string.
    if (in.bad())
        throw FileError("cannot read '" + path.string() + "'");
    return ss.str();
}

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

// Closes the descriptor on every way out.
struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
};

// Creates `path` as a new file for writing. Never opens what already sits at the name, so it
// cannot block on a FIFO or write through a link; fails with EEXIST instead.
int CreateFresh(const fs::path& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

}  // namespace

std::optional<std::string> Files::ReadRegularText(const fs::path& path, std::size_t maxBytes) {
    // Non-blocking open: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT)
            return std::nullopt;
        throw FileError("cannot open '" + path.string() + "' for reading: " + std::strerror(err));
    }
    FdCloser closer{fd};
    struct stat st {};
    // Asks the open descriptor and not the path, so the file checked is the one read even if the
    // name is replaced meanwhile.
    if (::fstat(fd, &st) != 0)
        throw FileError("cannot examine '" + path.string() + "': " + std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        throw FileError("'" + path.string() + "' is " + KindOf(st.st_mode) + ", not a regular file");
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        throw FileError("'" + path.string() + "' holds " + std::to_string(st.st_size) +
                        " bytes, more than the limit of " + std::to_string(maxBytes));
    // The size is only a hint (the file may grow, and some report 0): read at most one byte
    // past the limit to tell a file over it.
    std::string text;
    // With the spare byte a file of 10 bytes fills 10 of 11, and the next read reports the end
    // without growing the buffer.
    text.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t used = 0;
    while (true) {
        if (used == text.size()) {
            if (used > maxBytes)
                throw FileError("'" + path.string() + "' holds more than the limit of " +
                                std::to_string(maxBytes) + " bytes");
            // The new size must exceed `used`: a read of length zero returns 0 and would pass for
            // the end of the file. With a limit of 10000 and a reported size of 0, the buffer goes
            // 1, 4096, 8192, 10001.
            text.resize(std::min(maxBytes + 1, std::max<std::size_t>(used * 2, 4096)));
        }
        const ssize_t n = ::read(fd, text.data() + used, text.size() - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileError("cannot read '" + path.string() + "': " + std::strerror(errno));
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    if (used > maxBytes)
        throw FileError("'" + path.string() + "' holds more than the limit of " + std::to_string(maxBytes) +
                        " bytes");
    text.resize(used);
    return text;
}

void Files::WriteAllTextAtomic(const fs::path& path, const std::string& text) {
    std::error_code ec;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".tmp";
    int fd = CreateFresh(tmp);
    if (fd < 0 && errno == EEXIST) {
        // A regular file (or a link) there is what an interrupted write left: it goes. Anything
        // else (a FIFO, a folder, a device) is not ours to remove: the write is refused.
        struct stat st {};
        if (::lstat(tmp.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
            throw FileError("cannot create '" + tmp.string() + "': " + KindOf(st.st_mode) + " is in the way");
        if (::unlink(tmp.c_str()) == 0)
            fd = CreateFresh(tmp);
    }
    if (fd < 0)
        throw FileError("cannot create '" + tmp.string() + "': " + std::strerror(errno));
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int err = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            throw FileError("cannot write '" + tmp.string() + "': " + std::strerror(err));
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        throw FileError("cannot flush '" + tmp.string() + "': " + std::strerror(err));
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        throw FileError("cannot replace '" + path.string() + "': " + std::strerror(err));
    }
}

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    // An error counts as "does not exist" here, whereas `ReadAllText` throws for it.
    return fs::exists(path, ec);
}

fs::path Files::MoveAside(const fs::path& path, const std::string& suffix) {
    fs::path target = path;
    target += "." + suffix;
    // For "log.txt" and suffix "old" this tries "log.txt.old", "log.txt.old.1", "log.txt.old.2".
    // Each try starts again from `path`, so the numbers do not pile up.
    for (int i = 1; Exists(target); ++i) {
        target = path;
        target += "." + suffix + "." + std::to_string(i);
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec)
        throw FileError("cannot move '" + path.string() + "' aside: " + ec.message());
    return target;
}

}  // namespace Engine
