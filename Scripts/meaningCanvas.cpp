/*
 * Turns a press into an opened card: pressAt finds the found row under the point, and open looks
 * up that row's word, wraps the meaning, sizes the panel to the lines and shows the card. Rows and
 * words are paired by index, so both lists must keep the same order. The shown word and text are
 * kept as members until close clears them.
 */
#include "Scripts/meaningCanvas.h"

#include <cmath>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"

namespace {

// Serves both as the distance between two lines and as the height a line adds to the card, so the
// two stay in step.
constexpr float kLinePitch = 62.0f;
constexpr float kPanelPadding = 190.0f;  // the word's band and the margins round the lines

// The board tags a row with its index once its word is found.
bool isFound(const eng::GameObject& row) { return row.tag() != "Untagged"; }

}  // namespace

// The hit box reaches 0.53 of the slot's size to either side of its centre: a slot 100 wide
// accepts presses up to 53 away. Slots without a RectSize are skipped.
bool meaningCanvas::pressAt(eng::Vec3 world) {
    if (!rows) return false;
    for (std::size_t i = 0; i < rows->childCount() && i < words.size(); ++i) {
        const eng::GameObject& row = *rows->child(i);
        if (!isFound(row)) continue;
        for (std::size_t j = 0; j < row.childCount(); ++j) {
            const eng::GameObject& slot = *row.child(j);
            const eng::RectSize* rect = slot.get<eng::RectSize>();
            if (!rect) continue;
            // The gap between two slots belongs to the row too.
            const float halfW = 0.53f * rect->size.x, halfH = 0.53f * rect->size.y;
            const eng::Vec3 c = slot.position();
            if (std::fabs(world.x - c.x) <= halfW && std::fabs(world.y - c.y) <= halfH) {
                open(i);
                return true;
            }
        }
    }
    return false;
}

void meaningCanvas::open(std::size_t row) {
    if (row >= words.size()) return;
    m_word = words[row];
    // An unset lookup and a word without a meaning both end in the fallback sentence.
    const std::optional<std::string> meaning = lookup ? lookup(m_word) : std::nullopt;
    m_text = meaning ? *meaning : "No meaning is stored for this word.";

    if (wordText) wordText->text = m_word;
    std::vector<std::string> wrapped = wrap(m_text, kLineLength);
    // The cut comes before the height is worked out, so the card never grows past kMaxLines lines.
    if (wrapped.size() > kMaxLines) {
        wrapped.resize(kMaxLines);
        wrapped.back() += "...";
    }
    // Three lines give 190 + 3 * 62 = 376, five give 500. In the full card the fifth line sits at
    // 165 + 4 * 62 = 413 below the top.
    const float height = kPanelPadding + kLinePitch * static_cast<float>(wrapped.size());
    if (panel) {
        if (eng::RectSize* rect = panel->get<eng::RectSize>()) rect->size.y = height;
        const eng::Vec3 c = panel->position();
        const float top = c.y - height / 2;
        if (wordText) wordText->gameObject().setPosition({c.x, top + 80.0f, 0.0f});
        for (std::size_t k = 0; k < lines.size(); ++k)
            lines[k]->gameObject().setPosition({c.x, top + 165.0f + kLinePitch * static_cast<float>(k), 0.0f});
    }
    // Labels past the last line are emptied, or a short meaning would still show the end of a
    // longer one opened before.
    for (std::size_t k = 0; k < lines.size(); ++k) lines[k]->text = k < wrapped.size() ? wrapped[k] : "";
    gameObject().setActive(true);
}

void meaningCanvas::close() {
    gameObject().setActive(false);
    m_word.clear();
    m_text.clear();
}

bool meaningCanvas::showing() const { return gameObject().activeInHierarchy(); }

// Fills lines greedily. With width 10, "to be continued" gives "to be" and "continued", since 5 +
// 1 + 9 is over 10. The width must be at least 1, as a split with 0 would never shorten the word.
std::vector<std::string> meaningCanvas::wrap(std::string_view text, std::size_t width) {
    std::vector<std::string> out;
    std::string line;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        // Leading or repeated spaces yield empty words, which are dropped, so runs of spaces
        // shrink to one.
        if (word.empty()) continue;
        if (!line.empty() && line.size() + 1 + word.size() > width) out.push_back(std::exchange(line, {}));
        // With width 5, a word of 12 characters becomes two full lines and a rest of 2, which
        // starts a line that later words may join.
        while (word.size() > width) {  // a word longer than a line is split
            if (!line.empty()) out.push_back(std::exchange(line, {}));
            out.emplace_back(word.substr(0, width));
            word.remove_prefix(width);
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) out.push_back(std::move(line));
    return out;
}
