/*
 * Pins down the mixer's timing, levels and channel handling, frame by frame. Most tests play a
 * synthetic sound on a manually paced null device, mix a chosen number of frames and then compare
 * samples, positions and ends with values worked out by hand. Mixing moves positions forward, but
 * an end is handed to its handler in pollEvents(), so the order of mix, stop and poll matters
 * throughout. The last test mixes on a second thread while the first one plays, stops and polls.
 */
#include "runtime/audio/AudioMixer.hpp"

#include "runtime/audio/NullAudioDevice.hpp"

#include <atomic>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::audio {
namespace {

// 10 ms at the mixer's rate.
constexpr int TEN_MS = SoundData::SAMPLE_RATE / 100;

// Interleaved stereo with the same pair in each frame, so a mixed sample reveals the volume and
// the number of sounds added up, but not the place in the sound.
SoundDataPtr constantSound(std::int64_t frames, float left, float right) {
    std::vector<float> samples;
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        samples.push_back(left);
        samples.push_back(right);
    }
    return std::make_shared<SoundData>(std::move(samples));
}

// Left channel counts frames (frame / 100000), so a mixed sample tells where in the sound it came from.
SoundDataPtr rampSound(std::int64_t frames) {
    std::vector<float> samples;
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        samples.push_back(static_cast<float>(frame) / 100000.0f);
        samples.push_back(0.0f);
    }
    return std::make_shared<SoundData>(std::move(samples));
}

// A compact sound, as files decode: 16-bit samples at their own rate and channel count.
SoundDataPtr compactSound(std::vector<std::int16_t> samples, int channels, int rate) {
    return std::make_shared<SoundData>(std::move(samples), channels, rate);
}

class AudioMixerTest : public ::testing::Test {
protected:
    std::vector<float> mix(int frames) {
        // Filled with 99 so that a sample mixInto() failed to overwrite, or merely added to, would
        // stand out. Silence has to be written as zeros.
        std::vector<float> buffer(static_cast<std::size_t>(frames) * 2, 99.0f);
        device.mixInto(buffer.data(), frames);
        return buffer;
    }

    // Counts the frames whose left sample is non-zero.
    static int audibleFrames(const std::vector<float>& buffer) {
        int count = 0;
        for (std::size_t index = 0; index < buffer.size(); index += 2) {
            count += buffer[index] != 0.0f ? 1 : 0;
        }
        return count;
    }

    NullAudioDevice device;
    // Refers into device, which must stay declared above it because members are initialised in
    // declaration order.
    AudioMixer& mixer = device.mixer();
};

TEST_F(AudioMixerTest, PositionAdvancesWithMixedFramesAndStaysAfterTheEnd) {
    auto channel = mixer.play(constantSound(5 * TEN_MS, 0.1f, 0.1f));
    ASSERT_TRUE(channel);
    EXPECT_DOUBLE_EQ(channel->position(), 0);
    mix(TEN_MS);
    EXPECT_DOUBLE_EQ(channel->position(), 10);
    mix(2 * TEN_MS);
    EXPECT_DOUBLE_EQ(channel->position(), 30);
    // 70 ms mixed in all for a 50 ms sound: the position stops at the length of the sound instead
    // of running on.
    mix(4 * TEN_MS);
    device.pollEvents();
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_DOUBLE_EQ(channel->position(), 50);
}

TEST_F(AudioMixerTest, LoopsRepeatTheWholeSoundThenTheEndArrivesOnceAtPoll) {
    // A loop count of 2 means two repeats after the first pass, so three passes and 30 ms of
    // sound.
    auto channel = mixer.play(constantSound(TEN_MS, 0.25f, 0.25f), 0, 2);
    int ends = 0;
    channel->setEndHandler([&] { ++ends; });

    const auto buffer = mix(5 * TEN_MS);
    EXPECT_EQ(audibleFrames(buffer), 3 * TEN_MS);
    EXPECT_FLOAT_EQ(buffer[0], 0.25f);
    EXPECT_FLOAT_EQ(buffer[(3 * TEN_MS - 1) * 2], 0.25f);
    EXPECT_EQ(buffer[3 * TEN_MS * 2], 0.0f);

    // Ends are delivered on the game thread only, never from inside mixing.
    EXPECT_EQ(ends, 0);
    // The samples have run out, yet the channel counts as playing until the poll has delivered its
    // end.
    EXPECT_TRUE(channel->isPlaying());
    device.pollEvents();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(channel->isPlaying());
    mix(TEN_MS);
    device.pollEvents();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(mixer.activeChannelCount(), 0);
}

TEST_F(AudioMixerTest, StartPositionSkipsTheStartOfTheFirstPassOnly) {
    // 20 ms sound from 10 ms with one repeat: the repeat plays the whole sound from its beginning,
    // which is what resuming a looping music track mid-way needs.
    auto channel = mixer.play(rampSound(2 * TEN_MS), 10, 1);
    const auto buffer = mix(4 * TEN_MS);
    // 10 ms in is frame TEN_MS, and the ramp stores frame / 100000. The first pass therefore gives
    // TEN_MS frames and the repeat 2 * TEN_MS, which puts the first silent frame at 3 * TEN_MS.
    EXPECT_FLOAT_EQ(buffer[0], static_cast<float>(TEN_MS) / 100000.0f);
    EXPECT_FLOAT_EQ(buffer[TEN_MS * 2], 0.0f); // the repeat starts at frame 0...
    EXPECT_FLOAT_EQ(buffer[(TEN_MS + 1) * 2], 1.0f / 100000.0f);
    EXPECT_FLOAT_EQ(buffer[(3 * TEN_MS - 1) * 2], static_cast<float>(2 * TEN_MS - 1) / 100000.0f);
    EXPECT_EQ(buffer[3 * TEN_MS * 2], 0.0f); // ...and is the last pass
    EXPECT_DOUBLE_EQ(channel->position(), 20);
}

TEST_F(AudioMixerTest, PositionCountsWithinTheCurrentPass) {
    auto channel = mixer.play(constantSound(2 * TEN_MS, 0.1f, 0.1f), 0, 5);
    // 30 ms into a 20 ms sound is 10 ms into the second pass. Exactly on a pass boundary, after 40
    // ms, the position reads 0 of the next pass and not 20 of the finished one.
    mix(3 * TEN_MS);
    EXPECT_DOUBLE_EQ(channel->position(), 10);
    mix(TEN_MS);
    EXPECT_DOUBLE_EQ(channel->position(), 0);
}

TEST_F(AudioMixerTest, StartPositionAtOrPastTheEndPlaysNothingAndEnds) {
    int ends = 0;
    // 20 ms is exactly the length of the sound, 500 ms lies far beyond it. Both still give a
    // channel, whose end is delivered like any other.
    for (double start : {20.0, 500.0}) {
        auto channel = mixer.play(constantSound(2 * TEN_MS, 0.5f, 0.5f), start);
        channel->setEndHandler([&] { ++ends; });
    }
    EXPECT_EQ(audibleFrames(mix(TEN_MS)), 0);
    device.pollEvents();
    EXPECT_EQ(ends, 2);
}

TEST_F(AudioMixerTest, VolumeScalesAndCanChangeWhilePlaying) {
    auto channel = mixer.play(constantSound(4 * TEN_MS, 0.4f, -0.2f), 0, 0, 0.5);
    auto buffer = mix(TEN_MS);
    EXPECT_FLOAT_EQ(buffer[0], 0.2f);
    EXPECT_FLOAT_EQ(buffer[1], -0.1f);
    channel->setVolume(0.25);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.25);
    buffer = mix(TEN_MS);
    EXPECT_FLOAT_EQ(buffer[0], 0.1f);
    channel->setVolume(0);
    EXPECT_EQ(audibleFrames(mix(TEN_MS)), 0);
}

TEST_F(AudioMixerTest, VolumeOutsideTheRangeIsClampedAndNanIsFull) {
    struct Case {
        double given;
        double kept;
    };
    // NaN compares false with both limits, so it needs a rule of its own: it becomes full volume.
    for (const Case& c : {Case{2.0, 1.0}, Case{-1.0, 0.0}, Case{std::nan(""), 1.0}, Case{0.3, 0.3}}) {
        auto channel = mixer.play(constantSound(TEN_MS, 0.5f, 0.5f), 0, 0, c.given);
        // The volume is kept as a float, so 0.3 comes back as the nearest float and has to be
        // compared with that, not with the double.
        EXPECT_DOUBLE_EQ(channel->volume(), static_cast<float>(c.kept)) << c.given;
        EXPECT_FLOAT_EQ(mix(1)[0], static_cast<float>(0.5 * c.kept)) << c.given;
        // Frees the mix for the next case; otherwise this sound would be added to the next sample
        // read.
        channel->stop();
    }
}

TEST_F(AudioMixerTest, SoundsAddUpAndLoudMixesBendBelowFullScale) {
    // Left adds up to 0.1 + 0.2 = 0.3 and right to 0.3 - 0.4 = -0.1, both low enough to pass
    // through unbent.
    mixer.play(constantSound(TEN_MS, 0.1f, 0.3f));
    mixer.play(constantSound(TEN_MS, 0.2f, -0.4f));
    auto buffer = mix(1);
    EXPECT_FLOAT_EQ(buffer[0], 0.3f);
    EXPECT_FLOAT_EQ(buffer[1], -0.1f);

    // The first two sounds are still playing, so the plain sums would be 5.3 and -5.1. The mix has
    // to come out close to full scale without passing it.
    for (int index = 0; index < 10; ++index) {
        mixer.play(constantSound(TEN_MS, 0.5f, -0.5f));
    }
    buffer = mix(1);
    EXPECT_GT(buffer[0], 0.95f);
    EXPECT_LE(buffer[0], 1.0f);
    EXPECT_LT(buffer[1], -0.95f);
    EXPECT_GE(buffer[1], -1.0f);
}

TEST(AudioMixerSoftClip, IsTheIdentityBelowTheKneeAndSmoothAndBoundedAbove) {
    EXPECT_EQ(AudioMixer::softClip(0.5f), 0.5f);
    EXPECT_EQ(AudioMixer::softClip(-AudioMixer::SOFT_CLIP_KNEE), -AudioMixer::SOFT_CLIP_KNEE);
    float previous = AudioMixer::softClip(AudioMixer::SOFT_CLIP_KNEE);
    // Walks from the knee far beyond any full-scale level: the curve may flatten but not fall,
    // must stay within 1, and must treat negative levels as the mirror image.
    for (float level = AudioMixer::SOFT_CLIP_KNEE + 0.01f; level < 40.0f; level += 0.01f) {
        const float bent = AudioMixer::softClip(level);
        EXPECT_GE(bent, previous);
        EXPECT_LE(bent, 1.0f);
        EXPECT_FLOAT_EQ(AudioMixer::softClip(-level), -bent);
        previous = bent;
    }
    // No kink at the knee: just above it the slope is still about 1.
    const float step = 0.001f;
    // The tolerance of 1e-5 on a step of 0.001 allows the slope to differ from 1 by about 1%.
    EXPECT_NEAR(AudioMixer::softClip(AudioMixer::SOFT_CLIP_KNEE + step) - AudioMixer::SOFT_CLIP_KNEE, step,
                1e-5f);
}

TEST_F(AudioMixerTest, StopSilencesAtOnceKeepsThePositionAndSendsNoEnd) {
    auto channel = mixer.play(constantSound(4 * TEN_MS, 0.5f, 0.5f));
    int ends = 0;
    channel->setEndHandler([&] { ++ends; });
    mix(TEN_MS);
    // Unlike a natural end, stop() takes effect without a poll: the channel is silent, no longer
    // playing and no longer counted as active at the next look.
    channel->stop();
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_DOUBLE_EQ(channel->position(), 10);
    EXPECT_EQ(audibleFrames(mix(TEN_MS)), 0);
    device.pollEvents();
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(mixer.activeChannelCount(), 0);
    channel->stop(); // twice is harmless
}

TEST_F(AudioMixerTest, StopAfterTheSoundRanOutButBeforeThePollCancelsTheEnd) {
    auto channel = mixer.play(constantSound(TEN_MS, 0.5f, 0.5f));
    int ends = 0;
    channel->setEndHandler([&] { ++ends; });
    // The sound has run out and its end is waiting for the poll. stop() must withdraw that waiting
    // end, so a caller who stopped a sound is not told afterwards that it finished.
    mix(2 * TEN_MS);
    channel->stop();
    device.pollEvents();
    EXPECT_EQ(ends, 0);
}

TEST_F(AudioMixerTest, EndsArriveInTheOrderTheSoundsEnded) {
    std::vector<int> order;
    // Later slots end first.
    for (int index = 0; index < 3; ++index) {
        // Lengths of 300, 200 and 100 frames. Mixing 100 frames at a time lets them end in
        // different mixes, and one poll then delivers all three, so the order cannot come from
        // separate polls.
        auto channel = mixer.play(constantSound((3 - index) * 100, 0.1f, 0.1f));
        channel->setEndHandler([&order, index] { order.push_back(index); });
    }
    for (int step = 0; step < 4; ++step) {
        mix(100);
    }
    device.pollEvents();
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
}

TEST_F(AudioMixerTest, EndHandlersMayPlayAndStopSoundsAndDropTheirHandle) {
    auto first = mixer.play(constantSound(100, 0.1f, 0.1f));
    auto second = mixer.play(constantSound(100, 0.1f, 0.1f));
    SoundChannelPtr restarted;
    int secondEnds = 0;
    second->setEndHandler([&] { ++secondEnds; });
    first->setEndHandler([&] {
        second->stop(); // ended in the same poll: its end is cancelled
        first.reset();  // the poll still holds the channel while this runs
        restarted = mixer.play(constantSound(100, 0.2f, 0.2f));
    });
    // Both sounds last 100 frames, so both ends wait for the same poll, and the first handler runs
    // while the second end is still undelivered.
    mix(200);
    device.pollEvents();
    EXPECT_EQ(secondEnds, 0);
    ASSERT_TRUE(restarted);
    EXPECT_TRUE(restarted->isPlaying());
    // Exactly 0.2 proves that the restarted sound plays alone, with nothing left over from the two
    // that ended.
    EXPECT_FLOAT_EQ(mix(1)[0], 0.2f);
}

TEST_F(AudioMixerTest, AChannelDroppedByItsCallerPlaysToItsEnd) {
    int ends = 0;
    // The returned handle is a temporary that dies on this line. The mixer itself must keep the
    // channel and its handler alive.
    mixer.play(constantSound(100, 0.3f, 0.3f))->setEndHandler([&] { ++ends; });
    EXPECT_FLOAT_EQ(mix(1)[0], 0.3f);
    mix(200);
    device.pollEvents();
    EXPECT_EQ(ends, 1);
}

TEST_F(AudioMixerTest, GivesNoChannelWhenAllAreBusyUntilOneIsFreed) {
    std::vector<SoundChannelPtr> channels;
    for (int index = 0; index < AudioMixer::MAX_CHANNELS; ++index) {
        // The first sound is the short one: after 20 mixed frames it alone has run out, so a
        // single channel comes free.
        channels.push_back(mixer.play(constantSound(index == 0 ? 10 : 1000, 0.01f, 0.01f)));
        ASSERT_TRUE(channels.back());
    }
    EXPECT_FALSE(mixer.play(constantSound(10, 0.1f, 0.1f)));
    mix(20);
    // Ended but not yet delivered still holds its channel.
    EXPECT_FALSE(mixer.play(constantSound(10, 0.1f, 0.1f)));
    device.pollEvents();
    // Fills the freed channel again. The handle is dropped at once, but the sound keeps its place,
    // so the next request is refused.
    EXPECT_TRUE(mixer.play(constantSound(10, 0.1f, 0.1f)));
    EXPECT_FALSE(mixer.play(constantSound(10, 0.1f, 0.1f)));
    // Stopping frees a channel immediately; no mix or poll is needed before the next play().
    channels[5]->stop();
    EXPECT_TRUE(mixer.play(constantSound(10, 0.1f, 0.1f)));
}

TEST_F(AudioMixerTest, OddRequestsAreHandled) {
    EXPECT_FALSE(mixer.play(nullptr));
    // An empty sound ends on the next mix, however many loops it was given.
    int ends = 0;
    mixer.play(std::make_shared<SoundData>(std::vector<float>{}), 0, 999)->setEndHandler([&] { ++ends; });
    // Negative loops and start positions mean once from the start.
    auto channel = mixer.play(rampSound(TEN_MS), -50, -3);
    const auto buffer = mix(3 * TEN_MS);
    // Frame 1 is read because frame 0 of the ramp is silent anyway. For the same reason the check
    // for an unwanted repeat looks at the second frame after the end.
    EXPECT_FLOAT_EQ(buffer[2], 1.0f / 100000.0f);
    EXPECT_EQ(buffer[TEN_MS * 2 + 2], 0.0f);
    device.pollEvents();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(channel->isPlaying());
    // No buffer or no frames must be a harmless call, and with zero frames the buffer stays as it
    // was.
    mixer.mixInto(nullptr, 10);
    float untouched = 7;
    mixer.mixInto(&untouched, 0);
    EXPECT_EQ(untouched, 7);
}

TEST_F(AudioMixerTest, AdvanceKeepsTimeLikeMixingWithoutSamples) {
    // Many short passes are skipped as a whole and land exactly where mixing would have.
    auto advanced = mixer.play(rampSound(100), 30, 999);
    NullAudioDevice other;
    auto mixed = other.mixer().play(rampSound(100), 30, 999);
    mixer.advance(12'345);
    std::vector<float> scratch(2 * 12'345);
    other.mixInto(scratch.data(), 12'345);
    EXPECT_DOUBLE_EQ(advanced->position(), mixed->position());

    int ends = 0;
    // No poll has run so far, so a handler set this late is still in place when the end is
    // delivered.
    advanced->setEndHandler([&] { ++ends; });
    mixer.advance(100'000'000);
    device.pollEvents();
    EXPECT_EQ(ends, 1);
}

TEST_F(AudioMixerTest, HandlesOutliveTheirMixer) {
    SoundChannelPtr channel;
    {
        NullAudioDevice shortLived;
        channel = shortLived.mixer().play(constantSound(TEN_MS, 0.1f, 0.1f));
        // TEN_MS floats hold the TEN_MS / 2 stereo frames mixed next.
        std::vector<float> buffer(TEN_MS);
        shortLived.mixInto(buffer.data(), TEN_MS / 2);
    }
    // Half the sound was still to come, but a channel whose mixer is gone reports that it is not
    // playing. The calls that follow must not reach into the destroyed mixer.
    EXPECT_FALSE(channel->isPlaying());
    channel->setVolume(0.5);
    channel->stop();
    SUCCEED();
}

TEST_F(AudioMixerTest, AMono22050HzSoundIsCompactAndPlaysAtItsPitchOnBothSides) {
    // One second of a 1 kHz sine: 2000 zero crossings whatever rate it is stored or mixed at.
    std::vector<float> sine(22050);
    for (std::size_t frame = 0; frame < sine.size(); ++frame) {
        sine[frame] =
            0.5f * static_cast<float>(std::sin(2 * M_PI * 1000 * static_cast<double>(frame) / 22050));
    }
    const auto sound = SoundData::fromInterleaved(sine, 1, 22050);
    ASSERT_TRUE(sound);
    // Two bytes for each mono sample: the sound is stored at its own rate and channel count
    // instead of as stereo floats at the mixer's rate.
    EXPECT_EQ(sound->byteSize(), 2u * 22050);
    EXPECT_DOUBLE_EQ(sound->durationMilliseconds(), 1000);

    auto channel = mixer.play(sound);
    const auto buffer = mix(SoundData::SAMPLE_RATE);
    int crossings = 0;
    float loudest = 0;
    for (std::size_t index = 2; index < buffer.size(); index += 2) {
        // A crossing is a change of sign between neighbouring left samples. 1000 cycles with two
        // crossings each give 2000, and the margin of 2 covers the first and last cycle.
        crossings += (buffer[index - 2] < 0) != (buffer[index] < 0) ? 1 : 0;
        loudest = std::max(loudest, std::fabs(buffer[index]));
        // A mono sound must come out identical on both sides.
        ASSERT_EQ(buffer[index], buffer[index + 1]) << index;
    }
    EXPECT_NEAR(crossings, 2000, 2);
    EXPECT_NEAR(loudest, 0.5f, 0.005f);
    EXPECT_DOUBLE_EQ(channel->position(), 1000);
}

TEST_F(AudioMixerTest, FramesBetweenSourceFramesAreInterpolatedAcrossARepeatAndHeldAtTheEnd) {
    constexpr float full = 8000.0f / 32768;
    auto channel = mixer.play(compactSound({0, 8000}, 1, 22050), 0, 1);
    const auto buffer = mix(9);
    // At half the mixer's rate each source frame spans two mixed ones. The fourth value lies
    // between 8000 and the 0 that opens the repeat. In the last pass nothing follows, so 8000 is
    // held for one more frame, and the ninth frame is silent.
    const float expected[] = {0, full / 2, full, full / 2, 0, full / 2, full, full, 0};
    for (std::size_t frame = 0; frame < std::size(expected); ++frame) {
        EXPECT_FLOAT_EQ(buffer[frame * 2], expected[frame]) << frame;
    }

    // Stereo keeps its sides apart at any rate.
    channel = mixer.play(compactSound({1000, -1000, 3000, -3000}, 2, 22050));
    const auto stereo = mix(2);
    EXPECT_FLOAT_EQ(stereo[2], 2000.0f / 32768);
    EXPECT_FLOAT_EQ(stereo[3], -2000.0f / 32768);
}

TEST_F(AudioMixerTest, LoopsAndEndsKeepExactTimeAtEveryRate) {
    struct Case {
        int rate;
        int channels;
        int frames;
    };
    for (const Case& c : {Case{22050, 1, 441}, Case{11025, 2, 100}, Case{32000, 1, 333}, Case{48000, 2, 1000},
                          Case{8000, 1, 7}, Case{96000, 1, 1}}) {
        SCOPED_TRACE(c.rate);
        const auto sound =
            compactSound(std::vector<std::int16_t>(static_cast<std::size_t>(c.frames * c.channels), 1000),
                         c.channels, c.rate);
        // Three passes last exactly three lengths: the last frame heard is the last one starting
        // before that time.
        const std::int64_t passUnits = std::int64_t{c.frames} * SoundData::SAMPLE_RATE;
        // Division rounded up. At 8000 Hz with 7 frames, three passes are 926100 units; divided by
        // 8000 that is 115.76, so 116 frames are heard.
        const std::int64_t heardFrames = (3 * passUnits + c.rate - 1) / c.rate;
        const auto positionAfter = [&](std::int64_t mixed) {
            // The remainder drops the finished passes. After 58 mixed frames at 8000 Hz that is
            // 464000 - 308700 = 155300 units, about 0.44 ms into the second pass.
            const std::int64_t within = mixed * c.rate % passUnits;
            return static_cast<double>(within) * 1000.0 /
                   (static_cast<double>(c.rate) * SoundData::SAMPLE_RATE);
        };

        int ends = 0;
        auto channel = mixer.play(sound, 0, 2);
        channel->setEndHandler([&] { ++ends; });
        auto skipped = mixer.play(sound, 0, 2);
        const std::int64_t middle = heardFrames / 2;
        auto buffer = mix(static_cast<int>(middle));
        EXPECT_EQ(audibleFrames(buffer), middle);
        EXPECT_NEAR(channel->position(), positionAfter(middle), 1e-9);
        // Stops one frame short of the end. At 96000 Hz with a single source frame two frames are
        // heard, so this mixes none and the empty buffer counts as zero audible frames.
        buffer = mix(static_cast<int>(heardFrames - 1 - middle));
        EXPECT_EQ(audibleFrames(buffer), heardFrames - 1 - middle);
        device.pollEvents();
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(channel->isPlaying());

        // The first of these two frames is the last one heard and the second must be silent, which
        // fixes the end to the exact frame.
        buffer = mix(2);
        EXPECT_NE(buffer[0], 0.0f);
        EXPECT_EQ(buffer[2], 0.0f);
        device.pollEvents();
        EXPECT_EQ(ends, 1);
        // The last mixed frame may reach beyond the end, as 116 * 8000 units do beyond 926100, but
        // the position reported is exactly the length of the sound.
        EXPECT_DOUBLE_EQ(channel->position(), sound->durationMilliseconds());
        EXPECT_FALSE(skipped->isPlaying());

        // Keeping time without mixing lands on the same positions and ends at the same frame.
        auto advanced = mixer.play(sound, 0, 2);
        mixer.advance(middle);
        EXPECT_NEAR(advanced->position(), positionAfter(middle), 1e-9);
        mixer.advance(heardFrames - 1 - middle);
        device.pollEvents();
        EXPECT_TRUE(advanced->isPlaying());
        mixer.advance(1);
        device.pollEvents();
        EXPECT_FALSE(advanced->isPlaying());
    }
}

TEST_F(AudioMixerTest, StartPositionsInCompactSoundsCountInMilliseconds) {
    // 100 ms at 22050 Hz, started 40 ms in with one repeat: 60 ms, then the whole 100 ms.
    std::vector<std::int16_t> ramp(2205);
    for (std::size_t frame = 0; frame < ramp.size(); ++frame) {
        // The largest value is 2204 * 10 = 22040, which fits 16 bits.
        ramp[frame] = static_cast<std::int16_t>(frame * 10);
    }
    auto channel = mixer.play(compactSound(ramp, 1, 22050), 40, 1);
    auto buffer = mix(1);
    // 40 ms at 22050 Hz is source frame 882, stored as 8820.
    EXPECT_FLOAT_EQ(buffer[0], 882 * 10.0f / 32768);
    EXPECT_DOUBLE_EQ(channel->position(), 40 + 1000.0 / SoundData::SAMPLE_RATE);
    // Together with the frame above this makes the remaining 60 ms exactly, so the position is
    // back at 0 and the next frame is the silent start of the ramp.
    mix(6 * TEN_MS - 1);
    EXPECT_DOUBLE_EQ(channel->position(), 0);
    EXPECT_EQ(mix(1)[0], 0.0f);
    // The repeat lasts 10 * TEN_MS frames. One was mixed above, so this leaves a single frame
    // before the end.
    mix(10 * TEN_MS - 2);
    device.pollEvents();
    EXPECT_TRUE(channel->isPlaying());
    mix(1);
    device.pollEvents();
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_DOUBLE_EQ(channel->position(), 100);
}

TEST(AudioSoundData, RefusesLayoutsTheMixerCannotPlay) {
    // The constructor throws on an unusable channel count or rate, while fromInterleaved() answers
    // the same kind of mistake with a null pointer.
    EXPECT_THROW(SoundData({1, 2, 3}, 3, 22050), std::invalid_argument);
    EXPECT_THROW(SoundData({1, 2}, 1, 10), std::invalid_argument);
    EXPECT_FALSE(SoundData::fromInterleaved(std::vector<float>{0.5f}, 0, 22050));
    EXPECT_FALSE(SoundData::fromInterleaved(std::vector<float>{0.5f}, 1, 0));
    // A partial last frame is dropped.
    EXPECT_EQ(SoundData({1, 2, 3}, 2, 22050).frameCount(), 1);
}

// The sound card's thread mixes while the game thread plays, stops and polls. Run under the
// sanitizers this catches races on the shared voices and use of freed sounds.
TEST(AudioMixerThreads, MixingOnAnotherThreadWhileTheGameThreadPlaysAndStops) {
    NullAudioDevice device;
    std::atomic<bool> running = true;
    std::thread audioThread([&] {
        std::vector<float> buffer(2 * 256);
        while (running) {
            device.mixInto(buffer.data(), 256);
        }
    });
    // A plain int is enough although two threads use the device: the handlers run inside
    // pollEvents(), which this thread calls.
    int ends = 0;
    std::vector<SoundChannelPtr> kept;
    for (int round = 0; round < 2000; ++round) {
        // Lengths from 50 to 349 frames and zero to two repeats vary the moments at which sounds
        // end. play() gives null whenever all channels are busy, which can happen here, so that
        // round plays nothing.
        if (auto channel = device.mixer().play(constantSound(50 + round % 300, 0.01f, 0.01f), 0, round % 3)) {
            channel->setEndHandler([&] { ++ends; });
            // Every fourth handle is kept so that sounds can later be changed and stopped from
            // here, while the mixing thread may be in the middle of them. The others are dropped
            // and play out on their own.
            if (round % 4 == 0) {
                kept.push_back(channel);
            }
        }
        if (round % 7 == 0 && !kept.empty()) {
            kept.back()->setVolume(0.5);
            (void)kept.back()->position();
            kept.back()->stop();
            kept.pop_back();
        }
        device.pollEvents();
    }
    // On a fast build the loop can finish before the audio thread has mixed a sound to its end, so
    // give the sounds still playing a bounded while to end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ends == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        device.pollEvents();
    }
    // The audio thread must have finished before the device and the counters it works beside go
    // out of scope. The poll after the join collects ends from its last mixes.
    running = false;
    audioThread.join();
    device.pollEvents();
    // How many sounds run to their end depends on the timing of the two threads, so a count above
    // zero is all that can be required.
    EXPECT_GT(ends, 0);
}

} // namespace
} // namespace runtime::audio
