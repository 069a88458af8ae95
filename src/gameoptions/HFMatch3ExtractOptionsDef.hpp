#pragma once

#include "modules/match3/Match3Definition.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace gameoptions {

// The extract options of a level.
//
// Make it with runtime::memory::create<HFMatch3ExtractOptionsDef>(optionsObject); a null object reads as an
// empty one.
class HFMatch3ExtractOptionsDef : public modules::match3::Match3Definition {
public:
    static constexpr std::string_view OPTION_KEY = "extractOptions";

    static constexpr int DEFAULT_MAX_ACTIVE_OBJECT_TOKENS = 2;

    // The most object tokens on the board at once; 2 when absent.
    int maxActiveObjectTokens() const {
        return readInt("maxActiveObjectTokens", DEFAULT_MAX_ACTIVE_OBJECT_TOKENS);
    }

protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3ExtractOptionsDef(JsonPtr optionsObject)
        : Match3Definition(std::move(optionsObject)) {}
};

using HFMatch3ExtractOptionsDefPtr = std::shared_ptr<HFMatch3ExtractOptionsDef>;

} // namespace gameoptions
