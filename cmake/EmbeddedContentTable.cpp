// Lookup over the table that cmake/EmbedContent.cmake assembles from content/.
#include "runtime/content/EmbeddedContent.hpp"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace {

// Field order and types have to match the assembled table, because the extern "C" array below is
// read through this struct with no conversion. The name is read up to its terminating zero.
struct RawEntry {
    const char* name;
    const unsigned char* data;
    std::uint64_t size;
};

} // namespace

extern "C" const RawEntry snoutwick_content_table[];
extern "C" const std::uint64_t snoutwick_content_count;

namespace runtime::content {

namespace {

// The map is built on the first call and kept for the rest of the run. Its keys and spans point
// into the table itself, so no content is copied.
const std::unordered_map<std::string_view, std::span<const std::byte>>& index() {
    static const auto table = [] {
        std::unordered_map<std::string_view, std::span<const std::byte>> map;
        for (std::uint64_t i = 0; i < snoutwick_content_count; ++i) {
            const RawEntry& entry = snoutwick_content_table[i];
            // When a name occurs twice, emplace keeps the first entry, while names() lists both.
            map.emplace(entry.name, std::span<const std::byte>(reinterpret_cast<const std::byte*>(entry.data),
                                                               static_cast<std::size_t>(entry.size)));
        }
        return map;
    }();
    return table;
}

} // namespace

std::optional<std::span<const std::byte>> EmbeddedContent::find(std::string_view name) {
    const auto& table = index();
    const auto it = table.find(name);
    if (it == table.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<std::string_view> EmbeddedContent::findText(std::string_view name) {
    const auto bytes = find(name);
    if (!bytes) {
        return std::nullopt;
    }
    // An entry of size 0 gives an empty view, not nullopt. The text ends where its size says; a
    // terminating zero is not promised.
    return std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

std::vector<std::string_view> EmbeddedContent::names() {
    std::vector<std::string_view> result;
    result.reserve(static_cast<std::size_t>(snoutwick_content_count));
    for (std::uint64_t i = 0; i < snoutwick_content_count; ++i) {
        result.emplace_back(snoutwick_content_table[i].name);
    }
    return result;
}

} // namespace runtime::content
