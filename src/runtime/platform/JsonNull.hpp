#pragma once

#include <nlohmann/json_fwd.hpp>

namespace runtime::platform {

// A JSON null that lives for the whole run: the default of JSON parameters in headers that only
// declare the JSON types, so that including them does not pull in the whole JSON library.
const nlohmann::ordered_json& jsonNull();

} // namespace runtime::platform
