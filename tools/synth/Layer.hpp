#pragma once

#include "Ramp.hpp"

namespace synth {

enum class Wave { Sine, Triangle, Saw, Square, Noise, SampledNoise, Metal };
enum class FilterMode { None, LowPass, HighPass, BandPass, Notch };

// One sound source of an instrument: an oscillator or noise, shaped by its own envelope and filter.
struct Layer {
    Wave wave = Wave::Sine;
    double gain = 1;

    double ratio = 1;   // multiple of the note's frequency
    double fixedHz = 0; // above 0: plays this frequency whatever the note
    double detuneCents = 0;
    Ramp pitch; // semitones added over time: sweeps, drops, risers
    double vibratoRate = 0;
    double vibratoCents = 0;
    double vibratoDelay = 0;
    double tremoloRate = 0;
    double tremoloDepth = 0;
    double width = 0.5; // pulse width of the square wave

    double fmRatio = 0; // above 0: a sine modulator at this multiple bends the phase
    Ramp fmIndex;

    double attack = 0.002;
    double decay = 0.3;
    double sustain = 1;
    double release = 0.08;
    double delay = 0; // starts this long after the note

    FilterMode filter = FilterMode::None;
    Ramp cutoff{1000};
    double q = 0.707;
    double keyTrack = 0; // 1: the cutoff follows the note's pitch (relative to middle C)
    double drive = 0;    // soft saturation before the envelope
};

} // namespace synth
