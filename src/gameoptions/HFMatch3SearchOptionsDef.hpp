#pragma once

#include "modules/match3/Match3Definition.hpp"

#include <memory>
#include <string_view>

namespace gameoptions {

// The search options of a level: the reader knows no key of them, and the mode asks nothing of it.
//
// Make it with runtime::memory::create<HFMatch3SearchOptionsDef>(optionsObject); a null object reads as an
// empty one.
class HFMatch3SearchOptionsDef : public modules::match3::Match3Definition {
public:
    static constexpr std::string_view OPTION_KEY = "searchOptions";

protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3SearchOptionsDef(JsonPtr optionsObject)
        : Match3Definition(std::move(optionsObject)) {}
};

using HFMatch3SearchOptionsDefPtr = std::shared_ptr<HFMatch3SearchOptionsDef>;

} // namespace gameoptions
