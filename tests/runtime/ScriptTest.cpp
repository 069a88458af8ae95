/*
 * Feeds script text to the parser and checks the commands or the error that come out. Parsing
 * gives a result with both a script and an optional error; on an error the script is empty, so
 * callers have to look at the error first. Commands are ordered by frame, and those of one frame
 * keep the order of their lines. Error messages carry the line number and a shortened, escaped
 * excerpt of the input.
 */
#include "runtime/app/Script.hpp"

#include "runtime/events/Keyboard.hpp"

#include <gtest/gtest.h>

namespace runtime::app {
namespace {

using Kind = Script::Command::Kind;

TEST(Script, ParsesCommandsAndSortsThemByFrameKeepingLineOrder) {
    // The frames come as 5, 3, 3, 4, 4, 1, 9 and must end up as 1, 3, 3, 4, 4, 5, 9. The text also
    // holds a comment, a blank line, a Windows line ending and leading spaces, none of which may
    // reach a command.
    const auto parsed = Script::parse("# a comment\n"
                                      "\n"
                                      "5 screenshot shots/after press.png\n"
                                      "3 pointer down 10.5 20\r\n"
                                      "3 pointer up 10.5 20\n"
                                      "  4 key down BACK\n"
                                      "4 key up 13\n"
                                      "1 pointer move 0 0\n"
                                      "9 quit\n");
    ASSERT_FALSE(parsed.error) << *parsed.error;
    const auto& commands = parsed.script.commands();
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_EQ(commands[0].kind, Kind::PointerMove);
    EXPECT_EQ(commands[1].kind, Kind::PointerDown);
    EXPECT_EQ(commands[1].x, 10.5);
    EXPECT_EQ(commands[2].kind, Kind::PointerUp);
    // A key may be given by name or as a plain number, which is then the key code itself.
    EXPECT_EQ(commands[3].keyCode, events::Keyboard::BACK);
    EXPECT_EQ(commands[4].keyCode, 13u);
    EXPECT_EQ(commands[5].path, "shots/after press.png");
    EXPECT_EQ(commands[5].line, 3);
    EXPECT_EQ(commands[6].kind, Kind::Quit);
}

TEST(Script, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0 quit", "line 1: expected a frame number"},
        {"x quit", "line 1: expected a frame number"},
        {"1 quit\n2 jump", "line 2: unknown command \"jump\""},
        {"1 pointer press 1 2", "line 1: pointer takes down, up or move"},
        {"1 pointer down 1", "line 1: pointer down takes two coordinates"},
        {"1 pointer down 1 2 3", "line 1: pointer down takes two coordinates"},
        {"1 key down NOPE", "line 1: unknown key \"NOPE\""},
        {"1 key sideways A", "line 1: key takes down or up"},
        {"1 screenshot", "line 1: screenshot needs a file name"},
        {"1 quit now", "line 1: quit takes nothing more"},
    };
    for (const Case& c : cases) {
        const auto parsed = Script::parse(c.text);
        ASSERT_TRUE(parsed.error) << c.text;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test, and the message may go on with details such as the text it got.
        EXPECT_EQ(parsed.error->rfind(c.error, 0), 0u) << *parsed.error;
        // One bad line discards the whole script, even the valid "1 quit" before "2 jump".
        EXPECT_TRUE(parsed.script.empty());
    }
    EXPECT_TRUE(Script::load("/nonexistent/script.txt").error);
    // On some systems a folder opens like a file and only reading it fails, so load has to notice
    // that as well.
    EXPECT_TRUE(Script::load(SNOUTWICK_TEST_DIR).error); // a folder is no script
}

TEST(Script, ErrorsQuoteABoundedEscapedExcerptOfWhatTheLineHeld) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The ten-million-character word must be cut short, and control bytes must come out as visible
    // text, so that printing the message can't send commands to a terminal. The last input is
    // split into two literals because a hex escape takes in all hex digits after it, and would
    // swallow the 3 and the 1.
    const Case cases[] = {
        {"1 " + std::string(10'000'000, 'j'),
         "line 1: unknown command \"jjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjj...\""},
        {"\x1b]0;owned\x07 quit",
         "line 1: expected a frame number of at least 1, got \"\\x1b]0;owned\\x07\""},
        {"1 key down \x9b"
         "31m",
         "line 1: unknown key \"\\x9b31m\""},
    };
    for (const Case& c : cases) {
        const auto parsed = Script::parse(c.text);
        ASSERT_TRUE(parsed.error);
        EXPECT_EQ(*parsed.error, c.error);
    }
}

} // namespace
} // namespace runtime::app
