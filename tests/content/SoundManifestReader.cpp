/*
 * Parses the manifest text in one pass and keeps every accepted line as an entry, in the order of
 * the text. A line that fails a check adds one message with its number, counted from 1, and is
 * dropped, so parsing goes on to the next.
 */
#include "SoundManifestReader.hpp"

#include <cstdlib>
#include <sstream>

namespace content {

SoundManifestReader::SoundManifestReader(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (std::size_t hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::vector<std::string> columns;
        for (std::string word; words >> word;) {
            columns.push_back(word);
        }
        if (columns.empty()) {
            continue;
        }
        auto error = [&](const std::string& why) {
            _errors.push_back("line " + std::to_string(number) + ": " + why);
        };
        if (columns.size() != 4) {
            error("expected: name recording kind volume");
            continue;
        }
        Entry entry{columns[0], columns[1], columns[2], 0, number};
        if (entry.kind != "effect" && entry.kind != "loop" && entry.kind != "music" && entry.kind != "hit") {
            error("unknown kind '" + entry.kind + "'");
            continue;
        }
        char* end = nullptr;
        entry.volume = std::strtod(columns[3].c_str(), &end);
        // The range is tested in negated form so that NaN, which strtod accepts, is refused too.
        // "0.5x" stops at the x and fails the check for the end.
        if (end == columns[3].c_str() || *end != '\0' || !(entry.volume > 0 && entry.volume <= 1)) {
            error("volume '" + columns[3] + "' is not in (0, 1]");
            continue;
        }
        // Only accepted lines are in _entries, so a name whose earlier line was refused may still
        // be listed; the first accepted line wins.
        if (find(entry.name)) {
            error("'" + entry.name + "' is listed twice");
            continue;
        }
        _entries.push_back(entry);
    }
}

std::optional<SoundManifestReader::Entry> SoundManifestReader::find(const std::string& name) const {
    for (const Entry& entry : _entries) {
        if (entry.name == name) {
            return entry;
        }
    }
    return std::nullopt;
}

} // namespace content
