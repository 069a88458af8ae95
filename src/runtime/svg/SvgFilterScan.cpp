/*
 * Estimates from a picture's raw text how much work its filters cause, without building a document
 * tree. scan() walks the characters and keeps three tallies: passes of primitives and filter
 * functions, uses of a filter, and <use> elements. For a primitive's tag it reads the attributes
 * and asks primitiveCost() for a number of passes or a refusal, and the first refusal ends the
 * walk. The tallies are multiplied only at the end, so it makes no difference whether a filter
 * stands before or after its uses.
 */
#include "runtime/svg/SvgFilterScan.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace runtime::svg {
namespace {

// These weights share one scale with the plain primitives, which count 1 in primitiveCost(); a
// change to one shifts its share of the sum.
constexpr double TURBULENCE_PASSES_PER_OCTAVE = 4;
constexpr double MORPHOLOGY_PASSES = 200;
constexpr double LIGHTING_PASSES = 4;
constexpr double CONVOLVE_ENTRIES_PER_PASS = 3;
// The order a convolution has when its tag gives none, as in SVG itself.
constexpr int DEFAULT_CONVOLVE_ORDER = 3;

// Filter functions of the CSS filter property, each a pass of its own.
constexpr std::string_view FILTER_FUNCTIONS[] = {"blur(",        "brightness(", "contrast(",
                                                 "drop-shadow(", "grayscale(",  "hue-rotate(",
                                                 "invert(",      "saturate(",   "sepia("};

// XML's four white space characters, compared directly so that the locale plays no part.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameChar(char c) {
    return !isSpace(c) && c != '/' && c != '>' && c != '=' && c != '"' && c != '\'' && c != '<';
}

// Drops a namespace prefix, so "svg:feBlend" and "feBlend" are costed alike.
std::string_view localName(std::string_view name) {
    const auto colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Both views point into the scanned text, which must outlive them.
struct Attribute {
    std::string_view name;
    std::string_view value;
};

// The tag's attributes from just after its name; `at` ends after the tag.
std::vector<Attribute> readAttributes(std::string_view text, std::size_t& at) {
    std::vector<Attribute> attributes;
    while (at < text.size()) {
        while (at < text.size() && isSpace(text[at])) {
            ++at;
        }
        // The position stays on the '>' or '/'. A '>' inside a quoted value does not end the tag,
        // because the value loop below has already stepped over it.
        if (at >= text.size() || text[at] == '>' || text[at] == '/') {
            break;
        }
        const std::size_t nameStart = at;
        while (at < text.size() && isNameChar(text[at])) {
            ++at;
        }
        const std::string_view name = text.substr(nameStart, at - nameStart);
        while (at < text.size() && isSpace(text[at])) {
            ++at;
        }
        // A name without a value is dropped. An empty name here means the character is a quote or
        // '<', which neither the name loop nor the space loop consumes, so without the extra step
        // the outer loop would never end.
        if (at >= text.size() || text[at] != '=') {
            if (name.empty()) {
                ++at; // stray character: move on
            }
            continue;
        }
        ++at;
        while (at < text.size() && isSpace(text[at])) {
            ++at;
        }
        // An unquoted value yields no attribute: in order=3 the "3" is read as a name on the next
        // turn and dropped there.
        if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) {
            continue;
        }
        const char quote = text[at++];
        const std::size_t valueStart = at;
        while (at < text.size() && text[at] != quote) {
            ++at;
        }
        attributes.push_back({localName(name), text.substr(valueStart, at - valueStart)});
        if (at < text.size()) {
            ++at;
        }
    }
    return attributes;
}

std::optional<std::string_view> attribute(const std::vector<Attribute>& attributes, std::string_view name) {
    for (const Attribute& a : attributes) {
        if (a.name == name) {
            return a.value;
        }
    }
    return std::nullopt;
}

// The numbers of a list value ("3", "3 5", "1,0,-1"); none when anything else is in it (a character
// reference, say, which would hide the number from this scan but not from the parser).
std::optional<std::vector<double>> numbers(std::string_view value) {
    // An empty or blank value gives an empty list rather than none, so callers that need a number
    // must check the count as well.
    std::vector<double> result;
    std::size_t at = 0;
    while (at < value.size()) {
        if (isSpace(value[at]) || value[at] == ',') {
            ++at;
            continue;
        }
        double number = 0;
        const char* begin = value.data() + at;
        // Parsing stops at the first character that cannot continue the number, and the next turn
        // starts there: "3px" gives 3, then fails on 'p' and the whole list is refused. from_chars
        // also accepts "inf" and "nan", hence the finite check.
        const auto [stop, error] = std::from_chars(begin, value.data() + value.size(), number);
        if (error != std::errc{} || !std::isfinite(number)) {
            return std::nullopt;
        }
        result.push_back(number);
        at += static_cast<std::size_t>(stop - begin);
    }
    return result;
}

// Passes of one primitive, or the reason it is refused.
struct PrimitiveCost {
    // Meaningful only when there is no refusal; scan() looks at the refusal first.
    double passes = 0;
    std::optional<std::string> refusal;
};

PrimitiveCost primitiveCost(std::string_view name, const std::vector<Attribute>& attributes) {
    if (name == "feFuncR" || name == "feFuncG" || name == "feFuncB" || name == "feFuncA" ||
        name == "feMergeNode" || name == "feDistantLight" || name == "fePointLight" ||
        name == "feSpotLight") {
        return {}; // parts of the primitive around them
    }
    if (name == "feTurbulence") {
        double octaves = 1;
        if (const auto value = attribute(attributes, "numOctaves")) {
            const auto parsed = numbers(*value);
            if (!parsed || parsed->size() != 1) {
                return {0, "the picture's turbulence has an unreadable number of octaves"};
            }
            octaves = (*parsed)[0];
        }
        // Compared before the cost is worked out, so the dearest turbulence let through costs 4 *
        // 10 = 40 passes.
        if (octaves > SvgFilterScan::MAX_TURBULENCE_OCTAVES) {
            return {0, "the picture's turbulence has more than " +
                           std::to_string(SvgFilterScan::MAX_TURBULENCE_OCTAVES) + " octaves"};
        }
        // Zero or negative octaves are charged as one: numOctaves="3" costs 12 passes and
        // numOctaves="0" costs 4.
        return {TURBULENCE_PASSES_PER_OCTAVE * std::max(octaves, 1.0), std::nullopt};
    }
    if (name == "feMorphology") {
        return {MORPHOLOGY_PASSES, std::nullopt};
    }
    if (name == "feConvolveMatrix") {
        double columns = DEFAULT_CONVOLVE_ORDER;
        double rows = DEFAULT_CONVOLVE_ORDER;
        if (const auto value = attribute(attributes, "order")) {
            const auto parsed = numbers(*value);
            if (!parsed || parsed->empty() || parsed->size() > 2) {
                return {0, "the picture's convolution has an unreadable order"};
            }
            // A single number stands for both sides, so "5" means 5 by 5 and "3 5" means 3 columns
            // by 5 rows.
            columns = (*parsed)[0];
            rows = parsed->size() == 2 ? (*parsed)[1] : columns;
        }
        const auto kernel = numbers(attribute(attributes, "kernelMatrix").value_or(""));
        constexpr int LIMIT = SvgFilterScan::MAX_CONVOLVE_ORDER;
        // The order and the list of entries are checked separately, since a long list can come
        // with a small order. A list that does not parse is refused with the same message.
        if (columns > LIMIT || rows > LIMIT || !kernel || kernel->size() > std::size_t{LIMIT * LIMIT}) {
            return {0, "the picture's convolution kernel is larger than " + std::to_string(LIMIT) + " by " +
                           std::to_string(LIMIT)};
        }
        // The default 3 by 3 kernel costs 9 / 3 = 3 passes and a 3 by 5 one costs 5; a tiny kernel
        // still counts as one whole pass.
        return {std::max(1.0, columns * rows / CONVOLVE_ENTRIES_PER_PASS), std::nullopt};
    }
    if (name == "feDiffuseLighting" || name == "feSpecularLighting") {
        return {LIGHTING_PASSES, std::nullopt};
    }
    // Any other primitive, including a name not known here, counts as one pass rather than none.
    return {1, std::nullopt};
}

// "filter" given a value, as an attribute or a style property; not <filter>, filterUnits or the like.
bool isFilterUse(std::string_view text, std::size_t at) {
    constexpr std::string_view WORD = "filter";
    if (text[at] != 'f' || text.compare(at, WORD.size(), WORD) != 0) {
        return false;
    }
    // The character before tells a property from a longer or prefixed name: ";filter:" counts,
    // while "<filter", "svg:filter" and "backdrop-filter" do not.
    if (at > 0) {
        const char before = text[at - 1];
        if (before == '<' || before == '/' || before == '-' || before == ':' ||
            std::isalnum(static_cast<unsigned char>(before))) {
            return false;
        }
    }
    std::size_t after = at + WORD.size();
    while (after < text.size() && isSpace(text[after])) {
        ++after;
    }
    return after < text.size() && (text[after] == '=' || text[after] == ':');
}

} // namespace

// A refused result keeps passesPerPixel at 0, the same as a picture without filters, so callers
// must look at refusal before the cost.
SvgFilterScan::Result SvgFilterScan::scan(std::string_view text) {
    Result result;
    // Entities could carry filters (or their numbers) past this scan to the parser.
    if (text.find("<!ENTITY") != std::string_view::npos) {
        result.refusal = "the picture declares entities";
        return result;
    }
    double primitivePasses = 0;
    double filterUses = 0;
    // Each <use> may draw a filtered element once more.
    double useElements = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Only opening tags get in: the '/' of a closing tag is not a name character, and '!' and
        // '?' mark comments, declarations and processing instructions.
        if (text[at] == '<' && at + 1 < text.size() && isNameChar(text[at + 1]) && text[at + 1] != '!' &&
            text[at + 1] != '?') {
            std::size_t end = at + 1;
            while (end < text.size() && isNameChar(text[end])) {
                ++end;
            }
            const std::string_view name = localName(text.substr(at + 1, end - at - 1));
            if (name == "use") {
                ++useElements;
            } else if (name.size() > 2 && name.starts_with("fe") &&
                       std::isupper(static_cast<unsigned char>(name[2]))) {
                // The capital after "fe" keeps out ordinary words such as "feature".
                // readAttributes() moves only the local `end`, not the walk's own position.
                const auto attributes = readAttributes(text, end);
                PrimitiveCost cost = primitiveCost(name, attributes);
                if (cost.refusal) {
                    result.refusal = std::move(cost.refusal);
                    return result;
                }
                primitivePasses += cost.passes;
            }
            // Only the '<' is stepped over, not the tag, because its attributes must still be
            // searched for filter uses and filter functions.
            continue;
        }
        if (isFilterUse(text, at)) {
            ++filterUses;
            continue;
        }
        // Every filter function starts with a lower-case letter, so this cheap test spares most
        // characters the nine comparisons.
        if (std::islower(static_cast<unsigned char>(text[at]))) {
            for (const std::string_view function : FILTER_FUNCTIONS) {
                if (text.compare(at, function.size(), function) == 0) {
                    primitivePasses += 1;
                }
            }
        }
    }
    // Two plain primitives, two uses and one <use> give 2 * 2 * (1 + 1) = 8 passes. Primitives
    // with no use in sight are still charged once, and uses without any primitive or function cost
    // nothing.
    if (primitivePasses > 0) {
        result.passesPerPixel = primitivePasses * std::max(filterUses, 1.0) * (1 + useElements);
    }
    return result;
}

} // namespace runtime::svg
