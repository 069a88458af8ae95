#pragma once

#include "modules/match3/Match3Definition.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace gameoptions {

// The dig options of a level.
//
// Make it with runtime::memory::create<HFMatch3DigOptionsDef>(optionsObject); a null object reads as an empty
// one.
class HFMatch3DigOptionsDef : public modules::match3::Match3Definition {
public:
    static constexpr std::string_view OPTION_KEY = "digOptions";

    static constexpr std::string_view GOAL_TILE_IMAGE = "dig/goal";
    static constexpr std::string_view NO_IMAGE = "null";

    // The tile of the goal squares: "dig/goal" whenever the level holds the key, whatever its value;
    // "null" without it.
    std::string goalTileImage() const;
    // The row the digger is held at; the game takes it from its difficulty instead.
    int diggerHoldRow() const { return readInt("diggerHoldRow", 0); }
    std::string buriedTokenImage() const {
        return readString("buriedTokenImage").value_or(std::string(NO_IMAGE));
    }

protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3DigOptionsDef(JsonPtr optionsObject)
        : Match3Definition(std::move(optionsObject)) {}
};

using HFMatch3DigOptionsDefPtr = std::shared_ptr<HFMatch3DigOptionsDef>;

} // namespace gameoptions
