#include "Scripts/Ads/MobileAdsService.h"

#include <algorithm>

#include "Scripts/SettingsKeys.h"
#include "engine/Runtime.h"
#include "engine/ads/Ads.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"

eng::Weak<MobileAdsService> MobileAdsService::Instance;

// --- the reward event ---

void MobileAdsService::RewardedAdsEarnedEvent::subscribe(const void* receiver, std::string_view method, Callback callback) {
    std::shared_ptr<const List> current = m_list.load();
    // A failed exchange means the list changed in between: the loop relies on current being
    // refreshed then, and copies again from that list. callback is copied, not moved, because a
    // later turn needs it again.
    for (;;) {
        auto next = std::make_shared<List>(*current);
        next->push_back({receiver, std::string(method), callback});
        if (m_list.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
    }
}

bool MobileAdsService::RewardedAdsEarnedEvent::unsubscribe(const void* receiver, std::string_view method) {
    std::shared_ptr<const List> current = m_list.load();
    for (;;) {
        auto match = std::find_if(current->rbegin(), current->rend(),
                                  [&](const Subscriber& s) { return s.receiver == receiver && s.method == method; });
        if (match == current->rend()) return false;
        auto next = std::make_shared<List>(*current);
        // Turns the reverse iterator into a forward index: with three subscribers and a match at
        // index 1, the distance to rend is 2, and minus 1 gives 1.
        next->erase(next->begin() + (std::distance(match, current->rend()) - 1));
        if (m_list.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return true;
    }
}

std::size_t MobileAdsService::RewardedAdsEarnedEvent::subscriberCount() const { return m_list.load()->size(); }

void MobileAdsService::RewardedAdsEarnedEvent::raise() const {
    // The snapshot keeps every callback alive for the whole raise, whatever the callbacks change.
    const std::shared_ptr<const List> snapshot = m_list.load();
    // A callback subscribed during the raise waits for the next one, and one unsubscribed during
    // it is still called this time. Empty callbacks are skipped, as calling an empty std::function
    // throws.
    for (const Subscriber& s : *snapshot)
        if (s.callback) s.callback();
}

// --- the service ---

void MobileAdsService::awake() {
    MobileAdsService* registered = Instance.get();
    if (registered && registered != this)
        gameObject().destroy();  // the registered service stays, with its flags and subscribers
    else
        Instance = weakAs<MobileAdsService>();
    IsAble = true;
    gameObject().keepAcrossLoads();
}

void MobileAdsService::start() {
    _interstitialAds = gameObject().getInChildren<eng::InterstitialAd>();
    _rewardedAds = gameObject().getInChildren<eng::RewardedAd>();
    eng::AdsPackage* package = runtime().platform().ads;
    _bannerAds = package ? package->currentBanner() : nullptr;
    if (_bannerAds) _bannerAds->setActive(false);
}

void MobileAdsService::ShowInterstitialAda() {
    if (!IsAble) return;
    if (runtime().settings().getInt(keys::kNoAds, 0) == 1) return;
    if (!_initializedAdsSDK) return;
    if (_interstitialAds) _interstitialAds->present();
}

// Neither IsAble nor the NoAds setting is asked here.
void MobileAdsService::ShowRewardedAds() {
    if (!_initializedAdsSDK) return;
    if (_rewardedAds) _rewardedAds->present();
}

bool MobileAdsService::IsRewardedAdReady() const {
    const eng::AdsPackage* package = eng::adsPackageOf(gameObject());
    return _initializedAdsSDK && _rewardedAds && package && package->rewardedAvailable();
}

void MobileAdsService::ShowBannerAds() {
    if (!IsAble) return;
    if (!_bannerAds || _bannerAds->activeSelf()) return;
    if (!_initializedAdsSDK) return;
    _bannerAds->setActive(true);
}

void MobileAdsService::HideBannerAds() {
    if (!_bannerAds || !_bannerAds->activeSelf()) return;
    if (!_initializedAdsSDK) return;
    _bannerAds->setActive(false);
}

void MobileAdsService::OnInitialized() {
    _initializedAdsSDK = true;
    runtime().platform().log.write(std::string("Initialized - ") + (_initializedAdsSDK ? "True" : "False"));
}

void MobileAdsService::OnRewardedAdsEarning() {
    if (OnRewardedAdsEarnedEvent.subscriberCount() == 0) return;
    OnRewardedAdsEarnedEvent.raise();
}
