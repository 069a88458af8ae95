#pragma once

#include <optional>
#include <string_view>

namespace runtime::text {

// How a text field fits its box to its text. Left keeps the left edge where it is, Center the
// middle and Right the right edge; with word wrap on only the height follows the text.
enum class TextFieldAutoSize { None, Left, Center, Right };

// "none", "left", "center", "right"; none for anything else.
inline std::optional<TextFieldAutoSize> textFieldAutoSizeFromName(std::string_view name) {
    if (name == "none") {
        return TextFieldAutoSize::None;
    }
    if (name == "left") {
        return TextFieldAutoSize::Left;
    }
    if (name == "center") {
        return TextFieldAutoSize::Center;
    }
    if (name == "right") {
        return TextFieldAutoSize::Right;
    }
    return std::nullopt;
}

} // namespace runtime::text
