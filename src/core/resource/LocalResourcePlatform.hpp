#pragma once

#include "core/resource/ResourcePlatform.hpp"

#include <deque>
#include <functional>

namespace core::resource {

// Files of the local disk, read and decoded at once; each completion waits for the next
// deliverEvents(), as the platform's events would.
class LocalResourcePlatform : public ResourcePlatform {
public:
    // The largest file read. Larger ones are refused like unreadable ones: no picture, sound or
    // document of the game comes near it, and a file is held whole in memory while it loads.
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024 * 1024;

    // The documents folder: the one given, or else the user's.
    explicit LocalResourcePlatform(std::filesystem::path documentsFolder = {});

    std::filesystem::path documentsFolder() const override { return _documentsFolder; }
    void readFile(const std::filesystem::path& file, BytesHandler onComplete, ErrorHandler onError) override;
    void decodeDisplayContent(ByteArrayPtr bytes, bool allowCode, ContentHandler onComplete,
                              ErrorHandler onError) override;
    void post(std::function<void()> notice) override;
    void deliverEvents() override;

    static std::filesystem::path userDocumentsFolder();

    // The bytes of a regular file of at most MAX_FILE_BYTES; null for anything else (a folder, a
    // pipe, a device, a symbolic link, a file too large or one that can't be read).
    static ByteArrayPtr readRegularFile(const std::filesystem::path& file);

private:
    std::filesystem::path _documentsFolder;
    std::deque<std::function<void()>> _pending;
};

} // namespace core::resource
