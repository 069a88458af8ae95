#pragma once

#include "core/display/Quad.hpp"
#include "core/display/Sprite.hpp"
#include "core/display/Text.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace views {

// The screen of a part of the game that this build does not have yet: a plain backdrop with a line
// that says so and how to go back. It sends "cancel" on the keys that leave a screen.
//
// Make it with runtime::memory::create<PlaceholderView>(message).
class PlaceholderView : public core::display::Sprite {
public:
    static constexpr std::uint32_t BACKDROP_COLOR = 0x1f2133;
    static constexpr std::string_view TEXT_STYLE =
        "embeddedFont;font:Cookies;textColor:0xffffff;align:center;autoSize:left;wordWrap:4";
    static constexpr std::string_view HOW_TO_LEAVE = "Press Escape to go back.";

    // The backdrop and the text go, then the display base.
    void shutdown() override;

    // The backdrop, then the text, directly after the view.
    void addedToStageHandler(Event* event = nullptr) override;
    void removedFromStageHandler(Event* event = nullptr) override;
    void stage_keyDownHandler(KeyboardEvent& event) override;
    void stage_keyUpHandler(KeyboardEvent& event) override;

    // The backdrop fills the view; the text takes most of its width and a quarter of its height,
    // centred.
    void resizeChildren() override;
    void repositionChildren() override;

    // The message with the line on how to leave.
    std::string shownText() const;
    const core::display::QuadPtr& backdrop() const { return _backdrop; }
    const core::display::TextPtr& text() const { return _text; }

protected:
    friend class runtime::memory::Construction;

    explicit PlaceholderView(std::string message);
    void initialize() override;

private:
    void sendCancel();

    std::string _message;
    core::display::QuadPtr _backdrop;
    core::display::TextPtr _text;
};

using PlaceholderViewPtr = std::shared_ptr<PlaceholderView>;

} // namespace views
