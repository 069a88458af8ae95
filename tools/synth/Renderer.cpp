/*
 * Builds one sample buffer from a recipe, with render driving a fixed chain. The recipe's own
 * notes and the sequenced song are merged, monophonic notes get their cut times, and each voice is
 * added to a dry buffer and, where wanted, to a reverb send. The wet signal is added back and DC
 * removed before the mix is folded or trimmed and its level set. Both buffers begin with a
 * pre-roll, so index preRoll is time zero for the later steps.
 */
#include "Renderer.hpp"

#include "Reverb.hpp"
#include "Sequencer.hpp"
#include "Voice.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace synth {

namespace {
// Room before the first note for notes that humanising pulls slightly early.
constexpr double PRE_ROLL_SECONDS = 0.1;
// How long the room keeps ringing after its input stops (well past -60 dB at our largest size).
constexpr double REVERB_TAIL_SECONDS = 3.0;
// A one-shot ends where it has fallen this far below its peak.
constexpr double TRIM_BELOW_PEAK = 3e-4;
constexpr double END_FADE_SECONDS = 0.005;
} // namespace

// The recipe's own notes come first and the song's after them. render seeds each voice from its
// index in this list, so a changed order changes the seeds. songSeconds gets the song's nominal
// length, without ringing tails.
std::vector<NoteEvent> Renderer::allNotes(const Recipe& recipe, double& songSeconds) {
    Sequencer::Result song = Sequencer::expand(recipe);
    songSeconds = song.seconds;
    std::vector<NoteEvent> notes = recipe.notes;
    notes.insert(notes.end(), song.notes.begin(), song.notes.end());
    return notes;
}

// Sets cutAfter, in seconds from the note's own start, which Voice reads while rendering, so this
// has to run before any voice is made.
void Renderer::cutMonophonic(const Recipe& recipe, std::vector<NoteEvent>& notes, double loopSeconds) {
    for (std::size_t i = 0; i < recipe.instruments.size(); ++i) {
        if (!recipe.instruments[i].monophonic) {
            continue;
        }
        // Sorting pointers leaves the order of notes alone, which the voice seeds depend on.
        std::vector<NoteEvent*> own;
        for (NoteEvent& note : notes) {
            if (note.instrument == i) {
                own.push_back(&note);
            }
        }
        std::sort(own.begin(), own.end(),
                  [](const NoteEvent* a, const NoteEvent* b) { return a->time < b->time; });
        for (std::size_t n = 0; n < own.size(); ++n) {
            // Notes struck together (a chord) don't cut each other.
            std::size_t next = n + 1;
            // With starts at 0, 0 and 0.5, both notes at 0 skip ahead to 0.5 and get a cutAfter of
            // 0.5.
            while (next < own.size() && own[next]->time - own[n]->time < 1e-4) {
                ++next;
            }
            double nextTime = std::numeric_limits<double>::infinity();
            if (next < own.size()) {
                nextTime = own[next]->time;
            } else if (loopSeconds > 0 && !own.empty()) {
                // In a loop the last note is cut by the first note of the next round: a start at
                // 1.5 in a 2 second loop that opens at 0 gives 0 + 2 - 1.5 = 0.5. In a one-shot
                // the time stays infinite and nothing cuts it.
                nextTime = own.front()->time + loopSeconds;
            }
            own[n]->cutAfter = std::max(0.0, nextTime - own[n]->time);
        }
    }
}

std::vector<float> Renderer::render(const Recipe& recipe) {
    const double rate = SAMPLE_RATE;
    double songSeconds = 0;
    std::vector<NoteEvent> notes = allNotes(recipe, songSeconds);
    // Ten minutes is far beyond any sound of the game; a runaway repeat count is stopped here rather
    // than filling memory.
    double lastStart = songSeconds;
    for (const NoteEvent& note : notes) {
        lastStart = std::max(lastStart, note.time);
    }
    if (lastStart > MAX_SECONDS || recipe.length.value_or(0) > MAX_SECONDS) {
        throw std::runtime_error(recipe.name + ": the sound would last more than " +
                                 std::to_string(static_cast<int>(MAX_SECONDS)) + " seconds");
    }
    double loopSeconds = 0;
    if (recipe.loop) {
        loopSeconds = recipe.length.value_or(songSeconds);
        if (loopSeconds <= 0) {
            throw std::runtime_error(recipe.name + ": the loop has no length");
        }
    }
    cutMonophonic(recipe, notes, loopSeconds);

    const auto preRoll = static_cast<std::size_t>(PRE_ROLL_SECONDS * rate);
    std::vector<float> dry(preRoll, 0.0f);
    std::vector<float> send(preRoll, 0.0f);
    bool anySend = false;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const NoteEvent& note = notes[i];
        const Instrument& instrument = recipe.instruments[note.instrument];
        // A loop keeps negative times because foldLoop wraps them round to its end. A one-shot has
        // nowhere to wrap them, so early notes move to zero.
        double time = recipe.loop ? note.time : std::max(0.0, note.time);
        auto offset =
            static_cast<std::ptrdiff_t>(preRoll) + static_cast<std::ptrdiff_t>(std::llround(time * rate));
        // Earlier than the pre-roll can hold, so the note is dropped.
        if (offset < 0) {
            continue;
        }
        std::vector<float> voice = Voice::render(instrument, note, rate,
                                                 recipe.seed * 7777u + static_cast<std::uint32_t>(i) * 1013u);
        std::size_t end = static_cast<std::size_t>(offset) + voice.size();
        if (dry.size() < end) {
            dry.resize(end, 0.0f);
            send.resize(end, 0.0f);
        }
        for (std::size_t n = 0; n < voice.size(); ++n) {
            dry[static_cast<std::size_t>(offset) + n] += voice[n];
        }
        if (instrument.reverbSend > 0) {
            anySend = true;
            for (std::size_t n = 0; n < voice.size(); ++n) {
                send[static_cast<std::size_t>(offset) + n] +=
                    static_cast<float>(voice[n] * instrument.reverbSend);
            }
        }
    }
    if (anySend) {
        // Reverb works in place and can't lengthen its buffer, so silence is appended first to
        // hold the tail: 3 s is 66150 samples. dry grows to match, as the two are summed index by
        // index.
        send.resize(send.size() + static_cast<std::size_t>(REVERB_TAIL_SECONDS * rate), 0.0f);
        dry.resize(send.size(), 0.0f);
        Reverb(recipe.reverbSize, recipe.reverbDamp, rate).process(send);
        for (std::size_t n = 0; n < dry.size(); ++n) {
            dry[n] += send[n];
        }
    }
    // This comes before folding because the filter starts from a zero state, which would leave a
    // step at the seam of a finished loop. It also comes before trimming, where an offset could
    // hold the tail above the threshold.
    removeDc(dry);

    std::vector<float> out;
    if (recipe.loop) {
        out = foldLoop(dry, preRoll, static_cast<std::size_t>(std::llround(loopSeconds * rate)));
    } else {
        out = trimOneShot(std::move(dry), preRoll, recipe);
    }
    normalise(out, recipe.peakDb);
    return out;
}

std::vector<float> Renderer::foldLoop(const std::vector<float>& mix, std::size_t preRoll,
                                      std::size_t length) {
    std::vector<double> loop(length, 0.0);
    for (std::size_t i = 0; i < mix.size(); ++i) {
        auto t = static_cast<std::ptrdiff_t>(i) - static_cast<std::ptrdiff_t>(preRoll);
        auto n = static_cast<std::ptrdiff_t>(length);
        // % keeps the sign of its left side, hence the second round. With n = 100, t = -5 gives -5
        // and then 95, while t = 230 gives 30.
        loop[static_cast<std::size_t>(((t % n) + n) % n)] += mix[i];
    }
    return std::vector<float>(loop.begin(), loop.end());
}

std::vector<float> Renderer::trimOneShot(std::vector<float> mix, std::size_t preRoll, const Recipe& recipe) {
    std::vector<float> out(mix.begin() + static_cast<std::ptrdiff_t>(std::min(preRoll, mix.size())),
                           mix.end());
    float peak = 0;
    for (float v : out) {
        peak = std::max(peak, std::abs(v));
    }
    if (recipe.length) {
        // A fixed length pads or cuts; the fade below keeps a cut from clicking.
        out.resize(static_cast<std::size_t>(std::llround(*recipe.length * SAMPLE_RATE)), 0.0f);
    } else {
        std::size_t end = out.size();
        // With a peak of 0.5 the threshold is 0.00015. Scanning from the end leaves quiet gaps
        // inside the sound alone. A silent mix shrinks to nothing, is held at one sample below,
        // and is then refused by normalise.
        while (end > 0 && std::abs(out[end - 1]) <= peak * TRIM_BELOW_PEAK) {
            --end;
        }
        out.resize(std::max<std::size_t>(end, 1));
    }
    double fadeSeconds = recipe.length ? std::max(recipe.fadeSeconds, END_FADE_SECONDS) : END_FADE_SECONDS;
    auto fade = std::min(out.size(), static_cast<std::size_t>(fadeSeconds * SAMPLE_RATE));
    for (std::size_t i = 0; i < fade; ++i) {
        // i counts back from the end, so the last sample becomes zero; with a fade of 110 samples
        // the earliest one is scaled by 109/110.
        out[out.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(fade));
    }
    return out;
}

void Renderer::removeDc(std::vector<float>& mix) {
    // One-pole high-pass near 8 Hz: noise and saturation leave a little offset, which would waste
    // headroom and thump when a sound starts or stops.
    const double r = 1 - 2 * 3.14159265358979 * 8.0 / SAMPLE_RATE;
    double previousIn = 0;
    double previousOut = 0;
    for (float& v : mix) {
        // Only changes in the input pass, plus a decaying memory of past output (r is about
        // 0.9977), so a constant input dies away.
        double out = v - previousIn + r * previousOut;
        previousIn = v;
        previousOut = out;
        v = static_cast<float>(out);
    }
}

void Renderer::normalise(std::vector<float>& samples, double peakDb) {
    float peak = 0;
    for (float v : samples) {
        peak = std::max(peak, std::abs(v));
    }
    if (peak <= 0) {
        throw std::runtime_error("the sound renders as silence");
    }
    // A peak of 0.25 and a peakDb of -6 give 0.501 / 0.25, a gain of about 2. Silence was refused
    // above, as it would divide by zero.
    const double scale = std::pow(10.0, peakDb / 20.0) / peak;
    for (float& v : samples) {
        v = static_cast<float>(v * scale);
    }
}

} // namespace synth
