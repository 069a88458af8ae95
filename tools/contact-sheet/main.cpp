// contact_sheet [--content DIR] [--out DIR]: writes PNG contact sheets of every picture in the manifest.
#include "ContactSheets.hpp"
#include "ImageManifest.hpp"

#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>

namespace {

// Returns the exit code as well as printing, so main can return the call directly.
int usage() {
    std::cerr
        << "usage: contact_sheet [--content DIR] [--out DIR]\n"
           "  --content DIR  the content folder holding images.manifest and images/ (default: content)\n"
           "  --out DIR      where the PNG sheets go (default: build/contact-sheets)\n";
    return 2;
}

} // namespace

// Exit codes: 0 when every sheet was made without problems, 1 when problems were noted, 2 for bad
// options or an exception such as an unreadable manifest.
int main(int argc, char** argv) {
    std::filesystem::path content = "content";
    std::filesystem::path out = "build/contact-sheets";
    for (int i = 1; i < argc; ++i) {
        // An option given last without its value fails both tests below and is reported as
        // incomplete.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--content") == 0 && hasValue) {
            content = argv[++i];
        } else if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
            out = argv[++i];
        } else {
            std::cerr << "contact_sheet: unknown or incomplete option " << argv[i] << "\n";
            return usage();
        }
    }
    try {
        auto manifest = contactsheet::ImageManifest::load(content / "images.manifest");
        contactsheet::ContactSheets sheets(std::move(manifest), content / "images");
        // The sheets are written before problems() is read, because drawing them is what finds
        // broken pictures. Paths go to standard output and problems to standard error, so the list
        // of files can be piped on its own.
        for (const auto& file : sheets.writeAll(out)) {
            std::cout << file.string() << "\n";
        }
        for (const auto& problem : sheets.problems()) {
            std::cerr << "contact_sheet: " << problem << "\n";
        }
        return sheets.problems().empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "contact_sheet: " << e.what() << "\n";
        return 2;
    }
}
