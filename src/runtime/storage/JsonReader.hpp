#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace runtime::storage {

// Parses the JSON texts that can be large or come from outside, save stores and documents, into the
// tree the game works with. It takes exactly the texts the JSON library's parser takes and builds the
// same tree (a fuzz target holds the two to that): one value with whitespace around it, a UTF-8 byte
// order mark before it allowed, a NUL byte ending the text; a key given twice keeps its first place and its
// last value; a whole number that fits stays whole (unsigned unless negative), any other number is a double.
// Beside that it bounds the nesting, which the library's parser could only do through a callback that makes
// it search each finished value's siblings again (quadratic in a long list of records), and it reads the
// difficulty tuner's records in about a quarter of the library's time.
class JsonReader {
public:
    using Json = nlohmann::ordered_json;

    JsonReader() = delete;

    // Nothing when the text is no JSON, when objects and lists open more than maxDepth inside one
    // another ("[]" is 1 deep), or when a number is too large for a double.
    static std::optional<Json> parse(std::string_view text, std::size_t maxDepth);
};

} // namespace runtime::storage
