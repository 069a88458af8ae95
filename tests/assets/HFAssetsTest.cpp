// The shell's registrar: what its first registration queues and what it loads at once, that it
// registers only once, its aliases, and the scene documents it brings.
#include "assets/HFAssets.hpp"

#include "assets/ContentCatalogue.hpp"
#include "core/cutscene/CutsceneResource.hpp"
#include "core/display/ImageTestSupport.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/ResourcePlatform.hpp"
#include "core/resource/SoundResource.hpp"

#include <string>

#include <gtest/gtest.h>

namespace assets {
namespace {

using core::display::ImageResource;
using core::resource::Resource;

class HFAssetsTest : public core::display::testing::ImageTest {};

// Other tests of this program register the whole catalogue; the first registration is tested anew.
class FreshHFAssets : public HFAssets {
public:
    static void forgetRegistration() { _registered = false; }
};

// One test, because the first registration happens once per process.
TEST_F(HFAssetsTest, TheFirstRegistrationQueuesEverythingButTheLogoAndTheSecondRegistersNothing) {
    FreshHFAssets::forgetRegistration();
    // The placeholder is registered and read on the image registry's first use, which comes first here.
    ImageResource::getImageResource(std::string(ImageResource::MISSING_IMAGE_NAME));
    drain();
    const int before = Resource::loadingCount();
    HFAssets::registerAll();
    EXPECT_TRUE(HFAssets::isRegistered());

    // Two scenes, three sounds and 29 pictures in each of the two picture kinds are queued. The logo
    // was read while it was registered: its decoding is done by the platform's next delivery, before
    // any loading step, so the loading screen can show it at once.
    EXPECT_EQ(Resource::loadingCount() - before, 2 + 3 + 29 * 2 + 1);
    core::resource::ResourcePlatform::current()->deliverEvents();
    EXPECT_EQ(Resource::loadingCount() - before, 2 + 3 + 29 * 2);
    const auto placeholder = ImageResource::getImageResource(std::string(ImageResource::MISSING_IMAGE_NAME));
    EXPECT_NE(ImageResource::getImageResource(std::string(HFAssets::LOADING_LOGO)), placeholder);
    EXPECT_EQ(ImageResource::getImageResource("gui/mainmenu/title"), placeholder);

    // The rest of the catalogue queues its own content; through it the shell's registers nothing again.
    ContentCatalogue::registerAll();
    const int queued = Resource::loadingCount();
    HFAssets::registerAll();
    ContentCatalogue::registerAll();
    EXPECT_EQ(Resource::loadingCount(), queued);

    drain();
    EXPECT_EQ(Resource::loadingCount(), 0);
    EXPECT_NE(ImageResource::getImageResource("gui/mainmenu/title"), placeholder);
    HFAssets::registerAll();
    EXPECT_EQ(Resource::loadingCount(), 0);
}

TEST_F(HFAssetsTest, AliasesAnswerWithThePicturesTheyStandFor) {
    HFAssets::registerAll();
    drain();
    EXPECT_EQ(ImageResource::getImageResource("empty"), ImageResource::getImageResource("etc/empty"));
    EXPECT_EQ(ImageResource::getImageResource("gui/audio/sound-on"),
              ImageResource::getImageResource("symbolic/sound"));
    EXPECT_EQ(ImageResource::getImageResource("gui/audio/sound-mute"),
              ImageResource::getImageResource("symbolic/sound-mute"));
    EXPECT_EQ(ImageResource::getImageResource("gui/buttons/settings"),
              ImageResource::getImageResource("gui/buttons/settings-gears"));
    EXPECT_NE(ImageResource::getImageResource("empty"),
              ImageResource::getImageResource(std::string(ImageResource::MISSING_IMAGE_NAME)));
}

TEST_F(HFAssetsTest, TheCreditsAndTheMenuBackgroundAreSceneDocumentsAndTheSoundsAreLoaded) {
    HFAssets::registerAll();
    drain();
    const auto credits =
        core::cutscene::CutsceneResource::getCutsceneDefinition(std::string(HFAssets::CREDITS));
    ASSERT_NE(credits, nullptr);
    // Twelve captions, held 34.25 seconds in all.
    int captions = 0;
    double seconds = 0;
    for (const std::string& line : credits->script()) {
        if (line.rfind("caption ", 0) == 0) {
            ++captions;
        } else if (line.rfind("wait ", 0) == 0) {
            seconds += std::stod(line.substr(5));
        }
    }
    EXPECT_EQ(captions, 12);
    EXPECT_DOUBLE_EQ(seconds, 34.25);

    const auto background =
        core::cutscene::CutsceneResource::getCutsceneDefinition(std::string(HFAssets::MAIN_MENU_BACKGROUND));
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(background->script().empty());
    for (const std::string name : {"gui/button/down", "gui/button/up", "gui/music/menu"}) {
        EXPECT_NE(core::resource::SoundResource::getSoundAsset(name), nullptr) << name;
    }
}

} // namespace
} // namespace assets
