#include "app/game/Keyboard.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "Scripts/CardKeys.h"
#include "Scripts/FocusRing.h"
#include "Scripts/BoardVariants.h"
#include "Scripts/LettersBoard.h"
#include "Scripts/PickRow.h"
#include "Scripts/MainMenu.h"
#include "Scripts/meaningCanvas.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Draggable.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualList.h"
#include "scenes/MenuScene.h"
#include "scenes/SoundToggle.h"

namespace quillorn {

namespace {

constexpr int kMaxWheel = boards::kMostLetters;

using Kind = eng::PointerDispatcher::Event::Kind;

bool shows(const eng::Button& button, char c) {
    const eng::Text* text = button.gameObject().getInChildren<eng::Text>();
    return text && text->text.size() == 1 &&
           std::toupper(static_cast<unsigned char>(text->text[0])) == std::toupper(static_cast<unsigned char>(c));
}

// The running level board drops its trace; false when the scene has none.
bool cancelBoardTrace(eng::Scene& scene) {
    LettersBoard* board = LettersBoard::in(scene);
    if (board) board->cancelTrace();
    return board != nullptr;
}

// The board while letters spelled by taps wait on its strip (its submit button shows), else nullptr.
LettersBoard* boardWithTappedLetters(eng::Scene& scene) {
    LettersBoard* board = LettersBoard::in(scene);
    return board && board->tracing() && scene.find("submitWord") ? board : nullptr;
}

}  // namespace

std::optional<KeyPress> keyNamed(std::string_view name, bool ctrl, bool alt) {
    using Key = KeyPress::Key;
    KeyPress press;
    press.ctrl = ctrl;
    press.alt = alt;
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        press.key = Key::Letter;
        press.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return press;
    }
    struct Named {
        std::string_view name;
        Key key;
    };
    // "Keypad Enter" is the number pad's Return; "AC Back" is a phone's back key.
    static constexpr Named kNamed[] = {
        {"Backspace", Key::Backspace}, {"Return", Key::Enter}, {"Keypad Enter", Key::Enter}, {"Space", Key::Space},
        {"Escape", Key::Escape},       {"AC Back", Key::Escape}, {"PageUp", Key::PageUp},   {"PageDown", Key::PageDown},
        {"Up", Key::Up},               {"Down", Key::Down},     {"Home", Key::Home},       {"End", Key::End},
        {"F11", Key::F11},
    };
    for (const Named& n : kNamed)
        if (n.name == name) {
            press.key = n.key;
            return press;
        }
    return std::nullopt;
}

std::vector<eng::Button*> Keyboard::wheel() const {
    std::vector<eng::Button*> buttons;
    for (int i = 1; i <= kMaxWheel; ++i) {
        eng::GameObject* object = m_runtime.scene().find("button" + std::to_string(i));
        if (!object) break;
        if (eng::Button* b = object->get<eng::Button>()) buttons.push_back(b);
    }
    return buttons;
}

eng::Vec2 Keyboard::screenOf(const eng::Button& button) const {
    return m_runtime.camera().worldToScreen(button.gameObject().position());
}

bool Keyboard::traceEnded() const {
    // The trace ends without us when a scene loads (it drops the press and the buttons go) or the
    // pointer let go some other way.
    if (!m_runtime.pointer().held() && !m_runtime.pointer().pendingEvents()) return true;
    for (const eng::Weak<eng::Button>& b : m_traced)
        if (!b.get()) return true;
    return false;
}

void Keyboard::forgetStaleTrace() {
    if (traceEnded()) m_traced.clear();
}

bool Keyboard::reachable(const eng::Button& button) const {
    return m_runtime.pointer().hitTest(m_runtime.scene(), m_runtime.camera(), screenOf(button)) == &button;
}

bool Keyboard::letter(char c) {
    const std::vector<eng::Button*> buttons = wheel();
    if (m_traced.empty() && m_runtime.pointer().held()) return false;  // the mouse or a finger is tracing
    for (eng::Button* b : buttons) {
        if (!shows(*b, c)) continue;
        if (m_traced.empty() && !reachable(*b)) continue;  // a popup lies over the wheel
        bool taken = false;
        for (const eng::Weak<eng::Button>& t : m_traced) taken = taken || t.get() == b;
        if (taken) continue;
        m_last = screenOf(*b);
        m_runtime.pointer().push({m_traced.empty() ? Kind::Down : Kind::Move, m_last, kKeyboardFinger});
        m_traced.push_back(b->weakAs<eng::Button>());
        return true;
    }
    return false;
}

void Keyboard::release() {
    m_runtime.pointer().push({Kind::Up, m_last, kKeyboardFinger});
    m_traced.clear();
}

void Keyboard::cancel() {
    // The trace's own presses may still be queued: hand them and the cancel to the board now, in
    // order, so the board is not left tracing a press the pointer has already dropped.
    eng::PointerDispatcher& pointer = m_runtime.pointer();
    pointer.push({Kind::Cancel, m_last, kKeyboardFinger});
    pointer.dispatch(m_runtime.scene(), m_runtime.camera());
    cancelBoardTrace(m_runtime.scene());
    m_traced.clear();
}

bool Keyboard::dropPointerTrace() {
    LettersBoard* board = LettersBoard::in(m_runtime.scene());
    eng::PointerDispatcher& pointer = m_runtime.pointer();
    if (!board || !board->tracing() || !pointer.held()) return false;
    // The held press ends as a cancel, so lifting the finger later checks nothing.
    pointer.cancelHeld();
    pointer.dispatch(m_runtime.scene(), m_runtime.camera());
    board->cancelTrace();
    return true;
}

bool Keyboard::press(const char* objectName) {
    eng::GameObject* object = m_runtime.scene().find(objectName);
    eng::Button* button = object ? object->get<eng::Button>() : nullptr;
    if (!button || !button->enabled() || !button->interactable() || !reachable(*button)) return false;
    button->click();
    return true;
}

// A level's message is no card: the one thing over the button, it lets a device key (mute) through.
bool Keyboard::pressUnderMessage(const char* objectName) {
    eng::Scene& scene = m_runtime.scene();
    eng::GameObject* object = scene.find(objectName);
    eng::GameObject* message = scene.find("message");
    eng::Button* button = object ? object->get<eng::Button>() : nullptr;
    const eng::Button* cover = message ? message->get<eng::Button>() : nullptr;
    if (!button || !cover || !button->enabled() || !button->interactable()) return false;
    if (m_runtime.pointer().hitTest(scene, m_runtime.camera(), screenOf(*button)) != cover) return false;
    button->click();
    return true;
}

eng::ScrollView* Keyboard::reachableList() const {
    // The list a finger could drag at the middle of the screen: none while a card's shade covers it.
    const eng::Vec2 middle = m_runtime.screenSize() * 0.5f;
    eng::Draggable* drag = m_runtime.pointer().dragTargetAt(m_runtime.scene(), m_runtime.camera(), middle);
    return drag ? eng::scrollViewAround(drag->gameObject()) : nullptr;
}

bool Keyboard::scroll(KeyPress::Key key) {
    using Key = KeyPress::Key;
    eng::ScrollView* view = reachableList();
    if (!view || view->scrollRange() <= 0.0f || tracing()) return false;
    const eng::GridLayout* grid = view->content ? view->content->get<eng::GridLayout>() : nullptr;
    const eng::VirtualList* list = view->content ? view->content->get<eng::VirtualList>() : nullptr;
    const float row = list ? list->rowPitch() : grid ? grid->cell.y + grid->spacing.y : view->viewHeight / 4;
    const float page = std::max(row, view->viewHeight - row);  // a page keeps one row of the last in sight
    const float from = view->restingOffset();
    switch (key) {
        case Key::Up: view->scrollTo(from - row); break;
        case Key::Down: view->scrollTo(from + row); break;
        case Key::PageUp: view->scrollTo(from - page); break;
        case Key::PageDown: view->scrollTo(from + page); break;
        case Key::Home: view->scrollTo(0.0f); break;
        case Key::End: view->scrollTo(view->scrollRange()); break;
        default: return false;
    }
    return true;
}

bool Keyboard::openNextLevel() {
    eng::Scene& scene = m_runtime.scene();
    const MainMenu* menu = nullptr;
    scene.forEach([&menu](eng::GameObject& o) {
        if (!menu) menu = o.get<MainMenu>();
    }, false);
    // A card over the list takes the key as it would take a finger.
    if (!menu || menu->highlightedLevel() < 1 || !reachableList()) return false;
    eng::GameObject* object = menuscene::levelButton(scene, menu->highlightedLevel());
    eng::Button* button = object ? object->get<eng::Button>() : nullptr;
    if (!button || !menuscene::reveal(scene, *object) || !button->interactable() || !reachable(*button)) return false;
    button->click();
    return true;
}

bool Keyboard::scrollByWheel(eng::Vec2 screen, float dyPixels) {
    eng::Draggable* drag = m_runtime.pointer().dragTargetAt(m_runtime.scene(), m_runtime.camera(), screen);
    eng::ScrollView* view = drag ? eng::scrollViewAround(drag->gameObject()) : nullptr;
    const float scale = m_runtime.camera().scale();
    if (!view || scale <= 0.0f) return false;
    view->dragBy(dyPixels / scale);
    return true;
}

void Keyboard::dropLastLetter() {
    if (m_traced.size() <= 1) {
        cancel();
        return;
    }
    // The board takes its last letter back itself, so it must have had every letter typed so far.
    eng::PointerDispatcher& pointer = m_runtime.pointer();
    pointer.dispatch(m_runtime.scene(), m_runtime.camera());
    m_traced.pop_back();
    eng::Button* last = m_traced.back().get();
    if (LettersBoard* board = LettersBoard::in(m_runtime.scene())) {
        last = board->takeBackLetter();
        if (!last) {
            cancel();  // the board's trace had only the one letter left: it is dropped
            return;
        }
    }
    // The held press goes back onto the letter now last, where the line's loose end rests; that
    // button is in the trace already, so entering it again adds nothing.
    if (!last) return;
    m_last = screenOf(*last);
    pointer.push({Kind::Move, m_last, kKeyboardFinger});
}

bool Keyboard::handle(const KeyPress& key) {
    forgetStaleTrace();
    if (FocusRing* ring = FocusRing::in(m_runtime.scene())) ring->keysInUse = true;
    switch (key.key) {
        case KeyPress::Key::Letter:
            if (key.ctrl) {
                // Ctrl+M mutes; a plain M always types, so the mute key never takes a wheel letter.
                if ((key.letter != 'm' && key.letter != 'M') || tracing()) return false;
                if (!press("sound") && !pressUnderMessage("sound") && !m_runtime.scene().find("sound"))
                    sounds::toggleSound(m_runtime);
                return true;
            }
            return letter(key.letter);
        case KeyPress::Key::Enter:
            if (key.alt) return false;  // Alt+Enter: the window's fullscreen switch
            if (!tracing()) {
                // A card's main button; the meaning and bonus cards close as at Escape; the consent
                // card takes no answer from it.
                if (m_runtime.scene().find("meaningCanvas") || m_runtime.scene().find("bonusCard"))
                    return handle({.key = KeyPress::Key::Escape});
                if (const CardKeys::Card* card = CardKeys::topmost(m_runtime.scene())) return card->enter && press(card->enter);
                return press("submitWord") || openNextLevel();
            }
            release();
            return true;
        case KeyPress::Key::Backspace:
            if (!tracing()) {
                LettersBoard* board = boardWithTappedLetters(m_runtime.scene());
                if (board) board->takeBackLetter();
                return board != nullptr;
            }
            dropLastLetter();
            return true;
        case KeyPress::Key::Space:
            // A finger on the wheel could not press the shuffle button: it would move the letters
            // under the trace.
            return !tracing() && !m_runtime.pointer().held() && press("mixButtons");
        case KeyPress::Key::Escape:
            if (eng::GameObject* card = m_runtime.scene().find("meaningCanvas")) {
                if (meaningCanvas* script = card->get<meaningCanvas>()) script->close();
                return true;  // Escape closes the card and goes no further
            }
            if (eng::GameObject* card = m_runtime.scene().find("bonusCard")) {
                card->setActive(false);
                return true;
            }
            // The enlarged row of a hint's pick goes as at a press beside it; the hint still waits.
            if (eng::GameObject* row = m_runtime.scene().find("pickRow")) {
                if (PickRow* pick = row->get<PickRow>()) pick->close();
                return true;
            }
            // A tip goes as it would at a press anywhere, and the key goes no further.
            if (press("tipBulb") || press("tipShuffle") || press("tipVideo")) return true;
            if (tracing()) {
                cancel();  // Escape drops the whole word; the next Escape leaves
                return true;
            }
            if (dropPointerTrace()) return true;  // the mouse's or a finger's word, the same way
            if (LettersBoard* board = boardWithTappedLetters(m_runtime.scene())) {
                board->cancelTrace();  // and the tapped one
                return true;
            }
            // The settings card's Done and the last level's card's button are the card buttons that
            // mean "back". A level's message
            // lies over Home and Back: as a finger would, Escape takes it away first.
            if (const CardKeys::Card* card = CardKeys::topmost(m_runtime.scene()); card && card->escape && press(card->escape))
                return true;  // the card's "not now" or close
            return press("Home") || press("Back") || press("settingsDone") || press("allDoneOk") || press("message");
        case KeyPress::Key::PageUp:
        case KeyPress::Key::PageDown:
        case KeyPress::Key::Up:
        case KeyPress::Key::Down:
        case KeyPress::Key::Home:
        case KeyPress::Key::End:
            return scroll(key.key);
        case KeyPress::Key::F11:
            return false;
    }
    return false;
}

}  // namespace quillorn
