#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace runtime::storage {

// Reads a file whose place anyone may have filled: only a regular file is read (a link to one is
// followed), and only up to a size. A FIFO there would block the reader for ever, a device such as
// /dev/zero or a huge sparse file would fill the memory; they are refused instead, unread.
class RegularFile {
public:
    RegularFile() = delete;

    enum class Status {
        Read,    // bytes holds the whole file
        Missing, // nothing there (a link that leads nowhere included)
        Refused, // not a regular file, larger than allowed, or unreadable; error says which
    };

    struct Result {
        Status status = Status::Missing;
        std::string bytes;
        std::string error;
    };

    static Result read(const std::filesystem::path& file, std::size_t maxBytes);
};

} // namespace runtime::storage
