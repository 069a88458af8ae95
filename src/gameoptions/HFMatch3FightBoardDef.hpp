#pragma once

#include "gameoptions/HFMatch3BoardDef.hpp"

namespace gameoptions {

// The board of the fight mode.
class HFMatch3FightBoardDef : public HFMatch3BoardDef {
protected:
    friend class runtime::memory::Construction;
    using HFMatch3BoardDef::HFMatch3BoardDef;

    std::vector<std::string> defaultTileLockImages() const override { return {"fight/base-*"}; }
};

} // namespace gameoptions
