#include "runtime/text/FontLibrary.hpp"

#include "runtime/content/EmbeddedContent.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <iterator>
#include <pango/pangocairo.h>
#include <span>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace runtime::text {
namespace {

struct FamilyMapping {
    std::string_view gameFamily;
    std::string_view realFamily;
    bool alwaysBold;
};

// Free fonts of the same character as the faces the game's styles name (each committed under
// content/fonts/ with its licence).
constexpr std::array<FamilyMapping, 4> FAMILIES = {{
    {"Cookies", "Quicksand", true},              // a bold, rounded display face
    {"Qarmic Sans", "Cabin", false},             // an informal sans
    {"SF Cartoonist Hand", "Comic Neue", false}, // comic lettering
    {"Comic Sans MS", "Comic Neue", false},      // the device's comic face
}};

constexpr std::string_view FONT_FOLDER = "fonts/";

// Faces that lack an italic cut are slanted rather than shown upright.
constexpr const char* FONTCONFIG_RULES = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="font">
    <test name="slant" compare="eq"><const>roman</const></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix" mode="assign">
      <times>
        <name>matrix</name>
        <matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix>
      </times>
    </edit>
    <edit name="slant" mode="assign"><const>oblique</const></edit>
  </match>
</fontconfig>
)";

std::string normalizedFamily(std::string_view family) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!family.empty() && blank(family.front())) {
        family.remove_prefix(1);
    }
    while (!family.empty() && blank(family.back())) {
        family.remove_suffix(1);
    }
    std::string lower(family);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

bool isFontFile(std::string_view name) {
    if (!name.starts_with(FONT_FOLDER) || name.size() < 4) {
        return false;
    }
    const std::string extension = normalizedFamily(name.substr(name.size() - 4));
    return extension == ".ttf" || extension == ".otf";
}

std::filesystem::path absoluteFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

// A folder of our own under the shared temporary folder: made private, and trusted only when it
// is a real folder (no link) that belongs to us and nobody else can write to.
std::filesystem::path privateTemporaryFolder(std::string& error) {
    std::error_code failure;
    std::filesystem::path base = std::filesystem::temp_directory_path(failure);
    if (failure) {
        base = "/tmp";
    }
    const std::filesystem::path folder = base / ("snoutwick-" + std::to_string(getuid()));
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create " + folder.string() + ": " + std::strerror(errno);
        return {};
    }
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != getuid() ||
        (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        error = folder.string() + " is not a private folder of this user";
        return {};
    }
    return folder;
}

std::filesystem::path fontFolder(std::string& error) {
    std::filesystem::path cache = absoluteFromEnvironment("XDG_CACHE_HOME");
    if (cache.empty()) {
        const std::filesystem::path home = absoluteFromEnvironment("HOME");
        if (!home.empty()) {
            cache = home / ".cache";
        }
    }
    std::error_code failure;
    if (!cache.empty()) {
        const std::filesystem::path folder = cache / "snoutwick" / "fonts";
        std::filesystem::create_directories(folder, failure);
        if (!failure && std::filesystem::is_directory(folder, failure)) {
            return folder;
        }
    }
    const std::filesystem::path temporary = privateTemporaryFolder(error);
    if (temporary.empty()) {
        return {};
    }
    const std::filesystem::path folder = temporary / "fonts";
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        error = "cannot create " + folder.string() + ": " + failure.message();
        return {};
    }
    return folder;
}

bool sameContent(const std::filesystem::path& path, std::span<const std::byte> bytes) {
    std::error_code failure;
    if (std::filesystem::file_size(path, failure) != bytes.size() || failure) {
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<char> existing((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return existing.size() == bytes.size() && std::memcmp(existing.data(), bytes.data(), bytes.size()) == 0;
}

// Written beside its final name and renamed over it, so that another copy of the game starting at
// the same moment never registers half a font.
bool writeFile(const std::filesystem::path& path, std::span<const std::byte> bytes, std::string& error) {
    if (sameContent(path, bytes)) {
        return true;
    }
    std::filesystem::path partial = path;
    partial += "." + std::to_string(getpid()) + ".part";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush()) {
            error = "cannot write " + partial.string();
            file.close();
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code failure;
    std::filesystem::rename(partial, path, failure);
    if (failure) {
        error = "cannot write " + path.string() + ": " + failure.message();
        std::filesystem::remove(partial, failure);
        return false;
    }
    return true;
}

} // namespace

const FontLibrary& FontLibrary::shared() {
    // Never destroyed: texts may still be laid out while other static objects are torn down.
    static const FontLibrary* library = new FontLibrary();
    return *library;
}

FontLibrary::FontLibrary() {
    _ready = writeFonts() && registerFonts();
    if (!_ready) {
        // The machine's own fonts, so that text still shows.
        _fontMap = pango_cairo_font_map_new();
    }
    createContext();
}

FontFace FontLibrary::resolve(std::string_view family) {
    const std::string wanted = normalizedFamily(family);
    for (const FamilyMapping& mapping : FAMILIES) {
        if (normalizedFamily(mapping.gameFamily) == wanted) {
            return {std::string(mapping.realFamily), mapping.alwaysBold};
        }
    }
    return resolve(DEFAULT_FAMILY);
}

std::vector<std::string> FontLibrary::familyNames() {
    std::vector<std::string> names;
    for (const FamilyMapping& mapping : FAMILIES) {
        names.emplace_back(mapping.gameFamily);
    }
    return names;
}

bool FontLibrary::writeFonts() {
    _directory = fontFolder(_error);
    if (_directory.empty()) {
        return false;
    }
    for (std::string_view name : content::EmbeddedContent::names()) {
        if (!isFontFile(name)) {
            continue;
        }
        const auto bytes = content::EmbeddedContent::find(name);
        const std::filesystem::path path = _directory / std::filesystem::path(name).filename();
        if (!bytes || !writeFile(path, *bytes, _error)) {
            return false;
        }
        _files.push_back(path);
    }
    if (_files.empty()) {
        _error = "no fonts are built in";
        return false;
    }
    return true;
}

bool FontLibrary::registerFonts() {
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) {
        _error = "fontconfig could not make a configuration";
        return false;
    }
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(FONTCONFIG_RULES), FcTrue) ==
        FcFalse) {
        _error = "fontconfig refused the font rules";
        FcConfigDestroy(config);
        return false;
    }
    for (const std::filesystem::path& file : _files) {
        if (FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str())) == FcFalse) {
            _error = "fontconfig cannot read " + file.string();
            FcConfigDestroy(config);
            return false;
        }
    }
    // Our configuration becomes the process's: every font map made from now on (ours, and the one
    // librsvg uses for text inside pictures) sees the built-in fonts and nothing else.
    const bool current = FcConfigSetCurrent(config) != FcFalse;
    FcConfigDestroy(config); // the current configuration keeps its own reference
    if (!current) {
        _error = "fontconfig refused the configuration";
        return false;
    }
    _fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (_fontMap == nullptr) {
        _error = "Pango has no FreeType font map";
        return false;
    }
    return true;
}

void FontLibrary::createContext() {
    _context = pango_font_map_create_context(_fontMap);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(_context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(_context, FALSE);
}

} // namespace runtime::text

// fontconfig keeps the parts of its patterns as offsets from the pattern rather than as pointers,
// so LeakSanitizer cannot follow them and reports the font tables (which live as long as the
// process) as leaked. Sanitizer builds read this list; other builds never call it.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
