// Any bytes as JSON text: the reader takes exactly what the JSON library's parser takes and builds the
// same tree, down to the kinds of numbers, the sign of a zero and the order of keys.
#include "runtime/storage/JsonReader.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using Json = runtime::storage::JsonReader::Json;

constexpr std::size_t MAX_DEPTH = 64;

// The nesting of a text the library took, whose strings are therefore well formed.
std::size_t depthOf(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == '\0') {
            break;
        }
    }
    return deepest;
}

bool same(const Json& ours, const Json& library) {
    if (ours.type() != library.type()) {
        return false;
    }
    if (!ours.is_structured()) {
        return ours.dump() == library.dump();
    }
    if (ours.size() != library.size()) {
        return false;
    }
    auto theirs = library.begin();
    for (auto mine = ours.begin(); mine != ours.end(); ++mine, ++theirs) {
        if ((ours.is_object() && mine.key() != theirs.key()) || !same(*mine, *theirs)) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto ours = runtime::storage::JsonReader::parse(text, MAX_DEPTH);
    const Json library = Json::parse(text, nullptr, false);
    if (library.is_discarded()) {
        if (ours) {
            __builtin_trap(); // took a text the library refuses
        }
        return 0;
    }
    const bool tooDeep = depthOf(text) > MAX_DEPTH;
    if (ours.has_value() == tooDeep || (ours && !same(*ours, library))) {
        __builtin_trap();
    }
    return 0;
}
