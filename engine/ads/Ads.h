#pragma once
#include <functional>

#include "engine/scene/Component.h"

namespace eng {

class GameObject;

/// The ads mediation package as the game sees it: one per process, set by the composition root.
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
    /// The player's consent answer: false means non-personalised ads only.
    virtual void setPersonalisedAds(bool allowed) = 0;

    /// Runs once the package can show ads (the scene binds it).
    std::function<void()> onInitialized;
};

AdsPackage* adsPackage();
void setAdsPackage(AdsPackage* package);

/// An interstitial ad object on a scene object; present() asks the package for a full-screen ad.
class InterstitialAd final : public CopyableComponent<InterstitialAd> {
public:
    void present() {
        if (AdsPackage* p = adsPackage()) p->presentInterstitial();
    }
};

/// A rewarded ad object; onUserEarnedReward is its reward-earned notification (the scene binds it).
class RewardedAd final : public CopyableComponent<RewardedAd> {
public:
    void present() {
        if (AdsPackage* p = adsPackage()) p->presentRewarded(*this);
    }
    std::function<void()> onUserEarnedReward;
};

}  // namespace eng
