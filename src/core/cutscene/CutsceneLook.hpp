#pragma once

#include "core/cutscene/PictureRecord.hpp"
#include "core/display/Sprite.hpp"

namespace core::cutscene {

// The view of a picture record: an uncached image in its scale mode, or an uncached colour box. Scene
// pictures are drawn for one scene at one size, so they stay out of the process-wide bitmap cache.
class CutsceneLook {
public:
    CutsceneLook() = delete;

    // Null for a record that shows nothing. The caller decides the mirroring: a scene's pictures follow
    // their record's "reflectX", an element's looks follow the element.
    static display::SpritePtr create(const PictureRecord& record, bool reflectX);
};

} // namespace core::cutscene
