/*
 * Checks how the data and documents folders are derived from environment variables, the
 * user-dirs.dirs file and an explicit override. The variables and the override are process-wide,
 * so the tests change the first through ScopedEnvironment and clear the second again.
 */
#include "runtime/platform/Directories.hpp"
#include "support/TestSupport.hpp"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace runtime::platform {
namespace {

namespace fs = std::filesystem;

using test_support::ScopedEnvironment;

TEST(PlatformDirectoriesTest, DataDirectoryFollowsTheSaveDirThenXdgThenHome) {
    ScopedEnvironment environment;
    environment.set("HOME", "/home/tester");
    environment.set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Directories::dataDirectory(), fs::path("/home/tester/.local/share/snoutwick"));
    // A relative path is treated as if the variable were not set, so the folder under HOME is used
    // again.
    environment.set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(Directories::dataDirectory(), fs::path("/home/tester/.local/share/snoutwick"));
    environment.set("XDG_DATA_HOME", "/data");
    EXPECT_EQ(Directories::dataDirectory(), fs::path("/data/snoutwick"));
    // The override beats the environment and is used as given, with no snoutwick folder added.
    Directories::setDataDirectory("/tmp/saves");
    EXPECT_EQ(Directories::dataDirectory(), fs::path("/tmp/saves"));
    // An empty path removes the override.
    Directories::setDataDirectory({});
    EXPECT_EQ(Directories::dataDirectory(), fs::path("/data/snoutwick"));
}

TEST(PlatformDirectoriesTest, UserDirsFileValues) {
    const fs::path home = "/home/tester";
    // The value must be quoted, closed and absolute once $HOME is filled in; otherwise there is no
    // result. Of two assignments the last one counts, and a backslash keeps a quote inside the
    // value.
    const std::pair<const char*, std::optional<fs::path>> cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", fs::path("/home/tester/Dokumente")},
        {"# comment\n  XDG_DOCUMENTS_DIR = \"/srv/docs\"  \n", fs::path("/srv/docs")},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"", home},
        {"XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"", fs::path("/home/tester/My \"Docs\"")},
        {"XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"", fs::path("/home/tester/b")},
        {"XDG_DOCUMENTS_DIR=\"relative/docs\"", std::nullopt},
        {"XDG_DOCUMENTS_DIR=$HOME/unquoted", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOME/unclosed", std::nullopt},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Directories::userDirectory(text, "XDG_DOCUMENTS_DIR", home), expected) << text;
    }
}

TEST(PlatformDirectoriesTest, DocumentsFolderFromUserDirsElseHomeDocuments) {
    const test_support::ScratchDirectory scratch("config");
    const fs::path& config = scratch.create();
    ScopedEnvironment environment;
    environment.set("HOME", "/home/tester");
    environment.set("XDG_CONFIG_HOME", config.c_str());
    // The config folder is still empty, so the default under HOME applies. The file written next
    // takes effect at once, which rules out a cached answer.
    EXPECT_EQ(Directories::documentsDirectory(), fs::path("/home/tester/Documents"));
    std::ofstream(config / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Papiere\"\n";
    EXPECT_EQ(Directories::documentsDirectory(), fs::path("/home/tester/Papiere"));
}

} // namespace
} // namespace runtime::platform
