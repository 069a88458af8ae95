#pragma once

#include "gameoptions/HFMatch3BoardDef.hpp"

namespace gameoptions {

// The board of the reveal mode: revealed squares at lock level 0, covered ones at 1, and a checkered
// ground at any other level.
class HFMatch3RevealBoardDef : public HFMatch3BoardDef {
protected:
    friend class runtime::memory::Construction;
    using HFMatch3BoardDef::HFMatch3BoardDef;

    std::vector<std::string> defaultTileLockImages() const override {
        return {"reveal/revealed", "reveal/lock-1"};
    }
    std::optional<std::string> defaultTileBaseImage() const override { return "reveal/base-*"; }
};

} // namespace gameoptions
