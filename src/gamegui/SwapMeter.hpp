#pragma once

#include "gamegui/DigitCounter.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace gamegui {

class SwapMeter;
using SwapMeterPtr = std::shared_ptr<SwapMeter>;

// The moves left in a level counted in moves. Its yellow digits turn red while 5 or fewer moves show,
// and back when moves are added above 5.
class SwapMeter : public DigitCounter {
public:
    static constexpr DigitCounterStyle STYLE = {
        0.7,
        ";align:left;autoSize:left;dropShadow;embeddedFont;font:Cookies;textColor:0xE6EE4A;tracking:-16,30"
        ";outlineColor:0x000000",
        "center"};
    static constexpr int DIGITS = 3;
    // The most moves three places show; a level's move limit is held to it.
    static constexpr double MAX_SHOWN_MOVES = 999;
    static constexpr std::string_view ZONE_WHITE = "white";
    static constexpr std::string_view ZONE_RED = "red";
    // The largest number of moves shown red.
    static constexpr std::int64_t RED_ZONE_MOVES = 5;

    // The counter of a level with that many moves: reading and maximum the moves (held to what the
    // counter can show), minimum 0, following at once.
    static SwapMeterPtr forMoves(double moves);

    const std::string& zone() const { return _zone; }

protected:
    friend class runtime::memory::Construction;

    explicit SwapMeter(int maxDigits = DEFAULT_MAX_DIGITS, double reading = NaN, double min = NaN,
                       double max = NaN, double smoothRate = NaN)
        : DigitCounter(STYLE, maxDigits, reading, min, max, smoothRate) {}

    // The zone follows the number about to show, before the digits are drawn.
    void setTextString(const std::string& text) override;

private:
    std::string _zone{ZONE_WHITE};
};

} // namespace gamegui
