#pragma once

#include <optional>
#include <string_view>

namespace runtime::text {

// How the lines of a text sit in its box. Justified lines fill the width they wrap at, all but a
// paragraph's last; without wrapping they sit at the left.
enum class TextAlign { Left, Center, Right, Justify };

// The usual names ("left", "center", "right", "justify", and "start" and "end" for the left and
// right of left-to-right text); none for anything else.
inline std::optional<TextAlign> textAlignFromName(std::string_view name) {
    if (name == "left" || name == "start") {
        return TextAlign::Left;
    }
    if (name == "center") {
        return TextAlign::Center;
    }
    if (name == "right" || name == "end") {
        return TextAlign::Right;
    }
    if (name == "justify") {
        return TextAlign::Justify;
    }
    return std::nullopt;
}

} // namespace runtime::text
