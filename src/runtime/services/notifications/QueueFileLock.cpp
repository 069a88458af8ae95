/*
 * Blocks in flock until no other open of the lock file holds the lock. If opening or locking
 * fails, the constructor leaves _fd at -1, which isLocked reports and the destructor skips.
 */
#include "runtime/services/notifications/QueueFileLock.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace runtime::services::notifications {

QueueFileLock::QueueFileLock(const std::filesystem::path& lockFile) {
    std::error_code ignored;
    std::filesystem::create_directories(lockFile.parent_path(), ignored);
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    int result = 0;
    // A signal can interrupt the wait, so EINTR tries again instead of going on unlocked.
    do {
        result = ::flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(fd);
        return;
    }
    _fd = fd;
}

QueueFileLock::~QueueFileLock() {
    if (_fd >= 0) {
        ::close(_fd); // closing releases the lock
    }
}

} // namespace runtime::services::notifications
