#include "Scripts/HintFlow.h"

#include <algorithm>

#include "Scripts/LettersBoard.h"
#include "Scripts/PickRow.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kQuestion = "Which letter do you want to open?";

eng::Button* slotButton(eng::GameObject& slot) { return slot.getInChildren<eng::Button>(true); }

// The slot's own letter label, hidden until its letter is opened.
eng::Text* slotLabel(eng::GameObject& slot) {
    eng::Button* button = slotButton(slot);
    return button ? button->gameObject().getInChildren<eng::Text>(true) : nullptr;
}

bool opened(eng::GameObject& slot) {
    const eng::Text* label = slotLabel(slot);
    return label && label->enabled();
}

void showLetter(eng::GameObject& slot, char letter) {
    if (eng::Text* label = slotLabel(slot)) {
        label->setEnabled(true);
        label->text = std::string(1, letter);
    }
}

}  // namespace

eng::GameObject* HintFlow::slot(int row, int slot) const {
    const std::vector<eng::GameObject*>& rows = m_board.rows();
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size() || static_cast<std::size_t>(row) >= m_board.words.size())
        return nullptr;
    eng::GameObject* r = rows[static_cast<std::size_t>(row)];
    const std::string& word = m_board.words[static_cast<std::size_t>(row)];
    if (slot < 0 || static_cast<std::size_t>(slot) >= word.size()) return nullptr;
    return r->child(static_cast<std::size_t>(slot));
}

bool HintFlow::rowFound(int row) const {
    return m_board.wordFound(static_cast<std::size_t>(row));
}

int HintFlow::rowOf(const std::string& word) const {
    const auto at = std::find(m_board.words.begin(), m_board.words.end(), word);
    return at == m_board.words.end() ? -1 : static_cast<int>(at - m_board.words.begin());
}

HintFlow::Waiting HintFlow::restore() {
    const hintfile::Hints kept = hintfile::load(m_board.runtime());
    m_hints = {};
    m_hints.waiting = kept.waiting;
    // Only what still stands: a letter of a word the level hides and the player has not found. A word
    // gone from the level's list, or found meanwhile, drops its letters.
    for (const hintfile::Revealed& r : kept.revealed) {
        const int row = rowOf(r.word);
        eng::GameObject* s = slot(row, r.slot);
        if (!s || rowFound(row)) continue;
        showLetter(*s, r.word[static_cast<std::size_t>(r.slot)]);
        m_hints.revealed.push_back(r);
    }
    Waiting ended = Waiting::none;
    if (waiting()) {
        if (anySlotToOpen()) {
            offer(true);
        } else {
            ended = m_hints.waiting;
            m_hints.waiting = Waiting::none;
        }
    }
    if (!(m_hints == kept)) save();
    return ended;
}

bool HintFlow::anySlotToOpen() const {
    const std::vector<eng::GameObject*>& rows = m_board.rows();
    for (std::size_t i = 0; i < m_board.words.size() && i < rows.size(); ++i) {
        if (rowFound(static_cast<int>(i))) continue;
        for (std::size_t j = 0; j < rows[i]->childCount(); ++j)
            if (!opened(*rows[i]->child(j))) return true;
    }
    return false;
}

void HintFlow::begin(Waiting how) {
    m_hints.waiting = how;
    offer(true);
    save();
}

void HintFlow::askAgain() {
    if (waiting()) m_board.showMessage(kQuestion);
}

// Lights the slots that can take the letter and puts out every other one. Each offered slot carries
// one pick listener however many hints it was offered for.
void HintFlow::offer(bool ask) {
    if (ask) m_board.showMessage(kQuestion);
    const std::vector<eng::GameObject*>& rows = m_board.rows();
    for (std::size_t i = 0; i < m_board.words.size() && i < rows.size(); ++i) {
        const bool found = rowFound(static_cast<int>(i));
        for (std::size_t j = 0; j < rows[i]->childCount(); ++j) {
            eng::GameObject* s = rows[i]->child(j);
            const bool offered = !found && !opened(*s);
            if (eng::Animator* animator = s->get<eng::Animator>()) animator->setBool("help", offered);
            eng::Button* button = slotButton(*s);
            button->setEnabled(offered);
            if (!offered) continue;
            button->setInteractable(true);
            button->addClickListener([this] { pressSlot(); }, this);
        }
    }
}

void HintFlow::closeOffer() {
    if (m_board.pickRow) m_board.pickRow->close();
    const std::vector<eng::GameObject*>& rows = m_board.rows();
    for (eng::GameObject* r : rows)
        for (std::size_t j = 0; j < r->childCount(); ++j) {
            eng::GameObject* s = r->child(j);
            if (eng::Animator* animator = s->get<eng::Animator>()) animator->setBool("help", false);
            slotButton(*s)->setEnabled(false);
        }
}

void HintFlow::pressSlot() {
    eng::GameObject* pressed = m_board.runtime().pointer().selected();
    eng::GameObject* row = pressed ? pressed->parent() : nullptr;
    if (!waiting() || !row) return;
    const int rowIndex = row->siblingIndex(), slotIndex = pressed->siblingIndex();
    if (slot(rowIndex, slotIndex) != pressed) return;
    PickRow* enlarged = m_board.pickRow;
    if (!enlarged) {
        pickAt(rowIndex, slotIndex);
        return;
    }
    if (rowFound(rowIndex)) return;
    // The row's letters, enlarged: the hidden ones take the pick, the opened ones show their letter.
    std::string shown;
    for (std::size_t j = 0; j < row->childCount(); ++j) {
        eng::GameObject* s = row->child(j);
        const eng::Text* label = opened(*s) ? slotLabel(*s) : nullptr;
        shown.push_back(label && !label->text.empty() ? label->text[0] : '\0');
    }
    enlarged->onPick = [this](int r, int j) { pickAt(r, j); };
    enlarged->open(rowIndex, pressed->position().y, shown);
}

void HintFlow::pickAt(int rowIndex, int slotIndex) {
    eng::GameObject* s = slot(rowIndex, slotIndex);
    // Only an offered slot takes the pick; anything else leaves the hint waiting.
    if (!waiting() || !s || rowFound(rowIndex) || opened(*s)) return;
    const char letter = m_board.words[static_cast<std::size_t>(rowIndex)][static_cast<std::size_t>(slotIndex)];
    m_board.messagePopup()->setActive(false);
    showLetter(*s, letter);
    m_hints.revealed.push_back({m_board.words[static_cast<std::size_t>(rowIndex)], slotIndex});
    m_hints.waiting = Waiting::none;
    closeOffer();
    save();
}

HintFlow::Waiting HintFlow::wordFound(int row) {
    if (m_board.pickRow && m_board.pickRow->row() == row) m_board.pickRow->close();
    const auto before = m_hints.revealed.size();
    std::erase_if(m_hints.revealed, [this, row](const hintfile::Revealed& r) { return rowOf(r.word) == row; });
    // The word's tiles show its letters now; the opened ones go from beneath them.
    if (const std::vector<eng::GameObject*>& rows = m_board.rows(); row >= 0 && static_cast<std::size_t>(row) < rows.size())
        for (std::size_t j = 0; j < rows[static_cast<std::size_t>(row)]->childCount(); ++j)
            if (eng::Text* label = slotLabel(*rows[static_cast<std::size_t>(row)]->child(j))) label->setEnabled(false);
    Waiting ended = Waiting::none;
    if (waiting()) {
        if (anySlotToOpen()) {
            offer(false);
        } else {
            ended = m_hints.waiting;
            m_hints.waiting = Waiting::none;
            closeOffer();
            m_board.messagePopup()->setActive(false);
        }
    }
    if (m_hints.revealed.size() != before || ended != Waiting::none) save();
    return ended;
}

void HintFlow::clear() {
    if (waiting()) closeOffer();
    m_hints = {};
    save();
}

void HintFlow::save() { hintfile::save(m_board.runtime(), m_hints); }
