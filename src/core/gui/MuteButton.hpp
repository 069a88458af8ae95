#pragma once

#include "core/gui/Button.hpp"

#include <memory>
#include <string_view>

namespace core::gui {

// The sound on/off toggle: selected means muted. Turning it on mutes sound with the causes "user"
// and "muteButton"; turning it off clears both. Its state is kept in the save store (written with
// the store's next flush) and restored when a mute button is made, so the player's choice holds
// across runs. Shutting it down clears only "muteButton": sound stays muted by "user" until some
// mute button is turned off.
//
// Make it with runtime::memory::create<MuteButton>().
class MuteButton : public Button {
public:
    static constexpr std::string_view BUTTON_NAME = "sound";
    static constexpr std::string_view UP_IMAGE_NAME = "gui/audio/sound-on";
    static constexpr std::string_view DOWN_IMAGE_NAME = "gui/audio/sound-mute";
    static constexpr std::string_view MUTE_CAUSE_USER = "user";
    static constexpr std::string_view MUTE_CAUSE_MUTE_BUTTON = "muteButton";
    static constexpr std::string_view SAVE_PATH = "com/zov/core/gui/MuteButton";
    static constexpr std::string_view SAVE_KEY = "selected";

    // Stops listening to its own toggle and clears the cause "muteButton", then the button's shutdown.
    void shutdown() override;
    // Sets or clears the mute causes by the new state and writes it to the save store.
    virtual void toggleHandler(Event& event);

protected:
    friend class runtime::memory::Construction;

    MuteButton();

    // The button's construction, then it listens to its own toggle and restores the saved state as
    // the user would set it.
    void initialize() override;
};

using MuteButtonPtr = std::shared_ptr<MuteButton>;

} // namespace core::gui
