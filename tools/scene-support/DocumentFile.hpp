// Reading a definition document file for the scene tools, with the reason when it can't be used.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace scenetools {

class DocumentFile {
public:
    DocumentFile() = delete;

    // The file's bytes; none with the reason in `error` when it can't be read.
    static std::optional<std::string> read(const std::string& path, std::string& error);
    // Strict parsing, for the message: the game reads what doesn't parse, and documents nested deeper
    // than it reads, as an empty document. None with the reason in `error`.
    static std::optional<nlohmann::ordered_json> parse(const std::string& text, std::string& error);
};

} // namespace scenetools
