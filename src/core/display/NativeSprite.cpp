/*
 * Hides itself at construction and refuses pointer input for itself and its children.
 */
#include "core/display/NativeSprite.hpp"

namespace core::display {

NativeSprite::NativeSprite() {
    setVisible(false);
    setMouseEnabled(false);
    setMouseChildren(false);
}

void NativeSprite::shutdown() {
    removeFromParent();
}

} // namespace core::display
