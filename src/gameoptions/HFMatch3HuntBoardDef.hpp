#pragma once

#include "gameoptions/HFMatch3BoardDef.hpp"

namespace gameoptions {

// The board of the hunt mode: searched ground at lock level 0, grass at 1, and plain ground striped by
// row at any other level.
class HFMatch3HuntBoardDef : public HFMatch3BoardDef {
protected:
    friend class runtime::memory::Construction;
    using HFMatch3BoardDef::HFMatch3BoardDef;

    std::vector<std::string> defaultTileLockImages() const override {
        return {"hunt/searched", "hunt/grass"};
    }
    std::optional<std::string> defaultTileBaseImage() const override { return "hunt/base--"; }
};

} // namespace gameoptions
