/*
 * Folds byte strings and files into one running 64-bit value, in which the order of the calls
 * matters.
 */
#include "ContentHash.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace synth {

void ContentHash::add(std::string_view bytes) {
    for (char c : bytes) {
        _value ^= static_cast<unsigned char>(c);
        _value *= 1099511628211ull;
    }
    // Separates fields, so "ab"+"c" and "a"+"bc" differ.
    _value ^= 0xff;
    _value *= 1099511628211ull;
}

void ContentHash::addFile(const std::filesystem::path& file) {
    add(file.string());
    std::ifstream in(file, std::ios::binary);
    // An empty file still adds its separator, so it differs from a missing one.
    if (in) {
        std::ostringstream content;
        content << in.rdbuf();
        add(content.str());
    }
}

std::string ContentHash::hex() const {
    // Sixteen hex digits and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(_value));
    return text;
}

} // namespace synth
