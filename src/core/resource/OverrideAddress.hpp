#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace core::resource {

// Where a development override file is looked for. Override files are data that anyone can drop
// into the documents folder, so an address may only name a file inside the override folder: an
// absolute path, a ".." step or an address with a scheme ("://") is refused, and so is a file whose
// real path (every symbolic link on the way followed) lies outside the override folder's real path.
// The resource then falls back to its built-in content.
class OverrideAddress {
public:
    // The kind's default address: the folder (with a "/" added when it has none at its end), the name
    // with each "." turned into "/", then the extension (with a "." put in front when it has none).
    static std::string defaultAddress(std::string_view folder, std::string_view name,
                                      std::string_view extension);

    // The real path of the file for an address under documentsFolder/subdirectory; none when the
    // address is refused, the file leads outside that folder, or there is no documents folder. Parts
    // of the path that don't exist are taken as written.
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& documentsFolder,
                                                        std::string_view subdirectory,
                                                        std::string_view address);

    // Whether an address stays inside the folder it is read from.
    static bool isSafeRelativeAddress(std::string_view address);

private:
    // Whether the file lies below the folder, both real and normal paths.
    static bool isInside(const std::filesystem::path& folder, const std::filesystem::path& file);
};

} // namespace core::resource
