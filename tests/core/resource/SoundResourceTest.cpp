/*
 * Checks how sounds are decoded from WAV bytes, replaced by override files, looked up by name and
 * disposed of. Clip length serves as the fingerprint: the fixtures hold 22050 samples per second,
 * so the duration of the asset found by name shows which bytes were loaded.
 */
#include "core/resource/SoundResource.hpp"

#include "ResourceTestSupport.hpp"
#include "core/resource/MovieResource.hpp"
#include "runtime/audio/SoundData.hpp"

namespace resource_test {
namespace {

using SoundResourceTest = ResourceTest;

TEST_F(SoundResourceTest, BuiltInWavIsDecoded) {
    const auto name = uniqueName("gui/button/down");
    // 2205 samples at 22050 Hz last 100 ms.
    auto sound = SoundResource::register_(name, contentClass("sounds/down.wav", wavBytes(2205)));
    drain();
    EXPECT_EQ(sound->source(), Resource::SOURCE_DEFAULTCLASS);
    const auto asset = SoundResource::getSoundAsset(name);
    ASSERT_NE(asset, nullptr);
    EXPECT_NEAR(asset->durationMilliseconds(), 100, 1);
    // The sound kind keeps its object.
    EXPECT_EQ(sound->object().sound(), asset);
}

// Lookups are kept apart by kind: a name held by a movie is unknown to the sounds. Draining first
// rules out a load still under way as the reason for the null.
TEST_F(SoundResourceTest, NameRegisteredOnlyAsAnImageHasNoSound) {
    const auto name = uniqueName("image-only");
    MovieResource::register_(name, contentClass("image.svg", WIDE_INK_SVG));
    drain();
    EXPECT_EQ(SoundResource::getSoundAsset(name), nullptr);
    EXPECT_EQ(SoundResource::getSoundResource(name), nullptr);
}

// The override is looked for under an .mp3 name, but its bytes decide whether it is used. The good
// file lasts 1000 ms against the built-in 100 ms, so the durations tell them apart. The bad one is
// rejected and the built-in sound takes its place.
TEST_F(SoundResourceTest, OverrideUnderTheMp3NameMustHoldWav) {
    Resource::setAllowOverrides(true);
    const auto good = uniqueName("good");
    const auto bad = uniqueName("bad");
    writeOverride("sounds/" + good + ".mp3", wavBytes(22050));
    writeOverride("sounds/" + bad + ".mp3", "ID3\x03 not a wav file");
    auto replaced = SoundResource::register_(good, contentClass("sounds/x.wav", wavBytes(2205)));
    auto kept = SoundResource::register_(bad, contentClass("sounds/x.wav", wavBytes(2205)));
    drain();

    EXPECT_EQ(replaced->source(), Resource::SOURCE_OVERRIDEURL);
    EXPECT_NEAR(SoundResource::getSoundAsset(good)->durationMilliseconds(), 1000, 1);
    EXPECT_EQ(kept->source(), Resource::SOURCE_DEFAULTCLASS);
    EXPECT_NEAR(SoundResource::getSoundAsset(bad)->durationMilliseconds(), 100, 1);
}

TEST_F(SoundResourceTest, DisposeDropsTheSound) {
    const auto name = uniqueName("dispose");
    auto sound = SoundResource::register_(name, contentClass("sounds/x.wav", wavBytes(10)),
                                          std::string(Resource::NO_OVERRIDE_URL));
    // NO_OVERRIDE_URL has loaded the sound during registration, so no drain is needed. Without
    // this check, the null after dispose would prove nothing.
    ASSERT_NE(SoundResource::getSoundAsset(name), nullptr);
    sound->dispose();
    EXPECT_EQ(SoundResource::getSoundAsset(name), nullptr);
    EXPECT_TRUE(sound->object().isNone());
}

} // namespace
} // namespace resource_test
