#include "core/resource/LocalResourcePlatform.hpp"

#include "core/resource/DisplayContentDecoder.hpp"
#include "runtime/errors/UncaughtErrors.hpp"
#include "runtime/platform/Directories.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core::resource {

LocalResourcePlatform::LocalResourcePlatform(std::filesystem::path documentsFolder)
    : _documentsFolder(documentsFolder.empty() ? userDocumentsFolder() : std::move(documentsFolder)) {}

std::filesystem::path LocalResourcePlatform::userDocumentsFolder() {
    return runtime::platform::Directories::documentsDirectory();
}

void LocalResourcePlatform::readFile(const std::filesystem::path& file, BytesHandler onComplete,
                                     ErrorHandler onError) {
    auto bytes = readRegularFile(file);
    if (!bytes) {
        post([onError = std::move(onError)] { onError(Error::InputOutput); });
        return;
    }
    post([onComplete = std::move(onComplete), bytes = std::move(bytes)] { onComplete(bytes); });
}

ByteArrayPtr LocalResourcePlatform::readRegularFile(const std::filesystem::path& file) {
    // Not blocking: a pipe must not hold up the one thread (it is refused below). Not through a link:
    // the path was confined with its links resolved, and one put in its place since is not followed.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    struct Closer {
        int descriptor;
        ~Closer() { ::close(descriptor); }
    } closer{descriptor};
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<std::uintmax_t>(info.st_size) > MAX_FILE_BYTES) {
        return nullptr;
    }
    auto bytes = std::make_shared<ByteArray>(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    // The size read is what the file holds now, and never more than the cap, even if it grows meanwhile.
    for (;;) {
        if (filled == bytes->size()) {
            if (bytes->size() >= MAX_FILE_BYTES) {
                std::byte probe{};
                const ssize_t more = ::read(descriptor, &probe, 1);
                if (more != 0) {
                    return nullptr;
                }
                break;
            }
            bytes->resize(
                std::min<std::size_t>(MAX_FILE_BYTES, std::max<std::size_t>(4096, bytes->size() * 2)));
        }
        const ssize_t count = ::read(descriptor, bytes->data() + filled, bytes->size() - filled);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return nullptr;
        }
        if (count == 0) {
            break;
        }
        filled += static_cast<std::size_t>(count);
    }
    bytes->resize(filled);
    return bytes;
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
