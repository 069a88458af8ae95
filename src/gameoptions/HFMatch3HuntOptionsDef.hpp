#pragma once

#include "modules/match3/Match3Definition.hpp"

#include <memory>
#include <string_view>

namespace gameoptions {

// The hunt options of a level: the reader knows no key of them, and the mode asks nothing of it.
//
// Make it with runtime::memory::create<HFMatch3HuntOptionsDef>(optionsObject); a null object reads as an
// empty one.
class HFMatch3HuntOptionsDef : public modules::match3::Match3Definition {
public:
    static constexpr std::string_view OPTION_KEY = "huntOptions";

protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3HuntOptionsDef(JsonPtr optionsObject)
        : Match3Definition(std::move(optionsObject)) {}
};

using HFMatch3HuntOptionsDefPtr = std::shared_ptr<HFMatch3HuntOptionsDef>;

} // namespace gameoptions
