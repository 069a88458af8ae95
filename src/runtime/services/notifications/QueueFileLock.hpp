#pragma once

#include <filesystem>

namespace runtime::services::notifications {

// An exclusive lock on a lock file, held from construction to destruction, so that the game and the
// delivery tool never change the queue file at the same time (each would write back what it read, and
// the other's change would be lost). The queue file itself is replaced on every write, so the lock
// lives in a file of its own. Without a lock file (folder not writable) the holder goes on unlocked:
// that is no worse than the store's own last-write-wins.
class QueueFileLock {
public:
    explicit QueueFileLock(const std::filesystem::path& lockFile);
    ~QueueFileLock();
    QueueFileLock(const QueueFileLock&) = delete;
    QueueFileLock& operator=(const QueueFileLock&) = delete;

    bool isLocked() const { return _fd >= 0; }

private:
    int _fd = -1;
};

} // namespace runtime::services::notifications
