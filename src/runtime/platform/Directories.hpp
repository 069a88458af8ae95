#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace runtime::platform {

// Where the game keeps its files and where the user's documents are, by the XDG base and user
// directory conventions.
class Directories {
public:
    Directories() = delete;

    // The folder of the save stores and service files: the one given to setDataDirectory (--save-dir),
    // else $XDG_DATA_HOME/snoutwick when that is an absolute path, else ~/.local/share/snoutwick.
    // Not created here: writers create it when they first write.
    static std::filesystem::path dataDirectory();
    // An empty path goes back to the default.
    static void setDataDirectory(std::filesystem::path directory);

    // XDG_DOCUMENTS_DIR from user-dirs.dirs ($XDG_CONFIG_HOME, else ~/.config), else ~/Documents.
    static std::filesystem::path documentsDirectory();

    // $HOME, else the user's entry in the password database, else the current folder.
    static std::filesystem::path homeDirectory();

    // The value of `key` in the text of a user-dirs.dirs file: a quoted "$HOME/..." or absolute path,
    // backslash escapes honoured. Nothing for a missing key or a value of another form.
    static std::optional<std::filesystem::path> userDirectory(std::string_view fileText, std::string_view key,
                                                              const std::filesystem::path& home);
};

} // namespace runtime::platform
