#include "runtime/storage/JsonReader.hpp"

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace runtime::storage {

namespace {

using Json = JsonReader::Json;

// Bytes that end the plain run of a string: its closing quote, an escape, a control character that a
// string may not hold, and the start of a multi-byte character, which must be checked.
constexpr std::array<bool, 256> STRING_STOPS = [] {
    std::array<bool, 256> stops{};
    for (int byte = 0; byte < 0x20; ++byte) {
        stops[static_cast<std::size_t>(byte)] = true;
    }
    for (int byte = 0x80; byte < 0x100; ++byte) {
        stops[static_cast<std::size_t>(byte)] = true;
    }
    stops['"'] = true;
    stops['\\'] = true;
    return stops;
}();

// Objects with more keys than this find a repeated key through an index rather than by comparing.
constexpr std::size_t KEYS_WITHOUT_INDEX = 16;

// A list or an object being read: its values so far and, for an object, their keys.
struct Container {
    bool isObject = false;
    std::vector<Json> values;
    std::vector<std::string> keys;
    std::string nextKey;
    std::unordered_map<std::string, std::size_t> keyIndex;

    void open(bool object) {
        isObject = object;
        values.clear();
        keys.clear();
        keyIndex.clear();
    }

    std::optional<std::size_t> placeOf(const std::string& key) const {
        if (keys.size() <= KEYS_WITHOUT_INDEX) {
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (keys[i] == key) {
                    return i;
                }
            }
            return std::nullopt;
        }
        const auto found = keyIndex.find(key);
        return found != keyIndex.end() ? std::optional(found->second) : std::nullopt;
    }

    void add(Json value) {
        if (!isObject) {
            values.push_back(std::move(value));
            return;
        }
        if (const auto place = placeOf(nextKey)) {
            values[*place] = std::move(value);
            return;
        }
        if (keys.size() >= KEYS_WITHOUT_INDEX) {
            if (keyIndex.empty()) {
                for (std::size_t i = 0; i < keys.size(); ++i) {
                    keyIndex.emplace(keys[i], i);
                }
            }
            keyIndex.emplace(nextKey, keys.size());
        }
        keys.push_back(std::move(nextKey));
        values.push_back(std::move(value));
    }

    Json close() {
        Json container(isObject ? Json::value_t::object : Json::value_t::array);
        if (isObject) {
            auto& members = container.get_ref<Json::object_t&>();
            members.reserve(values.size());
            for (std::size_t i = 0; i < values.size(); ++i) {
                members.emplace_back(std::move(keys[i]), std::move(values[i]));
            }
        } else {
            auto& elements = container.get_ref<Json::array_t&>();
            elements.reserve(values.size());
            for (Json& value : values) {
                elements.push_back(std::move(value));
            }
        }
        return container;
    }
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

void appendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// A double of a number's text that from_chars found out of range: strtod in the "C" locale tells an
// overflow (infinite, refused by the caller) from an underflow (a zero or the nearest tiny double).
double outOfRange(const char* begin, const char* end) {
    static const locale_t plain = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const std::string text(begin, end);
    return ::strtod_l(text.c_str(), nullptr, plain);
}

class Parser {
public:
    Parser(std::string_view text, std::size_t maxDepth)
        : _at(text.data())
        , _end(text.data() + text.size())
        , _maxDepth(maxDepth) {}

    std::optional<Json> parse() {
        if (!skipByteOrderMark()) {
            return std::nullopt;
        }
        skipWhitespace();
        for (;;) {
            std::optional<Json> value = valueOrOpening();
            if (!value) {
                if (_failed) {
                    return std::nullopt;
                }
                continue; // a container opened: its first value comes next
            }
            // A value is complete: it goes into the container it is in, which may be complete too.
            for (;;) {
                if (_depth == 0) {
                    skipWhitespace();
                    if (_at != _end) {
                        return std::nullopt;
                    }
                    return value;
                }
                Container& container = _open[_depth - 1];
                container.add(std::move(*value));
                skipWhitespace();
                if (_at == _end) {
                    return std::nullopt;
                }
                if (*_at == ',') {
                    ++_at;
                    skipWhitespace();
                    if (container.isObject && !readKey(container)) {
                        return std::nullopt;
                    }
                    break;
                }
                if (*_at != (container.isObject ? '}' : ']')) {
                    return std::nullopt;
                }
                ++_at;
                value = container.close();
                --_depth;
            }
        }
    }

private:
    // The value that starts here when it is a plain one, or a container that ends at once; nothing
    // when a container opened (its first key is read) or when the text is bad (_failed).
    std::optional<Json> valueOrOpening() {
        if (_at == _end) {
            return fail();
        }
        switch (*_at) {
        case '{':
        case '[': {
            const bool object = *_at == '{';
            ++_at;
            if (_depth == _maxDepth) {
                return fail();
            }
            skipWhitespace();
            if (_at != _end && *_at == (object ? '}' : ']')) {
                ++_at;
                return Json(object ? Json::value_t::object : Json::value_t::array);
            }
            if (_depth == _open.size()) {
                _open.emplace_back();
            }
            Container& container = _open[_depth++];
            container.open(object);
            if (object && !readKey(container)) {
                return fail();
            }
            return std::nullopt;
        }
        case '"': {
            std::string text;
            if (!readString(text)) {
                return fail();
            }
            return Json(std::move(text));
        }
        case 't':
            return literal("true", Json(true));
        case 'f':
            return literal("false", Json(false));
        case 'n':
            return literal("null", Json(nullptr));
        default:
            return number();
        }
    }

    std::optional<Json> fail() {
        _failed = true;
        return std::nullopt;
    }

    bool skipByteOrderMark() {
        if (_at == _end || static_cast<unsigned char>(*_at) != 0xEF) {
            return true;
        }
        if (_end - _at < 3 || static_cast<unsigned char>(_at[1]) != 0xBB ||
            static_cast<unsigned char>(_at[2]) != 0xBF) {
            return false;
        }
        _at += 3;
        return true;
    }

    void skipWhitespace() {
        while (_at != _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) {
            ++_at;
        }
    }

    // The key and the colon after it, up to the key's value.
    bool readKey(Container& container) {
        if (_at == _end || *_at != '"') {
            return false;
        }
        container.nextKey.clear();
        if (!readString(container.nextKey)) {
            return false;
        }
        skipWhitespace();
        if (_at == _end || *_at != ':') {
            return false;
        }
        ++_at;
        skipWhitespace();
        return true;
    }

    std::optional<Json> literal(std::string_view word, Json value) {
        if (static_cast<std::size_t>(_end - _at) < word.size() ||
            std::string_view(_at, word.size()) != word) {
            return fail();
        }
        _at += word.size();
        return value;
    }

    // From the opening quote; the text is appended to out.
    bool readString(std::string& out) {
        ++_at;
        for (;;) {
            const char* run = _at;
            while (_at != _end && !STRING_STOPS[static_cast<unsigned char>(*_at)]) {
                ++_at;
            }
            out.append(run, _at);
            if (_at == _end) {
                return false;
            }
            const auto byte = static_cast<unsigned char>(*_at);
            if (byte == '"') {
                ++_at;
                return true;
            }
            if (byte == '\\') {
                if (!readEscape(out)) {
                    return false;
                }
            } else if (byte < 0x20 || !readMultiByte(out)) {
                return false;
            }
        }
    }

    bool readEscape(std::string& out) {
        ++_at;
        if (_at == _end) {
            return false;
        }
        const char c = *_at++;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        std::uint32_t codePoint = 0;
        if (!readHex4(codePoint)) {
            return false;
        }
        if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
            return false; // the second half of a pair without its first
        }
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
            std::uint32_t low = 0;
            if (_end - _at < 2 || _at[0] != '\\' || _at[1] != 'u') {
                return false;
            }
            _at += 2;
            if (!readHex4(low) || low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, codePoint);
        return true;
    }

    bool readHex4(std::uint32_t& value) {
        if (_end - _at < 4) {
            return false;
        }
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexValue(*_at++);
            if (digit < 0) {
                return false;
            }
            value = value << 4 | static_cast<std::uint32_t>(digit);
        }
        return true;
    }

    // One character of two to four bytes, well formed (no overlong forms, no surrogates, nothing
    // above U+10FFFF), copied as it is.
    bool readMultiByte(std::string& out) {
        const auto lead = static_cast<unsigned char>(*_at);
        int continuations = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuations = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuations = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (_end - _at <= continuations) {
            return false;
        }
        for (int i = 1; i <= continuations; ++i) {
            const auto byte = static_cast<unsigned char>(_at[i]);
            // Only the first continuation byte has a narrower range.
            if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) {
                return false;
            }
        }
        out.append(_at, static_cast<std::size_t>(continuations) + 1);
        _at += continuations + 1;
        return true;
    }

    std::optional<Json> number() {
        const char* const start = _at;
        const bool negative = *_at == '-';
        if (negative) {
            ++_at;
        }
        const char* const digits = _at;
        if (_at == _end || !isDigit(*_at)) {
            return fail();
        }
        if (*_at == '0') {
            ++_at;
        } else {
            skipDigits();
        }
        const char* const digitsEnd = _at;
        bool whole = true;
        if (_at != _end && *_at == '.') {
            ++_at;
            if (_at == _end || !isDigit(*_at)) {
                return fail();
            }
            skipDigits();
            whole = false;
        }
        if (_at != _end && (*_at == 'e' || *_at == 'E')) {
            ++_at;
            if (_at != _end && (*_at == '+' || *_at == '-')) {
                ++_at;
            }
            if (_at == _end || !isDigit(*_at)) {
                return fail();
            }
            skipDigits();
            whole = false;
        }
        if (whole) {
            std::uint64_t magnitude = 0;
            const auto [stop, error] = std::from_chars(digits, digitsEnd, magnitude);
            if (error == std::errc() && stop == digitsEnd) {
                constexpr auto LOWEST_MAGNITUDE =
                    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
                if (!negative) {
                    return Json(magnitude);
                }
                if (magnitude <= LOWEST_MAGNITUDE) {
                    // -2^63 has no positive counterpart in an int64, so it is made from its magnitude
                    // minus one.
                    return Json(magnitude == 0 ? std::int64_t{0}
                                               : -static_cast<std::int64_t>(magnitude - 1) - 1);
                }
            }
            // Too large for a whole number: a double, as the library makes it.
        }
        double value = 0;
        const auto [stop, error] = std::from_chars(start, _at, value);
        if (error == std::errc::result_out_of_range) {
            value = outOfRange(start, _at);
        } else if (error != std::errc() || stop != _at) {
            return fail();
        }
        if (!std::isfinite(value)) {
            return fail();
        }
        return Json(value);
    }

    void skipDigits() {
        while (_at != _end && isDigit(*_at)) {
            ++_at;
        }
    }

    const char* _at;
    const char* const _end;
    const std::size_t _maxDepth;
    // The containers open, innermost last; kept past their close so that their buffers are reused.
    std::vector<Container> _open;
    std::size_t _depth = 0;
    bool _failed = false;
};

} // namespace

std::optional<Json> JsonReader::parse(std::string_view text, std::size_t maxDepth) {
    // The library's parser ends a text at a NUL byte (a NUL inside a string is an error either way),
    // which also reads a store whose file a crash left with a tail of zeros.
    return Parser(text.substr(0, text.find('\0')), maxDepth).parse();
}

} // namespace runtime::storage
