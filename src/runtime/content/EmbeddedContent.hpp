#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace runtime::content {

// The files of content/ (and what the build renders from it), built into the executable.
// Names are paths relative to content/, such as "images/match3/tokens/meat.svg".
class EmbeddedContent {
public:
    static std::optional<std::span<const std::byte>> find(std::string_view name);
    // The same bytes as text; the build puts a NUL after every file, so data() is a C string too.
    static std::optional<std::string_view> findText(std::string_view name);
    // Every name, in byte order.
    static std::vector<std::string_view> names();
};

} // namespace runtime::content
