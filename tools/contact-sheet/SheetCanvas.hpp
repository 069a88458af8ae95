// A sheet of labelled cells laid out in rows, drawn into one PNG.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using cairo_t = struct _cairo;

namespace contactsheet {

class SheetCanvas {
public:
    using Draw = std::function<void(cairo_t*, double x, double y)>;

    SheetCanvas(std::string title, double maxWidth);

    // A heading on its own line; the next cells start a new row under it.
    void heading(const std::string& text);
    void newRow();
    // A cell of w x h with the label under it; draw runs with the cell's top-left corner.
    // The checkerboard shows where a picture is transparent.
    void cell(double w, double h, const std::string& label, Draw draw, bool checker = true);

    // Lays the cells out and writes the PNG; false when cairo cannot write it.
    bool writePng(const std::filesystem::path& file) const;

private:
    struct Item {
        enum class Kind { Heading, Break, Cell } kind;
        std::string text;
        double w = 0;
        double h = 0;
        Draw draw;
        bool checker = true;
    };
    struct Placed {
        const Item* item;
        double x;
        double y;
    };

    std::vector<Placed> layout(double& width, double& height) const;

    std::string _title;
    double _maxWidth;
    std::vector<Item> _items;
};

} // namespace contactsheet
