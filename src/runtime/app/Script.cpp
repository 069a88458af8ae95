/*
 * Reads script text into a list of commands ordered by frame. load fetches the file and hands its
 * text to parse, which cuts off one line at a time and takes words from its front, each step
 * leaving the rest of the line for the next. The first bad line ends the parse with an error and
 * an empty list, so a caller gets the whole script or none of it.
 */
#include "runtime/app/Script.hpp"

#include "runtime/errors/Excerpt.hpp"
#include "runtime/events/Keyboard.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace runtime::app {

namespace {

// Stripping "\r" lets files with CRLF line ends parse the same. For "  a b " first is 2 and last
// is 4, so three characters from 2 remain: "a b".
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The next word, and the text after it.
std::string_view nextWord(std::string_view& rest) {
    // With " down 3 4" this answers "down" and leaves " 3 4". An empty rest gives an empty word,
    // so a missing field fails in the check of whoever asked for it.
    rest = trim(rest);
    const auto space = rest.find_first_of(" \t");
    const std::string_view word = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space);
    return word;
}

template <class Number>
std::optional<Number> number(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

Script::Parsed Script::parse(std::string_view text) {
    Parsed parsed;
    std::vector<Command>& commands = parsed.script._commands;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        // On a last line without a newline, substr takes all that is left and the next statement
        // empties text, which ends the loop.
        std::string_view rest = trim(text.substr(0, newline));
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // Counted before the skip below, so blank and comment lines keep the numbers in errors
        // equal to the file's lines.
        ++lineNumber;
        if (rest.empty() || rest.front() == '#') {
            continue;
        }
        const auto fail = [&](const std::string& problem) {
            parsed.error = "line " + std::to_string(lineNumber) + ": " + problem;
            parsed.script._commands.clear();
            return parsed;
        };
        Command command;
        command.line = lineNumber;
        const std::string_view frameText = nextWord(rest);
        const auto frame = number<std::int64_t>(frameText);
        if (!frame || *frame < 1) {
            return fail("expected a frame number of at least 1, got " + errors::Excerpt::quoted(frameText));
        }
        command.frame = *frame;
        const std::string_view verb = nextWord(rest);
        if (verb == "pointer") {
            const std::string_view action = nextWord(rest);
            if (action == "down") {
                command.kind = Command::Kind::PointerDown;
            } else if (action == "up") {
                command.kind = Command::Kind::PointerUp;
            } else if (action == "move") {
                command.kind = Command::Kind::PointerMove;
            } else {
                return fail("pointer takes down, up or move, got " + errors::Excerpt::quoted(action));
            }
            // x and y need separate statements in this order, because each nextWord call moves
            // rest on.
            const auto x = number<double>(nextWord(rest));
            const auto y = number<double>(nextWord(rest));
            if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y) || !trim(rest).empty()) {
                return fail("pointer " + std::string(action) + " takes two coordinates");
            }
            command.x = *x;
            command.y = *y;
        } else if (verb == "key") {
            const std::string_view action = nextWord(rest);
            if (action == "down") {
                command.kind = Command::Kind::KeyDown;
            } else if (action == "up") {
                command.kind = Command::Kind::KeyUp;
            } else {
                return fail("key takes down or up, got " + errors::Excerpt::quoted(action));
            }
            const std::string_view keyName = nextWord(rest);
            const auto code = events::Keyboard::fromName(keyName);
            if (!code || !trim(rest).empty()) {
                return fail("unknown key " + errors::Excerpt::quoted(keyName));
            }
            command.keyCode = *code;
        } else if (verb == "screenshot") {
            command.kind = Command::Kind::Screenshot;
            command.path = std::string(trim(rest));
            if (command.path.empty()) {
                return fail("screenshot needs a file name");
            }
        } else if (verb == "quit") {
            command.kind = Command::Kind::Quit;
            if (!trim(rest).empty()) {
                return fail("quit takes nothing more");
            }
        } else {
            return fail("unknown command " + errors::Excerpt::quoted(verb));
        }
        commands.push_back(std::move(command));
    }
    // The sort must be stable: lines for frames 5, 2 and 5 become 2, then the two 5s as written,
    // so a "down" stays ahead of its "up".
    std::stable_sort(commands.begin(), commands.end(),
                     [](const Command& a, const Command& b) { return a.frame < b.frame; });
    return parsed;
}

Script::Parsed Script::load(const std::string& path) {
    std::error_code ignored;
    std::ifstream file;
    // The error_code form answers false instead of throwing. A missing path or a directory leaves
    // the stream closed and ends in the error below.
    if (std::filesystem::is_regular_file(path, ignored)) {
        file.open(path, std::ios::binary);
    }
    std::ostringstream contents;
    if (file.is_open()) {
        // For an empty file this insertion sets the fail bit of contents, not of file, so the
        // result is an empty script without an error.
        contents << file.rdbuf();
    }
    if (!file.is_open() || file.bad()) {
        Parsed failed;
        failed.error = "can't read script " + path;
        return failed;
    }
    Parsed parsed = parse(contents.str());
    if (parsed.error) {
        parsed.error = "script " + path + ", " + *parsed.error;
    }
    return parsed;
}

} // namespace runtime::app
