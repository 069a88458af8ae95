#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace synth {

// FNV-1a over everything a rendering depends on: when it matches the last build's, the file stands.
class ContentHash {
public:
    void add(std::string_view bytes);
    // Adds a file's bytes; a missing file adds its name only, so it still changes the hash.
    void addFile(const std::filesystem::path& file);
    std::string hex() const;

private:
    std::uint64_t _value = 1469598103934665603ull;
};

} // namespace synth
