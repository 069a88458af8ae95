/*
 * Default construction yields null, built once and shared by all callers.
 */
#include "runtime/platform/JsonNull.hpp"

#include <nlohmann/json.hpp>

namespace runtime::platform {

const nlohmann::ordered_json& jsonNull() {
    static const nlohmann::ordered_json null;
    return null;
}

} // namespace runtime::platform
