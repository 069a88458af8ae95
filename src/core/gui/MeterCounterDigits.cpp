/*
 * Shows the whole part of a meter's smoothed reading as a row of digits. Every place has a view
 * for each digit, made in advance, and shows at most one of them, so a changing number needs only
 * new visibility, tint and positions. The tick passes the number as text through setTextString to
 * layOutDigits, which reads it back with shownValue, hides leading zeros and places the row. A
 * resize rebuilds the views, since their font size follows the height.
 */
#include "core/gui/MeterCounterDigits.hpp"

#include "core/utils/MathUtils.hpp"
#include "runtime/memory/Object.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace core::gui {

namespace {

// Truncated toward zero, 0 for NaN, held within what a 64-bit count can hold.
std::int64_t wholeUnits(double value) {
    // A 64-bit count reaches about 9.2e18, so this limit converts without overflow. 12.9 gives 12
    // and -3.7 gives -3.
    constexpr double limit = 1e18;
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<std::int64_t>(std::clamp(value, -limit, limit));
}

// Fits 64 bits up to exponent 18. shownValue passes the full place count, so MAX_PLACES must not
// exceed 18.
std::int64_t powerOfTen(int exponent) {
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i) {
        power *= 10;
    }
    return power;
}

// 407 gives 3 and 0 gives 1. A negative value would also give 1, but shownValue has already raised
// those to 0.
int decimalDigits(std::int64_t value) {
    int count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

} // namespace

MeterCounterDigits::MeterCounterDigits(int maxDigits, double reading, double min, double max,
                                       double smoothRate)
    : Meter(reading, min, max, smoothRate)
    , _maxDigits(std::clamp(maxDigits, MIN_PLACES, MAX_PLACES))
    , _textAlignment("center") {}

void MeterCounterDigits::initialize() {
    Meter::initialize();
    initDigits();
}

void MeterCounterDigits::shutdown() {
    shutdownDigits();
    Meter::shutdown();
}

void MeterCounterDigits::setVisible(bool visible) {
    Meter::setVisible(visible);
    // The digit views are siblings of the meter, so its visibility and tint reach them only
    // through this pass.
    showHideDigits();
}

void MeterCounterDigits::setTint(double r, double g, double b, double a) {
    Meter::setTint(r, g, b, a);
    showHideDigits();
}

void MeterCounterDigits::setTextAlignment(std::string_view alignment) {
    _textAlignment = alignment;
    showHideDigits();
}

double MeterCounterDigits::digitWidth() {
    return hasDigits() ? _digits[0][0]->textWidth() : 0;
}

// A text set from outside lasts until the next tick, when updateText puts the reading's own text
// back if the two differ.
void MeterCounterDigits::setTextString(const std::string& text) {
    if (text == _textString) {
        return;
    }
    _textString = text;
    showHideDigits();
}

void MeterCounterDigits::addedToStageHandler(Event* event) {
    Meter::addedToStageHandler(event);
    for (const auto& place : _digits) {
        for (const auto& view : place) {
            if (view) {
                insertPartAfter(view);
            }
        }
    }
    if (!std::isnan(staticWidth())) {
        resize(staticWidth(), staticHeight());
    }
}

void MeterCounterDigits::removedFromStageHandler(Event* event) {
    // The views stay in _digits, so that a return to the stage can insert them again.
    for (const auto& place : _digits) {
        for (const auto& view : place) {
            if (view) {
                view->removeFromParent();
            }
        }
    }
    Meter::removedFromStageHandler(event);
}

void MeterCounterDigits::enterFrameHandler(Event* event) {
    const auto keep = sharedAs<MeterCounterDigits>();
    Meter::enterFrameHandler(event);
    // Runs during a pause too, when the base tick does nothing: without a smooth rate, a
    // setReading made while paused still shows at the next tick.
    updateText();
}

void MeterCounterDigits::resizeChildren() {
    createDigits();
}

void MeterCounterDigits::repositionChildren() {
    // A move leaves the number as it is, so only the positions are worked out again.
    layOutDigits(false);
}

void MeterCounterDigits::initDigits() {
    _digits.assign(static_cast<std::size_t>(_maxDigits), {});
}

void MeterCounterDigits::createDigits() {
    // The loop below overwrites the slots, so the old views must be shut down while they can still
    // be reached.
    shutdownDigits();
    const double height = staticHeight();
    const bool onStage = stage() != nullptr;
    for (auto& place : _digits) {
        for (std::size_t digit = 0; digit < place.size(); ++digit) {
            display::TextPtr view = createTextElement(true);
            // The row advances by each view's text width, not by the width of this square box.
            view->resize(height, height);
            view->setText(std::to_string(digit));
            // Views built off the stage are inserted later by addedToStageHandler.
            if (onStage) {
                insertPartAfter(view);
            }
            place[digit] = std::move(view);
        }
    }
    showHideDigits();
}

void MeterCounterDigits::shutdownDigits() {
    for (auto& place : _digits) {
        for (auto& view : place) {
            if (view) {
                view->shutdown();
                view.reset();
            }
        }
    }
}

display::TextPtr MeterCounterDigits::createTextElement(bool cacheable) {
    auto view = runtime::memory::create<display::Text>(cacheable);
    // A height of 50 gives size 35.
    const int size = utils::MathUtils::toInt32(0.7 * staticHeight());
    view->registerTextStyleDefinition(display::Text::STYLE_DEFAULT,
                                      ";size:" + std::to_string(size) +
                                          ";align:left;autoSize:left;bold;font:Comic Sans MS"
                                          ";outlineColor:0x333333;textColor:0xEEEEEE");
    return view;
}

void MeterCounterDigits::updateText() {
    const double smoothed = smoothedReading();
    _displayReading = wholeUnits(smoothed);
    std::string text = std::to_string(_displayReading);
    if (text != _textString) {
        setTextString(text);
    }
}

std::int64_t MeterCounterDigits::shownValue() const {
    std::int64_t value = 0;
    const char* begin = _textString.data();
    const char* end = begin + _textString.size();
    // Parsing stops at the first character that is not part of the number, so "12a" counts as 12.
    // A text that starts with no number, or one too large for 64 bits, counts as 0.
    if (std::from_chars(begin, end, value).ec != std::errc{}) {
        value = 0;
    }
    // Keeps the value within the places there are: with 4 places 12345 shows as 9999, and a
    // negative value shows as 0.
    return std::clamp<std::int64_t>(value, 0, powerOfTen(_maxDigits) - 1);
}

void MeterCounterDigits::showHideDigits() {
    layOutDigits(true);
}

void MeterCounterDigits::layOutDigits(bool applyVisibility) {
    if (!hasDigits()) {
        return;
    }
    const std::int64_t value = shownValue();
    const double width = staticWidth();
    const double height = staticHeight();
    // Alignment takes every digit to be as wide as 0; each digit then advances by its own width.
    const double runWidth = std::trunc(decimalDigits(value) * _digits[0][0]->textWidth());
    double x = std::trunc(this->x());
    // In a width of 200, three digits of width 20 make a run of 60, so centring starts 70 to the
    // right of the meter's x and right alignment 140. Other alignments start at x itself.
    if (_textAlignment == "center") {
        x = std::trunc(x + (width - runWidth) / 2);
    } else if (_textAlignment == "right") {
        x = std::trunc(x + width - runWidth);
    }

    const bool counterVisible = visible();
    bool shownAny = false;
    // Starts at the highest place. With 4 places the divisors are 1000, 100, 10 and 1, so 407
    // splits into 0, 4, 0 and 7.
    std::int64_t placeValue = powerOfTen(_maxDigits - 1);
    for (std::size_t place = 0; place < _digits.size(); ++place, placeValue /= 10) {
        const auto digit = static_cast<std::size_t>((value / placeValue) % 10);
        const bool units = place + 1 == _digits.size();
        // Once a nonzero digit has been shown, later zeros show as well: in 0407 the first 0 is
        // hidden and the inner one stays. The units place shows regardless, so 0 reads as "0".
        const bool shown = shownAny || digit != 0 || units;
        shownAny = shown;
        if (applyVisibility) {
            for (std::size_t d = 0; d < _digits[place].size(); ++d) {
                display::Text& view = *_digits[place][d];
                const bool visibleDigit = shown && d == digit && counterVisible;
                view.setVisible(visibleDigit);
                // Only the current digit takes the tint; another view gets it in the pass that
                // makes it current.
                if (shown && d == digit) {
                    view.setColorTransform(colorTransform());
                }
            }
        }
        // Positions are set even while the counter is invisible, so the row is in place when it
        // appears. Hidden leading places take no width.
        if (shown) {
            display::Text& view = *_digits[place][digit];
            const double y = std::trunc(this->y() + (height - view.staticHeight()) / 2);
            view.reposition(x, y);
            x += view.textWidth() + view.textLetterSpacing();
        }
    }
}

} // namespace core::gui
