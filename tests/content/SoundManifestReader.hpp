// Reads content/sounds.manifest for the sound checks: each name with its recording, kind and the
// volume the game plays it at.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace content {

class SoundManifestReader {
public:
    struct Entry {
        std::string name;
        std::string recording;
        std::string kind; // "effect", "loop", "music" or "hit"
        double volume = 1;
        int line = 0;

        bool loops() const { return kind == "loop" || kind == "music"; }
    };

    // Parses manifest text; lines that fit no form are collected in errors().
    explicit SoundManifestReader(const std::string& text);

    const std::vector<Entry>& entries() const { return _entries; }
    const std::vector<std::string>& errors() const { return _errors; }
    std::optional<Entry> find(const std::string& name) const;

private:
    std::vector<Entry> _entries;
    std::vector<std::string> _errors;
};

} // namespace content
