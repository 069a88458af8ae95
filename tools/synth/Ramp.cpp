/*
 * Reads a breakpoint text into a start value and a list of segments, and works out the value at a
 * given time from them. A segment holds its target and its own length, not an absolute time, so
 * valueAt subtracts lengths as it walks the list in order. Without segments the value is constant.
 */
#include "Ramp.hpp"

#include "Numbers.hpp"

#include <cmath>
#include <stdexcept>

namespace synth {

Ramp::Ramp(double constant)
    : _start(constant) {}

Ramp Ramp::parse(std::string_view text) {
    Ramp ramp;
    std::size_t pos = text.find('>');
    // With no '>' pos is npos, and substr then takes the whole text as a constant.
    ramp._start = Numbers::parse(text.substr(0, pos), "ramp start");
    while (pos != std::string_view::npos) {
        std::size_t next = text.find('>', pos + 1);
        std::string_view piece = text.substr(pos + 1, next == std::string_view::npos ? next : next - pos - 1);
        std::size_t colon = piece.find(':');
        if (colon == std::string_view::npos) {
            throw std::invalid_argument("ramp step '" + std::string(piece) + "' needs value:seconds");
        }
        Segment segment{Numbers::parse(piece.substr(0, colon), "ramp value"),
                        Numbers::parse(piece.substr(colon + 1), "ramp time")};
        if (segment.seconds < 0) {
            throw std::invalid_argument("ramp time must not be negative");
        }
        ramp._segments.push_back(segment);
        pos = next;
    }
    return ramp;
}

double Ramp::valueAt(double seconds, bool exponential) const {
    double from = _start;
    double elapsed = seconds;
    for (const Segment& segment : _segments) {
        // For "400>3000:0.1>800:0.25" at 0.2 s, 0.1 s remains in the second segment, so f is 0.4
        // and the linear value 2120. At non-negative times a zero-length segment fails this test,
        // which avoids dividing by zero and jumps to its target.
        if (elapsed < segment.seconds) {
            double f = elapsed / segment.seconds;
            // A ratio needs both ends above zero; otherwise this segment is linear.
            if (exponential && from > 0 && segment.target > 0) {
                return from * std::pow(segment.target / from, f);
            }
            return from + (segment.target - from) * f;
        }
        elapsed -= segment.seconds;
        from = segment.target;
    }
    return from;
}

double Ramp::duration() const {
    double total = 0;
    for (const Segment& segment : _segments) {
        total += segment.seconds;
    }
    return total;
}

bool Ramp::allPositive() const {
    if (_start <= 0) {
        return false;
    }
    for (const Segment& segment : _segments) {
        if (segment.target <= 0) {
            return false;
        }
    }
    return true;
}

} // namespace synth
