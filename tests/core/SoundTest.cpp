/*
 * Exercises sound playback against a null audio device whose mixer moves when a test pulls frames
 * from it. Tests register generated samples under fresh names, play them through Sound, and judge
 * the result from the mixed output: a ramp's sample value gives the position, a steady level gives
 * the volume. The fixture moves a manual clock and the mixer by the same amount, so time windows
 * and playback stay in step, and then polls the device so that natural ends reach their callbacks.
 * Since mute causes, music and effect instances are shared by the whole process, the fixture
 * resets them before and after each test.
 */
#include "core/audio/Sound.hpp"

#include "core/resource/SoundResource.hpp"
#include "runtime/audio/AudioDevice.hpp"
#include "runtime/audio/NullAudioDevice.hpp"
#include "runtime/audio/SoundData.hpp"
#include "runtime/time/Clock.hpp"
#include "support/TestSupport.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using core::audio::Sound;
using core::resource::ResourceClass;
using core::resource::ResourceObject;
using core::resource::SoundResource;
using runtime::audio::AudioMixer;
using runtime::audio::NullAudioDevice;
using runtime::audio::SoundData;

// ramp scales by this value and heardAt divides by it, so both have to use the same constant for
// positions to come out right.
constexpr float RAMP_TOP = 0.5f;

std::int64_t framesOf(double milliseconds) {
    return SoundData::millisecondsToFrames(milliseconds);
}

// Every frame of a ramp tells where it is (RAMP_TOP * frame / frames), so what the mixer gives shows
// the position being heard.
std::shared_ptr<SoundData> ramp(double milliseconds) {
    const std::int64_t frames = framesOf(milliseconds);
    std::vector<float> samples;
    samples.reserve(static_cast<std::size_t>(frames) * SoundData::CHANNELS);
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        // At 500 ms of a 2000 ms ramp this gives 0.5 * 0.25 = 0.125. The first frame is exactly 0
        // and so sounds like silence, which is why a check for a start at 0 needs playing() as
        // well to prove that something runs.
        const float value = RAMP_TOP * static_cast<float>(frame) / static_cast<float>(frames);
        // Samples are interleaved, and both channels of a frame get the same value, so reading one
        // channel is enough in heard().
        samples.push_back(value);
        samples.push_back(value);
    }
    return std::make_shared<SoundData>(std::move(samples));
}

std::shared_ptr<SoundData> steady(double milliseconds, float level = 0.5f) {
    return std::make_shared<SoundData>(
        std::vector<float>(static_cast<std::size_t>(framesOf(milliseconds)) * SoundData::CHANNELS, level));
}

// The sound state is process-wide: each test starts unmuted with no music on a device and clock of its
// own, and names its sounds afresh because effect instances live for the whole run.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The device is made current before the reset, so the reset already runs against this
        // test's own mixer.
        device = std::make_shared<NullAudioDevice>(NullAudioDevice::Pacing::Manual);
        runtime::audio::AudioDevice::setCurrent(device);
        resetSoundState();
    }

    void TearDown() override {
        // The music is stopped while this test's device is still current; only then is the device
        // withdrawn.
        resetSoundState();
        runtime::audio::AudioDevice::setCurrent(nullptr);
    }

    static void resetSoundState() {
        // Stopping comes first, so that unmute() finds no track to resume. NONE then forgets the
        // remembered volume, which would otherwise carry over into the next test.
        Sound::stopMusic();
        Sound::unmute();
        Sound::setMusicVolume(Sound::NONE);
    }

    // A registered, loaded sound under a name no other test used.
    static std::string registerSound(std::shared_ptr<SoundData> data) {
        // The counter is static so that it runs on across tests. A reused name would find the
        // effect instances of an earlier test and upset the instance counts.
        static int serial = 0;
        const std::string name = "test/sound-" + std::to_string(++serial);
        // The factory holds the samples by shared pointer, so they live as long as the
        // registration, and the sounds made from it share one buffer.
        SoundResource::register_(
            name,
            ResourceClass("test sound", [data] { return ResourceObject(SoundResource::SoundPtr(data)); }),
            std::string(core::resource::Resource::NO_OVERRIDE_URL));
        return name;
    }

    // Time passes for the clock and the mixer alike; ends are delivered as the host would each frame.
    void elapse(double milliseconds) {
        clock->advance(milliseconds);
        std::int64_t frames = framesOf(milliseconds);
        std::vector<float> buffer(4096 * SoundData::CHANNELS);
        while (frames > 0) {
            // Mixing goes in blocks, so the buffer stays small however long the step: 10,000
            // frames are mixed as 4096, 4096 and 1808.
            const auto chunk = static_cast<int>(std::min<std::int64_t>(frames, 4096));
            device->mixInto(buffer.data(), chunk);
            frames -= chunk;
        }
        // Events are polled once, after all the mixing, so a sound that ends in the middle of a
        // step completes at the end of that step, with the clock already moved on.
        device->pollEvents();
    }

    // The level of the next frame of the mix.
    float heard() {
        float frame[SoundData::CHANNELS] = {};
        // Listening consumes one frame: the mixer moves on while the clock does not. Position
        // checks therefore allow a millisecond of tolerance.
        device->mixInto(frame, 1);
        return frame[0];
    }

    // Where a ramp of that length is being heard, in milliseconds.
    double heardAt(double rampMilliseconds) {
        // Inverts the ramp formula: hearing 0.125 on a 2000 ms ramp gives a quarter of its frames,
        // hence 500 ms. This holds only while the ramp is the one sound in the mix and plays at
        // full volume.
        const double frames = static_cast<double>(framesOf(rampMilliseconds));
        return SoundData::framesToMilliseconds(std::llround(heard() * frames / RAMP_TOP));
    }

    // Counts music and effects together, since both take channels of the same mixer.
    int playing() const { return device->mixer().activeChannelCount(); }

    // The clock starts at 10'000 rather than zero, and play times are read on that scale: a play
    // 123 ms into a test has the time 10'123.
    test_support::ScopedManualClock clock{10'000};
    std::shared_ptr<NullAudioDevice> device;
};

TEST_F(SoundTest, InitLetsTheGameMixWithOtherAudio) {
    // Set to false first, so that the true checked below can only come from init().
    device->setAmbient(false);
    Sound::init();
    EXPECT_TRUE(device->ambient());
}

// --- Mute causes

struct MuteStep {
    enum class Op { Mute, Unmute, UnmuteAll } op;
    // Null for UnmuteAll, which takes no cause; the test must not build a string from it.
    const char* cause;
    bool mutedAfter;
};

struct MuteSequence {
    const char* name;
    std::vector<MuteStep> steps;
};

class SoundMuteSequenceTest : public SoundTest, public ::testing::WithParamInterface<MuteSequence> {};

TEST_P(SoundMuteSequenceTest, MutedWhileAnyCauseIsSetAndMusicFollows) {
    // The track is steady because a ramp would read as silent on its first frame, and a minute
    // long so that it cannot run out during the steps.
    const std::string track = registerSound(steady(60'000));
    Sound::playMusic(track);
    for (const MuteStep& step : GetParam().steps) {
        switch (step.op) {
        case MuteStep::Op::Mute:
            Sound::mute(step.cause);
            break;
        case MuteStep::Op::Unmute:
            Sound::unmute(std::string(step.cause));
            break;
        case MuteStep::Op::UnmuteAll:
            Sound::unmute();
            break;
        }
        SCOPED_TRACE(step.cause ? step.cause : "(all)");
        EXPECT_EQ(Sound::isMuted(), step.mutedAfter);
        // The music is silent exactly while muted.
        EXPECT_EQ(Sound::music()->isPlaying(), !step.mutedAfter);
        EXPECT_EQ(heard() > 0, !step.mutedAfter);
        // Some time passes between steps, so each one acts on music that has moved on since the
        // last.
        elapse(50);
    }
}

using Op = MuteStep::Op;
INSTANTIATE_TEST_SUITE_P(
    Sequences, SoundMuteSequenceTest,
    ::testing::Values(
        MuteSequence{"OneCause", {{Op::Mute, "deactivated", true}, {Op::Unmute, "deactivated", false}}},
        MuteSequence{"OtherCauseKeepsMuted",
                     {{Op::Mute, "user", true},
                      {Op::Mute, "deactivated", true},
                      {Op::Unmute, "deactivated", true},
                      {Op::Unmute, "user", false}}},
        MuteSequence{
            "UnsetCauseChangesNothing",
            {{Op::Unmute, "user", false}, {Op::Mute, "muteButton", true}, {Op::Unmute, "Match3Game", true}}},
        MuteSequence{"SameCauseTwiceIsOneCause",
                     {{Op::Mute, "user", true}, {Op::Mute, "user", true}, {Op::Unmute, "user", false}}},
        MuteSequence{"UnmuteWithoutCauseClearsAll",
                     {{Op::Mute, "user", true},
                      {Op::Mute, "muteButton", true},
                      {Op::Mute, "Tapjoy.video", true},
                      {Op::UnmuteAll, nullptr, false}}}),
    [](const ::testing::TestParamInfo<MuteSequence>& paramInfo) {
        // The name becomes part of the test's name, so it must be unique in the suite and hold
        // only letters, digits and underscores.
        return std::string(paramInfo.param.name);
    });

TEST_F(SoundTest, UnmutingResumesTheMusicWhereItWasPaused) {
    const std::string track = registerSound(ramp(2000));
    Sound::playMusic(track);
    elapse(500);
    Sound::mute("deactivated");
    EXPECT_EQ(heard(), 0);
    // These 300 ms pass while the track is paused and must not count: it resumes at 500 ms, not at
    // 800.
    elapse(300);
    Sound::unmute("deactivated");
    EXPECT_NEAR(heardAt(2000), 500, 1);

    // A resumed track still loops whole: from 1500 ms, 600 ms later it is 100 ms into its next pass.
    elapse(1000);
    Sound::mute("user");
    Sound::unmute("user");
    EXPECT_NEAR(heardAt(2000), 1500, 1);
    elapse(600);
    EXPECT_NEAR(heardAt(2000), 100, 1);
}

TEST_F(SoundTest, TrackSetWhileMutedStartsFromItsBeginning) {
    const std::string first = registerSound(ramp(2000));
    const std::string second = registerSound(ramp(2000));
    Sound::playMusic(first);
    elapse(700);
    Sound::mute("user");
    Sound::playMusic(second);
    EXPECT_EQ(playing(), 0);
    elapse(400);
    Sound::unmute("user");
    EXPECT_EQ(Sound::music()->soundName(), second);
    // The first track was paused at 700 ms. That position belongs to the replaced track and must
    // not be applied to the new one.
    EXPECT_NEAR(heardAt(2000), 0, 1);
    EXPECT_EQ(playing(), 1);
}

TEST_F(SoundTest, StopMusicWhileMutedLeavesNothingToResume) {
    Sound::playMusic(registerSound(ramp(2000)));
    elapse(200);
    Sound::mute("user");
    Sound::stopMusic();
    Sound::unmute("user");
    EXPECT_EQ(Sound::music(), nullptr);
    EXPECT_EQ(playing(), 0);
}

TEST_F(SoundTest, SameTrackPlaysOnAndOnlyItsVolumeChanges) {
    const std::string track = registerSound(steady(60'000, 0.5f));
    Sound::playMusic(track, 0.8);
    EXPECT_NEAR(heard(), 0.4, 1e-6);
    const Sound::Ptr music = Sound::music();
    elapse(300);

    Sound::playMusic(track, 0.5);
    // The same instance is kept, so the track is not restarted; only the level changes, to 0.5 *
    // 0.5 = 0.25.
    EXPECT_EQ(Sound::music(), music);
    EXPECT_NEAR(heard(), 0.25, 1e-6);

    // Without a volume the remembered one is forgotten: the track keeps playing as it was, and comes
    // back at full volume after a mute.
    Sound::playMusic(track);
    EXPECT_TRUE(std::isnan(Sound::musicVolume()));
    EXPECT_NEAR(heard(), 0.25, 1e-6);
    // Muting and unmuting starts the channel anew from the remembered volume. As that is now NaN,
    // full volume applies and the steady level of 0.5 is heard unscaled.
    Sound::mute("user");
    Sound::unmute("user");
    EXPECT_NEAR(heard(), 0.5, 1e-6);

    Sound::setMusicVolume(0.2);
    EXPECT_NEAR(heard(), 0.1, 1e-6);
}

TEST_F(SoundTest, AnotherTrackReplacesTheCurrentOne) {
    const std::string first = registerSound(ramp(2000));
    const std::string second = registerSound(ramp(2000));
    Sound::playMusic(first);
    elapse(500);
    Sound::playMusic(second);
    // One active channel shows that the first track was stopped and not mixed with the second.
    EXPECT_EQ(playing(), 1);
    EXPECT_NEAR(heardAt(2000), 0, 1);

    // After stopMusic the same name starts again from its beginning.
    elapse(500);
    Sound::stopMusic();
    EXPECT_EQ(playing(), 0);
    Sound::playMusic(second);
    EXPECT_NEAR(heardAt(2000), 0, 1);
}

// --- Effects

struct SfxCase {
    const char* name;
    double effectMs;
    // Time between the two starts of the effect, measured from the first start and not from its
    // end.
    double gapMs;
    std::size_t instances;
    int playingAfter;
};

class SoundSfxWindowTest : public SoundTest, public ::testing::WithParamInterface<SfxCase> {};

// The window holds back a repeat only while the earlier play is still running. A 100 ms effect
// asked for again after 150 ms has ended, so its idle instance plays again. The bound is
// exclusive: a 1000 ms effect is dropped at 249 ms and gets a second instance at 250 ms.
TEST_P(SoundSfxWindowTest, SameEffectIsNotStartedTwiceWithin250Ms) {
    const SfxCase& param = GetParam();
    const std::string effect = registerSound(steady(param.effectMs));
    Sound::playAsSfx(effect);
    elapse(param.gapMs);
    Sound::playAsSfx(effect);
    EXPECT_EQ(Sound::sfxInstances(effect).size(), param.instances);
    EXPECT_EQ(playing(), param.playingAfter);
}

INSTANTIATE_TEST_SUITE_P(Gaps, SoundSfxWindowTest,
                         ::testing::Values(SfxCase{"WithinWindowDropped", 1000, 100, 1, 1},
                                           SfxCase{"JustInsideWindowDropped", 1000, 249, 1, 1},
                                           SfxCase{"AtWindowPlaysAgain", 1000, 250, 2, 2},
                                           SfxCase{"AfterWindowWhileFirstPlays", 1000, 300, 2, 2},
                                           SfxCase{"AfterFirstEndedReusesIt", 1000, 1200, 1, 1},
                                           SfxCase{"ShortEffectEndedWithinWindow", 100, 150, 1, 1}),
                         [](const ::testing::TestParamInfo<SfxCase>& paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

TEST_F(SoundTest, IdleEffectInstanceIsReusedAndMovedToTheEnd) {
    const std::string effect = registerSound(steady(1000));
    Sound::playAsSfx(effect);
    // Gaps of 300 ms lie outside the 250 ms window, so the starts at 0, 300 and 600 ms each need
    // an instance of their own.
    elapse(300);
    Sound::playAsSfx(effect);
    elapse(300);
    Sound::playAsSfx(effect);
    const std::vector<Sound::Ptr> before = Sound::sfxInstances(effect);
    ASSERT_EQ(before.size(), 3u);

    elapse(500); // the first has ended, the others still play
    Sound::playAsSfx(effect);
    const std::vector<Sound::Ptr> after = Sound::sfxInstances(effect);
    // At 1100 ms the first instance, which ended at 1000, is the idle one. It is started again and
    // goes behind the two that play until 1300 and 1600.
    EXPECT_EQ(after, (std::vector<Sound::Ptr>{before[1], before[2], before[0]}));
    EXPECT_EQ(playing(), 3);
}

TEST_F(SoundTest, EffectWhileMutedPlaysNothingAndMakesNoInstance) {
    const std::string effect = registerSound(steady(1000));
    Sound::mute("user");
    Sound::playAsSfx(effect);
    EXPECT_TRUE(Sound::sfxInstances(effect).empty());
    EXPECT_EQ(playing(), 0);

    Sound::unmute("user");
    // No time has passed since the muted attempt, so this start also shows that an effect dropped
    // by mute does not open the 250 ms window.
    Sound::playAsSfx(effect);
    EXPECT_EQ(Sound::sfxInstances(effect).size(), 1u);
    EXPECT_EQ(playing(), 1);
}

// Mute treats effects unlike music: it blocks new ones but leaves running channels alone.
TEST_F(SoundTest, EffectsPlayingWhenMutedPlayOn) {
    const std::string effect = registerSound(steady(1000));
    Sound::playAsSfx(effect);
    Sound::mute("user");
    EXPECT_EQ(playing(), 1);
    EXPECT_GT(heard(), 0);
}

TEST_F(SoundTest, EffectVolumeIsTheGivenOneOrFull) {
    const std::string effect = registerSound(steady(100, 0.5f));
    Sound::playAsSfx(effect, 0.4);
    EXPECT_NEAR(heard(), 0.2, 1e-6);
    const Sound::Ptr instance = Sound::sfxInstances(effect).front();
    EXPECT_DOUBLE_EQ(instance->volume(), 0.4);

    elapse(300);
    Sound::playAsSfx(effect);
    EXPECT_EQ(Sound::sfxInstances(effect).front(), instance);
    EXPECT_NEAR(heard(), 0.5, 1e-6);
    // A play without a volume is heard at full level but does not overwrite the volume the
    // instance remembers from the earlier play.
    EXPECT_DOUBLE_EQ(instance->volume(), 0.4);
}

TEST_F(SoundTest, SoundWithoutAssetIsSilentAndIdle) {
    const std::string unknown = "test/never-registered";
    Sound::playAsSfx(unknown);
    Sound::playAsSfx(unknown);
    // The first call leaves an instance that cannot sound and so stays idle; the second call
    // reuses it instead of adding another.
    EXPECT_EQ(Sound::sfxInstances(unknown).size(), 1u);
    EXPECT_EQ(playing(), 0);

    // The asset is bound when the instance is made: registering the name later changes nothing for it.
    const std::string late = "test/registered-late";
    Sound::playAsSfx(late);
    SoundResource::register_(
        late, ResourceClass("late", [] { return ResourceObject(SoundResource::SoundPtr(steady(1000))); }),
        std::string(core::resource::Resource::NO_OVERRIDE_URL));
    Sound::playAsSfx(late);
    EXPECT_EQ(playing(), 0);
    EXPECT_EQ(Sound::sfxInstances(late).size(), 1u);
}

TEST_F(SoundTest, NoFreeChannelLeavesTheInstanceIdle) {
    std::vector<runtime::audio::SoundChannelPtr> busy;
    for (int index = 0; index < AudioMixer::MAX_CHANNELS; ++index) {
        // The channels are taken straight from the mixer, past Sound, and their handles kept so
        // that one can be freed below.
        busy.push_back(device->mixer().play(steady(1000)));
    }
    const Sound::Ptr sound = Sound::create(registerSound(steady(1000)));
    sound->play();
    // With no channel left, play() does not fail loudly: the sound just stays idle and can be
    // played again once a channel is free.
    EXPECT_FALSE(sound->isPlaying());

    busy.front()->stop();
    sound->play();
    EXPECT_TRUE(sound->isPlaying());
}

// --- Kept instances

TEST_F(SoundTest, PausedInstanceContinuesAndStoppedOneStartsOver) {
    const Sound::Ptr sound = Sound::create(registerSound(ramp(1000)));
    sound->play();
    elapse(300);
    sound->pause();
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(sound->position(), 300);
    EXPECT_EQ(heard(), 0);
    elapse(200);
    sound->play();
    EXPECT_NEAR(heardAt(1000), 300, 1);

    elapse(100);
    // Unlike pause(), stop() discards the position, which was about 400 ms here, so the next play
    // starts at 0.
    sound->stop();
    sound->play();
    EXPECT_NEAR(heardAt(1000), 0, 1);
}

TEST_F(SoundTest, OnCompleteAtTheNaturalEndOnly) {
    const Sound::Ptr sound = Sound::create(registerSound(ramp(200)));
    int completions = 0;
    // Captured by reference: a copy of the pointer inside the sound's own callback would make the
    // sound keep itself alive.
    sound->onComplete = [&](const Sound::Ptr& completed) {
        EXPECT_EQ(completed, sound);
        EXPECT_FALSE(completed->isPlaying());
        ++completions;
    };
    sound->play();
    elapse(100);
    sound->stop();
    // Runs well past the point where the 200 ms sound would have ended, to show that a stopped
    // play does not complete later.
    elapse(300);
    EXPECT_EQ(completions, 0);

    // A play resumed mid-way and run to its end leaves nothing to resume.
    sound->play();
    elapse(50);
    sound->pause();
    sound->play();
    elapse(300);
    EXPECT_EQ(completions, 1);
    // The pause at 50 ms must not outlive the completed play, or the next one would start from
    // there.
    EXPECT_EQ(sound->position(), 0);
    sound->play();
    EXPECT_NEAR(heardAt(200), 0, 1);
}

TEST_F(SoundTest, StopLoopingEndsWithThePassInProgress) {
    const Sound::Ptr sound = Sound::create(registerSound(ramp(100)));
    int completions = 0;
    sound->onComplete = [&](const Sound::Ptr&) { ++completions; };
    sound->play(0.5, true);
    // Two whole passes and half of the third. The pass in progress ends at 300 ms, so the sound
    // still plays at 290 and is done at 310, with one completion for the whole run.
    elapse(250);
    EXPECT_TRUE(sound->isPlaying());
    sound->stopLooping();
    // Half-way through its pass, at the volume it was playing with.
    EXPECT_NEAR(heard(), 0.5 * RAMP_TOP * 0.5, 0.005);
    elapse(40);
    EXPECT_TRUE(sound->isPlaying());
    elapse(20);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(completions, 1);
}

TEST_F(SoundTest, InstanceDoesNotStartWhileMuted) {
    const Sound::Ptr sound = Sound::create(registerSound(steady(1000)));
    Sound::mute("user");
    clock->advance(123);
    sound->play();
    EXPECT_FALSE(sound->isPlaying());
    // The play time is taken even though mute refuses the start.
    EXPECT_EQ(sound->playTime(), 10'123);
}

TEST_F(SoundTest, FfPlaysWhateverTheMuteStateWithOneRepeat) {
    const std::string first = registerSound(steady(1000));
    const std::string second = registerSound(ramp(100));
    const Sound::Ptr sound = Sound::create(first);
    sound->play();
    elapse(20);
    // The clock moves another 20 ms before ff, so an ff that took a new play time would show up as
    // a difference.
    const std::int64_t playTime = sound->playTime();
    Sound::mute("user");
    elapse(20);
    sound->ff(second, true);
    EXPECT_EQ(sound->soundName(), second);
    EXPECT_EQ(sound->playTime(), playTime);
    EXPECT_EQ(playing(), 1);
    // The 100 ms ramp is heard twice, 200 ms in all: still playing at 150 ms, over at 210.
    elapse(150);
    EXPECT_TRUE(sound->isPlaying());
    elapse(60);
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(SoundTest, ShutdownInsideOnCompleteIsSafe) {
    const Sound::Ptr sound = Sound::create(registerSound(steady(50)));
    int completions = 0;
    sound->onComplete = [&](const Sound::Ptr& completed) {
        ++completions;
        // Shutdown clears onComplete while that very function is running, and the sound refuses to
        // play from then on.
        completed->shutdown();
    };
    sound->play();
    elapse(100);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(static_cast<bool>(sound->onComplete));
    sound->play();
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(SoundTest, DroppedInstanceStopsItsPlayback) {
    // The returned pointer is a temporary and goes at the end of this statement, which ends even a
    // looping playback. Whoever wants to hear an instance made with create() has to keep its
    // pointer.
    Sound::create(registerSound(steady(1000)))->play(1, true);
    EXPECT_EQ(playing(), 0);

    Sound::Ptr kept = Sound::create(registerSound(steady(1000)));
    kept->play(1, true);
    EXPECT_EQ(playing(), 1);
    kept.reset();
    EXPECT_EQ(playing(), 0);
}

} // namespace
