#pragma once

#include "gameoptions/HFMatch3BoardDef.hpp"

namespace gameoptions {

// The board of the extract mode.
class HFMatch3ExtractBoardDef : public HFMatch3BoardDef {
protected:
    friend class runtime::memory::Construction;
    using HFMatch3BoardDef::HFMatch3BoardDef;

    std::vector<std::string> defaultTileLockImages() const override { return {"extract/base-*"}; }
};

} // namespace gameoptions
