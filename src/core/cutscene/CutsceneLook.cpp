/*
 * Makes the display object for a picture record according to its kind, and hands it over without a
 * parent, size or position.
 */
#include "core/cutscene/CutsceneLook.hpp"

#include "core/display/Image.hpp"
#include "core/display/Quad.hpp"
#include "runtime/memory/Object.hpp"

namespace core::cutscene {

display::SpritePtr CutsceneLook::create(const PictureRecord& record, bool reflectX) {
    switch (record.kind) {
    case PictureRecord::Kind::Picture: {
        auto image = runtime::memory::create<display::Image>(record.imageName, record.imageScaleMode, false);
        // Mirroring is applied to pictures only; a box ignores reflectX.
        image->setReflectX(reflectX);
        return image;
    }
    case PictureRecord::Kind::Box: {
        auto quad = runtime::memory::create<display::Quad>(false);
        quad->setColor(record.color.rgb);
        quad->setOpacity(record.color.opacity);
        return quad;
    }
    // Leads to the null below, which callers have to check before using the view.
    case PictureRecord::Kind::Nothing:
        break;
    }
    return nullptr;
}

} // namespace core::cutscene
