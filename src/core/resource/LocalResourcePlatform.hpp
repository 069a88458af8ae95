#pragma once

#include "core/resource/ResourcePlatform.hpp"

#include <deque>
#include <functional>

namespace core::resource {

// Files of the local disk, read and decoded at once; each completion waits for the next
// deliverEvents(), as the platform's events would.
class LocalResourcePlatform : public ResourcePlatform {
public:
    // The documents folder: the one given, or else the user's.
    explicit LocalResourcePlatform(std::filesystem::path documentsFolder = {});

    std::filesystem::path documentsFolder() const override { return _documentsFolder; }
    void readFile(const std::filesystem::path& file, BytesHandler onComplete, ErrorHandler onError) override;
    void decodeDisplayContent(ByteArrayPtr bytes, bool allowCode, ContentHandler onComplete,
                              ErrorHandler onError) override;
    void post(std::function<void()> notice) override;
    void deliverEvents() override;

    static std::filesystem::path userDocumentsFolder();

private:
    std::filesystem::path _documentsFolder;
    std::deque<std::function<void()>> _pending;
};

} // namespace core::resource
