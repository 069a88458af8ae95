/*
 * Turns a binding to built-in content into a ResourceObject on demand. embedded stores a factory
 * that looks up the bytes and decodes them by extension, and nothing is looked up until construct
 * runs it. construct reports a missing factory, a failed build and an exception alike as a
 * Failure, so a caller has one case to handle.
 */
#include "core/resource/ResourceClass.hpp"

#include "core/resource/VectorMovie.hpp"
#include "runtime/audio/WavDecoder.hpp"
#include "runtime/content/EmbeddedContent.hpp"
#include "runtime/render/PngReader.hpp"

#include <exception>

namespace core::resource {

using runtime::errors::Failure;

ResourceClass::ResourceClass(std::string description, Factory factory, Content content)
    : _description(std::move(description))
    , _factory(std::move(factory))
    , _content(content) {}

ResourceClass ResourceClass::embedded(std::string contentPath) {
    // Worked out from the name alone, which lets a resource refuse the content without
    // constructing it.
    const Content content = contentByExtension(contentPath);
    return ResourceClass(
        contentPath,
        [contentPath]() -> Built {
            const auto bytes = runtime::content::EmbeddedContent::find(contentPath);
            if (!bytes) {
                return Failure{"no built-in content " + contentPath};
            }
            return decodeByExtension(contentPath, *bytes);
        },
        content);
}

ResourceClass::Built ResourceClass::construct() const {
    if (!_factory) {
        return Failure{"no class to construct"};
    }
    // An exception that escaped would break off stepLoading and the queued loads still to be
    // started in that step.
    try {
        return _factory();
    } catch (const std::exception& error) {
        return Failure{_description + ": " + error.what()};
    } catch (...) {
        return Failure{_description + ": failed to construct"};
    }
}

// The match is case-sensitive: "icon.png" is a bitmap, "icon.PNG" plain bytes.
ResourceClass::Content ResourceClass::contentByExtension(std::string_view contentPath) {
    if (contentPath.ends_with(".svg")) {
        return Content::VectorMovie;
    }
    if (contentPath.ends_with(".png")) {
        return Content::Bitmap;
    }
    if (contentPath.ends_with(".wav")) {
        return Content::Sound;
    }
    return Content::Bytes;
}

ResourceClass::Built ResourceClass::decodeByExtension(std::string_view contentPath,
                                                      std::span<const std::byte> bytes) {
    switch (contentByExtension(contentPath)) {
    case Content::VectorMovie: {
        auto document = runtime::svg::SvgDocument::fromBytes(bytes);
        // The document carries its own parse error, so it is asked before it is moved into the
        // movie.
        if (!document->valid()) {
            return Failure{std::string(contentPath) + ": " + document->error()};
        }
        // A built-in movie brings its content in after it is made, like the platform's timeline movies.
        return ResourceObject(std::static_pointer_cast<runtime::display::DisplayObject>(
            VectorMovie::create(std::move(document), true)));
    }
    case Content::Bitmap: {
        auto bitmap = runtime::render::PngReader::read(bytes);
        if (!bitmap) {
            return Failure{std::string(contentPath) + ": not a readable PNG"};
        }
        return ResourceObject(std::move(bitmap));
    }
    case Content::Sound: {
        auto decoded = runtime::audio::WavDecoder::decode(bytes);
        if (!decoded) {
            return Failure{std::string(contentPath) + ": " + decoded.error};
        }
        return ResourceObject(ResourceObject::SoundPtr(std::move(decoded.sound)));
    }
    case Content::Bytes:
    // contentByExtension never gives Unknown; it is listed so that the switch covers the whole
    // enum.
    case Content::Unknown:
        break;
    }
    // Copies the bytes, so the object doesn't depend on how long the caller's span stays valid.
    return ResourceObject(std::make_shared<const ByteArray>(bytes.begin(), bytes.end()));
}

} // namespace core::resource
