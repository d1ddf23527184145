/*
 * Stands in for an ad network with plain cards and a banner drawn in the game's own scene. A
 * driver object that survives scene loads runs the delayed initialisation and is the parent of the
 * cards. Presenting an ad closes the showing one, counts the new one and, if cards are on, opens a
 * card whose countdown ends in reward(). The scripts reach the package through a weak handle that
 * the destructor empties, so they do nothing once it is gone. At most one ad is showing, and
 * m_card tells a script whether it is still the one.
 */
#include "platform/ads/SimulatedAds.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace quillorn {

namespace {

// The simulated ads have a look of their own, plainly not part of the game's screens.
constexpr float kScreenW = 1080.0f;
constexpr float kScreenH = 1920.0f;
constexpr float kCenterX = kScreenW / 2;
constexpr eng::Color kWhite = eng::Color::hex(0xffffff);
constexpr eng::Color kDark = eng::Color::hex(0x111111);

// Size and centre are fractions of the sprite's unit box, so {0.8, 0.4} on a 1080 by 1920 card is
// 864 by 768 units.
eng::SpriteShape box(eng::Color color, eng::Vec2 size, float corner, eng::Vec2 center = {0.5f, 0.5f}) {
    eng::SpriteShape s;
    s.kind = eng::SpriteShape::Kind::RoundRect;
    s.color = color;
    s.size = size;
    s.corner = corner;
    s.center = center;
    return s;
}

// Built once and shared, since sprites are compared by identity; a fresh one per call would count
// as a different image.
const eng::Sprite& bannerSprite() {
    static const eng::Sprite s{"adBanner",
                               {box(eng::Color::hex(0x333333), {1.0f, 1.0f}, 0.0f),
                                box(eng::Color::hex(0x4f4f4f), {0.98f, 0.84f}, 0.1f)}};
    return s;
}
const eng::Sprite& cardSprite() {
    static const eng::Sprite s{"adCard",
                               {box(eng::Color::hex(0x111111, 0.96f), {1.0f, 1.0f}, 0.0f),
                                box(eng::Color::hex(0x2f80ed), {0.8f, 0.4f}, 0.06f, {0.5f, 0.45f})}};
    return s;
}
const eng::Sprite& closeSprite() {
    // A corner of half the side turns the square into a disc: 60 units on the 120 by 120 close
    // button.
    static const eng::Sprite s{"adClose", {box(eng::Color::hex(0xffffff, 0.92f), {1.0f, 1.0f}, 0.5f)}};
    return s;
}

}  // namespace

/// Lives on the package's kept-across-loads object: runs the delayed initialisation of this runtime.
class SimulatedAds::Driver : public eng::Script {
public:
    explicit Driver(std::weak_ptr<SimulatedAds*> package) : m_package(std::move(package)) {}
    void start() override {
        SimulatedAds* p = package();
        // Skipped if initialize() already reported to this driver before it started.
        if (p && p->m_options.autoInit && !reported) startRoutine(initLater(p->m_options.initDelaySec));
    }
    SimulatedAds* package() const {
        std::shared_ptr<SimulatedAds*> alive = m_package.lock();
        return alive ? *alive : nullptr;
    }
    bool reported = false;  // this runtime has heard that the package is ready

private:
    eng::Routine initLater(float delaySec) {
        co_await eng::seconds(delaySec);
        // Asked again after the wait, as the package may have been destroyed or initialised by
        // hand in the meantime.
        if (SimulatedAds* p = package(); p && !reported) p->reportInitialized();
    }
    std::weak_ptr<SimulatedAds*> m_package;
};

/// A full-screen ad card. A rewarded one counts down its seconds and pays when it reaches the end.
class SimulatedAds::Card : public eng::Script {
public:
    Card(std::weak_ptr<SimulatedAds*> package, eng::Text* countdown, int seconds)
        : m_package(std::move(package)), m_countdown(countdown), m_seconds(seconds) {}
    void awake() override {
        // Only a rewarded card is given a countdown label, so an interstitial waits for its close
        // button.
        if (m_countdown) startRoutine(countdown());
    }
    void close() {
        // A card that is no longer the showing one must not close its successor.
        SimulatedAds* p = package();
        if (p && p->m_card.get() == this) p->closeShowing();
    }

private:
    SimulatedAds* package() const {
        std::shared_ptr<SimulatedAds*> alive = m_package.lock();
        return alive ? *alive : nullptr;
    }
    eng::Routine countdown() {
        // With 3 seconds the label reads 3, 2, 1 for a second each, and the reward follows the
        // third wait.
        for (int left = m_seconds; left > 0; --left) {
            m_countdown->text = "Reward in " + std::to_string(left);
            co_await eng::seconds(1.0f);
        }
        // Watched to the end; a card closed or replaced meanwhile is no longer the showing one.
        SimulatedAds* p = package();
        if (p && p->m_card.get() == this) p->reward();
    }
    std::weak_ptr<SimulatedAds*> m_package;
    eng::Text* m_countdown;
    int m_seconds;
};

SimulatedAds::SimulatedAds() : SimulatedAds(Options{}) {}

SimulatedAds::SimulatedAds(Options options) : m_options(options) {}

SimulatedAds::~SimulatedAds() {
    m_self.reset();  // the objects it made stay in their scene, inert
    // Another package may have been registered since; that one is left in place.
    if (eng::adsPackage() == this) eng::setAdsPackage(nullptr);
}

// Safe to repeat: each object is made only when its weak reference is empty, which covers the
// first use and an object that has been destroyed. Without a runtime there is no scene, so nothing
// is made and callers must cope with a missing driver or banner.
void SimulatedAds::ensureObjects() {
    if (!eng::Runtime::exists()) return;
    eng::Scene& scene = eng::Runtime::get().scene();
    if (!m_driver.get()) {
        eng::GameObject& root = scene.createObject("SimulatedAds");
        root.keepAcrossLoads();
        m_driver = root.add<Driver>(m_self).weakAs<Driver>();
    }
    if (!m_banner.get()) {
        // A strip along the bottom edge. It takes no pointer presses: the board keeps its controls above it.
        eng::GameObject& banner = eng::widgets::image(scene, nullptr, "adBanner",
                                                 {kCenterX, kScreenH - kBannerHeight / 2, 0.0f},
                                                 {kScreenW, kBannerHeight}, bannerSprite());
        banner.keepAcrossLoads();
        eng::widgets::layer(banner, kBannerSortingOrder);
        eng::widgets::label(scene, &banner, "adBannerText", banner.position(), "Ad \xC2\xB7 Quillorn banner", 44.0f,
                       kWhite, {kScreenW, kBannerHeight});
        // The weak reference tells whether the banner still exists; the plain pointer beside it is
        // read only after that check.
        m_banner = banner.get<eng::Image>()->weakAs<eng::Component>();
        m_bannerObject = &banner;
    }
}

eng::GameObject* SimulatedAds::currentBanner() {
    ensureObjects();
    return m_banner.get() ? m_bannerObject : nullptr;
}

// Makes nothing, unlike currentBanner(): a banner not yet made counts as not shown.
bool SimulatedAds::bannerShown() const { return m_banner.get() && m_bannerObject->activeSelf(); }

eng::GameObject* SimulatedAds::card() const {
    Card* c = m_card.get();
    return c ? &c->gameObject() : nullptr;
}

void SimulatedAds::setPersonalisedAds(bool allowed) { m_personalised = allowed; }

// The driver is made first so that reportInitialized() can mark it and its delayed start does not
// report a second time.
void SimulatedAds::initialize() {
    ensureObjects();
    reportInitialized();
}

void SimulatedAds::reportInitialized() {
    m_initialized = true;
    if (Driver* d = m_driver.get()) d->reported = true;
    if (onInitialized) onInitialized();
}

void SimulatedAds::presentInterstitial() {
    // Without fill the request is dropped before anything changes: a showing ad stays and the
    // count does not move.
    if (!m_fill) return;
    closeShowing();
    ++m_interstitials;
    if (m_options.cards) openCard(false);
}

void SimulatedAds::presentRewarded(eng::RewardedAd& from) {
    if (!m_fill) return;
    closeShowing();
    ++m_rewarded;
    // Must follow closeShowing(), which clears this reference. With cards off there is no
    // countdown, so the reward waits for a direct call to reward().
    m_rewardedFrom = from.weakAs<eng::RewardedAd>();
    if (m_options.cards) openCard(true);
}

bool SimulatedAds::reward() {
    eng::RewardedAd* ad = m_rewardedFrom.get();
    if (!ad) return false;
    // The ad pointer is taken before this clears the reference, and the card closes before the
    // callback runs, so an ad that the callback presents is not closed here.
    closeShowing();
    if (ad->onUserEarnedReward) ad->onUserEarnedReward();
    return true;
}

// Drops the pending reward along with the card, so closing early pays nothing. Clearing m_card
// also makes a countdown that wakes later see that it is no longer showing.
void SimulatedAds::closeShowing() {
    m_rewardedFrom = {};
    if (eng::GameObject* shown = card()) shown->destroy();
    m_card = {};
}

void SimulatedAds::openCard(bool rewarded) {
    ensureObjects();
    Driver* driver = m_driver.get();
    if (!driver) return;
    eng::Scene& scene = driver->gameObject().scene();
    eng::GameObject& card = eng::widgets::image(scene, &driver->gameObject(), "adCard",
                                           {kCenterX, kScreenH / 2, 0.0f}, {kScreenW, kScreenH},
                                           cardSprite());
    card.get<eng::Image>()->raycastTarget = true;  // nothing beneath the ad takes the pointer
    eng::widgets::layer(card, kCardSortingOrder);
    // Matches the 0.45 centre of the box in cardSprite(): y = 864, with the box from 480 to 1248.
    // The title at 774 and the body at 904 lie inside it, the countdown at 1384 below.
    const float boxY = kScreenH * 0.45f;
    eng::widgets::label(scene, &card, "adTitle", {kCenterX, boxY - 90.0f, 0.0f},
                   rewarded ? "Rewarded video" : "Advertisement", 72.0f, kWhite);
    eng::widgets::label(scene, &card, "adBody", {kCenterX, boxY + 40.0f, 0.0f},
                   rewarded ? "Watch to the end for a free letter" : "A word from Quillorn", 48.0f,
                   kWhite);
    eng::Text* countdown = nullptr;
    if (rewarded)
        countdown = &eng::widgets::label(scene, &card, "adCountdown", {kCenterX, boxY + 520.0f, 0.0f}, "", 56.0f,
                                    kWhite);
    Card& script = card.add<Card>(m_self, countdown, m_options.rewardedSec);
    // The button is a child of the card, so the captured script belongs to the same object tree.
    eng::widgets::button(scene, &card, "adClose", {kScreenW - 100.0f, 110.0f, 0.0f}, {120.0f, 120.0f},
                    closeSprite(), "X", [&script] { script.close(); }, kDark, 56.0f);
    m_card = script.weakAs<Card>();
}

}  // namespace quillorn
