/*
 * Checks that the font names a text may ask for lead to the built-in fonts, and that real layouts
 * use those very files. The name table is tested through resolve() alone. The style test then goes
 * the whole way: a TextFormat is laid out, the layout tells which file it used, and that file is
 * compared with the embedded content it was written from. The last test walks the shared library's
 * files back to their embedded names to find the licences.
 */
#include "runtime/text/FontLibrary.hpp"

#include "runtime/content/EmbeddedContent.hpp"
#include "runtime/text/TextLayout.hpp"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::text {
namespace {

TEST(FontLibrary, FamilyNamesMatchWhateverTheirCase) {
    // Spaces around a name are ignored as well as its case. The bold flag is expected only for the
    // name that maps to Quicksand.
    const struct {
        const char* name;
        const char* family;
        bool alwaysBold;
    } cases[] = {
        {"Cookies", "Quicksand", true},
        {"cookies", "Quicksand", true},
        {"Qarmic Sans", "Cabin", false},
        {"Qarmic sans", "Cabin", false},
        {" QARMIC SANS ", "Cabin", false},
        {"SF Cartoonist Hand", "Comic Neue", false},
        {"sf cartoonist hand", "Comic Neue", false},
        {"Comic Sans MS", "Comic Neue", false},
        // Names the game never uses fall back to its everyday face.
        {"Times New Roman", "Cabin", false},
        {"", "Cabin", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FontLibrary::resolve(c.name), (FontFace{c.family, c.alwaysBold}));
    }
}

// A file that cannot be opened gives an empty vector, which shows up in the caller as a size
// mismatch against the embedded font.
std::vector<char> fileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Pango is asked for each family in each style; the face it picks must be the committed file (the
// written copy, byte for byte), never some other font the machine happens to have.
TEST(FontLibrary, EveryFamilyResolvesToItsCommittedFontInEveryStyle) {
    const FontLibrary& library = FontLibrary::shared();
    // Everything below reads the library's files, so the test stops here with the library's own
    // message if they are not ready.
    ASSERT_TRUE(library.ready()) << library.error();
    const struct {
        const char* family;
        const char* files[4]; // regular, bold, italic, bold italic
    } cases[] = {
        {"Cookies",
         {"quicksand/Quicksand-Bold.ttf", "quicksand/Quicksand-Bold.ttf", "quicksand/Quicksand-Bold.ttf",
          "quicksand/Quicksand-Bold.ttf"}},
        {"Qarmic Sans",
         {"cabin/Cabin-Regular.otf", "cabin/Cabin-Bold.otf", "cabin/Cabin-Italic.otf",
          "cabin/Cabin-BoldItalic.otf"}},
        {"SF Cartoonist Hand",
         {"comic-neue/ComicNeue-Regular.otf", "comic-neue/ComicNeue-Bold.otf",
          "comic-neue/ComicNeue-Italic.otf", "comic-neue/ComicNeue-BoldItalic.otf"}},
        {"Comic Sans MS",
         {"comic-neue/ComicNeue-Regular.otf", "comic-neue/ComicNeue-Bold.otf",
          "comic-neue/ComicNeue-Italic.otf", "comic-neue/ComicNeue-BoldItalic.otf"}},
    };
    for (const auto& c : cases) {
        // Bit 0 is bold and bit 1 is italic, which gives the order of the files array: style 2 is
        // italic alone and style 3 is both.
        for (int style = 0; style < 4; ++style) {
            TextFormat format;
            format.font = c.family;
            format.size = 20;
            format.bold = (style & 1) != 0;
            format.italic = (style & 2) != 0;
            SCOPED_TRACE(std::string(c.family) + (format.bold ? " bold" : "") +
                         (format.italic ? " italic" : ""));
            const TextLayout layout("Sniff out the clue, 0123456789!", format);
            const std::vector<std::string> used = layout.fontFilesUsed();
            // A second file would mean that part of the text was set in another font. The
            // assertion also guards the front() call below.
            ASSERT_EQ(used.size(), 1u);
            const std::filesystem::path usedPath(used.front());
            // Embedded names keep a folder for each family, while the written copies lie directly
            // in the library's directory, so only the file names are compared.
            const std::string committed = std::string("fonts/") + c.files[style];
            EXPECT_EQ(usedPath.parent_path(), library.directory());
            EXPECT_EQ(usedPath.filename(), std::filesystem::path(committed).filename());
            const auto embedded = content::EmbeddedContent::find(committed);
            ASSERT_TRUE(embedded.has_value()) << committed;
            const std::vector<char> written = fileBytes(usedPath);
            // memcmp reads the same number of bytes from both buffers, so the sizes must agree
            // first.
            ASSERT_EQ(written.size(), embedded->size());
            EXPECT_EQ(std::memcmp(written.data(), embedded->data(), written.size()), 0);
        }
    }
}

TEST(FontLibrary, EveryBuiltInFontHasItsLicenceBesideIt) {
    for (const std::filesystem::path& file : FontLibrary::shared().files()) {
        SCOPED_TRACE(file.string());
        bool found = false;
        for (std::string_view name : content::EmbeddedContent::names()) {
            const std::filesystem::path path(name);
            // The written path has lost its family folder, so the font is found again by file
            // name, and the licence is looked up in the folder of the embedded name.
            if (path.filename() == file.filename()) {
                found = true;
                const std::string licence = (path.parent_path() / "LICENSE").string();
                EXPECT_TRUE(content::EmbeddedContent::find(licence).has_value()) << licence;
            }
        }
        EXPECT_TRUE(found);
    }
    // The loop would pass on an empty list. Nine is the number of different files in the style
    // table above: one Quicksand, four Cabin and four Comic Neue.
    EXPECT_GE(FontLibrary::shared().files().size(), 9u);
}

} // namespace
} // namespace runtime::text
