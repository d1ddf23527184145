#pragma once
#include <functional>

#include "engine/scene/Component.h"

namespace eng {

class Button;
class GameObject;
class Scene;
class Text;

/// The ads mediation package as the game sees it: one per runtime, in its platform object.
/// It presents full-screen ads, gives out the one current banner object (visible while active) and
/// tells the game when it is ready and when a rewarded ad was watched to the end. Notifications
/// arrive on the main thread, during a frame.
class AdsPackage {
public:
    virtual ~AdsPackage() = default;
    virtual void presentInterstitial() = 0;
    /// `from` is the rewarded ad object that asked: its onUserEarnedReward runs if the ad is watched.
    virtual void presentRewarded(class RewardedAd& from) = 0;
    /// The package's current banner object; it outlives scenes.
    virtual GameObject* currentBanner() = 0;
    /// Whether a rewarded ad is at hand: presenting one now would show it.
    virtual bool rewardedAvailable() const { return true; }
    /// The player's consent answer: false means non-personalised ads only.
    virtual void setPersonalisedAds(bool allowed) = 0;
    /// The scene of the runtime the package serves, from its start to its end (then nullptr); a
    /// package that shows its ads on the game's own screen builds its objects there.
    virtual void attach(Scene* scene) { (void)scene; }

    /// Runs once the package can show ads (the scene binds it).
    std::function<void()> onInitialized;
};

/// The objects an ads package shows on the game's own screen when it has no real ad to show (a desktop
/// build, tests): built by the game's scenes, so a backend never builds scene objects itself.
class AdViews {
public:
    struct Card {
        GameObject* object = nullptr;  // the full-screen card; it takes every press beneath it
        Text* countdown = nullptr;     // a rewarded card's seconds left; nullptr on an interstitial
        Button* close = nullptr;       // the card's close button, without a listener
    };
    virtual ~AdViews() = default;
    /// An empty object kept across loads, on which the package keeps its own script (its timing).
    virtual GameObject& buildKeeper(Scene& scene) const = 0;
    /// The banner strip along the bottom edge, kept across loads; it takes no pointer presses.
    virtual GameObject& buildBanner(Scene& scene) const = 0;
    /// A full-screen card under `parent`, whose own script fills the countdown and closes it.
    virtual Card buildCard(Scene& scene, GameObject& parent, bool rewarded) const = 0;
};

/// The ads package of the runtime that plays the object's scene, or nullptr.
AdsPackage* adsPackageOf(const GameObject& object);

/// An interstitial ad object on a scene object; present() asks the package for a full-screen ad.
class InterstitialAd final : public CopyableComponent<InterstitialAd> {
public:
    void present() {
        if (AdsPackage* p = adsPackageOf(gameObject())) p->presentInterstitial();
    }
};

/// A rewarded ad object; onUserEarnedReward is its reward-earned notification (the scene binds it).
class RewardedAd final : public CopyableComponent<RewardedAd> {
public:
    void present() {
        if (AdsPackage* p = adsPackageOf(gameObject())) p->presentRewarded(*this);
    }
    std::function<void()> onUserEarnedReward;
};

}  // namespace eng
