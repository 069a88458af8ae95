#pragma once

#include <string>
#include <string_view>

namespace runtime::storage {

// The file name of a named store. Names are the game's own ("com.zov.apps.KTFreeAND.versions") but
// carry versions and ids that come from outside, so the name is escaped into one plain file name: any
// byte but letters, digits, ".", "-" and "_" becomes "%XX", and so does a leading ".", so no name can
// reach another folder ("/", "..") or hide as a dot file. The escape is one-to-one: two names never
// share a file.
class StoreFileName {
public:
    StoreFileName() = delete;

    static constexpr std::string_view EXTENSION = ".json";

    static std::string fromStoreName(std::string_view storeName);
};

} // namespace runtime::storage
