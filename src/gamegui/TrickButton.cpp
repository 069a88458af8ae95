/*
 * Builds a trick's toggle button by deriving both picture names from the trick's name and passing
 * the two images to the base button, then sets the press and release sounds.
 */
#include "gamegui/TrickButton.hpp"

#include "core/display/Image.hpp"
#include "runtime/memory/Object.hpp"

namespace gamegui {

namespace {

core::display::SpritePtr trickImage(std::string_view trick, std::string_view suffix) {
    return runtime::memory::create<core::display::Image>(TrickButton::imageName(trick, suffix),
                                                         core::display::Image::SCALE_MODE_FIT, true);
}

} // namespace

std::string TrickButton::imageName(std::string_view trick, std::string_view suffix) {
    // Starts from an owned copy of the prefix, since views cannot be joined directly: "fetch" with
    // "-up" gives "match3/trickbar/fetch-up".
    std::string name(IMAGE_PREFIX);
    name.append(trick).append(suffix);
    return name;
}

TrickButton::TrickButton(const std::string& trick)
    : Button(trick, trickImage(trick, UP_SUFFIX), trickImage(trick, DOWN_SUFFIX), nullptr, true) {
    setDownSoundName(std::string(SELECT_SOUND));
    setUpSoundName(std::string(CANCEL_SOUND));
}

} // namespace gamegui
