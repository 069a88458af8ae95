#include "runtime/services/notifications/JsonEscapeRepair.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

// A queue file's text from outside: mending never crashes, leaves a text that already parses as it
// is, and what it mends holds no lone surrogate escape any more.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using runtime::services::notifications::JsonEscapeRepair;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto repaired = JsonEscapeRepair::replaceLoneSurrogates(text);
    if (!repaired) {
        return 0;
    }
    // (The JSON library takes a NUL byte for the end of the text, so only texts without one.)
    if (text.find('\0') == std::string_view::npos &&
        !nlohmann::json::parse(text, nullptr, false).is_discarded()) {
        std::abort();
    }
    if (JsonEscapeRepair::replaceLoneSurrogates(*repaired)) {
        std::abort();
    }
    return 0;
}
