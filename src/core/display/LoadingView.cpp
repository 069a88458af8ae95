/*
 * Drives queued loading from the frame loop and shows how far it has come. initialize sets the
 * earliest stop time and the load count that progress is measured against; each enterFrameHandler
 * call then starts loads, updates the dots and pushes the stop time back while anything is
 * loading. The stage handlers swap the stage's frame rate and insert or remove the parts, which
 * the setters can also replace while the screen is shown.
 */
#include "core/display/LoadingView.hpp"

#include "core/memory/Garbage.hpp"
#include "core/resource/Resource.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/time/Clock.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace core::display {

namespace {

double now() {
    return runtime::time::Clock::current().millisecondsSinceStart();
}

} // namespace

LoadingView::LoadingView(std::optional<std::string> imageName)
    : _imageName(std::move(imageName)) {}

void LoadingView::initialize() {
    Sprite::initialize();
    _earliestStopTime = now() + minDisplayTimeMs();
    _startingCount = resource::Resource::loadingCount();
    if (_imageName) {
        setImage(runtime::memory::create<Image>(*_imageName, ImageCacheable::SCALE_MODE_FIT, true));
    }
    const std::string style = createTextStyle() + ";align:center";
    TextPtr label = runtime::memory::create<Text>(true);
    label->registerTextStyleDefinition(Text::STYLE_DEFAULT, style);
    setLabel(std::move(label));
    TextPtr count = runtime::memory::create<Text>(false);
    count->registerTextStyleDefinition(Text::STYLE_DEFAULT, style);
    setCount(std::move(count));
}

std::string LoadingView::createTextStyle() const {
    return ";autoSize:left;bold;embeddedFont;font:Cookies;outlineColor:0x333333;textColor:0x000000";
}

void LoadingView::shutdown() {
    setImage(nullptr);
    setLabel(nullptr);
    setCount(nullptr);
    Sprite::shutdown();
}

void LoadingView::setImage(ImagePtr image) {
    replacePart(_image, std::move(image));
}

void LoadingView::setLabel(TextPtr label) {
    replacePart(_label, std::move(label));
}

void LoadingView::setCount(TextPtr count) {
    replacePart(_count, std::move(count));
}

// A null part just empties the slot, which is how shutdown uses the setters. A new part is
// inserted before the layout runs, and that layout covers the other parts as well.
template <class View>
void LoadingView::replacePart(std::shared_ptr<View>& slot, std::shared_ptr<View> part) {
    if (slot) {
        slot->shutdown();
    }
    slot = std::move(part);
    if (slot) {
        insertPart(slot);
        layOutAgain();
    }
}

void LoadingView::insertPart(const runtime::display::DisplayObjectPtr& part) {
    // Off the stage the part only waits in its slot; addedToStageHandler inserts whatever the
    // slots hold by then.
    if (stage() != nullptr) {
        insertPartAfter(part);
    }
}

void LoadingView::layOutAgain() {
    // Until the screen has a positive size there is nothing to fit a new part to.
    if (staticWidth() > 0 && staticHeight() > 0) {
        resize(staticWidth(), staticHeight());
    }
}

void LoadingView::addedToStageHandler(Event* event) {
    if (runtime::display::Stage* stage = this->stage()) {
        // Must be read before the next line overwrites it, as removedFromStageHandler puts this
        // value back.
        _savedStageFrameRate = stage->frameRate();
        stage->setFrameRate(stageLoadingFrameRate());
    }
    // Inserted in reverse of the final order: each part goes right after the screen and pushes the
    // earlier ones further back.
    if (_image) {
        insertPartAfter(_image);
    }
    if (_count) {
        insertPartAfter(_count);
    }
    if (_label) {
        insertPartAfter(_label);
    }
    Sprite::addedToStageHandler(event);
}

void LoadingView::removedFromStageHandler(Event* event) {
    if (_image) {
        _image->removeFromParent();
    }
    if (_count) {
        _count->removeFromParent();
    }
    if (_label) {
        _label->removeFromParent();
    }
    if (runtime::display::Stage* stage = this->stage()) {
        stage->setFrameRate(_savedStageFrameRate);
    }
    Sprite::removedFromStageHandler(event);
}

void LoadingView::enterFrameHandler(Event*) {
    // A rate below one frame a second would give a budget beyond any frame; it gets no limit instead.
    const int rate = stageLoadingFrameRate();
    // In milliseconds: the default rate of 10 gives 1000 / 10 = 100 for each frame.
    const int budget = rate >= 1 ? static_cast<int>(1000 / rate) : resource::Resource::NO_LIMIT;
    resource::Resource::stepLoading(budget, MAX_LOADS_IN_FLIGHT);

    const int loading = resource::Resource::loadingCount();
    if (loading != 0 && _count) {
        _count->setText(dots(loading, _startingCount));
    }
    const double time = now();
    if (loading > 0) {
        // The later time wins, so loading never shortens the minimum display time. With a stop
        // time of 1150, loads seen at 1000 leave it alone (1100 is earlier), while loads seen at
        // 1100 move it to 1200.
        _earliestStopTime = std::max(_earliestStopTime, time + SETTLE_MS);
    }
    if (time > _earliestStopTime) {
        memory::Garbage::report(true);
        Event complete(Event::COMPLETE);
        dispatchEvent(complete);
    }
}

std::string LoadingView::dots(int loadingCount, int startingCount) {
    if (startingCount == 0) {
        return {};
    }
    // The finished share in steps of one dot, rounded up: 20 loads at the start and 13 left give 7
    // / (20 / 5.0) = 1.75, so two dots. If more are loading than at the start, k is negative and
    // no dots are shown.
    const double k =
        std::ceil((startingCount - loadingCount) / (startingCount / static_cast<double>(MAX_DOTS)));
    if (!(k > 0)) {
        return {};
    }
    return std::string(static_cast<std::size_t>(std::min<double>(k, MAX_DOTS)), '.');
}

int LoadingView::logoSide(double width) {
    const double limit = 0.7 * width;
    // Also catches a NaN width, for which the comparison is false.
    if (!(limit >= 2)) {
        return 1;
    }
    int side = 1;
    // Doubles while the next power still fits: a width of 1000 gives a limit of 700 and a side of
    // 512. The first test comes before side * 2 so that the product cannot overflow an int.
    while (side <= std::numeric_limits<int>::max() / 2 && side * 2 <= limit) {
        side *= 2;
    }
    return side;
}

void LoadingView::resizeChildren() {
    const double w = staticWidth();
    const double h = staticHeight();
    if (_image) {
        const int side = logoSide(w);
        _image->resize(side, side);
    }
    if (_label) {
        _label->resize(w / 2, h / 12);
    }
    if (_count) {
        _count->resize(w / 2, h / 12);
    }
}

void LoadingView::repositionChildren() {
    const double w = staticWidth();
    const double h = staticHeight();
    if (_image) {
        // The screen's own x and y are added because the parts lie beside it on the stage, not
        // inside it. The parts' sizes are read here, so resizeChildren has to come first.
        _image->reposition(x() + (w - _image->staticWidth()) / 2, y() + (h - _image->staticHeight()) / 2);
    }
    if (_label) {
        _label->reposition(x() + (w - _label->staticWidth()) / 2, y());
    }
    if (_count) {
        _count->reposition(x() + (w - _count->staticWidth()) / 2, y() + h - _count->staticHeight());
    }
}

} // namespace core::display
