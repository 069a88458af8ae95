/*
 * Works on script lines as plain text: it cuts them into words, fills in variables and random
 * choices, and finds the cue a line defines. substitute makes two passes over one buffer,
 * variables before random choices, and both share a parallel array that marks inserted characters.
 * That shared array is what keeps a variable's value from being read as a random choice.
 */
#include "core/cutscene/ScriptLine.hpp"

#include "runtime/platform/Whitespace.hpp"
#include "runtime/random/Random.hpp"

#include <algorithm>
#include <cmath>

namespace core::cutscene {

namespace {

constexpr std::string_view VAR_OPENER = "var(";
constexpr std::string_view RANDOM_OPENER = "random(";

// Replaces every occurrence of `opener` ... ")" with what `value` makes of the text between, last to
// first. `inserted` marks the characters that earlier replacements put there; an opener that lies on
// any of them is passed over.
template <class Value>
void replaceOccurrences(std::string& text, std::vector<char>& inserted, std::string_view opener,
                        Value value) {
    std::size_t limit = text.size();
    // Each search starts left of the previous opener. At 0 the loop must stop, since limit - 1
    // would wrap round and search the whole text again.
    while (limit > 0) {
        const std::size_t at = text.rfind(opener, limit - 1);
        if (at == std::string::npos) {
            return;
        }
        limit = at;
        const auto openerBegin = inserted.begin() + static_cast<std::ptrdiff_t>(at);
        if (std::any_of(openerBegin, openerBegin + static_cast<std::ptrdiff_t>(opener.size()),
                        [](char mark) { return mark != 0; })) {
            continue;
        }
        const std::size_t inside = at + opener.size();
        const std::size_t close = text.find(')', inside);
        if (close == std::string::npos) {
            continue;
        }
        const std::string replacement = value(std::string_view(text).substr(inside, close - inside));
        text.replace(at, close + 1 - at, replacement);
        // The marks must keep one entry for each character of the text, so the same range is cut
        // out and as many 1s go in as the replacement has characters.
        const auto begin = inserted.begin() + static_cast<std::ptrdiff_t>(at);
        inserted.erase(begin, begin + static_cast<std::ptrdiff_t>(close + 1 - at));
        inserted.insert(inserted.begin() + static_cast<std::ptrdiff_t>(at), replacement.size(), 1);
    }
}

std::string pickOption(std::string_view options) {
    // For "a, b, c" the two commas give a count of 3; a draw of 0.5 makes floor(1.5) = 1, so one
    // comma is skipped and " b" is trimmed to "b". Empty options count as one empty option.
    std::size_t count = 1 + static_cast<std::size_t>(std::count(options.begin(), options.end(), ','));
    const double drawn = std::floor(runtime::random::Random::next() * static_cast<double>(count));
    // The clamp keeps the index between 0 and count - 1 whatever the draw, so the loop below never
    // looks for a comma that isn't there.
    std::size_t pick = std::min(count - 1, static_cast<std::size_t>(std::max(0.0, drawn)));
    std::size_t start = 0;
    for (; pick > 0; --pick) {
        start = options.find(',', start) + 1;
    }
    const std::size_t end = options.find(',', start);
    return runtime::platform::Whitespace::trim(
        options.substr(start, end == std::string_view::npos ? end : end - start));
}

} // namespace

void ScriptLine::split(std::string_view line, std::vector<std::string_view>& words) {
    words.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t space = line.find(' ', start);
        if (space == std::string_view::npos) {
            words.push_back(line.substr(start));
            return;
        }
        words.push_back(line.substr(start, space - start));
        start = space + 1;
    }
}

void ScriptLine::substitute(std::string_view line, const VariableLookup& variables, std::string& out) {
    out.assign(line);
    // Both openers contain "(", so a line without one needs no marks and no passes.
    if (out.find('(') == std::string::npos) {
        return;
    }
    std::vector<char> inserted(out.size(), 0);
    replaceOccurrences(out, inserted, VAR_OPENER, [&](std::string_view name) { return variables(name); });
    replaceOccurrences(out, inserted, RANDOM_OPENER, pickOption);
}

std::optional<std::string_view> ScriptLine::cueDefinedBy(std::string_view line) {
    std::vector<std::string_view> words;
    split(line, words);
    // The word returned is a view into the caller's line, not into the local vector, so it stays
    // valid as long as the line's text does.
    if (words.size() >= 2 && words[0] == "cue") {
        return words[1];
    }
    if (words.size() >= 3 && words[0] == "set" && words[1] == "cue") {
        return words[2];
    }
    return std::nullopt;
}

} // namespace core::cutscene
