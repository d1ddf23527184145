#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/timing/Routine.h"

namespace eng {
class Button;
class GameObject;
class Script;
}  // namespace eng

/// The tiles that place a word: copies of the board's word tile that fly a new word from the strip to
/// its row, flash over a row found before, stand in the slots of words found on an earlier visit, and
/// the shake that sends a wrong word away. Their routines run on the board's script.
class WordTiles {
public:
    static constexpr float kShakeSec = 0.35f;  // a wrong word shakes this long before it goes

    struct Parts {
        eng::Button* tile = nullptr;       // the word tile's template (newButton1)
        eng::GameObject* over = nullptr;   // where flying and flashing tiles go, over the board (mainCanvas)
        float defaultSize = 100.0f;        // where a row has no slot to take the size from
    };

    explicit WordTiles(eng::Script& owner) : m_owner(owner) {}
    void setParts(const Parts& parts) { m_parts = parts; }

    /// A copy of the template under `parent`, `size` wide and high (0: the template's size), drawn at
    /// `sortingOrder`.
    eng::Button* make(float size, int sortingOrder, eng::GameObject* parent) const;
    /// The size of the row's slots, smaller than the board's own where many rows had to shrink to fit,
    /// so flying tiles land the size of the tiles restored on re-entry.
    float sizeFor(const eng::GameObject& row) const;
    /// One tile over the board for each strip letter, where it stands and with its letter; the strip
    /// letters go. The tiles still stand where the strip was.
    std::vector<eng::Button*> lift(const eng::GameObject& row, const std::vector<eng::GameObject*>& strip) const;
    /// Tiles over each slot of `row` with the traced letters, flashing for a second.
    void flash(const eng::GameObject& row, const std::vector<eng::GameObject*>& strip) const;
    /// The word's tiles standing in the row's slots.
    void restore(const eng::GameObject& row, const std::string& word) const;
    /// The strip letters leave the strip at once and shake where they stood before they go.
    void shakeAway(eng::GameObject& stripParent, const std::vector<eng::GameObject*>& strip);
    /// Moves `letter` from source to target over `overTime` (at once under less motion).
    eng::Routine glide(eng::Vec3 source, eng::Vec3 target, float overTime, eng::GameObject* letter);

private:
    eng::Routine shake(std::vector<std::pair<eng::GameObject*, eng::Vec3>> letters);

    eng::Script& m_owner;
    Parts m_parts;
};
