#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace synth {

// A value that moves over time through breakpoints, written "400>3000:0.1>800:0.25": start at 400,
// reach 3000 after 0.1 s, then 800 after a further 0.25 s, and stay there.
class Ramp {
public:
    Ramp() = default;
    explicit Ramp(double constant);

    // Throws std::invalid_argument with a readable message on a malformed text.
    static Ramp parse(std::string_view text);

    // Exponential ramps move evenly in ratio (cutoffs, frequencies); they need positive values.
    double valueAt(double seconds, bool exponential = false) const;
    bool isConstant() const { return _segments.empty(); }
    double start() const { return _start; }
    double end() const { return _segments.empty() ? _start : _segments.back().target; }
    double duration() const;
    bool allPositive() const;

private:
    struct Segment {
        double target;
        double seconds;
    };
    double _start = 0;
    std::vector<Segment> _segments;
};

} // namespace synth
