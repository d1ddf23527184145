#include "platform/ads/SimulatedAds.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/Theme.h"
#include "scenes/Widgets.h"

namespace quillorn {

namespace {
constexpr float kCenterX = theme::kScreenW / 2;
}

/// Lives on the package's kept-across-loads object: runs the delayed initialisation of this runtime.
class SimulatedAds::Driver : public eng::Script {
public:
    explicit Driver(std::weak_ptr<SimulatedAds*> package) : m_package(std::move(package)) {}
    void start() override {
        SimulatedAds* p = package();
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
        if (m_countdown) startRoutine(countdown());
    }
    void close() {
        SimulatedAds* p = package();
        if (p && p->m_card.get() == this) p->closeShowing();
    }

private:
    SimulatedAds* package() const {
        std::shared_ptr<SimulatedAds*> alive = m_package.lock();
        return alive ? *alive : nullptr;
    }
    eng::Routine countdown() {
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
    if (eng::adsPackage() == this) eng::setAdsPackage(nullptr);
}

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
        eng::GameObject& banner = widgets::image(scene, nullptr, "adBanner",
                                                 {kCenterX, theme::kScreenH - kBannerHeight / 2, 0.0f},
                                                 {theme::kScreenW, kBannerHeight}, theme::banner());
        banner.keepAcrossLoads();
        widgets::layer(banner, kBannerSortingOrder);
        widgets::label(scene, &banner, "adBannerText", banner.position(), "Ad \xC2\xB7 Quillorn banner", 44.0f,
                       theme::color::inkLight, {theme::kScreenW, kBannerHeight});
        m_banner = banner.get<eng::Image>()->weakAs<eng::Component>();
        m_bannerObject = &banner;
    }
}

eng::GameObject* SimulatedAds::currentBanner() {
    ensureObjects();
    return m_banner.get() ? m_bannerObject : nullptr;
}

bool SimulatedAds::bannerShown() const { return m_banner.get() && m_bannerObject->activeSelf(); }

eng::GameObject* SimulatedAds::card() const {
    Card* c = m_card.get();
    return c ? &c->gameObject() : nullptr;
}

void SimulatedAds::setPersonalisedAds(bool allowed) { m_personalised = allowed; }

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
    if (!m_fill) return;
    closeShowing();
    ++m_interstitials;
    if (m_options.cards) openCard(false);
}

void SimulatedAds::presentRewarded(eng::RewardedAd& from) {
    if (!m_fill) return;
    closeShowing();
    ++m_rewarded;
    m_rewardedFrom = from.weakAs<eng::RewardedAd>();
    if (m_options.cards) openCard(true);
}

bool SimulatedAds::reward() {
    eng::RewardedAd* ad = m_rewardedFrom.get();
    if (!ad) return false;
    closeShowing();
    if (ad->onUserEarnedReward) ad->onUserEarnedReward();
    return true;
}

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
    eng::GameObject& card = widgets::image(scene, &driver->gameObject(), "adCard",
                                           {kCenterX, theme::kScreenH / 2, 0.0f}, {theme::kScreenW, theme::kScreenH},
                                           theme::adCard());
    card.get<eng::Image>()->raycastTarget = true;  // nothing beneath the ad takes the pointer
    widgets::layer(card, kCardSortingOrder);
    const float boxY = theme::kScreenH * 0.45f;
    widgets::label(scene, &card, "adTitle", {kCenterX, boxY - 90.0f, 0.0f},
                   rewarded ? "Rewarded video" : "Advertisement", 72.0f, theme::color::inkLight);
    widgets::label(scene, &card, "adBody", {kCenterX, boxY + 40.0f, 0.0f},
                   rewarded ? "Watch to the end for a free letter" : "A word from Quillorn", 48.0f,
                   theme::color::inkLight);
    eng::Text* countdown = nullptr;
    if (rewarded)
        countdown = &widgets::label(scene, &card, "adCountdown", {kCenterX, boxY + 520.0f, 0.0f}, "", 56.0f,
                                    theme::color::inkLight);
    Card& script = card.add<Card>(m_self, countdown, m_options.rewardedSec);
    widgets::button(scene, &card, "adClose", {theme::kScreenW - 100.0f, 110.0f, 0.0f}, {120.0f, 120.0f},
                    theme::roundButton(), "X", [&script] { script.close(); }, theme::color::ink, 56.0f);
    m_card = script.weakAs<Card>();
}

}  // namespace quillorn
