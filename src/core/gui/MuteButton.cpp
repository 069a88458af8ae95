#include "core/gui/MuteButton.hpp"

#include "core/audio/Sound.hpp"
#include "core/display/Image.hpp"
#include "core/storage/SaveGame.hpp"
#include "core/utils/JsonRead.hpp"
#include "runtime/memory/Object.hpp"

#include <string>

namespace core::gui {

namespace {

display::SpritePtr fitImage(std::string_view name) {
    return runtime::memory::create<display::Image>(std::string(name), display::Image::SCALE_MODE_FIT, true);
}

} // namespace

MuteButton::MuteButton()
    : Button(std::string(BUTTON_NAME), fitImage(UP_IMAGE_NAME), fitImage(DOWN_IMAGE_NAME), nullptr, true) {
    // Turning the sound off is silent; turning it on requests the up sound while still muted.
    setDownSoundName({});
}

void MuteButton::initialize() {
    Button::initialize();
    subscribe(ButtonEvent::BUTTON_TOGGLE, this, &MuteButton::toggleHandler);
    // Anything but a stored true (a damaged store included) leaves the sound on.
    const storage::SaveGame::Json saved = storage::SaveGame::getData(SAVE_PATH, std::string(SAVE_KEY), false);
    setSelectedByUser(utils::JsonRead::asBool(saved, false));
}

void MuteButton::toggleHandler(Event&) {
    if (selected()) {
        audio::Sound::mute(std::string(MUTE_CAUSE_USER));
        audio::Sound::mute(std::string(MUTE_CAUSE_MUTE_BUTTON));
    } else {
        audio::Sound::unmute(std::string(MUTE_CAUSE_USER));
        audio::Sound::unmute(std::string(MUTE_CAUSE_MUTE_BUTTON));
    }
    storage::SaveGame::setData(SAVE_PATH, std::string(SAVE_KEY), selected());
}

void MuteButton::shutdown() {
    unsubscribe(ButtonEvent::BUTTON_TOGGLE, this, &MuteButton::toggleHandler);
    audio::Sound::unmute(std::string(MUTE_CAUSE_MUTE_BUTTON));
    Button::shutdown();
}

} // namespace core::gui
