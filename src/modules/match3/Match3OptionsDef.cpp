#include "modules/match3/Match3OptionsDef.hpp"

#include "core/utils/MathUtils.hpp"

namespace modules::match3 {

Match3OptionsDef::Gravity Match3OptionsDef::gravity() const {
    Gravity gravity;
    const Json* value = member("gravity");
    if (value != nullptr && value->is_object()) {
        const auto row = value->find("row");
        if (row != value->end() && row->is_number()) {
            gravity.row = core::utils::MathUtils::toInt32(row->get<double>());
        }
    }
    return gravity;
}

} // namespace modules::match3
