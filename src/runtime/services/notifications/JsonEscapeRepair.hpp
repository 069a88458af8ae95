#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runtime::services::notifications {

// Mends a JSON text that fails to parse only because a string holds a UTF-16 escape of half a
// surrogate pair ("\ud83d" without its second half, or "\udc36" alone), as other programs write for
// broken text: each such escape becomes U+FFFD, so one bad text costs a character, not the document.
class JsonEscapeRepair {
public:
    JsonEscapeRepair() = delete;

    // The text with every lone surrogate escape inside a string replaced; none when it holds none.
    static std::optional<std::string> replaceLoneSurrogates(std::string_view json);
};

} // namespace runtime::services::notifications
