/*
 * Shows a message with a line on how to leave, and turns a leave key, pressed or released, into a
 * cancel event. The text and backdrop are siblings staged after the view, so the view adds,
 * removes, lays out and shuts them down itself.
 */
#include "views/PlaceholderView.hpp"

#include "core/display/DeviceKeys.hpp"
#include "runtime/events/KeyboardEvent.hpp"
#include "runtime/memory/Object.hpp"

#include <utility>

namespace views {

using core::display::DeviceKeys;

namespace {

constexpr double TEXT_WIDTH = 0.8;
constexpr double TEXT_HEIGHT = 0.25;

} // namespace

PlaceholderView::PlaceholderView(std::string message)
    : _message(std::move(message)) {}

void PlaceholderView::initialize() {
    Sprite::initialize();
    _backdrop = runtime::memory::create<core::display::Quad>();
    _backdrop->setColor(BACKDROP_COLOR);
    _text = runtime::memory::create<core::display::Text>(false);
    _text->registerTextStyleDefinition(core::display::Text::STYLE_DEFAULT, TEXT_STYLE);
    _text->setText(shownText());
}

std::string PlaceholderView::shownText() const {
    return _message + "\n" + std::string(HOW_TO_LEAVE);
}

void PlaceholderView::shutdown() {
    if (_text) {
        _text->shutdown();
        _text.reset();
    }
    if (_backdrop) {
        _backdrop->shutdown();
        _backdrop.reset();
    }
    Sprite::shutdown();
}

void PlaceholderView::addedToStageHandler(Event* event) {
    Sprite::addedToStageHandler(event);
    if (_text) {
        // The text goes in first: the backdrop then takes the place directly after the view and
        // pushes the text above it.
        insertPartAfter(_text);
    }
    if (_backdrop) {
        insertPartAfter(_backdrop);
    }
    resize(staticWidth(), staticHeight());
}

void PlaceholderView::removedFromStageHandler(Event* event) {
    if (_text) {
        _text->removeFromParent();
    }
    if (_backdrop) {
        _backdrop->removeFromParent();
    }
    Sprite::removedFromStageHandler(event);
}

// A listener may release the view while it handles the event, so a shared reference holds it until
// the dispatch returns.
void PlaceholderView::sendCancel() {
    const auto keep = sharedAs<PlaceholderView>();
    Event cancel(Event::CANCEL);
    dispatchEvent(cancel);
}

void PlaceholderView::stage_keyDownHandler(KeyboardEvent& event) {
    Sprite::stage_keyDownHandler(event);
    if (DeviceKeys::isLeaveKeyDown(event)) {
        sendCancel();
    }
}

void PlaceholderView::stage_keyUpHandler(KeyboardEvent& event) {
    Sprite::stage_keyUpHandler(event);
    if (DeviceKeys::isLeaveKeyUp(event)) {
        sendCancel();
    }
}

void PlaceholderView::resizeChildren() {
    // Both parts are needed, so layout does nothing before initialize or after shutdown.
    if (!_backdrop || !_text) {
        return;
    }
    _backdrop->resize(staticWidth(), staticHeight());
    _text->resize(staticWidth() * TEXT_WIDTH, staticHeight() * TEXT_HEIGHT);
}

void PlaceholderView::repositionChildren() {
    if (!_backdrop || !_text) {
        return;
    }
    _backdrop->reposition(x(), y());
    // Centring uses the width and height the text reports, which need not equal the box it was
    // given.
    _text->reposition(x() + (staticWidth() - _text->staticWidth()) / 2,
                      y() + (staticHeight() - _text->staticHeight()) / 2);
}

} // namespace views
