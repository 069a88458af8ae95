/*
 * Reads the sound list line by line into entries, stopping with an exception at the first bad one.
 * load reads the file and hands its text to parse, which takes a source name just for messages.
 * parse looks up each new name among the entries kept so far, and so names are unique in a loaded
 * manifest.
 */
#include "Manifest.hpp"

#include "Numbers.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace synth {

Manifest Manifest::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot be read");
    }
    std::ostringstream content;
    content << in.rdbuf();
    return parse(content.str(), file.string());
}

Manifest Manifest::parse(std::string_view text, const std::string& source) {
    Manifest manifest;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Cuts comments anywhere on a line, so a name can't contain '#'.
        if (std::size_t hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::vector<std::string> columns;
        for (std::string word; words >> word;) {
            columns.push_back(word);
        }
        // Blank and comment lines are skipped but counted, so reported line numbers match the
        // file.
        if (columns.empty()) {
            continue;
        }
        auto fail = [&](const std::string& why) {
            return std::runtime_error(source + ":" + std::to_string(number) + ": " + why);
        };
        if (columns.size() != 4) {
            throw fail("an entry is: name recording kind volume");
        }
        Entry entry{columns[0], columns[1], Kind::Effect, 1, number};
        if (columns[2] == "effect") {
            entry.kind = Kind::Effect;
        } else if (columns[2] == "loop") {
            entry.kind = Kind::Loop;
        } else if (columns[2] == "music") {
            entry.kind = Kind::Music;
        } else if (columns[2] == "hit") {
            entry.kind = Kind::Hit;
        } else {
            throw fail("kind is effect, loop, music or hit");
        }
        // A failed reading short-circuits the range checks. 1 passes; 0 and 1.5 are refused.
        if (!Numbers::tryParse(columns[3], entry.volume) || entry.volume <= 0 || entry.volume > 1) {
            throw fail("volume is above 0 and at most 1");
        }
        if (manifest.find(entry.name)) {
            throw fail("'" + entry.name + "' is listed twice");
        }
        manifest._entries.push_back(entry);
    }
    return manifest;
}

// A linear search that returns a copy, so the result can outlive the manifest.
std::optional<Manifest::Entry> Manifest::find(std::string_view name) const {
    for (const Entry& entry : _entries) {
        if (entry.name == name) {
            return entry;
        }
    }
    return std::nullopt;
}

std::string_view Manifest::kindName(Kind kind) {
    switch (kind) {
    case Kind::Effect:
        return "effect";
    case Kind::Loop:
        return "loop";
    case Kind::Music:
        return "music";
    case Kind::Hit:
        return "hit";
    }
    // Reached only by a value outside the enumerators; every kind returns above.
    return "effect";
}

} // namespace synth
