/*
 * Turns the command line into a LevelPlayOptions::Result, reading the arguments from left to right
 * and checking each value as it comes. Reading stops at the first problem or at a request for
 * help, so a result carries at most one error, and the options in it are then only partly filled.
 * Rules that span two options are checked after the last argument, because options may come in any
 * order. An option given twice keeps its last value.
 */
#include "LevelPlayOptions.hpp"

#include "LevelBot.hpp"

#include <charconv>
#include <cmath>

namespace levelplay {

namespace {

constexpr int MAX_SIDE = 16384;
// A day of game time: anything longer is a typing error.
constexpr std::int64_t MAX_FRAMES = 60LL * 60 * 60 * 24;

// Takes the text only as a whole: "12" is read, while "12x" stops before the end and is refused,
// as are an empty text, a leading space or "+", and a number outside the type's range.
template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Must agree with the chain of branches in parse: the last branch there takes whatever name is
// left as --save-dir, so a name added here without its own branch would end up in saveDir.
bool takesValue(std::string_view name) {
    return name == "--level-file" || name == "--level" || name == "--seed" || name == "--bot" ||
           name == "--think" || name == "--max-frames" || name == "--screenshot-every" || name == "--out" ||
           name == "--size" || name == "--save-dir";
}

} // namespace

std::string LevelPlayOptions::usage() {
    return "usage: level_play --level-file FILE | --level ID [--seed N] [--bot greedy|random] [--think MS]\n"
           "                  [--max-frames N] [--screenshot-every N --out PREFIX] [--size WxH]\n"
           "                  [--save-dir DIR] [--json]\n"
           "Plays a level headless on a fixed clock of 60 frames a second. The bot makes one swap every\n"
           "--think milliseconds of game time (default 1200): greedy the swap that clears the most tokens\n"
           "now, random any swap that makes a streak, ties broken by the seeded random source. Scenes that\n"
           "wait are tapped through. A game not over after --max-frames frames (default 36000) is aborted.\n"
           "Prints one line: the result, or with --json one JSON object. Without --save-dir every run "
           "starts\n"
           "from an empty save store.\n";
}

LevelPlayOptions::Result LevelPlayOptions::parse(std::span<const std::string_view> arguments) {
    Result result;
    LevelPlayOptions& options = result.options;
    const auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        std::string_view name = arguments[index];
        std::optional<std::string_view> value;
        // Splits at the first "=" only, so "--out=a=b" gives --out the value "a=b".
        if (const std::size_t equals = name.find('=');
            name.starts_with("--") && equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        if (name == "--help" || name == "-h") {
            result.help = true;
            return result;
        }
        if (name == "--json") {
            if (value) {
                return fail("--json takes no value");
            }
            options.json = true;
            continue;
        }
        if (!takesValue(name)) {
            return fail("unknown option \"" + std::string(name) + "\"");
        }
        // Without "=" the next argument is the value whatever it looks like: "--seed --json" hands
        // "--json" to --seed, which refuses it.
        if (!value) {
            if (index + 1 >= arguments.size()) {
                return fail(std::string(name) + " needs a value");
            }
            value = arguments[++index];
        }
        const std::string text(*value);
        if (name == "--level-file") {
            options.levelFile = text;
        } else if (name == "--level") {
            options.levelId = text;
        } else if (name == "--seed") {
            options.seed = parseNumber<std::uint64_t>(text);
            if (!options.seed) {
                return fail("--seed expects a whole number, got \"" + text + "\"");
            }
        } else if (name == "--bot") {
            if (!LevelBot::strategyNamed(text)) {
                return fail("--bot expects greedy or random, got \"" + text + "\"");
            }
            options.bot = text;
        } else if (name == "--think") {
            const auto think = parseNumber<double>(text);
            // The finite check is needed because from_chars also reads "inf" and "nan", and a NaN
            // would pass the comparison with 0.
            if (!think || !std::isfinite(*think) || *think <= 0) {
                return fail("--think expects milliseconds above 0, got \"" + text + "\"");
            }
            options.thinkMs = *think;
        } else if (name == "--max-frames" || name == "--screenshot-every") {
            const auto frames = parseNumber<std::int64_t>(text);
            if (!frames || *frames < 1 || *frames > MAX_FRAMES) {
                return fail(std::string(name) + " expects a number of frames from 1 to " +
                            std::to_string(MAX_FRAMES) + ", got \"" + text + "\"");
            }
            (name == "--max-frames" ? options.maxFrames : options.screenshotEvery) = *frames;
        } else if (name == "--out") {
            options.outputPrefix = text;
        } else if (name == "--size") {
            // "480x800" gives the sides "480" and "800"; "480x800x2" leaves "800x2" for the
            // height, which is refused as a number.
            const std::size_t x = text.find('x');
            const auto width = x == std::string::npos ? std::nullopt : parseNumber<int>(text.substr(0, x));
            const auto height = x == std::string::npos ? std::nullopt : parseNumber<int>(text.substr(x + 1));
            if (!width || !height || *width < 1 || *height < 1 || *width > MAX_SIDE || *height > MAX_SIDE) {
                return fail("--size expects WxH with sides from 1 to " + std::to_string(MAX_SIDE) +
                            ", got \"" + text + "\"");
            }
            options.width = *width;
            options.height = *height;
        } else {
            options.saveDir = text;
        }
    }
    // Equal means both empty or both filled, and either is an error. "--level=" stores an empty
    // text and so counts as not given.
    if (options.levelFile.empty() == options.levelId.empty()) {
        return fail("give one of --level-file FILE and --level ID");
    }
    // True when just one of the two was given: an interval without a prefix, or a prefix without
    // an interval.
    if ((options.screenshotEvery > 0) != !options.outputPrefix.empty()) {
        return fail("--screenshot-every and --out go together");
    }
    return result;
}

} // namespace levelplay
