/*
 * Takes an flock on a separate lock file and keeps its descriptor open while holding it; a failure
 * leaves _fd at -1.
 */
#include "runtime/storage/FileLock.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace runtime::storage {

FileLock::FileLock(const std::filesystem::path& lockFile, Wait wait) {
    std::error_code ignored;
    // If the folder can't be made, the open below fails and reports it.
    std::filesystem::create_directories(lockFile.parent_path(), ignored);
    // Non-blocking open: a pipe in the lock file's place must not stop the caller.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        return;
    }
    const int operation = LOCK_EX | (wait == Wait::Never ? LOCK_NB : 0);
    int result = 0;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Read before close, which may overwrite errno.
        _heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return;
    }
    _fd = fd;
}

FileLock::~FileLock() {
    // The lock file stays on disk: unlinking it could let two holders lock different files under
    // one name.
    if (_fd >= 0) {
        ::close(_fd); // closing releases the lock
    }
}

std::filesystem::path FileLock::beside(const std::filesystem::path& file) {
    std::filesystem::path lockFile = file;
    lockFile += ".lock";
    return lockFile;
}

} // namespace runtime::storage
