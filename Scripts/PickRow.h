#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Script.h"

namespace eng {
class Button;
class GameObject;
struct Sprite;
}  // namespace eng

/// A board whose slots are too small for a finger takes a hint's pick in two steps: a press on a row
/// opens it here, enlarged across the screen, and a press on one of its letters here picks that slot.
/// A press anywhere else puts it away and the hint goes on waiting.
class PickRow : public eng::Script {
public:
    /// One enlarged letter of the row as the scene built it (`pick.J` for slot J), most letters a word has.
    struct Letter {
        eng::Button* button = nullptr;
        eng::GameObject* mark = nullptr;  // the letter opened already, shown on it
    };
    std::vector<Letter> letters;
    eng::GameObject* band = nullptr;  // the strip behind the letters, moved to the row
    const eng::Sprite* hiddenLook = nullptr;  // a letter that takes the pick
    const eng::Sprite* openLook = nullptr;    // a letter opened already
    float pitch = 0.0f;               // between two letters' centres
    /// The slot J of the open row was picked.
    std::function<void(int row, int slot)> onPick;

    /// Opens row `row` at height `y`: a letter for each of `opened`'s entries, pressable where it is
    /// '\0' (still hidden), showing its letter where one is already open.
    void open(int row, float y, const std::string& opened);
    void close();
    bool isOpen() const;
    /// The row open now, or -1.
    int row() const { return m_row; }

private:
    void press(int slot);
    int m_row = -1;
};
