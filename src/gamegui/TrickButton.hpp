#pragma once

#include "core/gui/Button.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace gamegui {

// The toggle button of one trick on the trick bar, named after the trick: its pictures are
// "match3/trickbar/" + trick + "-up" and "-down", it clicks "match3/trick/select" when the player
// presses it down and "match3/trick/cancel" when the player lets it up.
//
// Make it with runtime::memory::create<TrickButton>(trick).
class TrickButton : public core::gui::Button {
public:
    static constexpr std::string_view IMAGE_PREFIX = "match3/trickbar/";
    static constexpr std::string_view UP_SUFFIX = "-up";
    static constexpr std::string_view DOWN_SUFFIX = "-down";
    static constexpr std::string_view SELECT_SOUND = "match3/trick/select";
    static constexpr std::string_view CANCEL_SOUND = "match3/trick/cancel";

    // The picture of a trick's button in one state ("-up" or "-down").
    static std::string imageName(std::string_view trick, std::string_view suffix);

protected:
    friend class runtime::memory::Construction;

    explicit TrickButton(const std::string& trick);
};

using TrickButtonPtr = std::shared_ptr<TrickButton>;

} // namespace gamegui
