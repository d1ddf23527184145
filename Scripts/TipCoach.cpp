#include "Scripts/TipCoach.h"

#include <algorithm>
#include <limits>

#include "Scripts/Ads/MobileAdsService.h"
#include "Scripts/BonusWords.h"
#include "Scripts/LettersBoard.h"
#include "Scripts/TipCard.h"
#include "Scripts/TutorialHand.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"

namespace {

bool shown(const eng::GameObject* o) { return o && o->activeInHierarchy(); }

bool videoReady() {
    const MobileAdsService* ads = MobileAdsService::Instance.get();
    return ads && ads->initializedAdsSDK();
}

}  // namespace

void TipCoach::update(float) { watch(); }

// Runs every frame and when a wait falls due: a frame may not come by itself while nothing moves.
void TipCoach::watch() {
    const LettersBoard* board = LettersBoard::in(gameObject().scene());
    if (!board) return;
    const double now = runtime().clock().timeSec;
    const std::vector<bool>& flags = board->foundFlags();
    // A bonus word is a word found too: whoever finds one is not stuck.
    const int found = static_cast<int>(std::count(flags.begin(), flags.end(), true)) +
                      (board->bonusWords ? static_cast<int>(board->bonusWords->found().size()) : 0);
    if (!m_watching || found != m_found) {
        m_watching = true;
        m_found = found;
        m_lastWordAt = now;
        m_calmSince = now;
    }
    if (unsettled(*board)) {
        m_calmSince = now;
        return;
    }
    // Only a tip that is due, or falls due by itself, is worth waking the level for.
    double next = std::numeric_limits<double>::infinity();
    TipCard* tip = due(*board, now, next);
    const double calmAt = m_calmSince + kCalmSec;
    if (!tip) {
        if (next < std::numeric_limits<double>::infinity()) wakeAt(std::max(next, calmAt));
        return;
    }
    if (now < calmAt) {
        wakeAt(calmAt);
        return;
    }
    tip->show(reduceMotion || runtime().reducedMotion());
    m_calmSince = now;
}

bool TipCoach::unsettled(const LettersBoard& board) const {
    for (const TipCard* tip : {bulb, shuffle, video})
        if (tip && tip->showing()) return true;
    if (hand && hand->running()) return true;
    eng::Runtime& rt = runtime();
    if (rt.pointer().held() || rt.pointer().pendingEvents() || board.tracing()) return true;
    if (board.bonusWords && board.bonusWords->showing()) return true;
    return shown(board.messagePopup()) || shown(board.helpCanvas) || shown(board.winCanvas);
}

TipCard* TipCoach::due(const LettersBoard& board, double now, double& nextDue) const {
    if (bulb && !bulb->seen() && board.coinCount() >= LettersBoard::kHintPrice && bulb->targetReachable()) return bulb;
    if (video && !video->seen() && videoReady() && video->targetReachable()) return video;
    if (shuffle && !shuffle->seen()) {
        const double stuckAt = m_lastWordAt + kStuckSec;
        if (now < stuckAt)
            nextDue = std::min(nextDue, stuckAt);
        else if (shuffle->targetReachable())
            return shuffle;
    }
    return nullptr;
}

// One wake at a time, the earliest asked for; a later one replaced by an earlier one lapses unheard.
void TipCoach::wakeAt(double timeSec) {
    if (m_wakeAt >= 0.0 && m_wakeAt <= timeSec) return;
    m_wakeAt = timeSec;
    const double now = runtime().clock().timeSec;
    startRoutine(wake(static_cast<float>(std::max(0.0, timeSec - now)), ++m_wakeGeneration));
}

eng::Routine TipCoach::wake(float afterSec, std::uint64_t generation) {
    co_await eng::seconds(afterSec);
    if (generation != m_wakeGeneration) co_return;
    m_wakeAt = -1.0;
    watch();
}
