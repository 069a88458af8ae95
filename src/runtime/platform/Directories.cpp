/*
 * Works out folders from the environment, the password database and the text of a user-dirs.dirs
 * file. The data, home and documents lookups each try their sources in order and end in a
 * fallback. Only the data folder's override is kept between calls; the rest is looked up again
 * each time, so a changed environment variable shows in the next call.
 */
#include "runtime/platform/Directories.hpp"

#include "runtime/platform/Whitespace.hpp"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace runtime::platform {

namespace {

// An empty path stands for no override. As a function-local static it is built on first use, so it
// is ready however early a caller asks.
std::filesystem::path& dataDirectoryOverride() {
    static std::filesystem::path directory;
    return directory;
}

// An environment variable that names an absolute path; the XDG conventions ignore relative ones.
std::optional<std::filesystem::path> absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // An empty value is refused here too, since its first character is the terminator.
    if (value == nullptr || value[0] != '/') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

} // namespace

std::filesystem::path Directories::dataDirectory() {
    if (!dataDirectoryOverride().empty()) {
        return dataDirectoryOverride();
    }
    if (auto base = absoluteFromEnvironment("XDG_DATA_HOME")) {
        return *base / "snoutwick";
    }
    return homeDirectory() / ".local" / "share" / "snoutwick";
}

void Directories::setDataDirectory(std::filesystem::path directory) {
    dataDirectoryOverride() = std::move(directory);
}

std::filesystem::path Directories::homeDirectory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home);
    }
    // sysconf answers -1 when it has no definite limit, hence the fixed size below.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
        // The entry's strings lie in `buffer`, so the path must copy the folder name before the
        // buffer goes.
        return std::filesystem::path(found->pw_dir);
    }
    return std::filesystem::current_path();
}

std::optional<std::filesystem::path> Directories::userDirectory(std::string_view fileText,
                                                                std::string_view key,
                                                                const std::filesystem::path& home) {
    std::optional<std::filesystem::path> result;
    std::istringstream lines{std::string(fileText)};
    std::string line;
    while (std::getline(lines, line)) {
        std::string_view text = Whitespace::trimView(line);
        if (text.empty() || text.front() == '#') {
            continue;
        }
        const auto equals = text.find('=');
        if (equals == std::string_view::npos || Whitespace::trimView(text.substr(0, equals)) != key) {
            continue;
        }
        std::string_view value = Whitespace::trimView(text.substr(equals + 1));
        if (value.size() < 2 || value.front() != '"') {
            continue;
        }
        std::string unquoted;
        bool closed = false;
        // Starts past the opening quote and copies up to the next unescaped one; whatever follows
        // that is ignored. The value "a\"b" # x gives a"b.
        for (std::size_t i = 1; i < value.size(); ++i) {
            const char c = value[i];
            if (c == '\\' && i + 1 < value.size()) {
                unquoted += value[++i];
            } else if (c == '"') {
                closed = true;
                break;
            } else {
                unquoted += c;
            }
        }
        if (!closed) {
            // An unclosed value is skipped and leaves the result of an earlier line in place.
            continue;
        }
        // The later line wins, as when the file is read by a shell.
        if (unquoted == "$HOME") {
            result = home;
        } else if (unquoted.starts_with("$HOME/")) {
            // Drops the six characters of "$HOME/": with /home/u as home, "$HOME/Papers" gives
            // /home/u/Papers.
            result = home / unquoted.substr(6);
        } else if (unquoted.starts_with('/')) {
            result = std::filesystem::path(unquoted);
        }
    }
    return result;
}

std::filesystem::path Directories::documentsDirectory() {
    const std::filesystem::path home = homeDirectory();
    const std::filesystem::path config =
        absoluteFromEnvironment("XDG_CONFIG_HOME").value_or(home / ".config");
    std::ifstream file(config / "user-dirs.dirs");
    // A file that can't be opened, or one without a usable entry, leads to the default below.
    if (file) {
        std::ostringstream text;
        text << file.rdbuf();
        if (auto documents = userDirectory(text.str(), "XDG_DOCUMENTS_DIR", home)) {
            return *documents;
        }
    }
    return home / "Documents";
}

} // namespace runtime::platform
