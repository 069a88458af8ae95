#pragma once

#include "core/display/Quad.hpp"
#include "core/display/Sprite.hpp"

namespace core::gui {

// The drawing of a two-colour bar, shared by ProgressBar and MeterBar: the complete part fills the
// bar from its left edge up to the split, the remaining part the rest.
class BarSplit {
public:
    BarSplit() = delete;

    // Lays both parts out over the bar's box for the filled fraction (NaN counts as 0; it is held to
    // 0..1, so that neither part runs outside the bar). Unless forced, nothing happens while the split
    // stays on the complete part's current whole-pixel width. A part that comes to no width shows
    // nothing: a quad keeps its last picture when sized to 0, so it is hidden instead.
    static void layOut(const display::Sprite& bar, display::Quad* complete, display::Quad* remaining,
                       double fraction, bool force);

    // Shuts the part in `field` down (which takes it off the stage) and stores the new one.
    static void replace(display::QuadPtr& field, display::QuadPtr part);
};

} // namespace core::gui
