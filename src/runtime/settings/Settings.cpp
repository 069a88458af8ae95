/*
 * Looks a setting up by name in layers, where the first hit wins: overrides, environment, settings
 * file, shipped defaults. The two JSON layers are read once, in the constructor, so a later edit
 * of the file is not seen, while the environment is asked on every get. The maps have no lock:
 * setOverride and clearOverrides must not run while another thread reads.
 */
#include "runtime/settings/Settings.hpp"

#include "runtime/content/EmbeddedContent.hpp"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace runtime::settings {

namespace {

// A settings document that is not a JSON object is ignored as a whole: a half-read file could hand a
// service a wrong key. Only string members are settings.
std::map<std::string, std::string> readStrings(const nlohmann::json& document) {
    std::map<std::string, std::string> values;
    if (!document.is_object()) {
        return values;
    }
    for (const auto& [key, value] : document.items()) {
        // From {"a": "x", "b": 5} only a is kept; get then looks for b in the next layer.
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        }
    }
    return values;
}

} // namespace

Settings& Settings::instance() {
    static Settings settings(defaultFile(),
                             content::EmbeddedContent::findText("settings/defaults.json").value_or(""));
    return settings;
}

// Parsing with exceptions off turns broken JSON into a discarded value, which is no object, so
// readStrings returns an empty map and that layer has no hits.
Settings::Settings(std::filesystem::path file, std::string_view defaultsJson)
    : _defaults(readStrings(nlohmann::json::parse(defaultsJson, nullptr, false))) {
    std::ifstream in(file);
    if (in) {
        _fileValues = readStrings(nlohmann::json::parse(in, nullptr, false));
    }
}

std::optional<std::string> Settings::get(const std::string& name) const {
    if (const auto it = _overrides.find(name); it != _overrides.end()) {
        return it->second;
    }
    // A variable that is set but empty counts as unset and falls through to the file; an empty
    // override is returned as it is.
    if (const char* value = std::getenv(environmentName(name).c_str()); value != nullptr && *value != '\0') {
        return std::string(value);
    }
    if (const auto it = _fileValues.find(name); it != _fileValues.end()) {
        return it->second;
    }
    if (const auto it = _defaults.find(name); it != _defaults.end()) {
        return it->second;
    }
    return std::nullopt;
}

std::string Settings::get(const std::string& name, const std::string& fallback) const {
    return get(name).value_or(fallback);
}

void Settings::setOverride(const std::string& name, std::string value) {
    _overrides[name] = std::move(value);
}

void Settings::clearOverrides() {
    _overrides.clear();
}

std::string Settings::environmentName(const std::string& name) {
    std::string result = "SNOUTWICK_";
    for (const char c : name) {
        // isalnum and toupper are undefined for negative values, which a plain char can hold.
        // Different names can share a variable: "a.b" and "a_b" both give SNOUTWICK_A_B.
        const auto u = static_cast<unsigned char>(c);
        result += std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
    }
    return result;
}

std::filesystem::path Settings::defaultFile() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0') {
        return std::filesystem::path(config) / "snoutwick" / "settings.json";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".config" / "snoutwick" / "settings.json";
    }
    return {};
}

} // namespace runtime::settings
