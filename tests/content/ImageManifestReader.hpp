// Reads content/images.manifest for the picture checks: names with their registrar and flags, and
// aliases.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace content {

class ImageManifestReader {
public:
    struct Picture {
        std::string name;
        std::string registrar;
        std::vector<std::string> flags;
        int line = 0;
    };

    // Parses manifest text; lines that fit no form are collected in errors().
    explicit ImageManifestReader(const std::string& text);

    const std::vector<Picture>& pictures() const { return _pictures; }
    const std::map<std::string, std::string>& aliases() const { return _aliases; }
    // The section each alias stands in.
    const std::map<std::string, std::string>& aliasRegistrars() const { return _aliasRegistrars; }
    const std::vector<std::string>& errors() const { return _errors; }
    bool hasPicture(const std::string& name) const;

private:
    std::vector<Picture> _pictures;
    std::map<std::string, std::string> _aliases;
    std::map<std::string, std::string> _aliasRegistrars;
    std::vector<std::string> _errors;
};

} // namespace content
