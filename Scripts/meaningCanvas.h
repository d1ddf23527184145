#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Script.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

/// The card that tells a found word's meaning. A press on any slot of a found row opens it, with the
/// word in capitals and its meaning; a press anywhere or Escape closes it. A row not yet found does
/// nothing. The card costs no coins and holds nothing up: the press that closes it is its last.
class meaningCanvas : public eng::Script {
public:
    /// The meaning of a word in capitals, or nothing when none is known (yet).
    using Lookup = std::function<std::optional<std::string>(const std::string& word)>;

    static constexpr std::size_t kLineLength = 36;  // characters a line of the card holds
    static constexpr std::size_t kMaxLines = 5;

    // --- set by the scene ---
    eng::GameObject* rows = nullptr;  // the board's word rows, one child per word, its slots below it
    std::vector<std::string> words;
    Lookup lookup;
    eng::GameObject* panel = nullptr;  // the card itself, sized to its lines
    eng::Text* wordText = nullptr;
    std::vector<eng::Text*> lines;     // kMaxLines labels for the meaning, top down

    /// A press at this world point: opens the card of the found row whose slot it hits. False when it
    /// hits no slot of a found row.
    bool pressAt(eng::Vec3 world);
    void open(std::size_t row);
    void close();

    bool showing() const;
    const std::string& shownWord() const { return m_word; }
    const std::string& shownText() const { return m_text; }

    /// Splits text into lines of at most width characters, between words where it can.
    static std::vector<std::string> wrap(std::string_view text, std::size_t width);

private:
    std::string m_word;
    std::string m_text;
};
