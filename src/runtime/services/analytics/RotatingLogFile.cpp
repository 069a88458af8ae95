/*
 * Appends lines to a log and moves it aside when the next line would exceed a byte limit. append
 * reuses the open descriptor while the path still names the file recorded in _device and _inode,
 * and reopens otherwise. A failure drops the line, or the rest of it, without a report.
 */
#include "runtime/services/analytics/RotatingLogFile.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace runtime::services::analytics {

RotatingLogFile::RotatingLogFile(std::uintmax_t maxBytes)
    : _maxBytes(maxBytes) {}

RotatingLogFile::~RotatingLogFile() {
    close();
}

std::filesystem::path RotatingLogFile::olderFile(const std::filesystem::path& file) {
    std::filesystem::path older = file;
    older += ".1";
    return older;
}

void RotatingLogFile::close() {
    if (_fd >= 0) {
        ::close(_fd);
    }
    _fd = -1;
    _path.clear();
}

bool RotatingLogFile::open(const std::filesystem::path& file) {
    close();
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    // Non-blocking, so that a pipe put where the log belongs can't stop the game; only a regular file
    // is a log.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    // Checks the descriptor, so the file examined is the very one opened.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    _fd = fd;
    _path = file;
    _device = status.st_dev;
    _inode = status.st_ino;
    return true;
}

bool RotatingLogFile::currentSize(std::uintmax_t& size) const {
    // By the path, not the descriptor: a log removed, or rotated by another process, is no longer
    // the one to write to.
    struct stat named {};
    if (_fd < 0 || ::stat(_path.c_str(), &named) != 0 || named.st_dev != _device || named.st_ino != _inode) {
        return false;
    }
    size = static_cast<std::uintmax_t>(named.st_size);
    return true;
}

void RotatingLogFile::append(const std::filesystem::path& file, std::string_view line) {
    std::uintmax_t size = 0;
    // One reopening is tried when the path differs or the file there has changed; if that fails
    // too, the line is dropped.
    if ((_path != file || !currentSize(size)) && (!open(file) || !currentSize(size))) {
        return;
    }
    // With a limit of 100 and 90 bytes present, a line of 10 fits and one of 11 rotates. An empty
    // log takes even an oversized line.
    if (size > 0 && size + line.size() > _maxBytes) {
        std::error_code ignored;
        // Replaces any earlier older file. If the rename fails, the reopened log simply keeps
        // growing.
        std::filesystem::rename(file, olderFile(file), ignored);
        if (!open(file)) {
            return;
        }
    }
    std::size_t written = 0;
    while (written < line.size()) {
        // A write may take only part of the line, so the loop continues from what was written.
        const ssize_t count = ::write(_fd, line.data() + written, line.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        written += static_cast<std::size_t>(count);
    }
}

} // namespace runtime::services::analytics
