#include "runtime/storage/AtomicFile.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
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

// Runs the steps of a write; stops quietly before `stopBefore` when one is given.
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

    std::string temporary = (folder / AtomicFile::temporaryPrefix(target)).string() + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        result.error = describe("cannot create a temporary file in " + folder.string(), errno);
        return result;
    }
    const auto fail = [&](std::string_view what, int code) {
        result.error = describe(what, code);
        ::unlink(temporary.c_str());
        return result;
    };

    if (stopBefore == Step::WriteBytes) {
        ::close(fd);
        return result;
    }
    if (!writeAll(fd, bytes)) {
        const int code = errno;
        ::close(fd);
        return fail("cannot write " + temporary, code);
    }
    if (stopBefore == Step::Sync) {
        ::close(fd);
        return result;
    }
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        return fail("cannot sync " + temporary, code);
    }
    if (::close(fd) != 0) {
        return fail("cannot close " + temporary, errno);
    }
    if (stopBefore == Step::Rename) {
        return result;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return fail("cannot replace " + target.string(), errno);
    }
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

std::string AtomicFile::temporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".tmp-";
}

} // namespace runtime::storage
