#pragma once

#include <filesystem>

namespace runtime::storage {

// An exclusive lock on a lock file, held from construction to destruction, so that two processes
// never read, change and write back the same file at once (the later write would drop the other's
// change). Files of ours are replaced on every write (AtomicFile), so the lock lives in a file of its
// own beside them. When no lock can be had (the folder can't hold the lock file, or another holder
// has it and the caller would not wait) isLocked is false: the holder must then leave the file alone.
class FileLock {
public:
    enum class Wait { UntilFree, Never };

    explicit FileLock(const std::filesystem::path& lockFile, Wait wait = Wait::UntilFree);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool isLocked() const { return _fd >= 0; }
    // Not locked because another holder has the lock (only when not waiting).
    bool isHeldElsewhere() const { return _heldElsewhere; }

    // The lock file that guards this file: "<file>.lock".
    static std::filesystem::path beside(const std::filesystem::path& file);

private:
    int _fd = -1;
    bool _heldElsewhere = false;
};

} // namespace runtime::storage
