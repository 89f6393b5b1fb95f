#include "engine/core/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace Engine {
namespace fs = std::filesystem;

std::optional<std::string> Files::ReadAllText(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw FileError("cannot open '" + path.string() + "' for reading: " + std::strerror(errno));
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad())
        throw FileError("cannot read '" + path.string() + "'");
    return ss.str();
}

void Files::WriteAllTextAtomic(const fs::path& path, const std::string& text) {
    std::error_code ec;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
    return fs::exists(path, ec);
}

fs::path Files::MoveAside(const fs::path& path, const std::string& suffix) {
    fs::path target = path;
    target += "." + suffix;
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
