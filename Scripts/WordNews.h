#pragma once
#include <optional>
#include <string>

namespace eng {
class Runtime;
}

/// What the board tells the player beyond the screen as a word is played: a sentence for a screen
/// reader (the platform's announcements, which the web page reads into its live region), and for a
/// found word and a wrong one a short buzz of the device, when it has a motor and the player's
/// `haptics` choice is on.
class WordNews {
public:
    /// A hidden word found: "Found SAT, 2 of 3 words".
    static void found(eng::Runtime& runtime, const std::string& word, int foundCount, int wordCount);
    /// A hidden word found before: "SAT already found".
    static void alreadyFound(eng::Runtime& runtime, const std::string& word);
    /// A word the level does not hide but the bonus list has: "Bonus word TEA, 1 coin" when new,
    /// "Bonus word TEA already found" when found before.
    static void bonusWord(eng::Runtime& runtime, const std::string& word, bool isNew, int coins);
    /// A traced word that is no word: "Not a word".
    static void notAWord(eng::Runtime& runtime);
    /// The last word of the board found: "Level 4 completed", or "Puzzle completed" for a board that is
    /// no numbered level (the daily puzzle).
    static void completed(eng::Runtime& runtime, std::optional<int> level);
};
