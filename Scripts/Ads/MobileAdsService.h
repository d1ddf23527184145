#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AtomicShared.h"
#include "engine/scene/Component.h"
#include "engine/scene/Script.h"

namespace eng {
class GameObject;
class InterstitialAd;
class RewardedAd;
}  // namespace eng

/// The game's one door to the ads package. It lives on one object that survives every scene load and
/// is reached through Instance; a second copy that wakes later removes itself. Levels ask it for ads,
/// and it turns the rewarded ad's reward into OnRewardedAdsEarnedEvent. Main thread only.
class MobileAdsService : public eng::Script {
public:
    /// "The user earned a reward": callbacks without arguments, each known by its receiver and method,
    /// called in the order they subscribed. The list is never changed in place: subscribing and
    /// unsubscribing swap in a new list with a compare-and-swap, so a raise walks the list as it stood
    /// when the raise began.
    class RewardedAdsEarnedEvent {
    public:
        using Callback = std::function<void()>;

        RewardedAdsEarnedEvent() = default;
        RewardedAdsEarnedEvent(const RewardedAdsEarnedEvent&) = delete;
        RewardedAdsEarnedEvent& operator=(const RewardedAdsEarnedEvent&) = delete;

        void subscribe(const void* receiver, std::string_view method, Callback callback);
        /// Removes one subscription of that receiver and method (the latest); false when there is none.
        bool unsubscribe(const void* receiver, std::string_view method);
        std::size_t subscriberCount() const;

    private:
        friend class MobileAdsService;
        struct Subscriber {
            const void* receiver;
            std::string method;
            Callback callback;
        };
        using List = std::vector<Subscriber>;
        void raise() const;

        eng::AtomicShared<const List> m_list{std::make_shared<const List>()};
    };

    /// The registered service: set by the first copy that wakes, never cleared by the game. Weak, so it
    /// reads empty once that copy is gone (a test that ends its game).
    static eng::Weak<MobileAdsService> Instance;
    RewardedAdsEarnedEvent OnRewardedAdsEarnedEvent;

    void awake() override;
    void start() override;

    void ShowInterstitialAda();
    void ShowRewardedAds();
    /// Whether ShowRewardedAds would show a video now: the package is ready and has one.
    bool IsRewardedAdReady() const;
    void ShowBannerAds();
    void HideBannerAds();
    /// Bound to the package's "initialisation complete" notification.
    void OnInitialized();
    /// Bound to the rewarded ad's "reward earned" notification.
    void OnRewardedAdsEarning();

    // Read-only views for diagnostics and tests.
    eng::InterstitialAd* interstitialAds() const { return _interstitialAds; }
    eng::RewardedAd* rewardedAds() const { return _rewardedAds; }
    eng::GameObject* bannerAds() const { return _bannerAds; }
    bool initializedAdsSDK() const { return _initializedAdsSDK; }

private:
    eng::InterstitialAd* _interstitialAds = nullptr;
    eng::RewardedAd* _rewardedAds = nullptr;
    eng::GameObject* _bannerAds = nullptr;
    bool _initializedAdsSDK = false;

public:
    bool IsAble = false;
};
