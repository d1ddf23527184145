#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/AtomicFile.h"

namespace png {

/// An 8-bit RGBA image, rows top to bottom, no padding.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint32_t pixel(int x, int y) const;  // 0xRRGGBBAA
};

/// A PNG file of the image, filtered per scanline and compressed with our own small deflate (fixed
/// codes), so no compression library is needed. Returns the bytes; writePng writes them atomically.
std::string encodePng(const Image& image);
bool writePng(const std::filesystem::path& file, const Image& image, const eng::Storage& storage = {});

}  // namespace png
