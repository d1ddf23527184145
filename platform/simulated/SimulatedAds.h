#pragma once
#include <memory>

#include "engine/ads/Ads.h"
#include "engine/scene/Component.h"

namespace eng {
class GameObject;
class Scene;
}

namespace quillorn {

/// An ads package without a network: it "fills" every request (unless told not to), counts what it
/// shows, and owns one banner strip at the bottom of the screen, built by the views it is given. With
/// cards on, a full-screen ad is a card the player closes; a rewarded ad counts down and pays only when
/// it runs to the end. Without cards (headless), an interstitial is over at once and a rewarded ad stays
/// up until reward() or the next ad. Its objects live in the running scene, kept across loads, and are
/// made again when a new runtime starts. Main thread only; every notification runs inside the caller's
/// call or a frame.
class SimulatedAds : public eng::AdsPackage {
public:
    struct Options {
        bool autoInit = true;       // report initialisation initDelaySec of game time after the first frame
        float initDelaySec = 0.8f;
        bool cards = true;          // draw ads on screen (window, screenshots); off in the headless runner
        int rewardedSec = 5;        // how long a rewarded card plays before it pays
        // Builds its objects: the one that keeps its timing, the banner and the cards. nullptr: it makes
        // none, so it neither initialises by itself nor shows anything.
        const eng::AdViews* views = nullptr;
    };

    SimulatedAds();
    explicit SimulatedAds(Options options);
    ~SimulatedAds() override;
    SimulatedAds(const SimulatedAds&) = delete;
    SimulatedAds& operator=(const SimulatedAds&) = delete;

    // eng::AdsPackage
    void presentInterstitial() override;
    void presentRewarded(eng::RewardedAd& from) override;
    eng::GameObject* currentBanner() override;
    bool rewardedAvailable() const override { return m_fill; }
    void setPersonalisedAds(bool allowed) override;
    void attach(eng::Scene* scene) override;

    /// Initialisation completes now: onInitialized runs (again, if it ran before).
    void initialize();
    /// The player watched the showing rewarded ad to the end: its ad object's onUserEarnedReward runs
    /// and the ad closes. False, and nothing happens, when no rewarded ad is showing.
    bool reward();
    /// Off: no ad is available, so presenting shows and counts nothing.
    void setFill(bool available) { m_fill = available; }
    bool fill() const { return m_fill; }
    bool personalised() const { return m_personalised; }

    bool initialized() const { return m_initialized; }
    int interstitialsShown() const { return m_interstitials; }
    int rewardedShown() const { return m_rewarded; }
    bool bannerShown() const;
    bool rewardedShowing() const { return m_rewardedFrom.get() != nullptr; }
    /// The full-screen card on screen (cards only), or nullptr.
    eng::GameObject* card() const;
    const Options& options() const { return m_options; }

private:
    class Driver;
    class Card;
    friend class Driver;
    friend class Card;

    void ensureObjects();
    void reportInitialized();
    void closeShowing();
    void openCard(bool rewarded);

    Options m_options;
    eng::Scene* m_scene = nullptr;  // where its objects live: the scene of the runtime it serves
    bool m_fill = true;
    bool m_personalised = false;
    bool m_initialized = false;
    int m_interstitials = 0;
    int m_rewarded = 0;
    eng::Weak<Driver> m_driver;
    eng::Weak<eng::Component> m_banner;  // a component of the banner object: empty once its scene is gone
    eng::GameObject* m_bannerObject = nullptr;
    eng::Weak<Card> m_card;
    eng::Weak<eng::RewardedAd> m_rewardedFrom;
    // The package's scripts hold this weakly, so they fall silent if the package goes first.
    std::shared_ptr<SimulatedAds*> m_self = std::make_shared<SimulatedAds*>(this);
};

}  // namespace quillorn
