// The screenshot files are real PNGs: a strict little reader of our own (stored and fixed-code deflate
// blocks, the five scanline filters, every CRC and the Adler checksum verified) reads back exactly the
// pixels that were written, and screens of flat colour come out small.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/png/Png.h"

namespace {

// PNG integers have their highest byte first. Each char goes through uint8_t before it is widened:
// where char is signed, a byte such as 0x89 would otherwise spread ones over the higher bits. The
// caller makes sure that four bytes exist from `at` on.
std::uint32_t be32(const std::string& s, std::size_t at) {
    return (std::uint32_t{static_cast<std::uint8_t>(s[at])} << 24) | (std::uint32_t{static_cast<std::uint8_t>(s[at + 1])} << 16) |
           (std::uint32_t{static_cast<std::uint8_t>(s[at + 2])} << 8) | std::uint32_t{static_cast<std::uint8_t>(s[at + 3])};
}

// Computes the CRC a bit at a time without a table. The register shifts right, so the polynomial
// is in its bit-reversed form, and it starts and ends inverted as PNG requires.
std::uint32_t crc32(const std::string& s, std::size_t from, std::size_t n) {
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = from; i < from + n; ++i) {
        c ^= static_cast<std::uint8_t>(s[i]);
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xffffffffu;
}

// Reads deflate blocks from z[from]: stored ones and ones with the fixed codes. Returns the data
// followed by the four bytes after the last block (the Adler checksum), or nullopt.
std::optional<std::string> inflate(const std::string& z, std::size_t from) {
    // The position counts bits from the start of z, not from `from`, so bit / 8 indexes z
    // directly.
    std::size_t bit = from * 8;
    bool bad = false;
    // Takes n bits, the first one read becoming the lowest. Past the end it sets `bad` and returns
    // 0 instead of failing at once, so the loops below have to test `bad` to stop.
    auto take = [&](int n) {
        std::uint32_t v = 0;
        for (int k = 0; k < n; ++k, ++bit) {
            if (bit / 8 >= z.size()) {
                bad = true;
                return 0u;
            }
            v |= ((static_cast<std::uint8_t>(z[bit / 8]) >> (bit % 8)) & 1u) << k;
        }
        return v;
    };
    auto code = [&](int n) {  // Huffman codes come top bit first
        std::uint32_t v = 0;
        for (int k = 0; k < n; ++k) v = (v << 1) | take(1);
        return v;
    };
    // The fixed literal/length code: 7-bit codes 0-23 are 256-279, 8-bit 48-191 are 0-143 and
    // 192-199 are 280-287, 9-bit 400-511 are 144-255.
    auto literal = [&]() -> int {
        // Seven bits decide first, and one more is taken only when the value is no complete code
        // yet. For 'A' (65) the code is 113: its first seven bits give 56, above 23, and the
        // eighth makes 113, which is 48 + 65.
        std::uint32_t v = code(7);
        if (v <= 23) return static_cast<int>(v) + 256;
        v = (v << 1) | take(1);
        if (v >= 48 && v <= 191) return static_cast<int>(v) - 48;
        if (v >= 192 && v <= 199) return static_cast<int>(v) - 192 + 280;
        v = (v << 1) | take(1);
        return static_cast<int>(v) - 400 + 144;
    };
    // Indexed by length symbol minus 257. Each entry is the shortest length of its symbol, and the
    // extra bits are added to it.
    static const int lengthBase[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int distanceBase[] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537,
                                       2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    std::string out;
    for (bool last = false; !last && !bad;) {
        last = take(1) != 0;
        const std::uint32_t type = take(2);
        if (type == 0) {
            // A stored block's header starts on a byte boundary, so the rest of the current byte
            // is skipped: after the three header bits of a first block at byte 2, bit 19 rounds up
            // to 24.
            bit = (bit + 7) / 8 * 8;
            const std::size_t at = bit / 8;
            if (at + 4 > z.size()) return std::nullopt;
            // Here the low byte comes first, unlike in the PNG chunks. The second pair must be the
            // first with every bit flipped.
            const unsigned n = static_cast<std::uint8_t>(z[at]) | (static_cast<std::uint8_t>(z[at + 1]) << 8);
            const unsigned nn = static_cast<std::uint8_t>(z[at + 2]) | (static_cast<std::uint8_t>(z[at + 3]) << 8);
            if ((n ^ 0xffffu) != nn || at + 4 + n > z.size()) return std::nullopt;
            out += z.substr(at + 4, n);
            bit = (at + 4 + n) * 8;
        } else if (type == 1) {
            for (int s = literal(); s != 256 && !bad; s = literal()) {
                if (s < 256) {
                    out.push_back(static_cast<char>(s));
                    continue;
                }
                // The fixed code can spell 286 and 287, which stand for no length and would index
                // past the end of lengthBase.
                if (s > 285) return std::nullopt;
                const int l = s - 257;
                // From the ninth length symbol on, every four symbols gain one extra bit, except
                // the last, which is exactly 258. Symbol 266 gives l = 9, base 13 and one extra
                // bit, so length 13 or 14.
                const int lengthExtra = l < 8 || l == 28 ? 0 : (l - 4) / 4;
                const int length = lengthBase[l] + static_cast<int>(take(lengthExtra));
                const int d = static_cast<int>(code(5));
                if (d > 29) return std::nullopt;
                // Distances gain an extra bit every two codes: d = 5 has base 7 and one extra bit,
                // so 7 or 8.
                const int distance = distanceBase[d] + static_cast<int>(take(d < 4 ? 0 : (d - 2) / 2));
                if (distance > static_cast<int>(out.size()) || distance > 32768) return std::nullopt;
                // Copies byte by byte because a match may overlap its own output: distance 1
                // repeats the last byte, reading bytes this same loop has just added.
                for (int k = 0; k < length; ++k) out.push_back(out[out.size() - static_cast<std::size_t>(distance)]);
            }
        } else {
            return std::nullopt;
        }
    }
    if (bad) return std::nullopt;
    // Unused bits of the last block's final byte are skipped. Exactly four bytes must remain, so
    // data trailing the checksum is refused too.
    const std::size_t end = (bit + 7) / 8;
    if (end + 4 != z.size()) return std::nullopt;
    return out + z.substr(end);
}

// Decodes what encodePng writes; any deviation from the format gives nullopt.
std::optional<png::Image> decode(const std::string& png) {
    if (png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) return std::nullopt;
    png::Image img;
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
    std::optional<std::string> inflated = inflate(z, 2);
    if (!inflated) return std::nullopt;
    const std::string& raw = inflated->substr(0, inflated->size() - 4);
    const std::size_t at = z.size() - 4;
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521u;
        b = (b + a) % 65521u;
    }
    if (at + 4 != z.size() || be32(z, at) != ((b << 16) | a)) return std::nullopt;
    const std::size_t row = static_cast<std::size_t>(img.width) * 4 + 1;
    if (raw.size() != row * static_cast<std::size_t>(img.height)) return std::nullopt;
    const std::size_t bytes = row - 1;
    img.rgba.assign(bytes * static_cast<std::size_t>(img.height), 0);
    for (std::size_t y = 0; y < static_cast<std::size_t>(img.height); ++y) {
        const int filter = raw[y * row];
        if (filter < 0 || filter > 4) return std::nullopt;
        for (std::size_t i = 0; i < bytes; ++i) {
            const int a = i >= 4 ? img.rgba[y * bytes + i - 4] : 0;
            const int b = y > 0 ? img.rgba[(y - 1) * bytes + i] : 0;
            const int c = i >= 4 && y > 0 ? img.rgba[(y - 1) * bytes + i - 4] : 0;
            const int p = a + b - c;
            const int paeth = std::abs(p - a) <= std::abs(p - b) && std::abs(p - a) <= std::abs(p - c) ? a
                              : std::abs(p - b) <= std::abs(p - c)                                     ? b
                                                                                                       : c;
            const int predicted[] = {0, a, b, (a + b) / 2, paeth};
            img.rgba[y * bytes + i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(raw[y * row + 1 + i]) + predicted[filter]);
        }
    }
    return img;
}

png::Image pattern(int w, int h) {
    png::Image img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.rgba.insert(img.rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                             static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - x)});
    return img;
}

png::Image filled(int w, int h, auto&& rgbaAt) {
    png::Image img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = rgbaAt(x, y);
            img.rgba.insert(img.rgba.end(), {static_cast<std::uint8_t>(c >> 24), static_cast<std::uint8_t>(c >> 16),
                                             static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
        }
    return img;
}

// Images that take each path of the encoder: every filter, literals only (noise), runs longer than
// one match, matches reaching back a whole row of a wide image, and a lone pixel.
TEST(PngTest, pixels_read_back_exactly) {
    std::mt19937 random(5);
    std::vector<std::uint32_t> noise(64 * 64);
    for (std::uint32_t& n : noise) n = random();
    struct Case {
        const char* what;
        png::Image image;
    };
    const Case cases[] = {
        {"gradient pattern", pattern(300, 200)},
        {"one pixel", pattern(1, 1)},
        {"noise", filled(64, 64, [&](int x, int y) { return noise[static_cast<std::size_t>(y * 64 + x)]; })},
        {"flat colour", filled(540, 40, [](int, int) { return 0x1f3b57ffu; })},
        {"stripes a row apart on a wide image",
         filled(9000, 6, [](int x, int y) { return ((x / 7 + y) % 3 == 0) ? 0xf2994aff : 0x23303dffu + static_cast<std::uint32_t>(x % 5); })},
        {"discs with soft edges",
         filled(120, 90, [](int x, int y) {
             const int d = (x - 60) * (x - 60) + (y - 45) * (y - 45);
             const auto v = static_cast<std::uint32_t>(std::min(255, d / 8));
             return (v << 24) | (v << 16) | (0x80u << 8) | (255u - v);
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<png::Image> back = decode(png::encodePng(c.image));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width, c.image.width);
        EXPECT_EQ(back->height, c.image.height);
        EXPECT_TRUE(back->rgba == c.image.rgba);
    }
}

// A portrait screen of flat panels and a few shapes is a small file, not the 2 MB of its pixels.
TEST(PngTest, flat_screens_compress_to_a_few_percent) {
    const png::Image screen = filled(540, 960, [](int x, int y) {
        if ((x - 270) * (x - 270) + (y - 700) * (y - 700) < 160 * 160) return 0xf7f1e3ffu;
        if (y > 400 && y < 450 && x > 100 && x < 440) return 0xf2994affu;
        return y < 560 ? 0x1f3b57ffu : 0x16293dffu;
    });
    const std::string png = png::encodePng(screen);
    EXPECT_LT(png.size(), screen.rgba.size() / 50);
    EXPECT_TRUE(decode(png).has_value());
}

TEST(PngTest, pixel_reads_rgba_and_gives_zero_outside) {
    const png::Image img = pattern(4, 4);
    EXPECT_EQ(img.pixel(2, 1), (2u << 24) | (1u << 16) | (3u << 8) | 253u);
    EXPECT_EQ(img.pixel(4, 0), 0u);
    EXPECT_EQ(img.pixel(-1, 0), 0u);
}

}  // namespace
