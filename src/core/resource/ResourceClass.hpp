#pragma once

#include "core/resource/ResourceObject.hpp"
#include "runtime/errors/Result.hpp"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace core::resource {

// The built-in content of a resource: what constructing it gives. A resource keeps one and
// constructs it when its load is stepped, so registering builds nothing. Usually a binding to a
// file built into the executable (a path relative to content/); constructing it decodes the file by
// its extension: ".svg" gives a vector movie, ".png" a bitmap, ".wav" a sound, anything else the
// bytes. Two resources over one class each get an instance of their own.
class ResourceClass {
public:
    using Built = runtime::errors::Result<ResourceObject>;
    using Factory = std::function<Built()>;

    // What constructing the class gives, when that is known without constructing it; a kind that
    // would refuse such content is spared the construction (a built-in picture is a movie, which the
    // bitmap kind refuses, so it is parsed only for the movie kind).
    enum class Content { Unknown, Bytes, Bitmap, VectorMovie, Sound };

    // No class: loading from it does nothing.
    ResourceClass() = default;
    // Any construction: a failure, or an exception it throws, is a failed construction.
    ResourceClass(std::string description, Factory factory, Content content = Content::Unknown);

    static ResourceClass embedded(std::string contentPath);

    explicit operator bool() const { return static_cast<bool>(_factory); }
    // The embedded path, or what the factory was described as.
    const std::string& description() const { return _description; }
    Content content() const { return _content; }

    // The content, or why there is none: no class, or content that cannot be built.
    Built construct() const;

    // The decoding behind embedded(): content bytes by the extension of their name, or why they
    // cannot be decoded.
    static Built decodeByExtension(std::string_view contentPath, std::span<const std::byte> bytes);
    // What decodeByExtension gives for a file of that name.
    static Content contentByExtension(std::string_view contentPath);

private:
    std::string _description;
    Factory _factory;
    Content _content = Content::Unknown;
};

} // namespace core::resource
