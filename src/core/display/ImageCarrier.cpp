#include "core/display/ImageCarrier.hpp"

#include <cmath>
#include <utility>

namespace core::display {

void ImageCarrier::setImage(SpritePtr image) {
    if (image == _image) {
        return;
    }
    freeImage();
    _image = std::move(image);
    if (_image && stage() != nullptr) {
        insertImage();
    }
}

void ImageCarrier::freeImage() {
    if (SpritePtr old = std::exchange(_image, nullptr)) {
        dropImage(*old);
    }
}

void ImageCarrier::insertImage() {
    insertPartAfter(_image);
    if (resizesOnImageInsert() && !std::isnan(staticWidth())) {
        resize(staticWidth(), staticHeight());
    }
}

void ImageCarrier::addedToStageHandler(Event* event) {
    Sprite::addedToStageHandler(event);
    registerMovementTypes();
    if (_image) {
        insertImage();
    }
}

void ImageCarrier::removedFromStageHandler(Event* event) {
    if (_image) {
        _image->removeFromParent();
    }
    Sprite::removedFromStageHandler(event);
}

void ImageCarrier::resizeChildren() {
    if (_image) {
        _image->resize(staticWidth(), staticHeight());
    }
}

void ImageCarrier::repositionChildren() {
    if (_image) {
        _image->reposition(x(), y());
    }
}

void ImageCarrier::offsetPositionChildren(double dx, double dy) {
    if (_image) {
        _image->offsetPosition(dx, dy);
    }
}

bool ImageCarrier::moveEndsAtOnce(double targetX, double targetY, std::string_view type, double time) {
    if (targetX == x() && targetY == y()) {
        return true;
    }
    if (type.empty() || type == MOVEMENT_SNAP || time == 0) {
        return true;
    }
    if (type == MOVEMENT_RETARGET) {
        // Re-aiming needs a move in progress; the helpers themselves never re-aim.
        return !isMoving();
    }
    return !movementTypeTweenParams().contains(type);
}

void ImageCarrier::moveAndArrive(double targetX, double targetY, std::string_view type, double time) {
    const std::shared_ptr<Sprite> keep = sharedAs<Sprite>();
    const bool atOnce = moveEndsAtOnce(targetX, targetY, type, time);
    const std::uint64_t arrivalsBefore = _hookedArrivals;
    moveTo(targetX, targetY, type, time);
    if (atOnce && _hookedArrivals == arrivalsBefore) {
        arrive();
    }
}

void ImageCarrier::moveTween_onCompleteHandler() {
    const std::shared_ptr<Sprite> keep = sharedAs<Sprite>();
    Sprite::moveTween_onCompleteHandler();
    ++_hookedArrivals;
    arrive();
}

} // namespace core::display
