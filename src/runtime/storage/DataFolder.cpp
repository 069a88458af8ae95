#include "runtime/storage/DataFolder.hpp"

#include "runtime/errors/Excerpt.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace runtime::storage {

namespace {

// Paths far longer than any real one are cut; what is shown is escaped, so it stays one line.
constexpr std::size_t MAX_PATH_SHOWN = 512;

std::string quoted(const std::filesystem::path& folder) {
    return errors::Excerpt::quoted(folder.string(), MAX_PATH_SHOWN);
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
