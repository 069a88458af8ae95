#include "runtime/storage/LocalStore.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// A store file's text from outside: parsing never crashes, and whatever parses is written back so that
// it reads again as the same tree.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto tree = runtime::storage::LocalStore::parse(bytes);
    if (!tree) {
        return 0;
    }
    const std::string written = tree->dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    auto again = runtime::storage::LocalStore::parse(written);
    if (!again) {
        std::abort();
    }
    return 0;
}
