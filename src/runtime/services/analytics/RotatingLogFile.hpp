#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace runtime::services::analytics {

// An append-only log file kept open between lines, that does not grow for ever: once it holds
// maxBytes, it becomes "<file>.1" (in place of the older one) and a new file starts, so the log never
// takes much more than twice maxBytes. Each line is one write on an append-only descriptor, so lines
// of two processes never interleave. Writing is best effort: a line that cannot be written is dropped.
class RotatingLogFile {
public:
    static constexpr std::uintmax_t DEFAULT_MAX_BYTES = 4 * 1024 * 1024;

    explicit RotatingLogFile(std::uintmax_t maxBytes = DEFAULT_MAX_BYTES);
    ~RotatingLogFile();
    RotatingLogFile(const RotatingLogFile&) = delete;
    RotatingLogFile& operator=(const RotatingLogFile&) = delete;

    // Appends the line to the file, opening it first when another file, or none, is open, or when the
    // open one was removed or rotated away (by another process).
    void append(const std::filesystem::path& file, std::string_view line);
    void close();

    std::uintmax_t maxBytes() const { return _maxBytes; }
    // Where the older lines go.
    static std::filesystem::path olderFile(const std::filesystem::path& file);

private:
    bool open(const std::filesystem::path& file);
    // The size of the open file; false when it is no longer the file at its path.
    bool currentSize(std::uintmax_t& size) const;

    std::uintmax_t _maxBytes;
    std::filesystem::path _path;
    int _fd = -1;
    // The open file, to tell it from another at the same path.
    std::uintmax_t _device = 0;
    std::uintmax_t _inode = 0;
};

} // namespace runtime::services::analytics
