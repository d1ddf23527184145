#include "tools/levelmaker/Chart.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "scenes/levelpack/Wheels.h"

namespace levelpack {

namespace {

constexpr int kWidth = 1100, kHeight = 520;
constexpr int kLeft = 60, kRight = 1060, kTop = 60, kBottom = 360;  // the difficulty plot
constexpr int kStripTop = 400, kStripRow = 16;                       // one row per letter count, the most on top
constexpr int kGridPoints = 50;
constexpr int kTextScale = 2;

constexpr std::uint32_t kBackground = 0xFFFFFF, kGrid = 0xDDDDDD, kInk = 0x222222;
// A palette told apart with any colour vision, one colour per wheel size.
constexpr std::array<std::uint32_t, 5> kLetterColours = {0xE69F00, 0x56B4E9, 0x009E73, 0x0072B2, 0xCC79A7};
static_assert(kLetterColours.size() == kWheelSizes, "one colour per wheel size");
constexpr std::size_t kFewest = kFewestLetters, kMost = kMostLetters;

std::uint32_t colourFor(std::size_t letters) {
    return kLetterColours[std::clamp(letters, kFewest, kMost) - kFewest];
}

// Three by five pixels, each row's bits from the left; only what the chart writes.
struct Glyph {
    char c;
    std::array<std::uint8_t, 5> rows;
};
// In '7' the rows 7, 1, 1, 1, 1 are a full top bar and then the right-hand pixel four times. A
// label with a new character needs a glyph here and a larger array size.
constexpr std::array<Glyph, 22> kFont = {{
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'C', {7, 4, 4, 4, 7}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'I', {7, 2, 2, 2, 7}}, {'L', {4, 4, 4, 4, 7}},
    {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}},
    {'V', {5, 5, 5, 5, 2}}, {'Y', {5, 5, 2, 2, 2}},
}};

class Canvas {
public:
    Canvas() {
        m_image.width = kWidth;
        m_image.height = kHeight;
        // Sets alpha to opaque for good, since fill writes only the three colour bytes.
        m_image.rgba.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 0xFF);
        fill(0, 0, kWidth, kHeight, kBackground);
    }

    // Pixels x0..x1-1, y0..y1-1, clipped to the picture.
    void fill(int x0, int y0, int x1, int y1, std::uint32_t rgb) {
        // Clipping first keeps every index below inside the buffer; a rectangle that is empty or
        // wholly outside draws nothing.
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, kWidth), y1 = std::min(y1, kHeight);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Pixel (2, 1) starts at byte (1 * 1100 + 2) * 4 = 4408.
                std::uint8_t* p = &m_image.rgba[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
                p[0] = static_cast<std::uint8_t>(rgb >> 16), p[1] = static_cast<std::uint8_t>(rgb >> 8), p[2] = static_cast<std::uint8_t>(rgb);
            }
    }

    // Each character takes three columns and a gap, and the last gap is dropped: "100" is 3 * 8 -
    // 2 = 22 pixels wide.
    static int textWidth(std::string_view text) { return static_cast<int>(text.size()) * 4 * kTextScale - kTextScale; }

    // Capitals and digits, top left at (x, y); other characters leave a gap.
    void text(std::string_view text, int x, int y, std::uint32_t rgb) {
        for (char c : text) {
            const auto glyph = std::find_if(kFont.begin(), kFont.end(), [c](const Glyph& g) { return g.c == c; });
            // The mask 4 >> col tests bits 4, 2, 1 for the columns from left to right. A character
            // without a glyph skips the loop, yet x still advances below.
            for (int row = 0; glyph != kFont.end() && row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (glyph->rows[static_cast<std::size_t>(row)] & (4 >> col))
                        fill(x + col * kTextScale, y + row * kTextScale, x + (col + 1) * kTextScale, y + (row + 1) * kTextScale, rgb);
            x += 4 * kTextScale;
        }
    }

    png::Image take() { return std::move(m_image); }

private:
    png::Image m_image;
};

}  // namespace

png::Image drawDifficultyChart(const std::vector<Level>& levels, const std::vector<int>& points) {
    Canvas canvas;
    const int hardest = points.empty() ? 0 : std::max(0, *std::max_element(points.begin(), points.end()));
    const int top = std::max(kGridPoints, (hardest + kGridPoints - 1) / kGridPoints * kGridPoints);
    const int height = kBottom - kTop;
    auto yOf = [&](int p) { return kBottom - p * height / top; };

    for (int p = 0; p <= top; p += kGridPoints) {
        canvas.fill(kLeft, yOf(p), kRight, yOf(p) + 1, kGrid);
        const std::string label = std::to_string(p);
        canvas.text(label, kLeft - 8 - Canvas::textWidth(label), yOf(p) - 5, kInk);
    }
    const int n = static_cast<int>(std::min(levels.size(), points.size()));
    const int span = kRight - kLeft;
    for (int i = 0; i < n; ++i) {
        const int x0 = kLeft + i * span / n;
        const int x1 = std::max(x0 + 1, kLeft + (i + 1) * span / n);
        canvas.fill(x0, yOf(std::clamp(points[static_cast<std::size_t>(i)], 0, top)), x1, kBottom,
                    colourFor(levels[static_cast<std::size_t>(i)].letters.size()));
    }
    canvas.fill(kLeft - 1, kTop, kLeft, kBottom + 1, kInk);
    canvas.fill(kLeft - 1, kBottom, kRight, kBottom + 1, kInk);
    for (int level = 0; n > 0 && level <= n; level += 100) {
        const int x = kLeft + level * span / n;
        canvas.fill(x, kBottom, x + 1, kBottom + 6, kInk);
        const std::string label = std::to_string(level);
        canvas.text(label, x - Canvas::textWidth(label) / 2, kBottom + 12, kInk);
    }
    // Below, each level's letter count again as a mark in its row, so the mixing shows.
    for (std::size_t letters = kFewest; letters <= kMost; ++letters) {
        const int y = kStripTop + static_cast<int>(kMost - letters) * kStripRow;
        canvas.fill(kLeft, y + kStripRow / 2, kRight, y + kStripRow / 2 + 1, kGrid);
        canvas.text(std::to_string(letters), kLeft - 8 - Canvas::textWidth("3"), y + 3, kInk);
    }
    for (int i = 0; i < n; ++i) {
        const std::size_t letters = std::clamp(levels[static_cast<std::size_t>(i)].letters.size(), kFewest, kMost);
        const int y = kStripTop + static_cast<int>(kMost - letters) * kStripRow;
        const int x0 = kLeft + i * span / n;
        canvas.fill(x0, y + 2, std::max(x0 + 1, kLeft + (i + 1) * span / n), y + kStripRow - 2, colourFor(letters));
    }
    canvas.text("LEVEL", (kLeft + kRight - Canvas::textWidth("LEVEL")) / 2, kHeight - 22, kInk);
    canvas.text("DIFFICULTY", kLeft - 40, kTop - 40, kInk);

    // The key: a swatch and a digit per letter count, after the word LETTERS, along the top right.
    int x = kRight - static_cast<int>(kLetterColours.size()) * 40 - Canvas::textWidth("LETTERS") - 16;
    canvas.text("LETTERS", x, kTop - 40, kInk);
    x += Canvas::textWidth("LETTERS") + 16;
    for (std::size_t letters = kFewest; letters <= kMost; ++letters, x += 40) {
        canvas.fill(x, kTop - 42, x + 14, kTop - 28, colourFor(letters));
        canvas.text(std::to_string(letters), x + 20, kTop - 40, kInk);
    }
    return canvas.take();
}

}  // namespace levelpack
