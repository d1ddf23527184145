#include "Scripts/TapSpeller.h"

#include "Scripts/AccessChoices.h"
#include "Scripts/LettersBoard.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

bool TapSpeller::on() const { return AccessChoices::tapToSpell(runtime()); }

void TapSpeller::update(float) { showControls(); }

// The submit button and the strip's tap area show while tapped letters wait to be checked.
void TapSpeller::showControls() {
    const bool waiting = on() && board && board->tracing() && !m_pressing;
    if (submit && submit->activeSelf() != waiting) submit->setActive(waiting);
    if (stripTap && stripTap->activeSelf() != waiting) stripTap->setActive(waiting);
}

void TapSpeller::pressed(eng::Button* b) {
    if (!board) return;
    m_traced = false;
    m_pressing = true;
    if (!on() || !board->tracing()) {
        board->btnClicked(b);
        return;
    }
    // Letters wait on the strip: the press adds a letter, or takes the last one back.
    const std::vector<eng::Button*>& traced = board->tracedButtons();
    if (!traced.empty() && traced.back() == b) {
        board->takeBackLetter();  // the only letter: the strip empties
        return;
    }
    board->btnMoved(b);
}

void TapSpeller::entered(eng::Button* b) {
    if (!board) return;
    const std::size_t before = board->tracedButtons().size();
    board->btnMoved(b);
    if (board->tracedButtons().size() > before) m_traced = true;
}

void TapSpeller::released(eng::Button* b) {
    if (!board) return;
    m_pressing = false;
    if (!on() || m_traced) {
        board->btnUpped(b);
        return;
    }
    // A tap: its letter waits on the strip for the next one, or for the word to be checked.
    showControls();
}

void TapSpeller::submitWord() {
    if (!board || !board->tracing()) return;
    board->btnUpped(nullptr);
    showControls();
}
