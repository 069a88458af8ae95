#pragma once

#include "core/resource/ResourceObject.hpp"

#include <filesystem>
#include <functional>
#include <memory>

namespace core::resource {

// The platform's file and decoding machinery that resources load through. Work is started now and
// completes later: every completion or error is delivered from deliverEvents(), which runs between
// frames (the loading queue calls it each time it is stepped), never from inside the call that
// started it. A handler may start further work; that work is delivered on a later call.
class ResourcePlatform {
public:
    enum class Error { Security, InputOutput };

    using BytesHandler = std::function<void(ByteArrayPtr)>;
    using ContentHandler = std::function<void(ResourceObject)>;
    using ErrorHandler = std::function<void(Error)>;

    virtual ~ResourcePlatform() = default;

    // The user's documents folder; empty when there is none.
    virtual std::filesystem::path documentsFolder() const = 0;
    // Reads a whole file as bytes.
    virtual void readFile(const std::filesystem::path& file, BytesHandler onComplete,
                          ErrorHandler onError) = 0;
    // Turns bytes into display content: a bitmap for raster pictures, a vector movie for SVG. Content
    // is data only; allowCode is the caller's permission, and nothing we decode ever runs code.
    virtual void decodeDisplayContent(ByteArrayPtr bytes, bool allowCode, ContentHandler onComplete,
                                      ErrorHandler onError) = 0;
    // Runs a notice as an event between frames (content that arrives after construction).
    virtual void post(std::function<void()> notice) = 0;
    // Delivers what completed since the last call.
    virtual void deliverEvents() = 0;

    // The platform every resource uses; a LocalResourcePlatform until one is set.
    static std::shared_ptr<ResourcePlatform> current();
    // Replaces it (tests); nullptr restores a LocalResourcePlatform.
    static void setCurrent(std::shared_ptr<ResourcePlatform> platform);
};

} // namespace core::resource
