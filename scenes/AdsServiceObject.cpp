#include "scenes/AdsServiceObject.h"

#include "Scripts/Ads/MobileAdsService.h"
#include "engine/ads/Ads.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

eng::GameObject& addAdsServiceObject(eng::Scene& scene) {
    eng::GameObject& root = scene.createObject("MobileAdsService");
    root.add<MobileAdsService>();
    eng::GameObject& interstitial = root.createChild("InterstitialAd");
    interstitial.add<eng::InterstitialAd>();
    eng::GameObject& rewarded = root.createChild("RewardedAd");
    eng::RewardedAd& rewardedAd = rewarded.add<eng::RewardedAd>();

    // Both notifications go to the registered service. A copy that removes itself never becomes
    // Instance, and the package keeps one binding however many copies are built.
    if (eng::AdsPackage* package = eng::adsPackageOf(root))
        package->onInitialized = [] {
            if (MobileAdsService* service = MobileAdsService::Instance.get()) service->OnInitialized();
        };
    rewardedAd.onUserEarnedReward = [] {
        if (MobileAdsService* service = MobileAdsService::Instance.get()) service->OnRewardedAdsEarning();
    };
    return root;
}
