/*
 * Loads a document's text and then checks it as JSON in two separate steps, each returning nothing
 * and filling error on failure. On success error is left as it was, so callers test the returned
 * optional.
 */
#include "DocumentFile.hpp"

#include "core/resource/JsonResource.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace scenetools {

using Json = nlohmann::ordered_json;

std::optional<std::string> DocumentFile::read(const std::string& path, std::string& error) {
    std::error_code status;
    // Opening a folder as a stream can succeed on some platforms, so it is ruled out first.
    if (std::filesystem::is_directory(path, status)) {
        error = "is a folder";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "read error";
        return std::nullopt;
    }
    return text.str();
}

std::optional<Json> DocumentFile::parse(const std::string& text, std::string& error) {
    bool tooDeep = false;
    // Refusing a container makes the parser drop it without an error, so the flag records it. The
    // outermost container has depth 0: with a limit of 2, [[1]] would pass and [[[1]]] would not.
    const auto limitDepth = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= core::resource::JsonResource::MAX_DEPTH) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    try {
        Json document = Json::parse(text, limitDepth);
        if (tooDeep) {
            error = "nested deeper than " + std::to_string(core::resource::JsonResource::MAX_DEPTH) +
                    " levels; it reads as an empty document";
            return std::nullopt;
        }
        return document;
    } catch (const Json::exception& failure) {
        error = std::string("not valid JSON (") + failure.what() + "); it reads as an empty document";
        return std::nullopt;
    }
}

} // namespace scenetools
