/*
 * Gives the marks bar its tunnel pictures by overriding the two image factories, which the layered
 * base calls while it initializes.
 */
#pragma once

#include "gamegui/MarksProgressBar.hpp"

#include <memory>
#include <string_view>

namespace gamegui {

// The bar of the dig game: the digger rides through a tunnel.
class DigProgressBar : public MarksProgressBar {
public:
    // A static constant is not virtual: base code that names MARK_FOLDER, such as
    // MarksProgressBar::forProtagonist, does not pick this one up, so code that builds a dig mark
    // has to name it through this class.
    static constexpr std::string_view MARK_FOLDER = "match3/progressbar/actors/dig/";
    static constexpr std::string_view BACKGROUND_IMAGE = "match3/progressbar/tunnel-bg";
    static constexpr std::string_view FOREGROUND_IMAGE = "match3/progressbar/tunnel-fg";

protected:
    friend class runtime::memory::Construction;

    DigProgressBar() = default;

    core::display::ImagePtr createBackgroundImage() override { return barImage(BACKGROUND_IMAGE); }
    core::display::ImagePtr createForegroundImage() override { return barImage(FOREGROUND_IMAGE); }
};

using DigProgressBarPtr = std::shared_ptr<DigProgressBar>;

} // namespace gamegui
