/*
 * Tests the command line on two levels: the parser called directly, and the built program run
 * through a shell. The parser cases look at the returned options or at the error text. The program
 * cases look at exit statuses, and for the save folder also at what is written to the standard
 * error stream. They need the program to be built beforehand and a POSIX system for the shell, the
 * pipes and the wait status macros.
 */
#include "runtime/app/LaunchOptionParser.hpp"
#include "support/TestSupport.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::app {
namespace {

// The arguments are views; the tests pass string literals, which outlive any result.
LaunchOptionParser::Result parse(std::vector<std::string_view> arguments) {
    return LaunchOptionParser::parse(arguments);
}

TEST(MainOptions, ReadsEveryOptionInBothForms) {
    // Mixes "--name value" with "--name=value". The seed is the largest 64-bit unsigned value, so
    // a parser going through a signed or floating type would not return it intact.
    const auto result = parse({"--headless", "--size", "800x480", "--frames=30", "--fixed-step", "16.5",
                               "--screenshot", "out.png", "--script=run.txt", "--save-dir", "/tmp/save",
                               "--seed", "18446744073709551615", "--dev"});
    // The error is dereferenced only when the assertion fails, which is exactly when it holds a
    // text.
    ASSERT_FALSE(result.error) << *result.error;
    const LaunchOptions& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.dev);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.fixedStepMs, 16.5);
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_EQ(o.scriptPath, "run.txt");
    EXPECT_EQ(o.saveDir, "/tmp/save");
    EXPECT_EQ(o.seed, 18446744073709551615ull);

    const auto defaults = parse({});
    EXPECT_FALSE(defaults.error);
    EXPECT_FALSE(defaults.options.headless);
    EXPECT_EQ(defaults.options.width, LaunchOptions::DEFAULT_WIDTH);
    // No frame count is an unset optional, distinct from any number; an explicit 0 is refused in
    // the next test.
    EXPECT_FALSE(defaults.options.frames);
    EXPECT_TRUE(parse({"--help"}).help);
}

TEST(MainOptions, BadOptionsGiveOneLineNamingTheProblem) {
    struct Case {
        std::vector<std::string_view> arguments;
        // Text the message must contain: the refused value in some cases, the option's name in
        // others.
        const char* mentions;
    };
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--size"}, "--size"},
        {{"--size", "800"}, "800"},
        {{"--size", "0x480"}, "0x480"},
        {{"--size", "800x480x2"}, "800x480x2"},
        {{"--size", "-8x480"}, "-8x480"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "ten"}, "ten"},
        {{"--frames"}, "nothing"},
        {{"--fixed-step", "-1"}, "--fixed-step"},
        {{"--fixed-step", "nan"}, "nan"},
        {{"--seed", "-5"}, "-5"},
        {{"--seed", "99999999999999999999"}, "--seed"},
        {{"--screenshot"}, "--screenshot"},
        {{"--script="}, "--script"},
        {{"--headless=yes"}, "--headless"},
    };
    for (const Case& c : cases) {
        const auto result = parse(c.arguments);
        ASSERT_TRUE(result.error) << c.mentions;
        EXPECT_NE(result.error->find(c.mentions), std::string::npos) << *result.error;
        EXPECT_EQ(result.error->find('\n'), std::string::npos) << *result.error;
    }
}

// The real program.
TEST(MainOptions, TheProgramExitsWithStatusTwoOnBadOptionsAndUnreadableFiles) {
    const std::filesystem::path program = test_support::builtProgram("snoutwick");
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    const auto status = [&](const std::string& arguments) {
        const std::string command = program.string() + " " + arguments + " >/dev/null 2>&1";
        const int raw = std::system(command.c_str());
        // WEXITSTATUS has a meaning only after a normal exit. Anything else becomes -1, which
        // matches none of the expected statuses.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(status("--bogus"), 2);
    EXPECT_EQ(status("--headless --size 10"), 2);
    EXPECT_EQ(status("--headless --script /nonexistent/script.txt"), 2);
    EXPECT_EQ(status("--headless --frames 2 --fixed-step 16"), 0);
    // The options are valid here and the failure comes from writing the picture, so the status is
    // 1 and not 2.
    EXPECT_EQ(status("--headless --frames 2 --fixed-step 16 --screenshot /nonexistent/dir/out.png"), 1);
}

TEST(MainOptions, ASaveFolderThatCannotHoldTheStoresIsRefusedOnOneLine) {
    const std::filesystem::path program = test_support::builtProgram("snoutwick");
    const test_support::ScratchDirectory scratch("save-dir");
    const std::filesystem::path& folder = scratch.create();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the program runs.
    std::ofstream(folder / "file") << "x";
    // The status and what went to the standard error stream.
    const auto run = [&](const std::filesystem::path& saveDir) {
        // The order of the redirections matters: errors are sent to the pipe first, and only then
        // is normal output discarded. The other way round both would be discarded.
        const std::string command = program.string() + " --headless --frames 2 --fixed-step 16 --save-dir '" +
                                    saveDir.string() + "' 2>&1 >/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string errors;
        char buffer[256];
        // fgets returns at most 255 characters at a time, so a longer line is put together from
        // several reads.
        while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            errors += buffer;
        }
        const int raw = pipe != nullptr ? ::pclose(pipe) : -1;
        return std::pair{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, errors};
    };

    // Three ways to fail: the path is a regular file, it lies beneath a regular file, or it is an
    // existing directory that cannot take the stores.
    for (const std::filesystem::path& bad :
         {folder / "file", folder / "file" / "inside", std::filesystem::path("/proc")}) {
        const auto [status, errors] = run(bad);
        EXPECT_EQ(status, 2) << bad;
        EXPECT_TRUE(errors.starts_with("snoutwick: --save-dir: ")) << errors;
        EXPECT_NE(errors.find(bad.string()), std::string::npos) << errors;
        // The first line break must be the last character. Empty output would pass this comparison
        // too, since npos equals size() - 1 for a size of zero; the prefix check above catches
        // that case.
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
    }
    // Neither level of this path exists yet, so the program has to create both.
    const auto [status, errors] = run(folder / "new" / "saves");
    EXPECT_EQ(status, 0) << errors;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "new" / "saves"));
}

} // namespace
} // namespace runtime::app
