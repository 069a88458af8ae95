/*
 * Lays a coloured quad under a bar that belongs to someone else and keeps the two together on the
 * stage. Construction hands over the framed bar and makes the quad; staging, sizing and placing
 * then treat both alike, each skipped when null. Shutdown ends the quad alone.
 */
#include "gamegui/StatusBar.hpp"

#include "core/display/Quad.hpp"
#include "runtime/memory/Object.hpp"

namespace gamegui {

using core::display::SpritePtr;

StatusBar::StatusBar(SpritePtr childBar)
    : _childBarToFrame(std::move(childBar)) {}

void StatusBar::initialize() {
    // Runs before the hand-over because its reset clears _childBar.
    Sprite::initialize();
    _childBar = std::move(_childBarToFrame);
    _background = createBackgroundImage();
}

SpritePtr StatusBar::createBackgroundImage() {
    auto frame = runtime::memory::create<core::display::Quad>(true);
    frame->setColor(FRAME_COLOR);
    return frame;
}

void StatusBar::reset() {
    Sprite::reset();
    _childBar.reset();
}

void StatusBar::shutdown() {
    if (_background) {
        _background->shutdown();
        _background.reset();
    }
    Sprite::shutdown();
}

const StatusBar::Point& StatusBar::getPreferredSizeBounded(double maxWidth, double maxHeight, double aspect) {
    if (!_background) {
        return Sprite::getPreferredSizeBounded(maxWidth, maxHeight, aspect);
    }
    // Copied into this view's own point, so the reference returned is not the quad's.
    const Point preferred = _background->getPreferredSizeBounded(maxWidth, maxHeight, aspect);
    preferredSizePoint() = preferred;
    return preferredSizePoint();
}

void StatusBar::addedToStageHandler(Event* event) {
    Sprite::addedToStageHandler(event);
    if (_childBar) {
        insertPartAfter(_childBar);
    }
    // Both parts go directly after this view, so the one inserted last lies lower: the frame must
    // follow the framed bar.
    if (_background) {
        insertPartAfter(_background);
    }
}

void StatusBar::removedFromStageHandler(Event* event) {
    if (_childBar) {
        _childBar->removeFromParent();
    }
    if (_background) {
        _background->removeFromParent();
    }
    Sprite::removedFromStageHandler(event);
}

void StatusBar::resizeChildren() {
    if (_background) {
        _background->resize(staticWidth(), staticHeight());
    }
    if (_childBar) {
        // In a 200 by 40 frame the bar gets 196 by 30.
        _childBar->resize(CHILD_WIDTH_SHARE * staticWidth(), CHILD_HEIGHT_SHARE * staticHeight());
    }
}

void StatusBar::repositionChildren() {
    if (_background) {
        _background->reposition(x(), y());
    }
    if (_childBar) {
        // Half the space left over goes on each side: 2 across and 5 down in that frame.
        _childBar->reposition(x() + (staticWidth() - _childBar->staticWidth()) / 2,
                              y() + (staticHeight() - _childBar->staticHeight()) / 2);
    }
}

} // namespace gamegui
