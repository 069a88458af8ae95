// Any bytes as a JSON document: parsing never crashes, never throws, and what it gives can be read and
// written back by every reader.
#include "core/resource/JsonResource.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = std::as_bytes(std::span(data, size));
    const auto document = core::resource::JsonResource::parseDocument(bytes);
    if (document.is_null()) {
        __builtin_trap();
    }
    // Strings came from text that was valid UTF-8, so writing them back must not fail.
    (void)document.dump();
    // A copy is what readers that keep their own state make.
    const auto copy = document;
    if (copy != document) {
        __builtin_trap();
    }
    return 0;
}
