#pragma once

// Frames written by the real program as PNG files: reading them back and telling how far two differ.

#include "runtime/display/BitmapData.hpp"
#include "runtime/render/PngReader.hpp"
#include "support/TestSupport.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

namespace test_support {

inline runtime::display::BitmapDataPtr readPng(const std::filesystem::path& file) {
    const std::string bytes = readFile(file);
    return runtime::render::PngReader::read(std::as_bytes(std::span(bytes.data(), bytes.size())));
}

// The share of pixels whose colour differs clearly between two frames of one size.
inline double changedShare(const runtime::display::BitmapData& a, const runtime::display::BitmapData& b) {
    const auto channelsApart = [](std::uint32_t p, std::uint32_t q) {
        int apart = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            apart = std::max(apart, std::abs(static_cast<int>((p >> shift) & 0xff) -
                                             static_cast<int>((q >> shift) & 0xff)));
        }
        return apart;
    };
    const long long pixels = static_cast<long long>(a.width()) * a.height();
    long long changed = 0;
    for (long long i = 0; i < pixels; ++i) {
        changed += channelsApart(a.pixels()[i], b.pixels()[i]) > 48 ? 1 : 0;
    }
    return static_cast<double>(changed) / static_cast<double>(pixels);
}

} // namespace test_support
