// One SVG file drawn through librsvg onto a cairo context.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

using RsvgHandle = struct _RsvgHandle;
using cairo_t = struct _cairo;

namespace contactsheet {

class SvgPicture {
public:
    // Loads the file; a missing or broken file gives a picture that is not valid().
    explicit SvgPicture(const std::filesystem::path& file);
    ~SvgPicture();
    SvgPicture(const SvgPicture&) = delete;
    SvgPicture& operator=(const SvgPicture&) = delete;

    bool valid() const { return _handle != nullptr; }
    const std::string& error() const { return _error; }
    double width() const { return _width; }
    double height() const { return _height; }

    // Draws the authored frame scaled to fit w x h at (x, y), centred; mirrored flips it left to right.
    void drawFit(cairo_t* cr, double x, double y, double w, double h, bool mirrored = false) const;
    // Draws the authored frame stretched over exactly w x h.
    void drawStretch(cairo_t* cr, double x, double y, double w, double h) const;

private:
    RsvgHandle* _handle = nullptr;
    double _width = 0;
    double _height = 0;
    std::string _error;
};

} // namespace contactsheet
