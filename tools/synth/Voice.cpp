/*
 * Renders a single note by adding its instrument's layers into one buffer that grows to the
 * longest of them. For each sample a layer advances its envelope, works out pitch, runs the
 * oscillator with optional FM, then filters, drives and scales the result. Layer time starts after
 * the layer's delay, while release and cut times count from the note's start.
 */
#include "Voice.hpp"

#include "Envelope.hpp"
#include "Filter.hpp"
#include "Oscillator.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {
constexpr double MIDDLE_C = 261.6255653;
// A cut note fades this fast: quick enough to make room, slow enough not to click.
constexpr double CUT_FADE_SECONDS = 0.008;
// Cutoffs of a sweeping filter are refreshed this often (samples); a tan() per sample buys nothing.
constexpr int CUTOFF_REFRESH = 8;

double twoPiSine(double cyclesTimesT) {
    return std::sin(2 * std::numbers::pi * cyclesTimesT);
}
} // namespace

std::vector<float> Voice::render(const Instrument& instrument, const NoteEvent& note, double sampleRate,
                                 std::uint32_t seed) {
    std::vector<float> out;
    for (std::size_t i = 0; i < instrument.layers.size(); ++i) {
        addLayer(instrument.layers[i], instrument, note, sampleRate,
                 seed + static_cast<std::uint32_t>(i) * 7919u, out);
    }
    return out;
}

void Voice::addLayer(const Layer& layer, const Instrument& instrument, const NoteEvent& note,
                     double sampleRate, std::uint32_t seed, std::vector<float>& out) {
    const auto start = static_cast<std::size_t>(std::llround(layer.delay * sampleRate));
    const auto limit = static_cast<std::size_t>(MAX_SECONDS * sampleRate);
    // A fixedHz above zero ignores the note's pitch. Detune is in cents, so 1200 would double the
    // frequency.
    const double baseHz =
        (layer.fixedHz > 0 ? layer.fixedHz : note.hz * layer.ratio) * std::exp2(layer.detuneCents / 1200);
    const double amplitude = layer.gain * instrument.gain * note.velocity;
    const bool sweeping = !layer.pitch.isConstant() || layer.vibratoCents != 0;
    // Key tracking follows hz, so a moving pitch moves the cutoff even when the cutoff curve
    // itself is constant.
    const bool filterSweeps = !layer.cutoff.isConstant() || (layer.keyTrack != 0 && sweeping);
    const bool exponentialCutoff = layer.cutoff.allPositive();

    Envelope envelope(layer.attack, layer.decay, layer.sustain, layer.release, sampleRate);
    Oscillator oscillator(layer.wave, layer.width, seed);
    Oscillator modulator(Wave::Sine, 0.5, seed ^ 0x5bd1e995u);
    Filter filter(layer.filter, sampleRate);
    bool released = false;
    // Cycles per sample. When the pitch doesn't sweep, this value serves the whole layer.
    double increment = baseHz * std::exp2(layer.pitch.start() / 12) / sampleRate;

    for (std::size_t n = 0; start + n < limit; ++n) {
        const double t = static_cast<double>(n) / sampleRate;
        const double noteTime = t + layer.delay;
        // Uses the note's clock, so a delayed layer is released together with the others. One-shot
        // instruments ignore the duration and run until their envelope finishes or a cut ends
        // them.
        if (!released && !instrument.oneShot && noteTime >= note.duration) {
            envelope.noteOff();
            released = true;
        }
        double level = envelope.next();
        if (envelope.finished()) {
            break;
        }
        if (noteTime >= note.cutAfter) {
            // With a cutAfter of 0.5, the level is halved at 0.504 s and the layer ends at 0.508
            // s.
            double fade = 1 - (noteTime - note.cutAfter) / CUT_FADE_SECONDS;
            if (fade <= 0) {
                break;
            }
            level *= fade;
        }
        if (layer.tremoloDepth > 0) {
            // Tremolo only lowers the level: a depth of 0.4 swings it between 0.6 and 1.
            level *= 1 - layer.tremoloDepth * (0.5 + 0.5 * twoPiSine(layer.tremoloRate * t));
        }

        double hz = baseHz;
        if (sweeping) {
            // The pitch curve is in semitones, hence the 100 to get cents.
            double cents = layer.pitch.valueAt(t) * 100;
            if (layer.vibratoCents != 0 && t > layer.vibratoDelay) {
                // Vibrato grows over 0.15 s, and its sine starts at zero when the delay ends, so
                // the pitch doesn't jump.
                double fadeIn = std::min(1.0, (t - layer.vibratoDelay) / 0.15);
                cents +=
                    layer.vibratoCents * fadeIn * twoPiSine(layer.vibratoRate * (t - layer.vibratoDelay));
            }
            hz = baseHz * std::exp2(cents / 1200);
            increment = hz / sampleRate;
        }

        double phaseOffset = 0;
        if (layer.fmRatio > 0) {
            double index = layer.fmIndex.valueAt(t);
            // The modulator follows the carrier's increment, which keeps their ratio during
            // sweeps. Dividing by two pi turns the index from radians into cycles.
            phaseOffset = index * modulator.next(increment * layer.fmRatio) / (2 * std::numbers::pi);
        }
        double x = oscillator.next(increment, phaseOffset);

        if (layer.filter != FilterMode::None) {
            if (n == 0 || (filterSweeps && n % CUTOFF_REFRESH == 0)) {
                double cutoff = layer.cutoff.valueAt(t, exponentialCutoff);
                if (layer.keyTrack != 0) {
                    // With a keyTrack of 1, a note an octave above middle C doubles the cutoff;
                    // with 0.5 it rises by about 1.41.
                    cutoff *= std::pow(hz / MIDDLE_C, layer.keyTrack);
                }
                filter.setCutoff(cutoff, layer.q);
            }
            x = filter.process(x);
        }
        if (layer.drive > 0) {
            double k = 1 + layer.drive * 4;
            // Dividing by tanh(k) keeps an input of 1 at 1 while quiet parts rise: a drive of 0.5
            // gives k = 3 and lifts 0.1 to about 0.29.
            x = std::tanh(x * k) / std::tanh(k);
        }

        if (out.size() <= start + n) {
            // Grows only when this layer outlasts the earlier ones; a delay before the first sound
            // is filled with zeros.
            out.resize(start + n + 1, 0.0f);
        }
        out[start + n] += static_cast<float>(x * level * amplitude);
    }
}

} // namespace synth
