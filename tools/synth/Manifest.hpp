#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

// content/sounds.manifest: every sound name the game registers, the recording it plays, what kind
// of sound it is and the volume the game plays it at.
class Manifest {
public:
    enum class Kind { Effect, Loop, Music, Hit };

    struct Entry {
        std::string name;
        std::string recording;
        Kind kind = Kind::Effect;
        double volume = 1;
        int line = 0;
    };

    // Throws std::runtime_error naming the line of a malformed entry.
    static Manifest parse(std::string_view text, const std::string& source);
    static Manifest load(const std::filesystem::path& file);

    const std::vector<Entry>& entries() const { return _entries; }
    std::optional<Entry> find(std::string_view name) const;
    static std::string_view kindName(Kind kind);

private:
    std::vector<Entry> _entries;
};

} // namespace synth
