/*
 * Builds default override addresses and turns an address into a real path on disk, or into nothing
 * when it is refused. resolve tests twice: first the text of the address, before the disk is
 * touched, then the canonical path, because a symbolic link can lead elsewhere under an ordinary
 * name.
 */
#include "core/resource/OverrideAddress.hpp"

#include <algorithm>
#include <system_error>

namespace core::resource {

// Folder "images", name "ui.button" and extension "svg" give "images/ui/button.svg". An empty
// folder gets no "/", which would make the address absolute and so refused; an empty extension
// leaves a "." at the end.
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
    // Compares whole parts: "a..b" passes, while "a/../b" is refused even though it would stay
    // inside.
    return std::none_of(path.begin(), path.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}

std::optional<std::filesystem::path> OverrideAddress::resolve(const std::filesystem::path& documentsFolder,
                                                              std::string_view subdirectory,
                                                              std::string_view address) {
    if (documentsFolder.empty() || !isSafeRelativeAddress(address)) {
        return std::nullopt;
    }
    const std::filesystem::path folder = (documentsFolder / std::string(subdirectory)).lexically_normal();
    std::error_code error;
    // The folder is resolved as well, since it may itself be reached through a link; compared
    // unresolved, its own files would seem to lie outside.
    const std::filesystem::path realFolder = std::filesystem::weakly_canonical(folder, error);
    if (error) {
        return std::nullopt;
    }
    // A link loop, or a folder that can't be searched, is refused like a path leading outside.
    const std::filesystem::path realFile =
        std::filesystem::weakly_canonical(folder / std::string(address), error);
    if (error || !isInside(realFolder, realFile)) {
        return std::nullopt;
    }
    return realFile;
}

// Goes part by part because a text prefix would mislead: "/docs/game2/a" is not inside
// "/docs/game". The folder itself doesn't count as inside, as no part is left over.
bool OverrideAddress::isInside(const std::filesystem::path& folder, const std::filesystem::path& file) {
    auto filePart = file.begin();
    for (const auto& folderPart : folder) {
        // A trailing separator is an empty last part: it adds no folder.
        if (folderPart.empty()) {
            continue;
        }
        if (filePart == file.end() || *filePart != folderPart) {
            return false;
        }
        ++filePart;
    }
    return filePart != file.end();
}

} // namespace core::resource
