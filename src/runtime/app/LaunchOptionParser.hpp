#pragma once

#include "runtime/app/LaunchOptions.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace runtime::app {

// Reads the command line. Options take their value as the next argument or after "=".
class LaunchOptionParser {
public:
    struct Result {
        LaunchOptions options;
        std::optional<std::string> error; // one line naming the problem
        bool help = false;
    };

    // The arguments after the program's name.
    static Result parse(std::span<const std::string_view> arguments);
    static Result parse(int argc, const char* const* argv);
    static std::string usage();
};

} // namespace runtime::app
