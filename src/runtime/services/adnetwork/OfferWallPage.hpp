#pragma once

#include "runtime/display/Bitmap.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/events/KeyboardEvent.hpp"
#include "runtime/text/TextField.hpp"

#include <memory>
#include <string_view>

namespace runtime::services::adnetwork {

// The local stand-in's offer wall: a page of its own over everything on the stage, a panel with a
// title, word that there are no offers offline and a close control. While open it takes every tap
// and key, so nothing beneath reacts (the back key does not leave the application); the close
// control, or releasing the escape or back key, closes it.
class OfferWallPage : public display::DisplayObjectContainer {
public:
    static constexpr std::string_view TITLE = "More games";
    static constexpr std::string_view MESSAGE = "No offers offline";
    static constexpr std::string_view CLOSE_LABEL = "Close";

    OfferWallPage();

    // On top of the stage, laid out to its size (and again when it resizes), with the keyboard focus.
    // Make the page with std::make_shared before opening it.
    void open(const std::shared_ptr<display::Stage>& stage);
    // Off the stage; the focus goes back to what had it. Closing a closed page does nothing.
    void close();
    bool isOpen() const { return _openOn.lock() != nullptr && parent() != nullptr; }

    const display::BitmapPtr& panel() const { return _panel; }
    const text::TextFieldPtr& titleField() const { return _title; }
    const text::TextFieldPtr& messageField() const { return _message; }
    const display::DisplayObjectContainerPtr& closeControl() const { return _closeControl; }

private:
    void layout(int width, int height);
    void keyDownHandler(events::KeyboardEvent& event);
    void keyUpHandler(events::KeyboardEvent& event);

    display::BitmapPtr _backdrop;
    display::BitmapPtr _panel;
    text::TextFieldPtr _title;
    text::TextFieldPtr _message;
    display::DisplayObjectContainerPtr _closeControl;
    display::BitmapPtr _closeFace;
    text::TextFieldPtr _closeLabel;

    std::weak_ptr<display::Stage> _openOn;
    std::weak_ptr<display::DisplayObject> _previousFocus;
    events::ListenerId _resizeListener = 0;
};

using OfferWallPagePtr = std::shared_ptr<OfferWallPage>;

} // namespace runtime::services::adnetwork
