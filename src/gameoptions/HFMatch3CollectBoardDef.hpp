#pragma once

#include "gameoptions/HFMatch3BoardDef.hpp"

namespace gameoptions {

// The board of the collect mode.
class HFMatch3CollectBoardDef : public HFMatch3BoardDef {
protected:
    friend class runtime::memory::Construction;
    using HFMatch3BoardDef::HFMatch3BoardDef;

    std::vector<std::string> defaultTileLockImages() const override { return {"collect/base-*"}; }
};

} // namespace gameoptions
