#pragma once

#include "runtime/display/DisplayObject.hpp"
#include "runtime/display/Rectangle.hpp"

namespace core::resource {

// What a picture resource answers, whatever its kind: the image registry hands it out and the
// bitmap cache draws through it.
class IImageResource {
public:
    virtual ~IImageResource() = default;

    // The picture to draw; null while the resource holds no valid content.
    virtual runtime::display::DisplayObjectPtr displayObject() const = 0;
    // The extent of what the picture draws, in its own coordinates.
    virtual runtime::display::Rectangle contentBounds() const = 0;
    // The part of the picture that counts as the image: what views fit into their boxes and what the
    // cache centres and scales.
    virtual runtime::display::Rectangle viewBounds() const = 0;
};

} // namespace core::resource
