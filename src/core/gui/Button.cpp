/*
 * Turns pointer input on one hit area into a selected state, a change of picture, a sound and an
 * event. The mouse handlers go through setSelected, most of them by way of setSelectedByUser; it
 * stores the state, lets applyVisibility choose the picture, plays the sound and sends the toggle
 * event, while the click is sent by the release handler itself. The views stand beside the button
 * in the stage list, so stage entry and exit, size, position and visibility are passed on to them
 * by hand. Replacing a view ends in viewsChanged, which brings the new one in line with the
 * button.
 */
#include "core/gui/Button.hpp"

#include "core/audio/Sound.hpp"
#include "core/display/Quad.hpp"
#include "runtime/memory/Object.hpp"

#include <utility>

namespace core::gui {

namespace {

// A fully transparent fill: the button's whole box takes the pointer.
display::SpritePtr transparentHitArea() {
    auto quad = runtime::memory::create<display::Quad>(true);
    quad->setOpacity(0);
    return quad;
}

} // namespace

// Only stores the views; listeners and visibility wait for initialize(). A missing hit area is
// made up for here and nowhere else: setBackgroundImage(nullptr) later leaves the button without
// pointer input.
Button::Button(std::string buttonName, display::SpritePtr upImage, display::SpritePtr downImage,
               display::SpritePtr backgroundImage, bool toggle)
    : _buttonName(std::move(buttonName))
    , _toggle(toggle)
    , _backgroundImage(backgroundImage ? std::move(backgroundImage) : transparentHitArea())
    , _upImage(std::move(upImage))
    , _downImage(std::move(downImage)) {}

void Button::initialize() {
    Sprite::initialize();
    attachBackground();
    applyVisibility();
}

std::unique_ptr<ButtonEvent> Button::newButtonEvent(std::string_view type) {
    auto event = std::make_unique<ButtonEvent>(type);
    event->setButtonName(_buttonName);
    event->setSelected(selected());
    return event;
}

void Button::sendEvent(std::string_view type) {
    const std::unique_ptr<ButtonEvent> event = newButtonEvent(type);
    dispatchEvent(*event);
}

void Button::shutdown() {
    // The setters shut the views down, and their viewsChanged step still reads the base's stage,
    // visibility and size, so they run before Sprite::shutdown.
    _buttonName.clear();
    setBackgroundImage(nullptr);
    setDownImage(nullptr);
    setUpImage(nullptr);
    Sprite::shutdown();
}

void Button::addedToStageHandler(Event* event) {
    Sprite::addedToStageHandler(event);
    addChildrenToStage();
}

void Button::addChildrenToStage() {
    // The view setters come here at any time through viewsChanged; off the stage,
    // addedToStageHandler does the insertion later.
    if (stage() == nullptr) {
        return;
    }
    // Each insert pushes the earlier ones back: button, up; then button, down, up; then button,
    // hit area, down, up. Reordering the calls changes what covers what.
    insertPartAfter(_upImage);
    insertPartAfter(_downImage);
    insertPartAfter(_backgroundImage);
}

void Button::removedFromStageHandler(Event* event) {
    for (const display::SpritePtr* view : {&_backgroundImage, &_downImage, &_upImage}) {
        if (*view) {
            (*view)->removeFromParent();
        }
    }
    Sprite::removedFromStageHandler(event);
}

const Button::Point& Button::getPreferredSizeBounded(double maxWidth, double maxHeight, double aspect) {
    // The reference comes straight from whichever object answers, so a caller should copy the
    // point before laying the button out, as ButtonBar does.
    if (_backgroundImage && dynamic_cast<const display::QuadCacheable*>(_backgroundImage.get()) == nullptr) {
        return _backgroundImage->getPreferredSizeBounded(maxWidth, maxHeight, aspect);
    }
    if (_upImage) {
        return _upImage->getPreferredSizeBounded(maxWidth, maxHeight, aspect);
    }
    return Sprite::getPreferredSizeBounded(maxWidth, maxHeight, aspect);
}

void Button::resizeChildren() {
    for (const display::SpritePtr* view : {&_backgroundImage, &_downImage, &_upImage}) {
        if (*view) {
            (*view)->resize(staticWidth(), staticHeight());
        }
    }
}

void Button::repositionChildren() {
    for (const display::SpritePtr* view : {&_backgroundImage, &_downImage, &_upImage}) {
        if (*view) {
            (*view)->reposition(x(), y());
        }
    }
}

void Button::setVisible(bool visible) {
    if (visible == this->visible()) {
        return;
    }
    Sprite::setVisible(visible);
    applyVisibility();
}

// Selected with both images shows the down image alone; selected without a down image keeps the up
// image. This reads _selected, not the virtual selected(), so overriding the latter changes the
// events but not the pictures.
void Button::applyVisibility() {
    const bool shown = visible();
    if (_backgroundImage) {
        _backgroundImage->setVisible(shown);
    }
    if (_downImage) {
        _downImage->setVisible(shown && _selected);
    }
    // Without a down image the up image stands for both states.
    if (_upImage) {
        _upImage->setVisible(shown && (!_selected || !_downImage));
    }
}

void Button::setSelected(bool selected) {
    // A listener of the toggle may let go of the button.
    const auto keep = sharedAs<Button>();
    // Taken before the early return: a press on a locked button changes nothing, and a flag left
    // set would give a later silent change a sound.
    const bool playSound = std::exchange(_playSound, false);
    if (selected == _selected || _locked) {
        return;
    }
    _selected = selected;
    applyVisibility();
    if (playSound) {
        const std::string& sound = selected ? _downSoundName : _upSoundName;
        if (!sound.empty()) {
            audio::Sound::playAsSfx(sound);
        }
    }
    // Sent last, so listeners find the new state and picture in place, and nothing here depends on
    // what they do to the button.
    if (_toggle) {
        sendEvent(ButtonEvent::BUTTON_TOGGLE);
    }
}

void Button::setSelectedByUser(bool selected) {
    _playSound = true;
    setSelected(selected);
}

void Button::replaceView(display::SpritePtr& slot, display::SpritePtr view) {
    // The slot holds the new view before the old one shuts down, so code reached from that
    // shutdown never meets a dying view in the slot. The local pointer keeps the old view alive
    // until then.
    if (const display::SpritePtr old = std::exchange(slot, std::move(view))) {
        old->shutdown();
    }
}

void Button::viewsChanged() {
    applyVisibility();
    addChildrenToStage();
    if (staticWidth() > 0 && staticHeight() > 0) {
        resize(staticWidth(), staticHeight());
    }
}

// Setting the view already shown keeps it: shutting it down would leave the button with a dead view.
void Button::setBackgroundImage(display::SpritePtr view) {
    if (view == _backgroundImage) {
        return;
    }
    // Both helpers act on whatever the slot holds, so the old view is detached before the swap and
    // the new one attached after it.
    detachBackground();
    replaceView(_backgroundImage, std::move(view));
    attachBackground();
    viewsChanged();
}

void Button::setUpImage(display::SpritePtr view) {
    if (view == _upImage) {
        return;
    }
    replaceView(_upImage, std::move(view));
    viewsChanged();
}

// Removing the down image of a selected button brings the up image back, since viewsChanged
// applies the visibility again.
void Button::setDownImage(display::SpritePtr view) {
    if (view == _downImage) {
        return;
    }
    replaceView(_downImage, std::move(view));
    viewsChanged();
}

void Button::attachBackground() {
    if (!_backgroundImage) {
        return;
    }
    display::Sprite& area = *_backgroundImage;
    area.setMouseEnabled(true);
    area.setVisible(visible());
    area.addEventListener(MouseEvent::MOUSE_DOWN, this, &Button::backgroundImage_mouseDownHandler);
    area.addEventListener(MouseEvent::MOUSE_UP, this, &Button::backgroundImage_mouseUpHandler);
    area.addEventListener(MouseEvent::MOUSE_OVER, this, &Button::backgroundImage_mouseOverHandler);
    area.addEventListener(MouseEvent::MOUSE_OUT, this, &Button::backgroundImage_mouseOutHandler);
}

// The mirror of attachBackground, by event type and handler: a listener added there needs its
// removal here.
void Button::detachBackground() {
    if (!_backgroundImage) {
        return;
    }
    display::Sprite& area = *_backgroundImage;
    area.removeEventListener(MouseEvent::MOUSE_DOWN, this, &Button::backgroundImage_mouseDownHandler);
    area.removeEventListener(MouseEvent::MOUSE_UP, this, &Button::backgroundImage_mouseUpHandler);
    area.removeEventListener(MouseEvent::MOUSE_OVER, this, &Button::backgroundImage_mouseOverHandler);
    area.removeEventListener(MouseEvent::MOUSE_OUT, this, &Button::backgroundImage_mouseOutHandler);
    area.setMouseEnabled(false);
}

void Button::backgroundImage_mouseDownHandler(MouseEvent&) {
    if (_toggle) {
        setSelectedByUser(!selected());
    } else {
        setSelectedByUser(true);
    }
}

void Button::backgroundImage_mouseUpHandler(MouseEvent&) {
    if (_toggle) {
        return;
    }
    const auto keep = sharedAs<Button>();
    // Deselecting comes first so that the click event reports selected as false; a button locked
    // while selected still reports true.
    setSelectedByUser(false);
    sendEvent(ButtonEvent::BUTTON_CLICK);
}

void Button::backgroundImage_mouseOverHandler(MouseEvent& event) {
    if (!_toggle) {
        // A held pointer that slides onto the button presses it.
        setSelectedByUser(event.buttonDown());
    }
}

void Button::backgroundImage_mouseOutHandler(MouseEvent&) {
    if (!_toggle) {
        // Sliding off ends the press without the up sound and without a click. A toggle button
        // keeps its state.
        setSelected(false);
    }
}

} // namespace core::gui
