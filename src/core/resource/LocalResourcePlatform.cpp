#include "core/resource/LocalResourcePlatform.hpp"

#include "core/resource/DisplayContentDecoder.hpp"
#include "runtime/errors/UncaughtErrors.hpp"
#include "runtime/platform/Directories.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

namespace core::resource {

LocalResourcePlatform::LocalResourcePlatform(std::filesystem::path documentsFolder)
    : _documentsFolder(documentsFolder.empty() ? userDocumentsFolder() : std::move(documentsFolder)) {}

std::filesystem::path LocalResourcePlatform::userDocumentsFolder() {
    return runtime::platform::Directories::documentsDirectory();
}

void LocalResourcePlatform::readFile(const std::filesystem::path& file, BytesHandler onComplete,
                                     ErrorHandler onError) {
    // Only regular files: opening a pipe or a device would block the one thread.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        post([onError = std::move(onError)] { onError(Error::InputOutput); });
        return;
    }
    std::ifstream stream(file, std::ios::binary);
    auto bytes = std::make_shared<ByteArray>();
    if (stream) {
        const auto size = std::filesystem::file_size(file, error);
        if (!error) {
            bytes->resize(static_cast<std::size_t>(size));
            stream.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(size));
        }
    }
    if (!stream || error) {
        post([onError = std::move(onError)] { onError(Error::InputOutput); });
        return;
    }
    post([onComplete = std::move(onComplete), bytes = ByteArrayPtr(std::move(bytes))] { onComplete(bytes); });
}

void LocalResourcePlatform::decodeDisplayContent(ByteArrayPtr bytes, bool allowCode,
                                                 ContentHandler onComplete, ErrorHandler onError) {
    auto content = bytes ? DisplayContentDecoder::decode(*bytes, allowCode) : ResourceObject();
    if (content.isNone()) {
        post([onError = std::move(onError)] { onError(Error::InputOutput); });
        return;
    }
    post([onComplete = std::move(onComplete), content = std::move(content)] { onComplete(content); });
}

void LocalResourcePlatform::post(std::function<void()> notice) {
    _pending.push_back(std::move(notice));
}

void LocalResourcePlatform::deliverEvents() {
    // Only what is pending now: notices posted by these handlers wait for the next delivery.
    auto delivering = std::move(_pending);
    _pending.clear();
    for (auto& notice : delivering) {
        runtime::errors::UncaughtErrors::guard("a resource notice", {}, notice);
    }
}

} // namespace core::resource
