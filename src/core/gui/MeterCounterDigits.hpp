#pragma once

#include "core/display/Text.hpp"
#include "core/gui/Meter.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core::gui {

// A meter shown as a decimal number of whole units of its smoothed reading. Every place holds one
// pre-rendered text view per digit (shared through the bitmap cache) and shows the one it needs, so
// a counter that changes every frame renders nothing new. Leading zeros never show; the units place
// always does. The digit views are stage children right after the counter, laid out in stage
// coordinates, and follow its visibility and colour.
//
// Values below 0 show as 0, and values with more digits than the counter has places show every
// place as 9.
//
// Make it with runtime::memory::create<MeterCounterDigits>(maxDigits, reading, min, max, smoothRate).
class MeterCounterDigits : public Meter {
public:
    static constexpr int DEFAULT_MAX_DIGITS = 6;
    // Places the counter can have.
    static constexpr int MIN_PLACES = 1;
    static constexpr int MAX_PLACES = 10;

    // digits()[place][digit]; place 0 is the most significant.
    using DigitTable = std::vector<std::array<display::TextPtr, 10>>;

    void shutdown() override;
    // The display base's behaviour, then the digits are shown again.
    void setVisible(bool visible) override;
    void setTint(double r = 1, double g = 1, double b = 1, double a = 1) override;

    // "left", "center" or "right": where the run of digits sits in the box.
    const std::string& textAlignment() const { return _textAlignment; }
    virtual void setTextAlignment(std::string_view alignment);
    // The text width of the digit 0 in the first place; 0 before the digits exist. Owners read it to
    // place a counter.
    virtual double digitWidth();

    void addedToStageHandler(Event* event = nullptr) override;
    void removedFromStageHandler(Event* event = nullptr) override;
    // The meter's tick, then the text follows the smoothed reading (paused or not).
    void enterFrameHandler(Event* event = nullptr) override;
    // Rebuilds the digit views at the new height.
    void resizeChildren() override;
    // Places the shown digits without touching visibility.
    void repositionChildren() override;

    int maxDigits() const { return _maxDigits; }
    const std::string& textString() const { return _textString; }
    // int(smoothed reading), 0 while it is NaN, as of the last tick.
    std::int64_t displayReading() const { return _displayReading; }
    const DigitTable& digits() const { return _digits; }

protected:
    friend class runtime::memory::Construction;

    explicit MeterCounterDigits(int maxDigits = DEFAULT_MAX_DIGITS, double reading = NaN, double min = NaN,
                                double max = NaN, double smoothRate = NaN);
    // The meter, then the table of places, every entry empty.
    void initialize() override;

    // Runs only from updateText, after displayReading has its new value, so an override may restyle
    // the digits from it before handing on.
    virtual void setTextString(const std::string& text);
    // Each place shows the view of its digit (none for a leading zero), placed one after another from
    // the alignment's start; the other views are hidden.
    virtual void showHideDigits();
    virtual void initDigits();
    // Shuts the existing views down, then makes every place's ten digits at the counter's height.
    virtual void createDigits();
    virtual void shutdownDigits();
    // The factory of one digit's view; an override chooses its style. The counter sizes the view and
    // gives it its digit.
    virtual display::TextPtr createTextElement(bool cacheable = false);
    virtual void updateText();

private:
    bool hasDigits() const { return !_digits.empty() && _digits[0][0] != nullptr; }
    // The shown value as a whole number within what the places can show.
    std::int64_t shownValue() const;
    void layOutDigits(bool applyVisibility);

    int _maxDigits;
    DigitTable _digits;
    std::string _textString;
    std::int64_t _displayReading = 0;
    std::string _textAlignment;
};

using MeterCounterDigitsPtr = std::shared_ptr<MeterCounterDigits>;

} // namespace core::gui
