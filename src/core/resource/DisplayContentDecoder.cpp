/*
 * Tests for PNG first and leaves all other bytes to the SVG parser, whose verdict decides between
 * a movie and an empty object.
 */
#include "core/resource/DisplayContentDecoder.hpp"

#include "core/resource/VectorMovie.hpp"
#include "runtime/render/PngReader.hpp"

namespace core::resource {

ResourceObject DisplayContentDecoder::decode(std::span<const std::byte> bytes, bool /*allowCode*/) {
    if (runtime::render::PngReader::isPng(bytes)) {
        return ResourceObject(runtime::render::PngReader::read(bytes));
    }
    auto document = runtime::svg::SvgDocument::fromBytes(bytes);
    if (!document->valid()) {
        // LocalResourcePlatform reports this empty object to its caller as an input/output error.
        return {};
    }
    return ResourceObject(std::static_pointer_cast<runtime::display::DisplayObject>(
        VectorMovie::create(std::move(document), false)));
}

} // namespace core::resource
