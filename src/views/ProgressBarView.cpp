/*
 * Lays out sample progress bars in a column over a given background, to show how marks and
 * fighters look. Tables of samples are turned into bars and meters once, in initialize; the view
 * keeps both lists and shuts them down itself. Bars and background are staged as siblings after
 * the view, in an order that keeps the background below the bars' parts. Leaving sends a cancel
 * event. Without a background the bars are still staged, but nothing is sized or placed.
 */
#include "views/ProgressBarView.hpp"

#include "core/display/BitmapDataResource.hpp"
#include "core/display/DeviceKeys.hpp"
#include "gamegui/DigProgressBar.hpp"
#include "gamegui/FightProgressBar.hpp"
#include "gamegui/MarksProgressBar.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/events/KeyboardEvent.hpp"
#include "runtime/memory/Object.hpp"

#include <string>
#include <string_view>
#include <utility>

namespace views {

namespace {

using gamegui::MarksProgressBar;

// The name serves twice: as the mark's name on the bar and as the last part of its image path.
struct SampleMark {
    std::string_view name;
    double reading;
};

// The flag picks the bar's class, while the set only picks the image folder, so the two are given
// separately.
struct MarksSample {
    bool dig;
    std::string_view set;
    std::vector<SampleMark> marks;
};

struct FightSample {
    std::string_view protagonist;
    std::string_view antagonist;
};

// Built on the first call and kept, so the returned reference stays valid for later callers.
const std::vector<MarksSample>& marksSamples() {
    static const std::vector<MarksSample> samples = {
        {true, "dig", {{"zevuv", 0.2}, {"mac", 0.6}, {"psycho", 0.8}}},
        {false, "run", {{"dized", 0.25}, {"zevuv", 0.5}, {"junior", 0.75}}},
        {false, "run", {{"mac", 0.25}, {"misty", 0.5}, {"princess", 0.75}}},
        {false, "run", {{"psycho", 0.25}, {"slim", 0.5}, {"tiny", 0.75}}},
        {false, "sniff", {{"zevuv", 0.2}, {"junior", 0.4}, {"mac", 0.6}, {"misty", 0.8}}},
    };
    return samples;
}

constexpr FightSample FIGHT_SAMPLES[] = {
    {"dized", "zevuv"}, {"mac", "psycho"}, {"slim", "tiny"}, {"thug1", "thug2"}};
constexpr double FIGHT_READING = 0.5;
constexpr std::string_view FIGHT_OBJECT = "rope";
constexpr std::string_view ACTORS_FOLDER = "match3/progressbar/actors/";

} // namespace

ProgressBarView::ProgressBarView(core::display::SpritePtr background)
    : _background(std::move(background)) {}

void ProgressBarView::initialize() {
    Sprite::initialize();
    // A static flag, so it affects whatever else reads it until shutdown sets it back to false.
    core::display::BitmapDataResource::HIGHLIGHT_BOUNDS = true;
    createBars();
}

// The list keeps each meter so that shutdown can end it; the bar gets the same shared meter.
core::gui::MeterPtr ProgressBarView::newMeter(double reading) {
    auto meter = runtime::memory::create<core::gui::Meter>(reading, 0, 1);
    _meters.push_back(meter);
    return meter;
}

// Makes one bar per sample: five with marks and four with fighters, nine in all. Each mark has its
// own meter and each fight has one, which gives 16 + 4 = 20 meters.
void ProgressBarView::createBars() {
    for (const MarksSample& sample : marksSamples()) {
        gamegui::MarksProgressBarPtr bar = sample.dig ? runtime::memory::create<gamegui::DigProgressBar>()
                                                      : runtime::memory::create<MarksProgressBar>();
        for (const SampleMark& mark : sample.marks) {
            // The set "run" and the mark "mac" give "match3/progressbar/actors/run/mac".
            const std::string imageName =
                std::string(ACTORS_FOLDER) + std::string(sample.set) + "/" + std::string(mark.name);
            bar->addMark(std::string(mark.name), MarksProgressBar::barImage(imageName),
                         newMeter(mark.reading));
        }
        _bars.push_back(std::move(bar));
    }
    for (const FightSample& sample : FIGHT_SAMPLES) {
        _bars.push_back(runtime::memory::create<gamegui::FightProgressBar>(
            newMeter(FIGHT_READING), std::string(FIGHT_OBJECT), std::string(sample.protagonist),
            std::string(sample.antagonist)));
    }
}

void ProgressBarView::shutdown() {
    core::display::BitmapDataResource::HIGHLIGHT_BOUNDS = false;
    // The bars go before the meters they were given, so no bar is left running on a meter that is
    // already shut down.
    for (const auto& bar : _bars) {
        bar->shutdown();
    }
    _bars.clear();
    for (const auto& meter : _meters) {
        meter->shutdown();
    }
    _meters.clear();
    if (_background) {
        _background->shutdown();
        _background.reset();
    }
    Sprite::shutdown();
}

void ProgressBarView::addedToStageHandler(Event* event) {
    Sprite::addedToStageHandler(event);
    runtime::display::DisplayObjectContainer* container = parent();
    if (container == nullptr) {
        return;
    }
    // Each bar stages its parts right after itself, so the background lands above the bars' own
    // entries and below every part they show.
    const int viewIndex = container->getChildIndex(this);
    // Everything goes in above the view, so its index holds throughout. With the view at 4, the
    // nine bars go in at 5 to 13 and the background at 14. Each new bar lands between the previous
    // bar and that bar's parts, which pushes the parts upwards.
    int offset = 1;
    for (const auto& bar : _bars) {
        container->addChildAt(bar, viewIndex + offset++);
    }
    if (_background) {
        container->addChildAt(_background, viewIndex + offset);
    }
    if (canLayOut()) {
        resize(staticWidth(), staticHeight());
    }
}

void ProgressBarView::removedFromStageHandler(Event* event) {
    if (_background) {
        _background->removeFromParent();
    }
    for (const auto& bar : _bars) {
        bar->removeFromParent();
    }
    Sprite::removedFromStageHandler(event);
}

void ProgressBarView::enterFrameHandler(Event*) {
    if (_background) {
        _background->enterFrameHandler();
    }
}

void ProgressBarView::sendCancel() {
    // Holds the view through the dispatch, since a listener may let go of it on cancel.
    const auto keep = sharedAs<ProgressBarView>();
    Event cancel(Event::CANCEL);
    dispatchEvent(cancel);
}

void ProgressBarView::stage_keyDownHandler(KeyboardEvent& event) {
    using runtime::events::Keyboard;
    // Back, menu and search lose their default action here and do not reach the base handler; only
    // back also sends cancel.
    switch (event.keyCode()) {
    case Keyboard::BACK:
        event.preventDefault();
        sendCancel();
        break;
    case Keyboard::MENU:
    case Keyboard::SEARCH:
        event.preventDefault();
        break;
    default:
        Sprite::stage_keyDownHandler(event);
        break;
    }
}

void ProgressBarView::stage_keyUpHandler(KeyboardEvent& event) {
    if (core::display::DeviceKeys::isLeaveKeyUp(event)) {
        sendCancel();
    } else {
        Sprite::stage_keyUpHandler(event);
    }
}

bool ProgressBarView::canLayOut() const {
    return _background && staticWidth() > 0 && staticHeight() > 0;
}

void ProgressBarView::resizeChildren() {
    if (!canLayOut()) {
        return;
    }
    _background->resize(staticWidth(), staticHeight());
    for (const auto& bar : _bars) {
        // Only the width is bounded, so a bar may take whatever height it prefers.
        const Point size = bar->getPreferredSizeBounded(staticWidth(), Infinity);
        bar->resize(size.x, size.y);
    }
}

void ProgressBarView::repositionChildren() {
    if (!canLayOut()) {
        return;
    }
    _background->reposition(x(), y());
    double top = y();
    for (const auto& bar : _bars) {
        bar->reposition(x(), top);
        // The step follows each bar's own height, so bars of different heights keep proportional
        // gaps. The column is not fitted to the view's height.
        top += BAR_SPACING * bar->staticHeight();
    }
}

} // namespace views
