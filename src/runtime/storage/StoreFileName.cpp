#include "runtime/storage/StoreFileName.hpp"

namespace runtime::storage {

namespace {

bool isPlain(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

} // namespace

std::string StoreFileName::fromStoreName(std::string_view storeName) {
    constexpr char HEX[] = "0123456789ABCDEF";
    std::string file;
    file.reserve(storeName.size() + EXTENSION.size());
    for (std::size_t i = 0; i < storeName.size(); ++i) {
        const char c = storeName[i];
        if (isPlain(c) && !(i == 0 && c == '.')) {
            file += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            file += '%';
            file += HEX[byte >> 4];
            file += HEX[byte & 0x0F];
        }
    }
    // An empty name still gets a file of its own that no other name maps to.
    if (file.empty()) {
        file = "%";
    }
    file += EXTENSION;
    return file;
}

} // namespace runtime::storage
