#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class AudioSource;
class Button;
class LineRenderer;
struct Sprite;
}  // namespace eng

/// One trace across the letter wheel, from the press to the release: the wheel buttons taken in order
/// and the word they spell, kept as text as each letter is taken, the track line that follows the
/// finger (a point fixed on each letter and a loose end) and the letter sound, a little higher at each
/// letter. The selection strip that shows the letters is the board's; the word is read from here.
class BoardTrace {
public:
    struct Parts {
        eng::LineRenderer* line = nullptr;
        eng::AudioSource* sound = nullptr;
        const eng::Sprite* emptySprite = nullptr;  // a wheel button not in the trace
        const eng::Sprite* fullSprite = nullptr;   // a wheel button in it
        int letters = 0;                           // the wheel's buttons: the line's most points
    };
    static constexpr float kPitchStep = 0.2f;

    void setParts(const Parts& parts) { m_parts = parts; }

    /// The press on `b`: the trace starts on its letter, the line gets its first point and the loose
    /// end, the sound plays at the first pitch.
    void begin(eng::Button* b, const std::string& letter);
    /// The finger enters `b`: its letter is taken when the trace runs and `b` is not in it yet. True
    /// when it was taken.
    bool enter(eng::Button* b, const std::string& letter);
    /// Takes back the last letter (see LettersBoard::takeBackLetter); the trace keeps at least one.
    eng::Button* takeBackLast();
    /// The line's loose end follows the finger.
    void follow(eng::Vec2 finger);
    /// Back to no trace: no line, the first pitch, every wheel button in `wheel` empty. Returns the
    /// word that was traced.
    std::string end(const std::vector<eng::Button*>& wheel);

    bool running() const { return m_running; }
    const std::string& word() const { return m_word; }
    const std::vector<eng::Button*>& buttons() const { return m_buttons; }
    int pointCount() const;
    float pitch() const;

private:
    Parts m_parts;
    bool m_running = false;                // canMove: a trace runs
    int m_fixedPoints = 0;                 // rendererIndex: the line's points fixed on letters
    std::vector<eng::Button*> m_buttons;  // in trace order
    std::vector<std::size_t> m_letterEnds;  // where each button's letter ends in m_word
    std::string m_word;
};
