/*
 * Looks the gravity object up again on each call and keeps nothing, so the getter needs no prior
 * setup.
 */
#include "modules/match3/Match3OptionsDef.hpp"

#include "core/utils/JsonRead.hpp"

namespace modules::match3 {

Match3OptionsDef::Gravity Match3OptionsDef::gravity() const {
    using core::utils::JsonRead;
    return Gravity{JsonRead::intAt(JsonRead::objectAt(object(), "gravity"), "row", DEFAULT_GRAVITY_ROW)};
}

} // namespace modules::match3
