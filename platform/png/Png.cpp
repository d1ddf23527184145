#include "platform/png/Png.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Crc32.h"
#include "engine/io/AtomicFile.h"

namespace png {

namespace {

void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xffu));
}

void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.append(type, 4);
    out += data;
    put32(out, eng::crc32(std::string_view(out).substr(typeAt)));
}


// Each scanline led by the filter (none, sub, up or Paeth) whose bytes sum smallest as signed
// values: the usual choice, and it turns flat colour and smooth gradients into runs of zeros.
std::string filteredScanlines(const Image& image) {
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::string raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
    std::vector<std::uint8_t> zeros(rowBytes, 0);
    std::array<std::vector<std::uint8_t>, 4> tried;
    for (auto& t : tried) t.resize(rowBytes);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.rgba.data() + static_cast<std::size_t>(y) * rowBytes;
        const std::uint8_t* up = y > 0 ? row - rowBytes : zeros.data();
        std::size_t best = 0;
        long bestCost = -1;
        for (std::size_t f = 0; f < tried.size(); ++f) {
            long cost = 0;
            for (std::size_t i = 0; i < rowBytes; ++i) {
                const int left = i >= 4 ? row[i - 4] : 0;
                const int above = up[i];
                const int corner = i >= 4 ? up[i - 4] : 0;
                int predicted = 0;
                if (f == 1) predicted = left;
                if (f == 2) predicted = above;
                if (f == 3) {
                    const int p = left + above - corner;
                    const int pa = std::abs(p - left), pb = std::abs(p - above), pc = std::abs(p - corner);
                    predicted = pa <= pb && pa <= pc ? left : pb <= pc ? above : corner;
                }
                const auto v = static_cast<std::uint8_t>(row[i] - predicted);
                tried[f][i] = v;
                cost += v < 128 ? v : 256 - v;
            }
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                best = f;
            }
        }
        constexpr std::array<char, 4> kFilterType{0, 1, 2, 4};  // 3 would be average, not used
        raw.push_back(kFilterType[best]);
        raw.append(reinterpret_cast<const char*>(tried[best].data()), rowBytes);
    }
    return raw;
}

// Bits go out least significant first; Huffman codes are sent from their top bit.
class BitWriter {
public:
    explicit BitWriter(std::string& out) : m_out(out) {}
    void bits(std::uint32_t value, int count) {
        m_acc |= value << m_count;
        m_count += count;
        while (m_count >= 8) {
            m_out.push_back(static_cast<char>(m_acc & 0xffu));
            m_acc >>= 8;
            m_count -= 8;
        }
    }
    void code(std::uint32_t code, int length) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
        bits(reversed, length);
    }
    void flush() {
        if (m_count > 0) m_out.push_back(static_cast<char>(m_acc & 0xffu));
        m_acc = 0;
        m_count = 0;
    }

private:
    std::string& m_out;
    std::uint32_t m_acc = 0;
    int m_count = 0;
};

constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase{1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                            193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The fixed Huffman code of a literal/length symbol.
void symbol(BitWriter& w, int s) {
    if (s < 144) w.code(static_cast<std::uint32_t>(0x30 + s), 8);
    else if (s < 256) w.code(static_cast<std::uint32_t>(0x190 + s - 144), 9);
    else if (s < 280) w.code(static_cast<std::uint32_t>(s - 256), 7);
    else w.code(static_cast<std::uint32_t>(0xc0 + s - 280), 8);
}

void match(BitWriter& w, int length, int distance) {
    int l = 28;
    while (kLengthBase[static_cast<std::size_t>(l)] > length) --l;
    symbol(w, 257 + l);
    w.bits(static_cast<std::uint32_t>(length - kLengthBase[static_cast<std::size_t>(l)]), kLengthExtra[static_cast<std::size_t>(l)]);
    int d = 29;
    while (kDistanceBase[static_cast<std::size_t>(d)] > distance) --d;
    w.code(static_cast<std::uint32_t>(d), 5);
    w.bits(static_cast<std::uint32_t>(distance - kDistanceBase[static_cast<std::size_t>(d)]), kDistanceExtra[static_cast<std::size_t>(d)]);
}

// One deflate block with the fixed codes, matches found through hash chains over the last 32 KiB.
// Screens of flat colour shrink to a few percent; a table of their own codes would win little more.
std::string deflate(const std::string& data) {
    constexpr int kWindow = 32768;
    constexpr int kMinMatch = 3;
    constexpr int kMaxMatch = 258;
    constexpr int kMaxChain = 48;
    constexpr std::uint32_t kHashBits = 15;
    const auto* in = reinterpret_cast<const std::uint8_t*>(data.data());
    const int n = static_cast<int>(data.size());
    std::vector<int> head(std::size_t{1} << kHashBits, -1);
    std::vector<int> prev(static_cast<std::size_t>(kWindow), -1);
    auto hash = [&](int i) {
        const std::uint32_t v = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
        return (v * 2654435761u) >> (32 - kHashBits);
    };
    auto insert = [&](int i) {
        if (i + kMinMatch > n) return;
        const std::uint32_t h = hash(i);
        prev[static_cast<std::size_t>(i % kWindow)] = head[h];
        head[h] = i;
    };

    std::string out;
    out.reserve(data.size() / 8 + 64);
    BitWriter w(out);
    w.bits(1, 1);  // the last block
    w.bits(1, 2);  // fixed codes
    for (int i = 0; i < n;) {
        int bestLength = 0, bestDistance = 0;
        if (i + kMinMatch <= n) {
            const int limit = std::min(kMaxMatch, n - i);
            int candidate = head[hash(i)];
            for (int chain = 0; candidate >= 0 && i - candidate <= kWindow && chain < kMaxChain; ++chain) {
                int length = 0;
                while (length < limit && in[candidate + length] == in[i + length]) ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = i - candidate;
                    if (length == limit) break;
                }
                const int next = prev[static_cast<std::size_t>(candidate % kWindow)];
                if (next >= candidate) break;  // that slot was reused by a newer position
                candidate = next;
            }
        }
        if (bestLength >= kMinMatch) {
            match(w, bestLength, bestDistance);
            for (int k = 0; k < bestLength; ++k) insert(i + k);
            i += bestLength;
        } else {
            symbol(w, in[i]);
            insert(i);
            ++i;
        }
    }
    symbol(w, 256);  // end of block
    w.flush();
    return out;
}

}  // namespace

std::uint32_t Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return (std::uint32_t{rgba[i]} << 24) | (std::uint32_t{rgba[i + 1]} << 16) | (std::uint32_t{rgba[i + 2]} << 8) | rgba[i + 3];
}

std::string encodePng(const Image& image) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put32(header, static_cast<std::uint32_t>(image.width));
    put32(header, static_cast<std::uint32_t>(image.height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    chunk(out, "IHDR", header);

    const std::string raw = filteredScanlines(image);
    std::string z("\x78\x01", 2);  // deflate, 32 KiB window, no preset dictionary
    z += deflate(raw);
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521u;
        b = (b + a) % 65521u;
    }
    put32(z, (b << 16) | a);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

bool writePng(const std::filesystem::path& file, const Image& image, const eng::Storage& storage) {
    const std::string bytes = encodePng(image);
    return eng::writeFileAtomically(file, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                                    storage);
}

}  // namespace png
