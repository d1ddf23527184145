#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Scripts/Ads/MobileAdsService.h"
#include "engine/EngineTestSupport.h"
#include "engine/ads/Ads.h"
#include "platform/simulated/SimulatedAds.h"
#include "scenes/AdViews.h"
#include "scenes/AdsServiceObject.h"

// The ads service on a headless simulated package, in a two-scene game of the test's own: scene 0
// carries the service object as the menu does, scene 1 is an empty level.
namespace {

using enginetest::TestRuntime;
using quillorn::SimulatedAds;

SimulatedAds::Options headless() {
    SimulatedAds::Options o;
    // With autoInit on, the not-initialised cases and the exact log line counts below could not be
    // set up.
    o.autoInit = false;
    o.cards = false;
    o.views = &adviews::simulated();
    return o;
}

class AdsService : public ::testing::Test {
protected:
    AdsService() : ads(headless()) {
        // The order of the entries is the scene index: load(0) opens MainMenu and load(1) opens
        // Level1.
        game = std::make_unique<TestRuntime>(std::vector<eng::SceneManager::Entry>{
            {"MainMenu", [](eng::Scene& scene) { addAdsServiceObject(scene); }},
            {"Level1", [](eng::Scene&) {}}}, withAds());
        game->frames(1);  // scene start: the service finds its ad objects and hides the banner
    }
    // The runtime was given the address of ads, so it goes while ads and log are still alive.
    ~AdsService() override { game.reset(); }
    eng::Platform withAds() { return {.ads = &ads, .log = log.log()}; }

    // Dereferences Instance unchecked, so call it only while a game with a service object is
    // running.
    MobileAdsService& service() { return *MobileAdsService::Instance.get(); }
    // Runs two frames after asking for the scene, so the checks that follow see the game after the
    // switch.
    void load(int index) {
        game->rt().scenes().loadScene(index);
        game->frames(2);
    }
    // Counts the objects in the current scene that carry the service. After a load the kept object
    // is counted too, so 2 would mean that a second copy had stayed.
    int serviceObjects() {
        int n = 0;
        game->scene().forEach([&](eng::GameObject& o) { n += o.get<MobileAdsService>() ? 1 : 0; });
        return n;
    }

    // log and ads are declared before game because withAds() passes them to it: they are built
    // first and destroyed last.
    iotest::LogCapture log;
    SimulatedAds ads;
    std::unique_ptr<TestRuntime> game;
};

TEST_F(AdsService, WakesRegisteredKeptAcrossLoadsWithItsAdObjectsAndTheBannerHidden) {
    MobileAdsService* s = MobileAdsService::Instance.get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name(), "MobileAdsService");
    EXPECT_TRUE(s->IsAble);
    EXPECT_TRUE(s->gameObject().keptAcrossLoads());
    EXPECT_FALSE(s->initializedAdsSDK());
    ASSERT_NE(s->interstitialAds(), nullptr);
    ASSERT_NE(s->rewardedAds(), nullptr);
    EXPECT_EQ(s->bannerAds(), ads.currentBanner());
    EXPECT_FALSE(ads.bannerShown());

    // Level1 builds no service of its own, so the one counted here can only be the object kept
    // from the menu.
    load(1);
    EXPECT_EQ(MobileAdsService::Instance.get(), s);
    EXPECT_EQ(serviceObjects(), 1);
}

// Every operation against every state its guards look at. NoAds: nullopt = key absent.
struct GuardCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    // A pointer to member lets one test body run whichever operation the row names.
    void (MobileAdsService::*operation)();
    bool able;
    std::optional<int> noAds;
    bool initialized;
    bool bannerBefore;
    int interstitials;  // presented by the call
    int rewarded;
    bool bannerAfter;
};

class AdsServiceGuards : public AdsService, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(AdsServiceGuards, EachOperationPassesOnlyWhenAllItsGuardsHold) {
    const GuardCase& c = GetParam();
    MobileAdsService& s = service();
    if (c.noAds) game->rt().settings().setInt("NoAds", *c.noAds);
    if (c.initialized) ads.initialize();
    // Set directly on the banner object, past the service's guards, and after initialisation, so
    // the operation meets exactly the state in the row.
    s.bannerAds()->setActive(c.bannerBefore);
    s.IsAble = c.able;

    (s.*c.operation)();

    EXPECT_EQ(ads.interstitialsShown(), c.interstitials);
    EXPECT_EQ(ads.rewardedShown(), c.rewarded);
    EXPECT_EQ(ads.bannerShown(), c.bannerAfter);
    // Refusals are silent: the only line is the one initialisation wrote.
    EXPECT_EQ(log.lines().size(), c.initialized ? 1u : 0u);
}

using S = MobileAdsService;
// Read together, the rows give each operation's guards. An interstitial needs initialisation,
// IsAble and a NoAds other than 1: an absent key, 0 and 2 all show one ad. Showing the banner
// needs initialisation and IsAble, while a rewarded ad and hiding the banner need initialisation
// alone. So HideNotInitialized starts with a visible banner and must end with it still visible.
INSTANTIATE_TEST_SUITE_P(
    Table, AdsServiceGuards,
    ::testing::Values(
        GuardCase{"InterstitialShows", &S::ShowInterstitialAda, true, std::nullopt, true, false, 1, 0, false},
        GuardCase{"InterstitialNoAds0", &S::ShowInterstitialAda, true, 0, true, false, 1, 0, false},
        GuardCase{"InterstitialNoAds1", &S::ShowInterstitialAda, true, 1, true, false, 0, 0, false},
        GuardCase{"InterstitialNoAds2", &S::ShowInterstitialAda, true, 2, true, false, 1, 0, false},
        GuardCase{"InterstitialNotAble", &S::ShowInterstitialAda, false, 0, true, false, 0, 0, false},
        GuardCase{"InterstitialNotInitialized", &S::ShowInterstitialAda, true, 0, false, false, 0, 0, false},
        GuardCase{"RewardedShows", &S::ShowRewardedAds, true, std::nullopt, true, false, 0, 1, false},
        GuardCase{"RewardedIgnoresNoAds", &S::ShowRewardedAds, true, 1, true, false, 0, 1, false},
        GuardCase{"RewardedIgnoresIsAble", &S::ShowRewardedAds, false, 0, true, false, 0, 1, false},
        GuardCase{"RewardedNotInitialized", &S::ShowRewardedAds, true, 0, false, false, 0, 0, false},
        GuardCase{"BannerShows", &S::ShowBannerAds, true, std::nullopt, true, false, 0, 0, true},
        GuardCase{"BannerIgnoresNoAds", &S::ShowBannerAds, true, 1, true, false, 0, 0, true},
        GuardCase{"BannerNotAble", &S::ShowBannerAds, false, 0, true, false, 0, 0, false},
        GuardCase{"BannerNotInitialized", &S::ShowBannerAds, true, 0, false, false, 0, 0, false},
        GuardCase{"BannerAlreadyVisible", &S::ShowBannerAds, true, 0, true, true, 0, 0, true},
        GuardCase{"HideHides", &S::HideBannerAds, true, std::nullopt, true, true, 0, 0, false},
        GuardCase{"HideIgnoresIsAble", &S::HideBannerAds, false, 1, true, true, 0, 0, false},
        GuardCase{"HideNotInitialized", &S::HideBannerAds, true, 0, false, true, 0, 0, true},
        GuardCase{"HideAlreadyHidden", &S::HideBannerAds, true, 0, true, false, 0, 0, false}),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

TEST_F(AdsService, RequestsBeforeInitialisationAreDroppedNotReplayed) {
    MobileAdsService& s = service();
    s.ShowInterstitialAda();
    s.ShowRewardedAds();
    s.ShowBannerAds();
    s.HideBannerAds();
    EXPECT_FALSE(ads.bannerShown());

    ads.initialize();
    // A few frames give any request that had been queued the chance to surface before the counters
    // are read.
    game->frames(4);
    EXPECT_EQ(ads.interstitialsShown(), 0);
    EXPECT_EQ(ads.rewardedShown(), 0);
    EXPECT_FALSE(ads.bannerShown());
}

TEST_F(AdsService, NoAdsIsReadAfreshAtEachInterstitialRequest) {
    ads.initialize();
    game->rt().settings().setInt("NoAds", 1);
    service().ShowInterstitialAda();
    game->rt().settings().setInt("NoAds", 0);
    service().ShowInterstitialAda();
    // The first request is refused and the second shown, which makes 1. A value remembered from
    // the first request would give 0, and one remembered from before the key was set would give 2.
    EXPECT_EQ(ads.interstitialsShown(), 1);
}

TEST_F(AdsService, OnInitializedTwiceStaysTrueAndLogsTwice) {
    // Called directly, without the package, to show that a repeated notification is neither
    // filtered out nor treated as a toggle.
    service().OnInitialized();
    service().OnInitialized();
    EXPECT_TRUE(service().initializedAdsSDK());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Initialized - True", "Initialized - True"}));
}

TEST_F(AdsService, PackageNotificationsReachTheServiceThroughTheBindings) {
    std::vector<std::string> calls;
    // The address of calls and the text "reward" serve as the subscription's identity, the pair
    // that unsubscribe matches on.
    service().OnRewardedAdsEarnedEvent.subscribe(&calls, "reward", [&] { calls.push_back("reward"); });
    ads.initialize();
    EXPECT_TRUE(service().initializedAdsSDK());

    service().ShowRewardedAds();
    EXPECT_TRUE(ads.reward());
    EXPECT_EQ(calls, std::vector<std::string>{"reward"});
    EXPECT_FALSE(ads.reward());  // one ad pays once
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AdsService, ARewardWithNoSubscriberDoesNothing) {
    ads.initialize();
    service().ShowRewardedAds();
    EXPECT_TRUE(ads.reward());
    // Raises the event a second time without going through the package; both raises must cope with
    // an empty subscriber list.
    service().OnRewardedAdsEarning();
    EXPECT_EQ(service().OnRewardedAdsEarnedEvent.subscriberCount(), 0u);
}

TEST_F(AdsService, ASecondCopyRemovesItselfAndLeavesTheFirstAsItWas) {
    MobileAdsService* first = MobileAdsService::Instance.get();
    ads.initialize();
    int rewards = 0;
    first->OnRewardedAdsEarnedEvent.subscribe(this, "handler", [&] { ++rewards; });
    eng::InterstitialAd* interstitial = first->interstitialAds();
    eng::RewardedAd* rewarded = first->rewardedAds();
    eng::GameObject* banner = first->bannerAds();

    // Going through Level1 first makes the menu scene be built anew, while the first service is
    // carried along.
    load(1);
    load(0);  // the menu builds another service object; it wakes, sees Instance and goes

    EXPECT_EQ(MobileAdsService::Instance.get(), first);
    EXPECT_EQ(serviceObjects(), 1);
    EXPECT_TRUE(first->initializedAdsSDK());
    EXPECT_TRUE(first->IsAble);
    EXPECT_EQ(first->interstitialAds(), interstitial);
    EXPECT_EQ(first->rewardedAds(), rewarded);
    EXPECT_EQ(first->bannerAds(), banner);
    EXPECT_EQ(first->OnRewardedAdsEarnedEvent.subscriberCount(), 1u);

    // The package's bindings still lead to the first service, once each.
    ads.initialize();
    // One line comes from the initialisation at the top and one from the call just above. A
    // binding left behind by the removed copy would add a third, and a lost binding would leave
    // only one.
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "Initialized - True"), 2);
    first->ShowRewardedAds();
    ads.reward();
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsService, ANewGameRegistersItsOwnService) {
    // The package outlives this game, so the next one has to connect its own service to the same
    // ads object.
    game.reset();
    EXPECT_EQ(MobileAdsService::Instance.get(), nullptr);  // the old one is gone, not dangling
    game = std::make_unique<TestRuntime>(std::vector<eng::SceneManager::Entry>{
        {"MainMenu", [](eng::Scene& scene) { addAdsServiceObject(scene); }}}, withAds());
    game->frames(1);
    ASSERT_NE(MobileAdsService::Instance.get(), nullptr);
    ads.initialize();
    // The banner guard passes only after initialisation, so a visible banner proves that the
    // notification reached the new service.
    service().ShowBannerAds();
    EXPECT_TRUE(ads.bannerShown());
}

// --- the reward event ---

using Event = MobileAdsService::RewardedAdsEarnedEvent;

TEST_F(AdsService, SubscribersRunOnceEachInSubscriptionOrder) {
    std::string order;
    int a = 0, b = 0;
    Event& e = service().OnRewardedAdsEarnedEvent;
    e.subscribe(&a, "H", [&] { order += "a"; });
    e.subscribe(&b, "H", [&] { order += "b"; });
    // The receiver of the first entry again, under another method: it keeps its own place at the
    // end, giving "abg" and not "agb".
    e.subscribe(&a, "G", [&] { order += "g"; });
    service().OnRewardedAdsEarning();
    EXPECT_EQ(order, "abg");
}

TEST_F(AdsService, UnsubscribeMatchesReceiverAndMethodAndRemovesOne) {
    std::string order;
    int a = 0, b = 0;
    Event& e = service().OnRewardedAdsEarnedEvent;
    e.subscribe(&a, "H", [&] { order += "1"; });
    e.subscribe(&a, "G", [&] { order += "2"; });
    e.subscribe(&b, "H", [&] { order += "3"; });
    e.subscribe(&a, "H", [&] { order += "4"; });

    EXPECT_FALSE(e.unsubscribe(&b, "G"));  // neither half alone is a match
    EXPECT_TRUE(e.unsubscribe(&a, "H"));   // the latest of the two
    EXPECT_EQ(e.subscriberCount(), 3u);
    service().OnRewardedAdsEarning();
    EXPECT_EQ(order, "123");
    // Takes entry 1, the last one left for this pair, so the same call then finds nothing and
    // entries 2 and 3 remain.
    EXPECT_TRUE(e.unsubscribe(&a, "H"));
    EXPECT_FALSE(e.unsubscribe(&a, "H"));
    EXPECT_EQ(e.subscriberCount(), 2u);
}

// The first raise works through a and b, whatever they change on the way. By its end both are
// unsubscribed and c alone is left, so the second raise gives "c".
TEST_F(AdsService, ARaiseCallsTheListAsItStoodWhenItBegan) {
    std::string order;
    int a = 0, b = 0, c = 0;
    Event& e = service().OnRewardedAdsEarnedEvent;
    e.subscribe(&a, "H", [&] {
        order += "a";
        e.unsubscribe(&b, "H");  // b still runs in this raise
        e.subscribe(&c, "H", [&] { order += "c"; });  // c waits for the next one
    });
    e.subscribe(&b, "H", [&] {
        order += "b";
        e.unsubscribe(&a, "H");  // a removes itself from later raises only
    });
    service().OnRewardedAdsEarning();
    EXPECT_EQ(order, "ab");
    order.clear();
    service().OnRewardedAdsEarning();
    EXPECT_EQ(order, "c");
}

// Uses a bare Event with no game or service. Each thread has its own receiver address, so its
// unsubscribes match only its own entries: 400 added less 200 removed, times 4 threads, leaves
// 800.
TEST(AdsRewardEvent, ConcurrentSubscribersAreNeverLost) {
    Event e;
    constexpr int kThreads = 4, kEach = 400;
    std::vector<int> receivers(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&e, r = &receivers[t]] {
            for (int i = 0; i < kEach; ++i) e.subscribe(r, "H", [] {});
            for (int i = 0; i < kEach / 2; ++i) e.unsubscribe(r, "H");
        });
    // The count is read only after every thread has finished, so it is a final figure.
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(e.subscriberCount(), static_cast<std::size_t>(kThreads * kEach / 2));
}

}  // namespace
