#pragma once

#include "gamegui/ChaseProgressBar.hpp"

#include <memory>
#include <string_view>

namespace gamegui {

// The bar of the catch game: a chase bar whose foreground has no goal flag.
class CatchProgressBar : public ChaseProgressBar {
public:
    static constexpr std::string_view FOREGROUND_IMAGE = "match3/progressbar/grass-fg";

protected:
    friend class runtime::memory::Construction;

    CatchProgressBar() = default;

    core::display::ImagePtr createForegroundImage() override { return barImage(FOREGROUND_IMAGE); }
};

using CatchProgressBarPtr = std::shared_ptr<CatchProgressBar>;

} // namespace gamegui
