/*
 * Turns command-line arguments into a Result in one pass from left to right. An argument starting
 * with "--" is first split at "=", then matched by name; options that need a value take the part
 * after "=" or consume the next argument. Values are checked before they are stored, and the first
 * bad one ends the parse, leaving the options filled only up to that point. The result is only
 * returned; nothing here makes it the running program's options.
 */
#include "runtime/app/LaunchOptionParser.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace runtime::app {

namespace {

constexpr int MAX_SIDE = 16384;

// Accepts the text only if all of it is one number that fits the type. from_chars stops at the
// first character it can't use, so "12x" reads 12 but leaves stop short of end and is refused. It
// takes neither leading spaces nor a plus sign, and reports overflow through error.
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

std::string quoted(std::string_view text) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "\"" + std::string(...) at -O3.
    std::string result;
    result.reserve(text.size() + 2);
    result.push_back('"');
    result.append(text);
    result.push_back('"');
    return result;
}

} // namespace

LaunchOptionParser::Result LaunchOptionParser::parse(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    // Index 0 is the program's name. The views point into argv, which only has to outlive this
    // call because paths are copied into strings.
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return parse(arguments);
}

LaunchOptionParser::Result LaunchOptionParser::parse(std::span<const std::string_view> arguments) {
    Result result;
    LaunchOptions& options = result.options;
    const auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        std::optional<std::string_view> inlineValue;
        // "--size=640x480" becomes the name "--size" and the value "640x480". Only the first "="
        // splits, so a path may hold more of them; a single-dash argument is left whole.
        if (const auto equals = name.find('='); name.starts_with("--") && equals != std::string_view::npos) {
            inlineValue = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const auto flag = [&](bool& target) -> bool {
            // A switch is on by being present, so "--dev=1" is refused rather than having its
            // value dropped.
            if (inlineValue) {
                return false;
            }
            target = true;
            return true;
        };
        // The option's value, or none when it is missing.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue) {
                return inlineValue;
            }
            if (i + 1 < arguments.size()) {
                // Moves the loop's own index on, so the value isn't read again as an option. It is
                // taken even if it starts with a dash, so "--frames -1" reaches the range check.
                return arguments[++i];
            }
            return std::nullopt;
        };

        if (name == "--help" || name == "-h") {
            // The parse goes on after this, so a later bad option still sets the error beside
            // help.
            result.help = true;
        } else if (name == "--headless" || name == "--dev") {
            if (!flag(name == "--headless" ? options.headless : options.dev)) {
                return fail(std::string(name) + " takes no value");
            }
        } else if (name == "--size") {
            const auto text = value();
            if (!text) {
                return fail("--size needs a value such as 1280x720");
            }
            const auto cross = text->find('x');
            // For "1280x720" cross is 4, giving 1280 and 720. In "1280x720x2" the height text is
            // "720x2", which is no whole number, so the size is refused.
            const auto width =
                cross == std::string_view::npos ? std::nullopt : parseNumber<int>(text->substr(0, cross));
            const auto height =
                cross == std::string_view::npos ? std::nullopt : parseNumber<int>(text->substr(cross + 1));
            if (!width || !height || *width < 1 || *height < 1 || *width > MAX_SIDE || *height > MAX_SIDE) {
                return fail("--size expects WxH with sides from 1 to " + std::to_string(MAX_SIDE) + ", got " +
                            quoted(*text));
            }
            options.width = *width;
            options.height = *height;
        } else if (name == "--frames") {
            const auto text = value();
            const auto frames = text ? parseNumber<std::int64_t>(*text) : std::nullopt;
            if (!frames || *frames < 1) {
                return fail("--frames expects a whole number of at least 1, got " +
                            (text ? quoted(*text) : "nothing"));
            }
            options.frames = *frames;
        } else if (name == "--fixed-step") {
            const auto text = value();
            const auto step = text ? parseNumber<double>(*text) : std::nullopt;
            // from_chars also reads "inf" and "nan". A NaN would get past both comparisons, since
            // each is false for it, so the isfinite test has to stay.
            if (!step || !std::isfinite(*step) || *step <= 0 || *step > 60'000) {
                return fail("--fixed-step expects milliseconds above 0 and up to 60000, got " +
                            (text ? quoted(*text) : "nothing"));
            }
            options.fixedStepMs = *step;
        } else if (name == "--seed") {
            const auto text = value();
            const auto seed = text ? parseNumber<std::uint64_t>(*text) : std::nullopt;
            // An unsigned type takes no minus sign, so "-1" fails here instead of wrapping to a
            // huge seed.
            if (!seed) {
                return fail("--seed expects a whole number from 0 to " +
                            std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", got " +
                            (text ? quoted(*text) : "nothing"));
            }
            options.seed = *seed;
        } else if (name == "--screenshot" || name == "--script" || name == "--save-dir") {
            const auto text = value();
            // "--script=" gives a value that is present but empty, so both cases are tested.
            if (!text || text->empty()) {
                return fail(std::string(name) + " needs a path");
            }
            std::optional<std::string>& target = name == "--screenshot" ? options.screenshotPath
                                                 : name == "--script"   ? options.scriptPath
                                                                        : options.saveDir;
            target = std::string(*text);
        } else if (name.starts_with("-")) {
            return fail("unknown option " + quoted(name) + " (see --help)");
        } else {
            return fail("unexpected argument " + quoted(name) + " (see --help)");
        }
    }
    return result;
}

std::string LaunchOptionParser::usage() {
    return "usage: snoutwick [options]\n"
           "  --headless          run offscreen: no window, no sound\n"
           "  --size WxH          stage size in pixels (default 1280x720)\n"
           "  --frames N          quit after N frames\n"
           "  --fixed-step MS     advance the clock by MS milliseconds each frame instead of real time\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --script FILE       input events and screenshots at given frames\n"
           "  --save-dir DIR      keep saved data in DIR\n"
           "  --seed N            fix the random source\n"
           "  --dev               development build\n"
           "  --help              show this text\n";
}

} // namespace runtime::app
