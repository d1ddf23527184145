// The menu's settings card: sound, the ads question's answer (shown, changeable, handed to the ads
// package at once), the privacy policy and our store page; and the look of the consent and rating
// questions.
#include <string>
#include <vector>

#include "GameSession.h"
#include "MenuTestSupport.h"
#include "Scripts/BuildConfig.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/simulated/SimulatedAds.h"
#include "scenes/Theme.h"

using menutest::MenuRig;

namespace {

std::string consentLine(MenuRig& rig) { return rig.object("consent").get<eng::Text>()->text; }

TEST(MenuSettingsTest, the_card_shows_and_changes_the_ads_answer_and_links_our_pages) {
    MenuRig rig;
    rig.settings().setInt("firstTime", 1);
    rig.settings().setInt("adsConsent", 1);
    rig.boot();
    EXPECT_FALSE(rig.shown("settingsCanvas"));
    rig.tap("settingsButton");
    ASSERT_TRUE(rig.shown("settingsCanvas"));
    EXPECT_EQ(consentLine(rig), "Ads that suit you: yes");
    rig.tap("ChangeConsent");
    EXPECT_EQ(consentLine(rig), "Ads that suit you: no");
    EXPECT_EQ(rig.settings().getInt("adsConsent", -1), 0);
    EXPECT_EQ(rig.ads.personalised, std::vector<bool>{false}) << "a withdrawn consent applies at once";
    rig.tap("ChangeConsent");
    EXPECT_EQ(rig.settings().getInt("adsConsent", -1), 1);
    EXPECT_EQ(rig.ads.personalised, (std::vector<bool>{false, true}));
    // The answer takes effect at once, so the card speaks of no restart.
    for (const eng::Text* t : rig.object("settingsCanvas").getAllInChildren<eng::Text>(true))
        EXPECT_EQ(t->text.find("start"), std::string::npos) << t->text;

    rig.tap("settingsPrivacy");
    rig.tap("MakerPage");
    EXPECT_EQ(rig.urls.urls(), (std::vector<std::string>{std::string(buildconfig::privacyPageUrl),
                                                          std::string(buildconfig::developerPageUrl)}));
    const bool soundWas = rig.settings().getInt("sound", 1) == 1;
    rig.tap("sound");
    EXPECT_EQ(rig.settings().getInt("sound", 1) == 1, !soundWas);
    rig.tap("sound");
    rig.tap("settingsDone");
    EXPECT_FALSE(rig.shown("settingsCanvas"));
    EXPECT_EQ(rig.rt().scenes().activeIndex(), 0);
}

// The answer changed on the card reaches the running ads package at once, and the runner's state
// shows it; a relaunch starts with it. Escape closes the card as its Done button does.
TEST(MenuSettingsTest, a_changed_answer_reaches_the_ads_package_at_once_and_after_a_relaunch) {
    GameSession s("CAT: ACT CAT\n");
    s.run("click gpdrYes");
    EXPECT_TRUE(s.ads().personalised());
    EXPECT_EQ(s.state()["ads"]["personalized"], true);
    s.run("click settingsButton\nclick ChangeConsent");
    EXPECT_EQ(s.state()["shown"], nlohmann::json({"settingsCanvas"}));
    EXPECT_FALSE(s.ads().personalised());
    EXPECT_EQ(s.state()["ads"]["personalized"], false);
    s.run("key Escape");
    EXPECT_EQ(s.state()["shown"], nlohmann::json::array());
    s.reopen();
    EXPECT_FALSE(s.ads().personalised());
    EXPECT_EQ(s.settings()["adsConsent"], 0);
}

// The consent question's two answers look alike, so neither is pushed; the rating prompt asks for a
// rating, not for a number of stars.
TEST(MenuSettingsTest, the_consent_answers_weigh_the_same_and_the_rating_asks_for_a_rating) {
    MenuRig rig;
    rig.settings().setInt("whichLevel", 12);
    rig.boot();
    const eng::Image* yes = rig.object("gpdrYes").get<eng::Image>();
    const eng::Image* no = rig.object("gpdrNo").get<eng::Image>();
    EXPECT_EQ(yes->sprite, no->sprite);
    EXPECT_EQ(rig.object("gpdrYes").getInChildren<eng::Text>()->color, rig.object("gpdrNo").getInChildren<eng::Text>()->color);
    std::string rateText;
    for (const eng::Text* t : rig.object("rateCanvas").getAllInChildren<eng::Text>(true)) rateText += t->text + "\n";
    int stars = 0;
    for (const eng::Image* i : rig.object("rateCanvas").getAllInChildren<eng::Image>(true)) stars += i->sprite == &theme::starBadge();
    EXPECT_NE(rateText.find("rate it"), std::string::npos) << rateText;
    EXPECT_EQ(rateText.find("five"), std::string::npos) << rateText;
    EXPECT_EQ(stars, 0);
}

}  // namespace
