/*
 * Turns the command line into a PreviewOptions value in one pass, then checks that the required
 * options were given. The first problem ends the parse with a one-line error in the Result, and a
 * request for help ends it at once without those final checks. Callers should therefore look at
 * help and error before using the options. A repeated option replaces its earlier value.
 */
#include "PreviewOptions.hpp"

#include <algorithm>
#include <charconv>

namespace scenetools {

namespace {

constexpr int MAX_SIDE = 16384;
// Accepts the text only if the whole of it is one number that fits the type. from_chars stops at
// the first character it cannot use, so "12px" would give 12 without the check of stop against
// end. Blanks and a leading plus are refused, as is a minus for the unsigned seed.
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

} // namespace

std::string PreviewOptions::usage() {
    return "usage: scene_preview --scene NAME|FILE --at MS[,MS...][,end] --out PREFIX [--size WxH] [--seed "
           "N]\n"
           "Plays a registered scene, or a scene document file with the built-in content registered,\n"
           "headless on a fixed clock, and writes PREFIX-<ms>.png at each time. The preview taps whenever\n"
           "the script waits for a tap and no caption is still typing. With \"end\" it then plays on until\n"
           "the scene ends and writes PREFIX-end.png; a scene that has not ended after ten minutes exits "
           "3.\n";
}

PreviewOptions::Result PreviewOptions::parse(std::span<const std::string_view> arguments) {
    Result result;
    PreviewOptions& options = result.options;
    const auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        std::string_view name = arguments[index];
        std::optional<std::string_view> value;
        // Both "--size=640x480" and "--size 640x480" work. Only the first "=" splits, so a value
        // may contain further ones.
        if (const std::size_t equals = name.find('=');
            name.starts_with("--") && equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        if (name == "--help" || name == "-h") {
            result.help = true;
            return result;
        }
        if (name != "--scene" && name != "--at" && name != "--out" && name != "--size" && name != "--seed") {
            return fail("unknown option \"" + std::string(name) + "\"");
        }
        if (!value) {
            if (index + 1 >= arguments.size()) {
                return fail(std::string(name) + " needs a value");
            }
            // Advancing the index here keeps the loop from reading the value as the next option.
            value = arguments[++index];
        }
        if (name == "--scene") {
            options.scene = std::string(*value);
        } else if (name == "--out") {
            options.outputPrefix = std::string(*value);
        } else if (name == "--seed") {
            options.seed = parseNumber<std::uint64_t>(*value);
            if (!options.seed) {
                return fail("--seed expects a whole number, got \"" + std::string(*value) + "\"");
            }
        } else if (name == "--size") {
            const std::size_t x = value->find('x');
            const auto width =
                x == std::string_view::npos ? std::nullopt : parseNumber<int>(value->substr(0, x));
            const auto height =
                x == std::string_view::npos ? std::nullopt : parseNumber<int>(value->substr(x + 1));
            // A missing "x" leaves both sides empty and ends here too. For "640x480x2" the height
            // text is "480x2", which parseNumber refuses.
            if (!width || !height || *width < 1 || *height < 1 || *width > MAX_SIDE || *height > MAX_SIDE) {
                return fail("--size expects WxH with sides from 1 to " + std::to_string(MAX_SIDE) +
                            ", got \"" + std::string(*value) + "\"");
            }
            options.width = *width;
            options.height = *height;
        } else {
            // Cleared so that a second --at replaces the first list instead of adding to it.
            options.times.clear();
            options.untilEnd = false;
            // For "500,end" start goes 0, 4, 8 and the loop stops past size 7. The "<=" matters
            // for "500,": start 4 equals the size, so the empty last entry is still seen and
            // refused.
            for (std::size_t start = 0; start <= value->size();) {
                const std::size_t comma = std::min(value->find(',', start), value->size());
                const std::string_view entry = value->substr(start, comma - start);
                start = comma + 1;
                if (entry == "end") {
                    options.untilEnd = true;
                    continue;
                }
                const auto time = parseNumber<std::int64_t>(entry);
                if (!time || *time < 0 || *time > MAX_TIME_MS) {
                    return fail("--at expects milliseconds from 0 to " + std::to_string(MAX_TIME_MS) +
                                " or \"end\", separated by commas, got \"" + std::string(*value) + "\"");
                }
                options.times.push_back(*time);
            }
            // The player can only move forward, so the times must ascend; "900,0,900" becomes 0,
            // 900.
            std::sort(options.times.begin(), options.times.end());
            options.times.erase(std::unique(options.times.begin(), options.times.end()), options.times.end());
        }
    }
    if (options.scene.empty()) {
        return fail("--scene is missing");
    }
    if (options.times.empty() && !options.untilEnd) {
        return fail("--at is missing");
    }
    if (options.outputPrefix.empty()) {
        return fail("--out is missing");
    }
    return result;
}

} // namespace scenetools
