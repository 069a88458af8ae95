// The list of every picture name (content/images.manifest), with its registrar and flags.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace contactsheet {

class ImageManifest {
public:
    struct Entry {
        std::string name;
        std::string registrar;
        std::vector<std::string> flags;
    };

    // Reads the manifest; throws std::runtime_error naming the file and line of a bad line.
    static ImageManifest load(const std::filesystem::path& file);

    const std::vector<Entry>& entries() const { return _entries; }
    const std::map<std::string, std::string>& aliases() const { return _aliases; }
    bool contains(const std::string& name) const;
    // Names under a folder prefix ("match3/tokens/"), only those directly in it when direct is set.
    std::vector<std::string> namesUnder(const std::string& prefix, bool direct = true) const;

private:
    std::vector<Entry> _entries;
    std::map<std::string, std::string> _aliases;
};

} // namespace contactsheet
