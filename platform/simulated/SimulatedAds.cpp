#include "platform/simulated/SimulatedAds.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quillorn {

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
}

void SimulatedAds::attach(eng::Scene* scene) { m_scene = scene; }

void SimulatedAds::ensureObjects() {
    if (!m_scene) return;
    eng::Scene& scene = *m_scene;
    if (!m_driver.get() && m_options.views) {
        eng::GameObject& keeper = m_options.views->buildKeeper(scene);
        m_driver = keeper.add<Driver>(m_self).weakAs<Driver>();
    }
    if (!m_banner.get() && m_options.views) {
        // The board keeps its controls above the strip, which takes no pointer presses.
        eng::GameObject& banner = m_options.views->buildBanner(scene);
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
    if (!driver || !m_options.views) return;
    const eng::AdViews::Card built =
        m_options.views->buildCard(driver->gameObject().scene(), driver->gameObject(), rewarded);
    Card& script = built.object->add<Card>(m_self, built.countdown, m_options.rewardedSec);
    if (built.close) built.close->addClickListener([&script] { script.close(); });
    m_card = script.weakAs<Card>();
}

}  // namespace quillorn
