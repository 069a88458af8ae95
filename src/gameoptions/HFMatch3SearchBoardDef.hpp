#pragma once

#include "gameoptions/HFMatch3BoardDef.hpp"

namespace gameoptions {

// The board of the search mode: brown at lock level 0, green at 1.
class HFMatch3SearchBoardDef : public HFMatch3BoardDef {
protected:
    friend class runtime::memory::Construction;
    using HFMatch3BoardDef::HFMatch3BoardDef;

    std::vector<std::string> defaultTileLockImages() const override { return {"brown", "green"}; }
};

} // namespace gameoptions
