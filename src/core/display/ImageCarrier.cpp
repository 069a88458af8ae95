/*
 * Keeps the carried view in step with its helper: setImage and arrival on the stage insert it,
 * layouts and moves are passed on to it, and a finished move ends in arrive().
 */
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
    // The field is emptied before dropImage runs, so code called from there already sees no image.
    if (SpritePtr old = std::exchange(_image, nullptr)) {
        dropImage(*old);
    }
}

void ImageCarrier::insertImage() {
    insertPartAfter(_image);
    // A NaN width means the helper has not been sized yet, so there is no layout to repeat.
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

void ImageCarrier::moveTween_onCompleteHandler() {
    // Holds the helper alive in case the completion or arrive() lets go of its last other
    // reference.
    const std::shared_ptr<Sprite> keep = sharedAs<Sprite>();
    Sprite::moveTween_onCompleteHandler();
    arrive();
}

} // namespace core::display
