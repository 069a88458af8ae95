#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace runtime::storage {

// The folder the stores are kept in, checked before the game relies on it: a folder named by the
// player (--save-dir) that cannot hold the stores would otherwise let every write fail unseen.
class DataFolder {
public:
    DataFolder() = delete;

    // Makes the folder (and its parents) when missing and tries a file in it. Nothing when the stores
    // can be written there; else one line saying what is wrong.
    static std::optional<std::string> prepare(const std::filesystem::path& folder);
};

} // namespace runtime::storage
