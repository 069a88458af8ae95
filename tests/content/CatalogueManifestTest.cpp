// The content catalogue against the manifests: each registrar registers exactly the pictures of its
// section of content/images.manifest, in that order and with their flags, its aliases lead where the
// manifest says, and every sound it registers is a sound of content/sounds.manifest.
#include "ImageManifestReader.hpp"
#include "SoundManifestReader.hpp"
#include "assets/ContentCatalogue.hpp"
#include "assets/HFCutsceneAssets.hpp"
#include "assets/HFMatch3Assets.hpp"
#include "assets/HFStoryAssets.hpp"
#include "core/display/ImageResource.hpp"
#include "core/resource/MovieResource.hpp"
#include "core/resource/SoundResource.hpp"
#include "support/TestSupport.hpp"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace content {
namespace {

// SNOUTWICK_SOURCE_DIR must be defined by the build. The manifests are read from the source tree
// at run time, so the test needs that tree in place.
const std::filesystem::path CONTENT = std::filesystem::path(SNOUTWICK_SOURCE_DIR) / "content";

TEST(CatalogueManifestTest, EveryRegistrarRegistersItsSectionOfTheManifestsInOrder) {
    const ImageManifestReader images(test_support::readFile(CONTENT / "images.manifest"));
    const SoundManifestReader sounds(test_support::readFile(CONTENT / "sounds.manifest"));
    ASSERT_TRUE(images.errors().empty());
    // Both switches are static, so they are set before registerAll() runs and stay set after this
    // test. The checks below look each picture up as a MovieResource.
    core::display::ImageResource::registerToMovie = true;
    core::display::ImageResource::registerToBitmap = false;
    assets::ContentCatalogue::registerAll();

    // Gathers the names of all the sections checked, for the search for unlisted pictures after
    // the loop.
    std::set<std::string> catalogued;
    std::set<std::string> registrars;
    for (const auto& registrar : assets::ContentCatalogue::registrars()) {
        registrars.emplace(registrar.name);
        SCOPED_TRACE(std::string(registrar.name));
        // pictures() keeps the order of the manifest's lines, so this list carries the order the
        // registrar must follow.
        std::vector<std::string> expected;
        for (const auto& picture : images.pictures()) {
            if (picture.registrar != registrar.name) {
                continue;
            }
            expected.push_back(picture.name);
            const auto movie = core::resource::MovieResource::getMovieResource(picture.name);
            // Ends the test on a null movie, because the next check dereferences it.
            ASSERT_NE(movie, nullptr) << picture.name;
            const bool fixedFrame =
                std::find(picture.flags.begin(), picture.flags.end(), "fixed-frame") != picture.flags.end();
            // A picture flagged fixed-frame must not expand its bounds, and one without the flag
            // must.
            EXPECT_EQ(movie->expandBounds(), !fixedFrame) << picture.name;
        }
        // An empty section would otherwise pass, since two empty lists compare equal.
        EXPECT_FALSE(expected.empty());
        catalogued.insert(expected.begin(), expected.end());
        // Filters the global list down to this section while keeping registration order. With a, b
        // expected, both b, a and a, b, a fail the comparison; a name from no section is dropped
        // here and caught after the loop.
        std::vector<std::string> registered;
        for (const std::string& name : core::display::ImageResource::getRegisteredImages()) {
            if (std::find(expected.begin(), expected.end(), name) != expected.end()) {
                registered.push_back(name);
            }
        }
        EXPECT_EQ(registered, expected);
    }
    // Nothing is registered that the manifest does not list.
    for (const std::string& name : core::display::ImageResource::getRegisteredImages()) {
        // The placeholder's name is let through because it need not belong to a registrar's
        // section.
        EXPECT_TRUE(catalogued.contains(name) || name == core::display::ImageResource::MISSING_IMAGE_NAME)
            << name;
    }
    for (const auto& [alias, target] : images.aliases()) {
        // Aliases in a section without a registrar are skipped. at() finds every alias because the
        // reader fills both maps together.
        if (registrars.contains(images.aliasRegistrars().at(alias))) {
            EXPECT_EQ(core::display::ImageResource::getAliasSource(alias), target) << alias;
        }
    }
    for (const std::string& name : core::resource::SoundResource::getRegisteredSounds()) {
        EXPECT_TRUE(sounds.find(name).has_value()) << name;
    }
}

// Every sound of the manifest has a name in the catalogue, over the recording the manifest gives it.
TEST(CatalogueManifestTest, EverySoundOfTheManifestIsRegisteredOverItsRecording) {
    const SoundManifestReader sounds(test_support::readFile(CONTENT / "sounds.manifest"));
    assets::ContentCatalogue::registerAll();
    const auto& registered = core::resource::SoundResource::getRegisteredSounds();
    for (const auto& entry : sounds.entries()) {
        // The reverse of the sound check in the test above: together they require both sets of
        // names to match.
        EXPECT_NE(std::find(registered.begin(), registered.end(), entry.name), registered.end())
            << entry.name;
    }
    for (const auto registrarSounds : {assets::HFStoryAssets::sounds(), assets::HFCutsceneAssets::sounds(),
                                       assets::HFMatch3Assets::sounds()}) {
        for (const auto& sound : registrarSounds) {
            const auto entry = sounds.find(std::string(sound.name));
            // Stops before the entry is dereferenced below if the manifest lacks the name.
            ASSERT_TRUE(entry.has_value()) << sound.name;
            EXPECT_EQ(entry->recording, sound.recording) << sound.name;
        }
    }
}

} // namespace
} // namespace content
