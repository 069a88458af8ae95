#pragma once

#include "runtime/text/FontFace.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

using PangoContext = struct _PangoContext;
using PangoFontMap = struct _PangoFontMap;

namespace runtime::text {

// The application's fonts. The font files built into the executable (content/fonts/) are written
// once to a private cache folder, because fontconfig reads fonts from files, and registered in a
// fontconfig configuration of our own that holds nothing else and becomes the process's: text
// looks the same on every machine, whatever fonts it has installed. The game's family names ("Cookies",
// "Qarmic Sans", "SF Cartoonist Hand" and the device font "Comic Sans MS") are mapped to those fonts here.
//
// fontconfig and Pango keep their font tables per process, so there is one library, made on first
// use and never changed afterwards.
class FontLibrary {
public:
    static const FontLibrary& shared();

    // The family a style names when it names none the game knows.
    static constexpr std::string_view DEFAULT_FAMILY = "Qarmic Sans";

    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face behind a family name of the game's styles. Names match whatever their case and
    // surrounding blanks ("Qarmic sans" is "Qarmic Sans"); unknown names get DEFAULT_FAMILY's face.
    static FontFace resolve(std::string_view family);
    // The game's family names, as its styles spell them.
    static std::vector<std::string> familyNames();

    // True when the built-in fonts are registered. Otherwise text falls back to the machine's own
    // fonts (through its usual fontconfig setup) and error() says why.
    bool ready() const { return _ready; }
    const std::string& error() const { return _error; }
    // Where the font files were written, and the files registered.
    const std::filesystem::path& directory() const { return _directory; }
    const std::vector<std::filesystem::path>& files() const { return _files; }

    // Pango's view of the fonts, with the rendering options every text shares: greyscale
    // antialiasing, no hinting and unrounded glyph positions, so that text measures the same at
    // every scale it is drawn at.
    PangoFontMap* fontMap() const { return _fontMap; }
    PangoContext* context() const { return _context; }

private:
    FontLibrary();
    bool writeFonts();
    bool registerFonts();
    void createContext();

    bool _ready = false;
    std::string _error;
    std::filesystem::path _directory;
    std::vector<std::filesystem::path> _files;
    PangoFontMap* _fontMap = nullptr;
    PangoContext* _context = nullptr;
};

} // namespace runtime::text
