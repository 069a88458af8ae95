// The review sheets of the picture set: tokens on their tiles, the cast, the places, the interface and
// the level furniture. Every manifest name appears on at least one sheet.
#pragma once

#include "ImageManifest.hpp"
#include "SheetCanvas.hpp"
#include "SvgPicture.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace contactsheet {

class ContactSheets {
public:
    ContactSheets(ImageManifest manifest, std::filesystem::path imagesDir);

    // Writes every sheet into outDir; returns the files written. Broken pictures are listed in problems().
    std::vector<std::filesystem::path> writeAll(const std::filesystem::path& outDir);
    const std::vector<std::string>& problems() const { return _problems; }

private:
    SheetCanvas tokens();
    SheetCanvas cast();
    SheetCanvas places();
    SheetCanvas level();
    SheetCanvas interface();

    // The picture of a name (aliases followed); null with a problem noted when it cannot be drawn.
    const SvgPicture* picture(const std::string& name);
    // A cell showing one picture fitted into w x h.
    void pictureCell(SheetCanvas& sheet, const std::string& name, double w, double h, bool mirrored = false);
    // A cell as tall as h, as wide as the picture's own proportions make it.
    void naturalCell(SheetCanvas& sheet, const std::string& name, double h);
    // Tokens at one size over a strip of alternating tiles, with optional layers over each.
    void tokenStrip(SheetCanvas& sheet, const std::vector<std::string>& tokenNames, const std::string& tileA,
                    const std::string& tileB, double size, const std::string& background = {},
                    const std::string& overlay = {}, const std::string& payload = {});

    ImageManifest _manifest;
    std::filesystem::path _imagesDir;
    std::map<std::string, std::unique_ptr<SvgPicture>> _pictures;
    std::set<std::string> _shown;
    std::vector<std::string> _problems;
};

} // namespace contactsheet
