/*
 * Drives the menu's consent, rating and share prompts by tapping their buttons, then checks what
 * is shown, what the settings hold and which pages were opened. Settings written before boot()
 * decide which prompt the first start brings up, so each test prepares them first.
 * returnFromLevel() then brings the menu up again on the same rig, which shows whether an answer
 * lasts.
 */
#include "MenuTestSupport.h"
#include "Scripts/BuildConfig.h"

using menutest::MenuRig;

namespace {

struct ConsentCase {
    const char* name;
    const char* button;
    // The "adsConsent" value expected after the tap: 1 for gpdrYes, 0 for gpdrNo.
    int stored;
    bool personalised;
};

class MenuConsentTest : public testing::TestWithParam<ConsentCase> {};

TEST_P(MenuConsentTest, either_answer_closes_the_popup_for_good_and_the_answer_sets_the_ads) {
    const ConsentCase& c = GetParam();
    MenuRig rig;
    rig.boot();
    ASSERT_TRUE(rig.shown("GPDR"));
    rig.tap(c.button);
    EXPECT_FALSE(rig.shown("GPDR"));
    // The fallback of -1 is neither stored answer, so a key that was never written fails here
    // instead of passing as a 0.
    EXPECT_EQ(rig.settings().getInt("firstTime", -1), 1);
    EXPECT_EQ(rig.settings().getInt("adsConsent", -1), c.stored);
    // Comparing the whole list also proves the choice reached the ads exactly once.
    EXPECT_EQ(rig.ads.personalised, std::vector<bool>{c.personalised});
    EXPECT_TRUE(rig.urls.urls().empty());

    rig.returnFromLevel(1);
    EXPECT_FALSE(rig.shown("GPDR"));
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuConsentTest,
                         testing::Values(ConsentCase{"yes", "gpdrYes", 1, true}, ConsentCase{"no", "gpdrNo", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MenuConsentTest, consent_without_an_ads_package_is_still_stored) {
    MenuRig rig;
    // Must come before boot(), so that the menu runs without ads from its first start.
    rig.platform.ads = nullptr;
    rig.boot();
    rig.tap("gpdrNo");
    EXPECT_EQ(rig.settings().getInt("adsConsent", -1), 0);
    EXPECT_EQ(rig.settings().getInt("firstTime", -1), 1);
}

TEST(MenuConsentTest, privacy_link_opens_the_policy_and_leaves_the_popup_open) {
    MenuRig rig;
    rig.boot();
    rig.tap("Privacy");
    EXPECT_EQ(rig.urls.urls(), std::vector<std::string>{std::string(buildconfig::privacyPageUrl)});
    EXPECT_TRUE(rig.shown("GPDR"));
    EXPECT_FALSE(rig.settings().has("firstTime"));
    EXPECT_FALSE(rig.settings().has("adsConsent"));
}

// Setting "firstTime" to 1 marks the consent question as answered, which keeps that popup from
// coming up at boot.
MenuRig& atRatingLevel(MenuRig& rig, int level) {
    rig.settings().setInt("whichLevel", level);
    rig.settings().setInt("firstTime", 1);
    rig.boot();
    return rig;
}

TEST(MenuRatingPromptTest, rating_opens_the_store_page_and_ends_the_prompt) {
    MenuRig rig;
    atRatingLevel(rig, 19);
    ASSERT_TRUE(rig.shown("rateCanvas"));
    rig.tap("rateYes");
    EXPECT_FALSE(rig.shown("rateCanvas"));
    EXPECT_EQ(rig.settings().getInt("rated", -1), 1);
    EXPECT_EQ(rig.urls.urls(), std::vector<std::string>{std::string(buildconfig::developerPageUrl)});
    rig.returnFromLevel(2);
    EXPECT_FALSE(rig.shown("rateCanvas"));
}

TEST(MenuRatingPromptTest, later_comes_back_at_every_start_on_the_same_level) {
    MenuRig rig;
    atRatingLevel(rig, 19);
    rig.tap("rateNo");
    EXPECT_FALSE(rig.shown("rateCanvas"));
    // Declining stores 0, not 1, and the prompt still returns while "rated" is 0.
    EXPECT_EQ(rig.settings().getInt("rated", -1), 0);
    EXPECT_TRUE(rig.urls.urls().empty());
    for (int visit = 0; visit < 2; ++visit) {
        rig.returnFromLevel(3);
        EXPECT_TRUE(rig.shown("rateCanvas")) << "return " << visit + 1;
    }
}

TEST(MenuSharePromptTest, declining_writes_nothing_and_the_offer_returns_at_the_next_listed_start) {
    MenuRig rig;
    rig.settings().setInt("howMany", 14);
    rig.settings().setInt("firstTime", 1);
    rig.boot();
    ASSERT_TRUE(rig.shown("shareCanvas"));
    rig.tap("ShareN0");
    EXPECT_FALSE(rig.shown("shareCanvas"));
    EXPECT_FALSE(rig.settings().has("yesClicked"));
    // With "howMany" at 14, boot is start 15 and the first return is start 16; the offer must stay
    // away through 24 and show at 25.
    for (int start = 16; start <= 25; ++start) {
        rig.returnFromLevel(1);
        EXPECT_EQ(rig.shown("shareCanvas"), start == 25) << "start " << start;
    }
}

}  // namespace
