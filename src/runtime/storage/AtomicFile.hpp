#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace runtime::storage {

// Replaces a file so that a crash at any moment leaves either the old content or the new, never half
// of it: the bytes go to a temporary file in the same folder, are synced, and the temporary file is
// renamed over the target, after which the folder is synced too. A failed write removes its temporary
// file and leaves the old one as it was. A write holds a lock on its temporary file until the rename,
// so the files of writes that were killed on the way can be told apart and removed.
class AtomicFile {
public:
    AtomicFile() = delete;

    struct Result {
        bool ok = false;
        std::string error; // what failed, for the caller to report; empty when ok
    };

    // The steps of a write, in order; a simulated crash stops before one of them.
    enum class Step { WriteBytes, Sync, Rename, SyncFolder };

    // Creates the folder when needed. With reserveBytes, the write is refused unless the file system
    // has at least that much room (and room for the bytes themselves).
    static Result write(const std::filesystem::path& target, std::string_view bytes,
                        std::size_t reserveBytes = 0);

    // Test support: does what write does up to `stopBefore` and then abandons the write the way a crash
    // would, temporary file and all.
    static void writeInterrupted(const std::filesystem::path& target, std::string_view bytes,
                                 Step stopBefore);

    // Removes the temporary files that writes of this target left when they were killed on the way,
    // leaving those of writes still under way (in this process or another).
    static void removeAbandonedTemporaries(const std::filesystem::path& target);

    // Temporary files of this target start with this prefix, in the target's folder.
    static std::string temporaryPrefix(const std::filesystem::path& target);
};

} // namespace runtime::storage
