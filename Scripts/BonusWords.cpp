#include "Scripts/BonusWords.h"

#include <algorithm>

#include "Scripts/BonusFile.h"
#include "Scripts/meaningCanvas.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace {

constexpr const char* kNotAWord = "Not a word";
constexpr const char* kAlreadyFound = "Already found";
constexpr float kLinePitch = 60.0f;
constexpr float kPanelPadding = 200.0f;  // the heading's band and the margins round the lines
constexpr int kCoinLayer = 9;           // over the board and the message, under the cards

}  // namespace

void BonusWords::start() {
    m_file = bonusfile::filePath(runtime());
    bonusfile::Loaded loaded = bonusfile::load(runtime(), m_file);
    m_found = std::move(loaded.words);
    m_writable = loaded.writable;
    showCount();
}

BonusWords::Outcome BonusWords::offer(const std::string& word, eng::Vec3 from) {
    if (std::find(m_found.begin(), m_found.end(), word) != m_found.end()) {
        note(kAlreadyFound);
        return Outcome::AlreadyFound;
    }
    // A single letter is a tap, never a word.
    if (word.size() < 2 || !accepts || !accepts(word)) return Outcome::NotAWord;
    m_found.push_back(word);
    if (m_writable) bonusfile::save(runtime(), m_file, m_found);
    showCount();
    if (coinSound) coinSound->play();
    if (coinSprite) {
        eng::GameObject& coin = eng::widgets::image(
            gameObject().scene(), nullptr,
            {.name = "bonusCoin", .at = from, .size = {coinSize, coinSize}, .sprite = coinSprite});
        eng::widgets::layer(coin, kCoinLayer);
        startRoutine(flyCoin(&coin, from));
    }
    return Outcome::New;
}

void BonusWords::refused() { note(kNotAWord); }

void BonusWords::bonusButton() {
    if (!card) return;
    std::string all;
    for (const std::string& word : m_found) all += (all.empty() ? "" : ", ") + word;
    std::vector<std::string> wrapped =
        m_found.empty() ? std::vector<std::string>{"None yet: trace a word", "the level does not hide."}
                        : meaningCanvas::wrap(all, kLineLength);
    if (wrapped.size() > kMaxLines) wrapped.resize(kMaxLines);
    if (heading) heading->text = "Bonus words: " + std::to_string(m_found.size());
    const float height = kPanelPadding + kLinePitch * static_cast<float>(wrapped.size());
    if (panel) {
        if (eng::RectSize* rect = panel->get<eng::RectSize>()) rect->size.y = height;
        const eng::Vec3 c = panel->position();
        const float top = c.y - height / 2;
        if (heading) heading->gameObject().setPosition({c.x, top + 80.0f, 0.0f});
        for (std::size_t k = 0; k < lines.size(); ++k)
            lines[k]->gameObject().setPosition({c.x, top + 170.0f + kLinePitch * static_cast<float>(k), 0.0f});
    }
    for (std::size_t k = 0; k < lines.size(); ++k) lines[k]->text = k < wrapped.size() ? wrapped[k] : "";
    card->setActive(true);
}

void BonusWords::close() {
    if (card) card->setActive(false);
}

bool BonusWords::showing() const { return card && card->activeInHierarchy(); }

bool BonusWords::isNote(const std::string& text) const { return text == kNotAWord || text == kAlreadyFound; }

// The message over the top bar also asks which letter a hint opens: a note never takes its place.
void BonusWords::note(const char* text) {
    if (!message) return;
    eng::Text* label = message->getInChildren<eng::Text>(true);
    if (!label) return;
    if (message->activeSelf() && !isNote(label->text)) return;
    label->text = text;
    message->setActive(true);
    startRoutine(hideNote(++m_notes));
}

// Goes after a while, unless a later note or another message took its place meanwhile.
eng::Routine BonusWords::hideNote(int serial) {
    co_await eng::seconds(kNoteSec);
    const eng::Text* label = message->getInChildren<eng::Text>(true);
    if (serial == m_notes && label && isNote(label->text) && message->activeSelf()) message->setActive(false);
}

eng::Routine BonusWords::flyCoin(eng::GameObject* coin, eng::Vec3 from) {
    const eng::Clock& clock = runtime().clock();
    const double startTime = clock.timeSec;
    const float flightSec = runtime().reducedMotion() ? 0.0f : kCoinFlightSec;
    while (clock.timeSec < startTime + flightSec) {
        const float t = std::clamp(static_cast<float>((clock.timeSec - startTime) / kCoinFlightSec), 0.0f, 1.0f);
        const float eased = t * (2.0f - t);  // fast off the strip, slowing into the count
        coin->setPosition(from + (coinTarget - from) * eased);
        co_await eng::nextFrame();
    }
    coin->destroy();
}

void BonusWords::showCount() {
    if (countText) countText->text = std::to_string(m_found.size());
}
