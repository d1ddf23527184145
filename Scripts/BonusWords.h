#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Script.h"

namespace eng {
class AudioSource;
class GameObject;
class Text;
struct Sprite;
}  // namespace eng

/// The level's bonus words: real words the wheel spells that the level does not hide. The first
/// time one is traced it pays a coin, which flies to the coin count with its own sound; traced again
/// it is "Already found". They count towards nothing else: not the score, not the win. The words
/// found are kept in the level's bonus file (Scripts/BonusFile.h) and listed on the bonus card, which
/// the bonus button (with their count) opens; a press anywhere or Escape closes it. A traced text that
/// is neither a hidden nor a bonus word says "Not a word" over the top bar.
class BonusWords : public eng::Script {
public:
    /// Whether a word in capitals is an accepted bonus word; false while the list is not known (yet).
    using Lookup = std::function<bool(const std::string& word)>;
    enum class Outcome { NotAWord, New, AlreadyFound };

    static constexpr int kCoins = 1;              // what a new bonus word pays
    static constexpr float kCoinFlightSec = 0.6f;  // from the strip to the coin count
    static constexpr float kNoteSec = 1.5f;        // "Not a word" and "Already found" stay this long
    static constexpr std::size_t kLineLength = 30;  // characters a line of the card holds
    static constexpr std::size_t kMaxLines = 10;

    // --- set by the scene ---
    Lookup accepts;
    eng::Text* countText = nullptr;         // on the bonus button
    eng::GameObject* card = nullptr;        // the bonus card, bonusCard
    eng::GameObject* panel = nullptr;       // its panel, sized to its lines
    eng::Text* heading = nullptr;
    std::vector<eng::Text*> lines;          // kMaxLines labels, top down
    eng::GameObject* message = nullptr;     // the message over the top bar
    eng::AudioSource* coinSound = nullptr;
    const eng::Sprite* coinSprite = nullptr;
    eng::Vec3 coinTarget{};                 // the coin count's coin
    float coinSize = 76.0f;

    void start() override;

    /// A traced word the level does not hide, in capitals, traced at `from`. A new bonus word is kept
    /// and saved, its coin flies and its sound plays; the board pays the coin.
    Outcome offer(const std::string& word, eng::Vec3 from);
    /// A traced text that is no word at all: says so, unless the message shows something else.
    void refused();

    // --- bound to the bonus button and the card ---
    void bonusButton();
    void close();
    bool showing() const;

    const std::vector<std::string>& found() const { return m_found; }

private:
    void note(const char* text);
    eng::Routine hideNote(int serial);
    eng::Routine flyCoin(eng::GameObject* coin, eng::Vec3 from);
    void showCount();
    bool isNote(const std::string& text) const;

    std::filesystem::path m_file;  // the level's bonus file, or the daily puzzle's of its date
    bool m_writable = true;
    int m_notes = 0;  // notes shown so far: only the last one's timer takes it away
    std::vector<std::string> m_found;
};
