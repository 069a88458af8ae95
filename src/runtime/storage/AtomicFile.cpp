#include "runtime/storage/AtomicFile.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace runtime::storage {

namespace {

std::string describe(std::string_view what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // The rename has happened either way; some file systems cannot sync a folder, which is no
        // reason to report the store unsaved.
        ::fsync(fd);
        ::close(fd);
    }
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `name` still names the file open as `fd`.
bool stillNamed(int fd, const std::string& name) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 && sameFile(opened, named);
}

int lock(int fd, int how) {
    int result = 0;
    do {
        result = ::flock(fd, how);
    } while (result != 0 && errno == EINTR);
    return result;
}

// A new temporary file for the target, locked for as long as the write keeps it open, which tells the
// file of a write under way from one that a write killed on the way left behind. A store opening in
// another process at the moment the file was made may have removed it as abandoned before the lock
// was taken; then the write starts again with another file.
int createTemporary(const std::filesystem::path& folder, const std::filesystem::path& target,
                    std::string& temporary) {
    constexpr int ATTEMPTS = 3;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        temporary = (folder / AtomicFile::temporaryPrefix(target)).string() + "XXXXXX";
        const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0) {
            return fd;
        }
        // Without locks (some network file systems) the write goes on unlocked.
        lock(fd, LOCK_EX);
        if (stillNamed(fd, temporary)) {
            return fd;
        }
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// The random part mkostemp puts after the prefix.
bool isTemporarySuffix(std::string_view suffix) {
    return suffix.size() == 6 && std::all_of(suffix.begin(), suffix.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// Runs the steps of a write; stops quietly before `stopBefore` when one is given, closing the
// temporary file the way a crash would.
AtomicFile::Result run(const std::filesystem::path& target, std::string_view bytes, std::size_t reserveBytes,
                       std::optional<AtomicFile::Step> stopBefore) {
    using Step = AtomicFile::Step;
    AtomicFile::Result result;
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        result.error = "cannot create " + folder.string() + ": " + error.message();
        return result;
    }
    if (reserveBytes > 0) {
        struct statvfs space {};
        const std::size_t needed = std::max(reserveBytes, bytes.size());
        if (::statvfs(folder.c_str(), &space) == 0 &&
            static_cast<unsigned long long>(space.f_bavail) * space.f_frsize < needed) {
            result.error = "not enough room for " + std::to_string(needed) + " bytes in " + folder.string();
            return result;
        }
    }

    std::string temporary;
    const int fd = createTemporary(folder, target, temporary);
    if (fd < 0) {
        const int code = errno;
        result.error = describe("cannot create a temporary file in " + folder.string(), code);
        return result;
    }
    // The file stays open, and so locked, until it has its final name.
    const auto fail = [&](std::string_view what, const std::string& name) {
        const int code = errno;
        result.error = describe(std::string(what) + name, code);
        ::unlink(temporary.c_str());
        ::close(fd);
        return result;
    };
    const auto abandon = [&] {
        ::close(fd);
        return result;
    };

    if (stopBefore == Step::WriteBytes) {
        return abandon();
    }
    if (!writeAll(fd, bytes)) {
        return fail("cannot write ", temporary);
    }
    if (stopBefore == Step::Sync) {
        return abandon();
    }
    if (::fsync(fd) != 0) {
        return fail("cannot sync ", temporary);
    }
    if (stopBefore == Step::Rename) {
        return abandon();
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return fail("cannot replace ", target.string());
    }
    ::close(fd);
    if (stopBefore == Step::SyncFolder) {
        return result;
    }
    syncFolder(folder);
    result.ok = true;
    return result;
}

} // namespace

AtomicFile::Result AtomicFile::write(const std::filesystem::path& target, std::string_view bytes,
                                     std::size_t reserveBytes) {
    return run(target, bytes, reserveBytes, std::nullopt);
}

void AtomicFile::writeInterrupted(const std::filesystem::path& target, std::string_view bytes,
                                  Step stopBefore) {
    run(target, bytes, 0, stopBefore);
}

void AtomicFile::removeAbandonedTemporaries(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const std::string prefix = temporaryPrefix(target);
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (!name.starts_with(prefix) || !isTemporarySuffix(std::string_view(name).substr(prefix.size()))) {
            continue;
        }
        const std::string path = entries->path().string();
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) {
            continue;
        }
        struct stat info {};
        // Locked: a write is under way. The name is checked again under the lock, since that write
        // may have renamed its file into place meanwhile.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && lock(fd, LOCK_EX | LOCK_NB) == 0 &&
            stillNamed(fd, path)) {
            ::unlink(path.c_str());
        }
        ::close(fd);
    }
}

std::string AtomicFile::temporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".tmp-";
}

} // namespace runtime::storage
