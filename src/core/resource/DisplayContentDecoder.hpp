#pragma once

#include "core/resource/ResourceObject.hpp"

#include <cstddef>
#include <span>

namespace core::resource {

// The display loader: bytes to display content, recognised by what they hold rather than by their
// file name. PNG gives a bitmap, SVG a vector movie (complete at once); anything else gives nothing.
// Pictures are data only; no content decoded here can run code, whatever the caller allows.
class DisplayContentDecoder {
public:
    static ResourceObject decode(std::span<const std::byte> bytes, bool allowCode);
};

} // namespace core::resource
