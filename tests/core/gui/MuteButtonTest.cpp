#include "core/gui/MuteButton.hpp"

#include "ButtonTestSupport.hpp"
#include "core/display/Image.hpp"
#include "core/storage/SaveGame.hpp"
#include "runtime/platform/Directories.hpp"
#include "support/TestSupport.hpp"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace core::gui {
namespace {

using audio::Sound;
using storage::SaveGame;

const std::string APP = "KTFreeAND";
const std::string VERSION = "1.0.0";

// Mute buttons over a save store of their own, opened as the game opens it.
class MuteButtonTest : public testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        SaveGame::shutdown();
        SaveGame::initialize(APP, VERSION);
    }

    void TearDown() override {
        SaveGame::shutdown();
        WidgetTest::TearDown();
    }

    MuteButtonPtr makeMuteButton() {
        auto button = runtime::memory::create<MuteButton>();
        stage->addChild(button);
        button->reposition(10, 10);
        button->resize(40, 40);
        return button;
    }

    void tap() {
        input.pointerDown(30, 30);
        input.pointerUp(30, 30);
    }

    static SaveGame::Json saved() {
        return SaveGame::getData(MuteButton::SAVE_PATH, std::string(MuteButton::SAVE_KEY));
    }

    // A new run: the store is closed and opened again, and the sound state starts afresh.
    static void restart() {
        SaveGame::shutdown();
        Sound::unmute();
        SaveGame::initialize(APP, VERSION);
    }

    test_support::ScratchDataDirectory folder{"mutebutton-test"};
};

TEST_F(MuteButtonTest, IsASoundToggleWithItsOwnPictures) {
    const MuteButtonPtr button = makeMuteButton();
    EXPECT_EQ(button->buttonName(), "sound");
    EXPECT_TRUE(button->isToggle());
    EXPECT_EQ(button->downSoundName(), "");
    EXPECT_EQ(button->upSoundName(), "gui/button/up");
    EXPECT_EQ(std::dynamic_pointer_cast<display::Image>(button->upImage())->imageName(),
              "gui/audio/sound-on");
    EXPECT_EQ(std::dynamic_pointer_cast<display::Image>(button->downImage())->imageName(),
              "gui/audio/sound-mute");
    EXPECT_FALSE(button->selected());
    EXPECT_FALSE(Sound::isMuted());
    // Reading the default writes nothing.
    EXPECT_TRUE(saved().is_null());
}

TEST_F(MuteButtonTest, TapsMuteAndUnmuteAndWriteTheState) {
    const MuteButtonPtr button = makeMuteButton();
    const std::string upSound = registerSound("mute-up");
    button->setUpSoundName(upSound);

    tap();
    EXPECT_TRUE(button->selected());
    EXPECT_TRUE(Sound::isMuted());
    EXPECT_EQ(saved(), true);

    // Turning the sound back on asks for the up sound while still muted: nothing is heard.
    tap();
    EXPECT_FALSE(button->selected());
    EXPECT_FALSE(Sound::isMuted());
    EXPECT_EQ(saved(), false);
    EXPECT_EQ(plays(upSound), 0);
}

TEST_F(MuteButtonTest, BothCausesGoWhenTurnedOff) {
    const MuteButtonPtr button = makeMuteButton();
    button->setSelected(true);
    // Another cause ends on its own; the button's two still hold.
    Sound::mute("deactivated");
    Sound::unmute("deactivated");
    EXPECT_TRUE(Sound::isMuted());
    Sound::unmute("user");
    EXPECT_TRUE(Sound::isMuted()); // "muteButton" still holds
    Sound::mute("user");
    button->setSelected(false);
    EXPECT_FALSE(Sound::isMuted());
}

TEST_F(MuteButtonTest, TheSavedStateIsRestoredAcrossRuns) {
    {
        const MuteButtonPtr button = makeMuteButton();
        tap();
        button->shutdown();
    }
    SaveGame::flush();
    restart();
    EXPECT_FALSE(Sound::isMuted());

    const MuteButtonPtr next = makeMuteButton();
    EXPECT_TRUE(next->selected());
    EXPECT_TRUE(next->downImage()->visible());
    EXPECT_TRUE(Sound::isMuted());
}

TEST_F(MuteButtonTest, ShutdownLeavesTheUserCauseSet) {
    SaveGame::setData(MuteButton::SAVE_PATH, std::string(MuteButton::SAVE_KEY), true);
    const MuteButtonPtr button = makeMuteButton();
    EXPECT_TRUE(Sound::isMuted());
    button->shutdown();
    EXPECT_TRUE(Sound::isMuted());
    Sound::unmute("user");
    EXPECT_FALSE(Sound::isMuted()); // "muteButton" went with the button

    // The next mute button turns the saved state on again, and turning it off frees the sound.
    Sound::mute("user");
    const MuteButtonPtr next = makeMuteButton();
    EXPECT_TRUE(next->selected());
    tap();
    EXPECT_FALSE(Sound::isMuted());
}

TEST_F(MuteButtonTest, AStoredValueThatIsNoBooleanLeavesTheSoundOn) {
    for (const SaveGame::Json& value : {SaveGame::Json("yes"), SaveGame::Json(1), SaveGame::Json::object()}) {
        SaveGame::setData(MuteButton::SAVE_PATH, std::string(MuteButton::SAVE_KEY), value);
        const MuteButtonPtr button = makeMuteButton();
        EXPECT_FALSE(button->selected()) << value.dump();
        EXPECT_FALSE(Sound::isMuted()) << value.dump();
        button->shutdown();
    }
}

} // namespace
} // namespace core::gui
