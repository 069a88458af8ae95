/*
 * Parses the manifest in a single pass in the constructor, trying each line as a section heading,
 * then an alias, then a picture. A heading sets the registrar for the lines after it, so the order
 * of lines matters. Lines that fit nothing are kept as errors and parsing goes on.
 */
#include "ImageManifestReader.hpp"

#include <regex>
#include <sstream>

namespace content {

namespace {

// A picture name: lower-case path segments of letters, digits and hyphens (one story id keeps a
// capital), or the placeholder's own name.
const std::regex NAME_FORM(R"(__missing__|[a-z0-9][a-zA-Z0-9-]*(/[a-z0-9][a-zA-Z0-9-]*)*)");

} // namespace

ImageManifestReader::ImageManifestReader(const std::string& text) {
    std::istringstream in(text);
    std::string raw;
    std::string registrar;
    int number = 0;
    const std::regex section(R"(\s*\[([A-Za-z0-9]+)\]\s*)");
    const std::regex alias(R"(\s*(\S+)\s*->\s*(\S+)\s*)");
    const std::regex picture(R"(\s*(\S+)((\s+[a-z-]+)*)\s*)");
    std::smatch m;
    while (std::getline(in, raw)) {
        ++number;
        // Blank lines and comments are skipped, but already counted, so reported numbers match the
        // text.
        if (raw.find_first_not_of(" \t\r") == std::string::npos || raw[raw.find_first_not_of(" \t")] == '#') {
            continue;
        }
        if (std::regex_match(raw, m, section)) {
            registrar = m[1];
        } else if (std::regex_match(raw, m, alias) && std::regex_match(m[1].str(), NAME_FORM) &&
                   std::regex_match(m[2].str(), NAME_FORM)) {
            // A repeated alias replaces the earlier one without an error. Before any heading its
            // registrar is empty, whereas a picture there is an error.
            _aliases[m[1]] = m[2];
            _aliasRegistrars[m[1]] = registrar;
        } else if (std::regex_match(raw, m, picture) && std::regex_match(m[1].str(), NAME_FORM) &&
                   !registrar.empty()) {
            // For "a/b fixed-frame", m[1] is "a/b" and m[2] is " fixed-frame", which the stream
            // splits into flags.
            Picture p{m[1], registrar, {}, number};
            std::istringstream flags(m[2].str());
            for (std::string flag; flags >> flag;) {
                p.flags.push_back(flag);
            }
            _pictures.push_back(std::move(p));
        } else {
            _errors.push_back("line " + std::to_string(number) + ": " + raw);
        }
    }
}

bool ImageManifestReader::hasPicture(const std::string& name) const {
    for (const Picture& p : _pictures) {
        if (p.name == name) {
            return true;
        }
    }
    return false;
}

} // namespace content
