#pragma once

#include "gamegui/MarksProgressBar.hpp"

#include <memory>
#include <string_view>

namespace gamegui {

// The bar of the plain matching game, on which the protagonist runs towards the goal.
class MatchProgressBar : public MarksProgressBar {
public:
    static constexpr std::string_view MARK_FOLDER = "match3/progressbar/actors/run/";

protected:
    friend class runtime::memory::Construction;

    MatchProgressBar() = default;
};

using MatchProgressBarPtr = std::shared_ptr<MatchProgressBar>;

} // namespace gamegui
