#pragma once

#include "gamegui/MarksProgressBar.hpp"

#include <memory>
#include <string_view>

namespace gamegui {

// The bar of the follow and escape games, on which the protagonist and the rival run.
class ChaseProgressBar : public MarksProgressBar {
public:
    static constexpr std::string_view MARK_FOLDER = "match3/progressbar/actors/run/";

protected:
    friend class runtime::memory::Construction;

    ChaseProgressBar() = default;
};

using ChaseProgressBarPtr = std::shared_ptr<ChaseProgressBar>;

} // namespace gamegui
