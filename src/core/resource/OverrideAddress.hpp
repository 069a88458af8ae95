#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace core::resource {

// Where a development override file is looked for. Override files are data that anyone can drop
// into the documents folder, so an address may only name a file inside the override folder: an
// absolute path, a ".." step or an address with a scheme ("://") is refused, and the resource then
// falls back to its built-in content.
class OverrideAddress {
public:
    // The kind's default address: the folder (with a "/" added when it has none at its end), the name
    // with each "." turned into "/", then the extension (with a "." put in front when it has none).
    static std::string defaultAddress(std::string_view folder, std::string_view name,
                                      std::string_view extension);

    // The file for an address under documentsFolder/subdirectory; none when the address is refused
    // or there is no documents folder.
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& documentsFolder,
                                                        std::string_view subdirectory,
                                                        std::string_view address);

    // Whether an address stays inside the folder it is read from.
    static bool isSafeRelativeAddress(std::string_view address);
};

} // namespace core::resource
