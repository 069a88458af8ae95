#include "core/resource/OverrideAddress.hpp"

#include <algorithm>

namespace core::resource {

std::string OverrideAddress::defaultAddress(std::string_view folder, std::string_view name,
                                            std::string_view extension) {
    std::string address(folder);
    if (!address.empty() && address.back() != '/') {
        address += '/';
    }
    std::string path(name);
    std::replace(path.begin(), path.end(), '.', '/');
    address += path;
    if (extension.empty() || extension.front() != '.') {
        address += '.';
    }
    address += extension;
    return address;
}

bool OverrideAddress::isSafeRelativeAddress(std::string_view address) {
    if (address.empty() || address.find("://") != std::string_view::npos) {
        return false;
    }
    // A NUL would cut the path short where the file is opened.
    if (address.find('\0') != std::string_view::npos) {
        return false;
    }
    const std::filesystem::path path{std::string(address)};
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        return false;
    }
    return std::none_of(path.begin(), path.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}

std::optional<std::filesystem::path> OverrideAddress::resolve(const std::filesystem::path& documentsFolder,
                                                              std::string_view subdirectory,
                                                              std::string_view address) {
    if (documentsFolder.empty() || !isSafeRelativeAddress(address)) {
        return std::nullopt;
    }
    return (documentsFolder / std::string(subdirectory) / std::string(address)).lexically_normal();
}

} // namespace core::resource
