#pragma once

#include <string>

namespace runtime::errors {

// An exception that reached the end of a dispatch: where it was caught and what it said, both already
// escaped and bounded (see Excerpt).
struct UncaughtError {
    std::string origin;
    std::string message;
};

} // namespace runtime::errors
