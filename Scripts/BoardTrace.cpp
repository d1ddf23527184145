#include "Scripts/BoardTrace.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"

namespace {

void show(eng::Button* b, const eng::Sprite* sprite) { b->gameObject().get<eng::Image>()->sprite = sprite; }

}  // namespace

void BoardTrace::begin(eng::Button* b, const std::string& letter) {
    m_buttons.push_back(b);
    m_word += letter;
    m_letterEnds.push_back(m_word.size());
    m_fixedPoints += 1;
    show(b, m_parts.fullSprite);
    eng::LineRenderer& line = *m_parts.line;
    line.setPositionCount(line.positionCount() + 2);
    line.setPosition(0, b->gameObject().position());
    m_parts.sound->pitch = 1.0f;
    m_parts.sound->play();
    m_running = true;
}

bool BoardTrace::enter(eng::Button* b, const std::string& letter) {
    if (!m_running) return false;
    eng::Image* image = b->gameObject().get<eng::Image>();
    if (image->sprite != m_parts.emptySprite) return false;
    m_buttons.push_back(b);
    m_word += letter;
    m_letterEnds.push_back(m_word.size());
    eng::LineRenderer& line = *m_parts.line;
    if (line.positionCount() < m_parts.letters) line.setPositionCount(line.positionCount() + 1);
    line.setPosition(m_fixedPoints, b->gameObject().position());
    m_parts.sound->pitch += kPitchStep;
    m_parts.sound->play();
    m_fixedPoints += 1;
    image->sprite = m_parts.fullSprite;
    return true;
}

eng::Button* BoardTrace::takeBackLast() {
    if (m_buttons.size() < 2) return nullptr;
    show(m_buttons.back(), m_parts.emptySprite);
    m_buttons.pop_back();
    m_letterEnds.pop_back();
    m_word.resize(m_letterEnds.back());
    m_fixedPoints -= 1;
    // k letters keep k points on their buttons and, as k < N now, the loose end after them.
    eng::Button* now = m_buttons.back();
    m_parts.line->setPositionCount(m_fixedPoints + 1);
    m_parts.line->setPosition(m_fixedPoints, now->gameObject().position());
    m_parts.sound->pitch -= kPitchStep;
    return now;
}

void BoardTrace::follow(eng::Vec2 finger) {
    if (m_running && m_fixedPoints != m_parts.letters) m_parts.line->setPosition(m_fixedPoints, {finger.x, finger.y, 0.0f});
}

std::string BoardTrace::end(const std::vector<eng::Button*>& wheel) {
    m_running = false;
    m_fixedPoints = 0;
    m_buttons.clear();
    m_letterEnds.clear();
    m_parts.line->setPositionCount(0);
    m_parts.sound->pitch = 1.0f;
    for (eng::Button* b : wheel) show(b, m_parts.emptySprite);
    return std::exchange(m_word, {});
}

int BoardTrace::pointCount() const { return m_parts.line ? m_parts.line->positionCount() : 0; }

float BoardTrace::pitch() const { return m_parts.sound ? m_parts.sound->pitch : 1.0f; }
