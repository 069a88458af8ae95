/*
 * Renders the stage into a bitmap that is kept between frames, together with the software back end
 * that draws on it. A render clears the frame to the opaque background, composites the stage and
 * finishes the back end; writePng then saves what the frame holds.
 */
#include "runtime/render/OffscreenRenderer.hpp"

#include "runtime/render/PngWriter.hpp"

namespace runtime::render {

OffscreenRenderer::OffscreenRenderer()
    : _frame(std::make_shared<display::BitmapData>(0, 0)) {}

OffscreenRenderer::~OffscreenRenderer() = default;

void OffscreenRenderer::render(display::Stage& stage) {
    if (_frame->width() != stage.stageWidth() || _frame->height() != stage.stageHeight()) {
        // The back end was built on the old frame, so it is dropped before that frame is replaced.
        _backend.reset();
        _frame = std::make_shared<display::BitmapData>(stage.stageWidth(), stage.stageHeight());
    }
    if (_frame->empty()) {
        return;
    }
    if (!_backend) {
        _backend = std::make_unique<SoftwareBackend>(*_frame);
    }
    _backend->clear(0xff000000u | background());
    _compositor.composite(
        *_backend, stage,
        {0, 0, static_cast<double>(_frame->width()), static_cast<double>(_frame->height())});
    _backend->finish();
}

std::optional<std::string> OffscreenRenderer::writePng(const std::string& path) const {
    return PngWriter::write(*_frame, path);
}

} // namespace runtime::render
