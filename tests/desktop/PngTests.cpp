// The screenshot files are real PNGs: a strict little reader (stored deflate blocks only, every CRC and
// the Adler checksum verified) reads back exactly the pixels that were written.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdl/Png.h"

namespace {

std::uint32_t be32(const std::string& s, std::size_t at) {
    return (std::uint32_t{static_cast<std::uint8_t>(s[at])} << 24) | (std::uint32_t{static_cast<std::uint8_t>(s[at + 1])} << 16) |
           (std::uint32_t{static_cast<std::uint8_t>(s[at + 2])} << 8) | std::uint32_t{static_cast<std::uint8_t>(s[at + 3])};
}

std::uint32_t crc32(const std::string& s, std::size_t from, std::size_t n) {
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = from; i < from + n; ++i) {
        c ^= static_cast<std::uint8_t>(s[i]);
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xffffffffu;
}

// Decodes what encodePng writes; any deviation from the format gives nullopt.
std::optional<sdl::Image> decode(const std::string& png) {
    if (png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) return std::nullopt;
    sdl::Image img;
    std::string z;
    bool ended = false;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t len = be32(png, at);
        if (at + 12 + len > png.size()) return std::nullopt;
        const std::string type = png.substr(at + 4, 4);
        if (crc32(png, at + 4, len + 4) != be32(png, at + 8 + len)) return std::nullopt;
        const std::string data = png.substr(at + 8, len);
        if (type == "IHDR") {
            img.width = static_cast<int>(be32(data, 0));
            img.height = static_cast<int>(be32(data, 4));
            if (data.substr(8) != std::string("\x08\x06\x00\x00\x00", 5)) return std::nullopt;
        } else if (type == "IDAT") {
            z += data;
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + len;
    }
    if (!ended || z.size() < 6 || (static_cast<std::uint8_t>(z[0]) * 256 + static_cast<std::uint8_t>(z[1])) % 31 != 0) return std::nullopt;
    std::string raw;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        if (at + 5 > z.size()) return std::nullopt;
        last = z[at] & 1;
        if ((z[at] & 6) != 0) return std::nullopt;  // only stored blocks expected
        const unsigned n = static_cast<std::uint8_t>(z[at + 1]) | (static_cast<std::uint8_t>(z[at + 2]) << 8);
        const unsigned nn = static_cast<std::uint8_t>(z[at + 3]) | (static_cast<std::uint8_t>(z[at + 4]) << 8);
        if ((n ^ 0xffffu) != nn || at + 5 + n > z.size()) return std::nullopt;
        raw += z.substr(at + 5, n);
        at += 5 + n;
    }
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521u;
        b = (b + a) % 65521u;
    }
    if (at + 4 != z.size() || be32(z, at) != ((b << 16) | a)) return std::nullopt;
    const std::size_t row = static_cast<std::size_t>(img.width) * 4 + 1;
    if (raw.size() != row * static_cast<std::size_t>(img.height)) return std::nullopt;
    for (int y = 0; y < img.height; ++y) {
        if (raw[static_cast<std::size_t>(y) * row] != 0) return std::nullopt;
        img.rgba.insert(img.rgba.end(), raw.begin() + static_cast<long>(y * row + 1), raw.begin() + static_cast<long>((y + 1) * row));
    }
    return img;
}

sdl::Image pattern(int w, int h) {
    sdl::Image img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.rgba.insert(img.rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                             static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - x)});
    return img;
}

TEST(PngTest, pixels_read_back_exactly_in_one_block_and_across_many) {
    for (auto [w, h] : {std::pair{3, 2}, {1, 1}, {300, 200}}) {  // 300x200 needs several 64 KiB blocks
        const sdl::Image img = pattern(w, h);
        const std::optional<sdl::Image> back = decode(sdl::encodePng(img));
        ASSERT_TRUE(back) << w << "x" << h;
        EXPECT_EQ(back->width, w);
        EXPECT_EQ(back->height, h);
        EXPECT_EQ(back->rgba, img.rgba) << w << "x" << h;
    }
}

TEST(PngTest, pixel_reads_rgba_and_gives_zero_outside) {
    const sdl::Image img = pattern(4, 4);
    EXPECT_EQ(img.pixel(2, 1), (2u << 24) | (1u << 16) | (3u << 8) | 253u);
    EXPECT_EQ(img.pixel(4, 0), 0u);
    EXPECT_EQ(img.pixel(-1, 0), 0u);
}

}  // namespace
