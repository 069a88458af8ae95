// What the sound card's thread pays per buffer: every channel busy, against a single channel, for the
// game's own sounds (16-bit mono at 22050 Hz, converted while mixing) and for float stereo at the
// output rate (sounds made in code, mixed as they are).
#include "runtime/audio/AudioMixer.hpp"

#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using runtime::audio::AudioMixer;
using runtime::audio::SoundData;
using runtime::audio::SoundDataPtr;

void mixBuffer(benchmark::State& state, const SoundDataPtr& sound) {
    const auto channels = static_cast<int>(state.range(0));
    auto mixer = AudioMixer::create();
    for (int index = 0; index < channels; ++index) {
        mixer->play(sound, index * 7.0, 1'000'000);
    }
    constexpr int frames = 1024;
    std::vector<float> buffer(frames * SoundData::CHANNELS);
    for (auto _ : state) {
        mixer->mixInto(buffer.data(), frames);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * frames);
    // A 1024-frame buffer must be mixed well within its 23 ms of playing time.
    state.counters["cpu_s_per_audio_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * frames / SoundData::SAMPLE_RATE,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Half a second of a loud tone, looping, so the soft clip is exercised as well.
void mixCompactMono22050(benchmark::State& state) {
    std::vector<float> tone(11025);
    for (std::size_t frame = 0; frame < tone.size(); ++frame) {
        tone[frame] = 0.3f + 0.05f * static_cast<float>(std::sin(static_cast<double>(frame) * 0.3));
    }
    mixBuffer(state, SoundData::fromInterleaved(tone, 1, 22050));
}
BENCHMARK(mixCompactMono22050)->Arg(1)->Arg(16)->Arg(AudioMixer::MAX_CHANNELS);

void mixFloatStereo44100(benchmark::State& state) {
    mixBuffer(state, std::make_shared<SoundData>(std::vector<float>(SoundData::SAMPLE_RATE, 0.3f)));
}
BENCHMARK(mixFloatStereo44100)->Arg(1)->Arg(16)->Arg(AudioMixer::MAX_CHANNELS);

} // namespace

BENCHMARK_MAIN();
