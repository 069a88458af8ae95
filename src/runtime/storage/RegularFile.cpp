#include "runtime/storage/RegularFile.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime::storage {

namespace {

RegularFile::Result refused(std::string why) {
    RegularFile::Result result;
    result.status = RegularFile::Status::Refused;
    result.error = std::move(why);
    return result;
}

RegularFile::Result failed(int error) {
    if (error == ENOENT) {
        return {};
    }
    return refused(std::strerror(error));
}

// What stands in the place of a regular file, for the reason a read was refused.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

} // namespace

RegularFile::Result RegularFile::read(const std::filesystem::path& file, std::size_t maxBytes) {
    // Looked at before it is opened: opening a device can itself have effects.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return failed(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return refused(kindOf(info.st_mode));
    }
    // Not blocking, in case the file was swapped for a FIFO since the look.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return failed(errno);
    }
    const auto closeAnd = [fd](Result result) {
        ::close(fd);
        return result;
    };
    if (::fstat(fd, &info) != 0) {
        return closeAnd(failed(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return closeAnd(refused(kindOf(info.st_mode)));
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        return closeAnd(refused(tooLarge));
    }

    Result result;
    result.status = Status::Read;
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        // One byte past the limit is enough to tell a file that grew while it was read.
        const std::size_t left = maxBytes - result.bytes.size();
        const ssize_t count = ::read(fd, buffer, left < sizeof buffer ? left + 1 : sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return closeAnd(failed(errno));
        }
        if (count == 0) {
            break;
        }
        result.bytes.append(buffer, static_cast<std::size_t>(count));
        if (result.bytes.size() > maxBytes) {
            return closeAnd(refused(tooLarge));
        }
    }
    return closeAnd(std::move(result));
}

} // namespace runtime::storage
