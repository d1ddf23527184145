#include "Scripts/TutorialHand.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "Scripts/BonusWords.h"
#include "Scripts/LettersBoard.h"
#include "Scripts/ProgressFile.h"
#include "Scripts/SceneList.h"
#include "Scripts/SettingsKeys.h"
#include "engine/Runtime.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Text.h"

namespace {

constexpr std::string_view kDoneKey = keys::kTutorialDone;

// The fingertip rests a little below the letter's middle, so the letter stays readable above it.
constexpr eng::Vec3 kBelowLetter{16.0f, 44.0f, 0.0f};

float easeInOut(float t) { return t * t * (3.0f - 2.0f * t); }

// A bonus word counts: whoever traced one has learnt to trace.
bool anyFound(const LettersBoard& board) {
    const std::vector<bool>& found = board.foundFlags();
    if (board.bonusWords && !board.bonusWords->found().empty()) return true;
    return std::find(found.begin(), found.end(), true) != found.end();
}

}  // namespace

// Looked at when the scene loads, before the board's start reads the file and may move a damaged one
// aside: any file at all means the player has been here before.
void TutorialHand::awake() {
    eng::Runtime& rt = runtime();
    const std::filesystem::path file = progress::levelFilePath(rt, kLevel);
    std::error_code ec;
    m_levelSaved = rt.saves().pending(file) || std::filesystem::exists(file, ec) || ec;
}

void TutorialHand::update(float dtSec) {
    if (!m_decided) {
        // Decided at the first update, once the board has read the level's progress in its start.
        LettersBoard* board = LettersBoard::in(gameObject().scene());
        m_decided = true;
        if (board && wanted(*board))
            begin(*board);
        else
            hide();
        return;
    }
    if (!m_running) return;
    const LettersBoard* board = LettersBoard::in(gameObject().scene());
    if (!board || anyFound(*board)) {
        finish();
        return;
    }
    const float target = runtime().pointer().held() ? kFingerDownAlpha : 1.0f;
    if (still() || kFingerFadeSec <= 0.0f) {
        m_fingerAlpha = target;
    } else {
        const float step = dtSec * (1.0f - kFingerDownAlpha) / kFingerFadeSec;
        m_fingerAlpha = m_fingerAlpha < target ? std::min(target, m_fingerAlpha + step) : std::max(target, m_fingerAlpha - step);
    }
    place();
}

// Only a player who has never found a word on level 1 sees the lesson.
bool TutorialHand::wanted(const LettersBoard& board) const {
    eng::Runtime& rt = runtime();
    if (scenelist::activeLevel(rt.scenes()) != kLevel) return false;
    const eng::SettingsStore& settings = rt.settings();
    if (settings.getInt(kDoneKey, 0) == 1) return false;
    if (settings.getInt(keys::kWhichLevel, 1) > kLevel) return false;
    return !m_levelSaved && !anyFound(board) && !board.words.empty();
}

void TutorialHand::begin(const LettersBoard& board) {
    // One wheel button per letter of the first word, each used once, as a finger would trace it.
    const std::vector<eng::Button*>& wheel = board.wheelButtons();
    std::vector<bool> used(wheel.size(), false);
    m_path.clear();
    for (char letter : board.words.front()) {
        bool taken = false;
        for (std::size_t i = 0; i < wheel.size() && !taken; ++i) {
            const eng::Text* label = wheel[i] ? wheel[i]->gameObject().getInChildren<eng::Text>(true) : nullptr;
            if (used[i] || !label || label->text != std::string(1, letter)) continue;
            used[i] = taken = true;
            m_path.push_back(wheel[i]);
        }
        if (!taken) {
            runtime().platform().log.write("The first word of the level cannot be traced on its wheel: no lesson");
            m_path.clear();
            hide();
            return;
        }
    }
    if (trail) m_trailColor = trail->color;
    if (caption) m_captionColor = caption->color;
    m_running = true;
    m_cycleAlpha = 0.0f;
    place();
    startRoutine(rounds());
}

bool TutorialHand::still() const { return reduceMotion || runtime().reducedMotion(); }

void TutorialHand::finish() {
    m_running = false;
    stopAllRoutines();
    runtime().settings().setInt(kDoneKey, 1);
    hide();
}

void TutorialHand::hide() {
    gameObject().setActive(false);
    if (trail) trail->gameObject().setActive(false);
}

eng::Vec3 TutorialHand::letterSpot(std::size_t i) const {
    return m_path[std::min(i, m_path.size() - 1)]->gameObject().position() + kBelowLetter;
}

// Puts the hand and its line where the round has got to, on the buttons' current places (a shuffle
// moves them), with the round's fade and the finger's.
void TutorialHand::place() {
    if (m_path.empty()) return;
    const float alpha = m_cycleAlpha * m_fingerAlpha;
    const eng::Vec3 from = letterSpot(m_at);
    const eng::Vec3 to = letterSpot(m_at + 1);
    const float t = still() ? 0.0f : easeInOut(std::clamp(m_progress, 0.0f, 1.0f));
    const eng::Vec3 tip = from + (to - from) * t;
    if (hand) {
        hand->setPosition(tip - eng::Vec3{fingertip.x, fingertip.y, 0.0f});
        if (eng::Image* image = hand->get<eng::Image>()) image->tint = image->tint.withAlpha(alpha);
    }
    if (trail) {
        const std::size_t reached = std::min(m_at, m_path.size() - 1) + 1;
        const bool moving = m_at + 1 < m_path.size() && m_progress > 0.0f;
        trail->setPositionCount(static_cast<int>(reached + (moving ? 1 : 0)));
        for (std::size_t i = 0; i < reached; ++i) trail->setPosition(static_cast<int>(i), letterSpot(i) - kBelowLetter);
        if (moving) trail->setPosition(static_cast<int>(reached), tip - kBelowLetter);
        trail->color = m_trailColor.withAlpha(m_trailColor.a * alpha);
    }
    if (caption) caption->color = m_captionColor.withAlpha(m_captionColor.a * m_fingerAlpha);
}

// Round after round until the first word is found. The motion setting is read at each round's start,
// so a change reaches the lesson at its next round. With reduced motion the hand stands on each letter
// in turn and shows or hides at once: between two steps nothing moves and the frame loop may sleep.
eng::Routine TutorialHand::rounds() {
    const eng::Clock& clock = runtime().clock();
    while (m_running) {
        m_at = 0;
        m_progress = 0.0f;
        if (still()) {
            m_cycleAlpha = 1.0f;
            for (std::size_t i = 0; i < m_path.size(); ++i) {
                m_at = i;
                place();
                co_await eng::seconds(kStepSec);
            }
            co_await eng::seconds(kHoldSec);
            m_cycleAlpha = 0.0f;
            place();
            co_await eng::seconds(kRestSec);
            continue;
        }
        for (float t = 0.0f; t < kAppearSec; t += clock.deltaTimeSec) {
            m_cycleAlpha = t / kAppearSec;
            place();
            co_await eng::nextFrame();
        }
        m_cycleAlpha = 1.0f;
        place();
        co_await eng::seconds(kPressSec);
        for (std::size_t i = 0; i + 1 < m_path.size(); ++i) {
            m_at = i;
            const double start = clock.timeSec;
            for (float t = 0.0f; t < kGlideSec; t = static_cast<float>(clock.timeSec - start)) {
                m_progress = t / kGlideSec;
                place();
                co_await eng::nextFrame();
            }
            m_at = i + 1;
            m_progress = 0.0f;
            place();
        }
        co_await eng::seconds(kHoldSec);
        for (float t = 0.0f; t < kAppearSec; t += clock.deltaTimeSec) {
            m_cycleAlpha = 1.0f - t / kAppearSec;
            place();
            co_await eng::nextFrame();
        }
        m_cycleAlpha = 0.0f;
        place();
        co_await eng::seconds(kRestSec);
    }
}
