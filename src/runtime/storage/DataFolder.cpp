#include "runtime/storage/DataFolder.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace runtime::storage {

namespace {

// The path as the message shows it: quoted, on one line, with no control bytes for the terminal.
std::string quoted(const std::filesystem::path& folder) {
    constexpr char HEX[] = "0123456789abcdef";
    std::string text = "\"";
    for (const char c : folder.string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            text += "\\x";
            text += HEX[byte >> 4];
            text += HEX[byte & 0x0f];
        } else {
            text += c;
        }
    }
    return text + "\"";
}

} // namespace

std::optional<std::string> DataFolder::prepare(const std::filesystem::path& folder) {
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        return quoted(folder) + " is not a folder";
    }
    if (!std::filesystem::exists(status)) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            return "cannot make the folder " + quoted(folder) + ": " + error.message();
        }
    }
    // Permissions alone do not tell (a read-only file system, access lists): a file is made and removed.
    std::string probe = (folder / ".write-check-XXXXXX").string();
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) {
        return "cannot write in the folder " + quoted(folder) + ": " + std::strerror(errno);
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

} // namespace runtime::storage
