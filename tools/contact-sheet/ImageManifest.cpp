/*
 * Parses a line-based text list into picture entries and an alias map, then answers name queries
 * by scanning the entries in file order. Loading is a single pass from top to bottom, so a section
 * line sets the registrar of the entries below it until the next section. Alias targets are kept
 * as written: neither loading nor the queries follow them or check that they exist.
 */
#include "ImageManifest.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace contactsheet {

namespace {

// Stripping the carriage return lets a file with Windows line endings parse like any other. Text
// made only of blanks comes back empty, which load relies on to skip blank lines.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

ImageManifest ImageManifest::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    ImageManifest manifest;
    std::string registrar;
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        const std::string text = trimmed(raw);
        if (text.empty() || text.front() == '#') {
            continue;
        }
        if (text.front() == '[') {
            if (text.back() != ']') {
                throw std::runtime_error(file.string() + ":" + std::to_string(lineNumber) + ": bad section");
            }
            registrar = text.substr(1, text.size() - 2);
            continue;
        }
        const auto arrow = text.find("->");
        if (arrow != std::string::npos) {
            const std::string alias = trimmed(text.substr(0, arrow));
            const std::string target = trimmed(text.substr(arrow + 2));
            if (alias.empty() || target.empty()) {
                throw std::runtime_error(file.string() + ":" + std::to_string(lineNumber) + ": bad alias");
            }
            // A repeated alias replaces the earlier target, while a repeated picture name is
            // appended as a second entry.
            manifest._aliases[alias] = target;
            continue;
        }
        std::istringstream words(text);
        Entry entry;
        entry.registrar = registrar;
        words >> entry.name;
        std::string flag;
        while (words >> flag) {
            entry.flags.push_back(flag);
        }
        manifest._entries.push_back(std::move(entry));
    }
    return manifest;
}

bool ImageManifest::contains(const std::string& name) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.name == name; });
}

std::vector<std::string> ImageManifest::namesUnder(const std::string& prefix, bool direct) const {
    std::vector<std::string> names;
    for (const Entry& e : _entries) {
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test.
        if (e.name.rfind(prefix, 0) != 0) {
            continue;
        }
        // With prefix "a/", the name "a/b" stays, but "a/b/c" has another slash after the prefix
        // and is dropped.
        if (direct && e.name.find('/', prefix.size()) != std::string::npos) {
            continue;
        }
        names.push_back(e.name);
    }
    return names;
}

} // namespace contactsheet
