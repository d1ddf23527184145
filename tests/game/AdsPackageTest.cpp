#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Ads/MobileAdsService.h"
#include "engine/EngineTestSupport.h"
#include "engine/ads/Ads.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"
#include "platform/simulated/SimulatedAds.h"
#include "scenes/AdViews.h"
#include "scenes/AdsServiceObject.h"

// The simulated ads package on its own: fill, the rewarded ad's lifetime, the cards, the banner strip,
// its initialisation and its life across scene loads and runtimes.
namespace {

using enginetest::TestRuntime;
using quillorn::SimulatedAds;

// Initialisation is off unless asked for; the views are set either way, since only the cards flag
// decides whether an ad appears as an object in the scene.
SimulatedAds::Options options(bool cards, bool autoInit = false) {
    SimulatedAds::Options o;
    o.cards = cards;
    o.autoInit = autoInit;
    o.views = &adviews::simulated();
    return o;
}

// Scene 0: the service object, as in the menu. Scene 1: a level with a button at the very bottom and
// one in the middle of the screen, where a card covers it.
class AdsPackage : public ::testing::Test {
protected:
    // Call this first in each test: until it has run, ads and game are null, and so are the level
    // pointers, which the Level1 callback fills in. The package must exist before the runtime
    // because withAds() hands over its raw pointer.
    void start(SimulatedAds::Options o) {
        ads = std::make_unique<SimulatedAds>(o);
        game = std::make_unique<TestRuntime>(std::vector<eng::SceneManager::Entry>{
            {"MainMenu", [](eng::Scene& scene) { addAdsServiceObject(scene); }},
            {"Level1", [this](eng::Scene& scene) {
                 // Centred at y 1850 and 100 high, this button spans y 1800 to 1900, just above
                 // the screen's bottom edge at 1920.
                 bottomButton = button(scene, "bottom", {540.0f, 1850.0f, 0.0f});
                 middleButton = button(scene, "middle", {540.0f, 960.0f, 0.0f});
                 eng::GameObject& holder = scene.createObject("rewardedHolder");
                 rewarded = &holder.add<eng::RewardedAd>();
                 rewarded->onUserEarnedReward = [this] { ++rewards; };
             }}}, withAds());
        game->frames(1);
        game->rt().scenes().loadScene(1);
        game->frames(1);
    }
    // Ends the runtime while the package, the log and the fixture's fields are still alive,
    // because its platform and scene callbacks point at them.
    ~AdsPackage() override { game.reset(); }
    // The platform borrows both pointers and owns neither; the fixture has to keep the package and
    // the log alive for as long as the runtime uses them.
    eng::Platform withAds() { return {.ads = ads.get(), .log = log.log()}; }
    static eng::Button* button(eng::Scene& scene, const char* name, eng::Vec3 at) {
        eng::GameObject& o = scene.createObject(name);
        o.setPosition(at);
        o.add<eng::RectSize>(300.0f, 100.0f);
        o.add<eng::Image>().raycastTarget = true;
        return &o.add<eng::Button>();
    }
    // Returns the button a press at this world point would reach, or null when there is none or
    // something without a button takes the press. The point goes through the camera because the
    // hit test works in screen coordinates.
    eng::Button* hit(eng::Vec3 world) {
        eng::Runtime& rt = game->rt();
        return rt.pointer().hitTest(rt.scene(), rt.camera(), rt.camera().worldToScreen(world));
    }
    // Looks only at the card's direct children; null when no card is up or no child has that name.
    eng::Text* cardText(const char* name) {
        eng::GameObject* card = ads->card();
        if (!card) return nullptr;
        for (std::size_t i = 0; i < card->childCount(); ++i)
            if (card->child(i)->name() == name) return card->child(i)->get<eng::Text>();
        return nullptr;
    }
    // Null without a card, so a test that clicks the result must know that a card is showing.
    eng::Button* closeButton() {
        eng::GameObject* card = ads->card();
        for (std::size_t i = 0; card && i < card->childCount(); ++i)
            if (card->child(i)->name() == "adClose") return card->child(i)->get<eng::Button>();
        return nullptr;
    }

    iotest::LogCapture log;
    std::unique_ptr<SimulatedAds> ads;
    std::unique_ptr<TestRuntime> game;
    eng::Button* bottomButton = nullptr;
    eng::Button* middleButton = nullptr;
    eng::RewardedAd* rewarded = nullptr;
    int rewards = 0;
};

// The parameter turns cards on or off; fill has to behave alike in both modes.
class AdsPackageFill : public AdsPackage, public ::testing::WithParamInterface<bool> {};

TEST_P(AdsPackageFill, WithoutFillNothingShowsNothingCountsAndNothingPays) {
    start(options(GetParam()));
    ads->setFill(false);
    ads->presentInterstitial();
    rewarded->present();
    EXPECT_FALSE(ads->reward());
    game->frames(30);
    EXPECT_EQ(ads->interstitialsShown(), 0);
    EXPECT_EQ(ads->rewardedShown(), 0);
    EXPECT_EQ(ads->card(), nullptr);
    EXPECT_EQ(rewards, 0);

    ads->setFill(true);
    rewarded->present();
    EXPECT_EQ(ads->rewardedShown(), 1);
    EXPECT_EQ(ads->card() != nullptr, GetParam());
    EXPECT_TRUE(ads->reward());
    EXPECT_EQ(rewards, 1);
}

INSTANTIATE_TEST_SUITE_P(CardsOffAndOn, AdsPackageFill, ::testing::Bool());

TEST_F(AdsPackage, HeadlessRewardedAdStaysUpUntilRewardedOrReplaced) {
    start(options(false));
    ads->presentInterstitial();  // over at once
    EXPECT_EQ(ads->interstitialsShown(), 1);
    EXPECT_FALSE(ads->rewardedShowing());

    rewarded->present();
    game->frames(100);
    EXPECT_TRUE(ads->rewardedShowing());
    EXPECT_EQ(rewards, 0);
    ads->presentInterstitial();  // the next ad ends it unpaid
    EXPECT_FALSE(ads->reward());
    EXPECT_EQ(rewards, 0);

    rewarded->present();
    EXPECT_TRUE(ads->reward());
    EXPECT_FALSE(ads->reward());
    EXPECT_EQ(rewards, 1);
    // The unpaid ad counts as shown too: two were presented, one was rewarded.
    EXPECT_EQ(ads->rewardedShown(), 2);
}

TEST_F(AdsPackage, AnInterstitialCardCoversTheScreenUntilClosed) {
    start(options(true));
    ASSERT_EQ(hit({540.0f, 960.0f, 0.0f}), middleButton);
    ads->presentInterstitial();
    game->frames(1);
    eng::GameObject* card = ads->card();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->get<eng::Overlay>(), nullptr);
    EXPECT_TRUE(card->get<eng::Overlay>()->overrideSorting);
    EXPECT_EQ(card->get<eng::Overlay>()->sortingOrder, adviews::kCardSortingOrder);
    EXPECT_EQ(hit({540.0f, 960.0f, 0.0f}), nullptr);   // the card takes the press
    EXPECT_EQ(hit({540.0f, 1850.0f, 0.0f}), nullptr);  // over the banner strip too
    ASSERT_NE(closeButton(), nullptr);
    // The close button must win the hit test at its own centre, or the card could not be dismissed
    // by a press.
    EXPECT_EQ(hit(closeButton()->gameObject().position()), closeButton());

    game->frames(40);  // an interstitial waits for the player
    ASSERT_NE(ads->card(), nullptr);
    closeButton()->click();
    EXPECT_EQ(ads->card(), nullptr);
    game->frames(1);
    EXPECT_EQ(hit({540.0f, 960.0f, 0.0f}), middleButton);

    // The card belongs to the package: it outlives the level that asked for it.
    ads->presentInterstitial();
    game->rt().scenes().loadScene(0);
    game->frames(2);
    EXPECT_NE(ads->card(), nullptr);
    EXPECT_EQ(ads->interstitialsShown(), 2);
}

// A rewarded card counts whole seconds down and pays once at the end; closed early it pays nothing.
struct CountdownCase {
    const char* name;
    // Counted in turns of the test's loop, which starts one frame after the ad is presented; empty
    // means the card is left to run out.
    std::optional<int> closeAfterFrames;
    int rewards;
};

class AdsPackageCountdown : public AdsPackage, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(AdsPackageCountdown, PaysOnlyWhenWatchedToTheEnd) {
    const CountdownCase& c = GetParam();
    start(options(true));
    rewarded->present();
    game->frames(1);  // the card starts its countdown
    // With frames of 0.25 s this is 4, so the loop below gives up after 32 frames if the card
    // never goes away.
    const int perSecond = static_cast<int>(1.0f / TestRuntime::kFrame);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 8 * perSecond && ads->card(); ++frame) {
        // Each text stays up for several frames, so it is recorded only when it differs from the
        // last one.
        if (eng::Text* t = cardText("adCountdown"); t && (shown.empty() || shown.back() != t->text)) shown.push_back(t->text);
        if (c.closeAfterFrames && frame == *c.closeAfterFrames) closeButton()->click();
        game->frames(1);
    }
    EXPECT_EQ(ads->card(), nullptr);
    // Another eight seconds, longer than the countdown, would expose a late or second payment.
    game->frames(8 * perSecond);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_FALSE(ads->reward());
    if (!c.closeAfterFrames) {
        EXPECT_EQ(shown, (std::vector<std::string>{"Reward in 5", "Reward in 4", "Reward in 3", "Reward in 2", "Reward in 1"}));
    }
}

// The last case clicks at turn 5 * 4 - 2 = 18. With the frame run before the loop, 19 frames have
// passed, or 4.75 s of the five-second countdown, so the reward must still be withheld.
INSTANTIATE_TEST_SUITE_P(Table, AdsPackageCountdown,
                         ::testing::Values(CountdownCase{"WatchedToTheEnd", std::nullopt, 1},
                                           CountdownCase{"ClosedAtOnce", 0, 0},
                                           CountdownCase{"ClosedOneFrameBeforeTheEnd", 5 * 4 - 2, 0}),
                         [](const ::testing::TestParamInfo<CountdownCase>& info) { return std::string(info.param.name); });

TEST_F(AdsPackage, RewardOnACardPaysAtOnceAndClosesIt) {
    start(options(true));
    rewarded->present();
    game->frames(2);
    EXPECT_TRUE(ads->reward());
    EXPECT_EQ(ads->card(), nullptr);
    // Ten seconds outlast the five-second countdown, so a countdown still running after the early
    // reward would show up as a second payment.
    game->frames(40);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsPackage, TheBannerIsABottomStripThatTakesNoPresses) {
    start(options(true));
    eng::GameObject* banner = ads->currentBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->parent(), nullptr);
    EXPECT_TRUE(banner->keptAcrossLoads());
    const eng::Vec2 size = banner->get<eng::RectSize>()->size;
    EXPECT_FLOAT_EQ(banner->position().y + size.y / 2, 1920.0f);
    EXPECT_FLOAT_EQ(size.y, adviews::kBannerHeight);
    EXPECT_GE(banner->get<eng::Overlay>()->sortingOrder, 50);

    banner->setActive(true);
    EXPECT_TRUE(ads->bannerShown());
    EXPECT_EQ(hit({540.0f, 1850.0f, 0.0f}), bottomButton);
    game->rt().scenes().loadScene(0);
    game->frames(2);
    // The same object must survive the load, not a fresh banner that looks like it.
    EXPECT_EQ(ads->currentBanner(), banner);
}

TEST_F(AdsPackage, InitialisesItselfAShortWhileAfterTheFirstFrame) {
    start(options(true, true));  // already one frame of 0.25 s into the game
    EXPECT_FALSE(ads->initialized());
    game->frames(2);  // 0.75 s
    EXPECT_FALSE(MobileAdsService::Instance.get()->initializedAdsSDK());
    game->frames(1);  // 1.0 s
    EXPECT_TRUE(ads->initialized());
    EXPECT_TRUE(MobileAdsService::Instance.get()->initializedAdsSDK());
    game->frames(20);
    // A single line after five more seconds shows that initialisation ran once and did not repeat.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Initialized - True"});
}

TEST_F(AdsPackage, ANewRuntimeGetsNewObjectsAndItsOwnInitialisation) {
    start(options(true, true));
    game->frames(8);
    ads->presentInterstitial();
    ASSERT_NE(ads->card(), nullptr);

    // The old runtime goes before the new one is built. The fixture's button and rewarded pointers
    // dangle from here on, as the new runtime has no level scene to set them again.
    game.reset();
    game = std::make_unique<TestRuntime>(std::vector<eng::SceneManager::Entry>{
        {"MainMenu", [](eng::Scene& scene) { addAdsServiceObject(scene); }}}, withAds());
    EXPECT_EQ(ads->card(), nullptr);  // it went with the old scene
    game->frames(8);
    MobileAdsService* service = MobileAdsService::Instance.get();
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->initializedAdsSDK());
    EXPECT_EQ(service->bannerAds(), ads->currentBanner());
    // Comparing scene addresses shows that the banner was made in the new runtime's scene.
    EXPECT_EQ(&service->bannerAds()->scene(), &game->scene());
    service->ShowBannerAds();
    EXPECT_TRUE(ads->bannerShown());
    ads->presentInterstitial();
    EXPECT_NE(ads->card(), nullptr);
    // The count lives in the package, not the runtime, so it adds up one interstitial from each.
    EXPECT_EQ(ads->interstitialsShown(), 2);
}

TEST_F(AdsPackage, APackageGoneBeforeItsScenesLeavesThemInert) {
    start(options(true));
    rewarded->present();
    game->frames(2);
    ads.reset();
    // The platform still holds the raw pointer from withAds(), which must be cleared before
    // another frame can follow it.
    game->rt().platform().ads = nullptr;  // the device is gone
    game->frames(40);  // the countdown runs out with nobody to pay
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsPackage, RecordsTheConsentAnswer) {
    start(options(false));
    EXPECT_FALSE(ads->personalised());
    ads->setPersonalisedAds(true);
    EXPECT_TRUE(ads->personalised());
}

}  // namespace
