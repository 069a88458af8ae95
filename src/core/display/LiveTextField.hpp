#pragma once

#include "core/display/StyledTextField.hpp"
#include "runtime/text/TextFieldAutoSize.hpp"
#include "runtime/text/TextFormat.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace core::display {

// A styled text field shown live on the display list, its filters included. Its picture holds the
// margins around the box: the box's top-left corner lies at (extraWidth / 2, extraHeight / 2) of the
// field's own coordinates, so whoever places it puts the picture, not the box.
class LiveTextField : public StyledTextField {
public:
    LiveTextField() = default;

    // Where the box lies in the field's coordinates.
    double boxX() const { return extraWidth() / 2; }
    double boxY() const { return extraHeight() / 2; }

    // The picture: the box with its margins.
    runtime::display::Rectangle contentBounds() const override;
    // Draws the picture again when anything it shows changed since it was last drawn.
    void prepareToDraw() override;

protected:
    void filtersChanged() override { _drawn.reset(); }

private:
    // Everything the picture depends on.
    struct Drawn {
        std::string text;
        std::size_t shownLength = 0;
        runtime::text::TextFormat format;
        double width = 0;
        double height = 0;
        bool wordWrap = false;
        runtime::text::TextFieldAutoSize autoSize = runtime::text::TextFieldAutoSize::None;
        bool background = false;
        std::uint32_t backgroundColor = 0;
        bool border = false;
        std::uint32_t borderColor = 0;

        bool operator==(const Drawn&) const = default;
    };
    Drawn current() const;

    std::optional<Drawn> _drawn;
};

} // namespace core::display
