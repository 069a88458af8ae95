#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace runtime::settings {

// Settings of the system that must not live in the source: service keys, ids and secrets.
// A setting named "adnetwork.secretKey" is read from the environment variable
// SNOUTWICK_ADNETWORK_SECRETKEY first, then from the settings file (a JSON object of strings,
// $XDG_CONFIG_HOME/snoutwick/settings.json or ~/.config/snoutwick/settings.json), then from the
// defaults shipped with the game (content/settings/defaults.json). Values are never logged: callers
// that report a setting report only whether it is set.
class Settings {
public:
    // The process-wide settings, loaded on first use.
    static Settings& instance();

    explicit Settings(std::filesystem::path file, std::string_view defaultsJson = {});

    std::optional<std::string> get(const std::string& name) const;
    std::string get(const std::string& name, const std::string& fallback) const;
    bool has(const std::string& name) const { return get(name).has_value(); }

    // For tests and for values the game provides as defaults at start.
    void setOverride(const std::string& name, std::string value);
    void clearOverrides();

    static std::string environmentName(const std::string& name);
    static std::filesystem::path defaultFile();

private:
    std::map<std::string, std::string> _fileValues;
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string> _overrides;
};

} // namespace runtime::settings
