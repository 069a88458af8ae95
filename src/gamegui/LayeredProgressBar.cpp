/*
 * Keeps a bar and its pictures together as neighbours in the parent's display list. The pictures
 * are made in initialize, join the list when the bar reaches the stage and leave it with the bar.
 * A layout sizes and positions the two pictures and hands the riders to the subclass, while a
 * frame only places the riders again. Views added later find their level through insertAbove or
 * insertBelowForeground.
 */
#include "gamegui/LayeredProgressBar.hpp"

#include "runtime/memory/Object.hpp"

#include <cmath>
#include <string>

namespace gamegui {

using core::display::Image;
using core::display::ImagePtr;

void LayeredProgressBar::initialize() {
    Sprite::initialize();
    // The factories are virtual, so they are called here and not in a constructor, where a
    // subclass's override would not be reached.
    _background = createBackgroundImage();
    _foreground = createForegroundImage();
}

ImagePtr LayeredProgressBar::createBackgroundImage() {
    return barImage(BACKGROUND_IMAGE);
}

ImagePtr LayeredProgressBar::createForegroundImage() {
    return barImage(FOREGROUND_IMAGE);
}

ImagePtr LayeredProgressBar::barImage(std::string_view name) {
    return runtime::memory::create<Image>(std::string(name), Image::SCALE_MODE_FIT, false);
}

void LayeredProgressBar::shutdown() {
    shutdownPart(_background);
    shutdownPart(_foreground);
    Sprite::shutdown();
}

const LayeredProgressBar::Point&
LayeredProgressBar::getPreferredSizeBounded(double maxWidth, double maxHeight, double aspect) {
    if (!_background) {
        return Sprite::getPreferredSizeBounded(maxWidth, maxHeight, aspect);
    }
    const Point preferred = _background->getPreferredSizeBounded(maxWidth, maxHeight, aspect);
    // Stored in the bar's own point, so the returned reference does not depend on the background
    // picture.
    preferredSizePoint() = preferred;
    return preferredSizePoint();
}

void LayeredProgressBar::addedToStageHandler(Event* event) {
    Sprite::addedToStageHandler(event);
    // Each part goes directly after the bar, so the run is inserted from the top down.
    if (_foreground) {
        insertPartAfter(_foreground);
    }
    const auto run = riders();
    // With riders A and B, the run after the bar grows from the foreground alone to B, foreground,
    // then A, B, foreground, and the background finally goes in front of them. Walking forwards
    // would stack the riders upside down.
    for (auto rider = run.rbegin(); rider != run.rend(); ++rider) {
        insertPartAfter(*rider);
    }
    if (_background) {
        insertPartAfter(_background);
    }
}

void LayeredProgressBar::removedFromStageHandler(Event* event) {
    // The parts are the bar's siblings, not its children, so it has to take them out itself.
    if (_background) {
        _background->removeFromParent();
    }
    for (const auto& rider : riders()) {
        rider->removeFromParent();
    }
    if (_foreground) {
        _foreground->removeFromParent();
    }
    Sprite::removedFromStageHandler(event);
}

void LayeredProgressBar::enterFrameHandler(Event*) {
    placeRiders();
}

void LayeredProgressBar::resizeChildren() {
    for (const auto& picture : {_background, _foreground}) {
        if (picture) {
            picture->resize(staticWidth(), staticHeight());
        }
    }
    // Runs after the bar has its new size, which bounds the riders; their positions follow in
    // repositionChildren.
    resizeRiders();
}

void LayeredProgressBar::repositionChildren() {
    for (const auto& picture : {_background, _foreground}) {
        if (picture) {
            picture->reposition(x(), y());
        }
    }
    placeRiders();
}

void LayeredProgressBar::insertAbove(const runtime::display::DisplayObject& below,
                                     const runtime::display::DisplayObjectPtr& part) {
    runtime::display::DisplayObjectContainer* container = parent();
    // Off the stage nothing is inserted; addedToStageHandler later builds the whole run from
    // riders(), so the subclass must also keep the part there.
    if (container == nullptr || stage() == nullptr || !part) {
        return;
    }
    const int index = container->getChildIndex(&below);
    if (index >= 0) {
        container->addChildAt(part, index + 1);
    } else {
        // The view to sit on is not in this container, so the part goes on top of the riders
        // instead.
        insertBelowForeground(part);
    }
}

void LayeredProgressBar::insertBelowForeground(const runtime::display::DisplayObjectPtr& part) {
    runtime::display::DisplayObjectContainer* container = parent();
    if (container == nullptr || stage() == nullptr || !part) {
        return;
    }
    const int index = _foreground ? container->getChildIndex(_foreground.get()) : -1;
    if (index >= 0) {
        // Taking the foreground's own index pushes the foreground up by one, which leaves the part
        // directly beneath it.
        container->addChildAt(part, index);
    } else {
        insertPartAfter(part);
    }
}

void LayeredProgressBar::layOutAgain() {
    // A NaN width means that the bar has not been laid out, and the first layout will size the new
    // part along with the rest.
    if (!std::isnan(staticWidth())) {
        resize(staticWidth(), staticHeight());
    }
}

} // namespace gamegui
