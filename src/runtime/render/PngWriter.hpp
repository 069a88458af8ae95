#pragma once

#include "runtime/display/BitmapData.hpp"

#include <optional>
#include <string>

namespace runtime::render {

// Writes a bitmap as a PNG file.
class PngWriter {
public:
    // None on success, else what went wrong.
    static std::optional<std::string> write(const display::BitmapData& bitmap, const std::string& path);
};

} // namespace runtime::render
