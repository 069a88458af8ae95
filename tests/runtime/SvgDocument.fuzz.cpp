#include "runtime/svg/SvgDocument.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

// A picture's bytes from outside (an override file): parsing, measuring and rendering never crash,
// and a document that parsed into something valid has a usable frame.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto document =
        runtime::svg::SvgDocument::fromBytes(std::as_bytes(std::span<const std::uint8_t>(data, size)));
    if (!document->valid()) {
        return 0;
    }
    const auto& frame = document->frame();
    if (frame.empty()) {
        std::abort();
    }
    // Small renders only: the point is the drawing code, not the allocator.
    for (const auto& source : {frame, document->inkBounds()}) {
        if (source.empty()) {
            continue;
        }
        const double scale = 32 / std::max(source.width, source.height);
        document->render(source, scale, true);
    }
    return 0;
}
