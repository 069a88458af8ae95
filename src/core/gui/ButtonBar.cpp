/*
 * Spreads buttons over equal slots and keeps them in step with the bar on the stage and in
 * visibility, size and position. The list changes through setButtons, which initialize and
 * shutdown use too, the latter with an empty list. The buttons stand beside the bar in the stage
 * list, so the bar inserts, removes and lays them out itself.
 */
#include "core/gui/ButtonBar.hpp"

#include <cmath>
#include <utility>

namespace core::gui {

ButtonBar::ButtonBar(std::vector<ButtonPtr> buttons)
    : _initialButtons(std::move(buttons)) {}

void ButtonBar::initialize() {
    Sprite::initialize();
    setButtons(std::exchange(_initialButtons, {}));
}

void ButtonBar::shutdown() {
    setButtons({});
    Sprite::shutdown();
}

void ButtonBar::setVisible(bool visible) {
    if (visible == this->visible()) {
        return;
    }
    Sprite::setVisible(visible);
    for (const ButtonPtr& button : _buttons) {
        if (button) {
            button->setVisible(visible);
        }
    }
}

void ButtonBar::setButtons(std::vector<ButtonPtr> buttons) {
    // Must run while _buttons still holds the old list. A button in both lists is taken off and
    // inserted again below.
    if (stage() != nullptr) {
        removeButtons();
    }
    _buttons = std::move(buttons);
    for (const ButtonPtr& button : _buttons) {
        if (button) {
            button->setVisible(visible());
        }
    }
    if (stage() != nullptr) {
        insertButtons();
        resize(staticWidth(), staticHeight());
    }
}

ButtonPtr ButtonBar::getButtonByName(std::string_view name) const {
    for (const ButtonPtr& button : _buttons) {
        if (button && button->buttonName() == name) {
            return button;
        }
    }
    return nullptr;
}

void ButtonBar::addedToStageHandler(Event* event) {
    Sprite::addedToStageHandler(event);
    insertButtons();
}

void ButtonBar::removedFromStageHandler(Event* event) {
    removeButtons();
    Sprite::removedFromStageHandler(event);
}

// Each at the index after the bar, so the last entry ends up first after the bar.
void ButtonBar::insertButtons() {
    for (const ButtonPtr& button : _buttons) {
        insertPartAfter(button);
    }
}

void ButtonBar::removeButtons() {
    for (const ButtonPtr& button : _buttons) {
        if (button) {
            button->removeFromParent();
        }
    }
}

double ButtonBar::slotWidth() const {
    // Null entries count as slots. Callers rule out an empty list first, as the division would
    // give infinity or NaN.
    return staticWidth() / static_cast<double>(_buttons.size());
}

void ButtonBar::resizeChildren() {
    if (_buttons.empty()) {
        return;
    }
    const double slot = slotWidth();
    for (const ButtonPtr& button : _buttons) {
        if (button) {
            // The answer is a point the button reuses: read it before the button lays itself out.
            const Point preferred = button->getPreferredSizeBounded(slot, staticHeight());
            button->resize(preferred.x, preferred.y);
        }
    }
}

void ButtonBar::repositionChildren() {
    if (_buttons.empty()) {
        return;
    }
    const double slot = slotWidth();
    // Slot starts drop their fraction at each step: x 10.6, width 100 and three entries give a
    // slot of 33.33 and starts at 10, 43 and 76.
    double start = std::trunc(x());
    for (const ButtonPtr& button : _buttons) {
        if (button) {
            // Centring uses the button's own size, so resizeChildren has to have run before.
            button->reposition(start + (slot - button->staticWidth()) / 2,
                               y() + (staticHeight() - button->staticHeight()) / 2);
        }
        // Outside the null check, so that an empty entry still moves the next button along.
        start = std::trunc(start + slot);
    }
}

} // namespace core::gui
