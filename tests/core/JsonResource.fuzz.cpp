// Any bytes as a JSON document: parsing never crashes, never throws, what it gives can be read and
// written back by every reader, and no typed read of it throws.
#include "core/resource/JsonResource.hpp"

#include "core/utils/JsonRead.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

// Every typed read of every member, as the document readers make them: none may throw.
void readEveryWay(const nlohmann::ordered_json& value, int depth) {
    using core::utils::JsonRead;
    (void)JsonRead::asBool(value);
    (void)JsonRead::asNumber(value);
    (void)JsonRead::asInt(value);
    (void)JsonRead::asInt64(value);
    (void)JsonRead::asString(value);
    (void)JsonRead::isTruthy(value);
    (void)JsonRead::nonEmptyString(value);
    (void)JsonRead::intAt(value, "id");
    (void)JsonRead::listAt(value, "chapters");
    if (depth == 0) {
        return;
    }
    for (const auto& item : JsonRead::asObject(value).items()) {
        readEveryWay(item.value(), depth - 1);
    }
    for (const auto& item : JsonRead::asList(value)) {
        readEveryWay(item, depth - 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = std::as_bytes(std::span(data, size));
    const auto document = core::resource::JsonResource::parseDocument(bytes);
    if (document.is_null()) {
        __builtin_trap();
    }
    // Strings came from text that was valid UTF-8, so writing them back must not fail.
    (void)document.dump();
    readEveryWay(document, 4);
    // A copy is what readers that keep their own state make.
    const auto copy = document;
    if (copy != document) {
        __builtin_trap();
    }
    return 0;
}
