// What the sound card's thread pays per buffer: every channel busy, against a single channel.
#include "runtime/audio/AudioMixer.hpp"

#include <vector>

#include <benchmark/benchmark.h>

namespace {

using runtime::audio::AudioMixer;
using runtime::audio::SoundData;

void mixBuffer(benchmark::State& state) {
    const auto channels = static_cast<int>(state.range(0));
    auto mixer = AudioMixer::create();
    // Half a second of a loud sound, looping, so the soft clip is exercised as well.
    auto sound = std::make_shared<SoundData>(std::vector<float>(SoundData::SAMPLE_RATE, 0.3f));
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
BENCHMARK(mixBuffer)->Arg(1)->Arg(AudioMixer::MAX_CHANNELS);

} // namespace

BENCHMARK_MAIN();
