#pragma once
#include "Scripts/HintFile.h"

namespace eng {
class GameObject;
}
class LettersBoard;

/// A level's letter hints from the moment one is paid for (coins or a video) to the letter it opens:
/// which slots are offered, the pick, the letters opened so far and the level's hints file that keeps
/// them. One hint waits at a time, and it waits until a letter is picked: leaving the level keeps it
/// waiting for the next visit. Only slots whose letter is still hidden, in rows not yet found, are
/// offered. An opened letter is kept until its word is found or the level is left won.
class HintFlow {
public:
    using Waiting = hintfile::Waiting;

    explicit HintFlow(LettersBoard& board) : m_board(board) {}

    /// At the level's start, once the found rows are restored: the letters opened on earlier visits
    /// show again and a hint left waiting is offered again. Returns a hint that can no longer be placed
    /// (every letter is found or open), which ends here (see wordFound).
    Waiting restore();
    /// A hint waits for its pick.
    bool waiting() const { return m_hints.waiting != Waiting::none; }
    /// Some slot could take a hint's letter now.
    bool anySlotToOpen() const;
    /// A paid hint starts waiting: the question shows and the slots are offered.
    void begin(Waiting how);
    /// Shows the question again over a hint that still waits (its message may have been put away).
    void askAgain();
    /// The press on an offered slot: its letter shows and the hint is used. On a board with small
    /// slots the press opens the slot's row enlarged (the board's pickRow), where the pick is made.
    void pressSlot();
    /// Slot `slot` of row `row` is picked: when it is offered, its letter shows and the hint is used.
    void pickAt(int row, int slot);
    /// Row `row` was found: its opened letters are no longer kept (its tiles show them), and its slots
    /// are no longer offered. A waiting hint left with no slot to open ends; it is returned so the board
    /// can give back what it cost.
    Waiting wordFound(int row);
    /// The level is left won: nothing is kept.
    void clear();

private:
    void offer(bool ask);
    void closeOffer();
    void save();
    eng::GameObject* slot(int row, int slot) const;
    bool rowFound(int row) const;
    // The row of a hidden word: its first, as a traced word fills the first row it matches; -1 for none.
    int rowOf(const std::string& word) const;

    LettersBoard& m_board;
    hintfile::Hints m_hints;
};
