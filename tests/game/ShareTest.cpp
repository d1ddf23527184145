#include "MenuTestSupport.h"
#include "Scripts/BuildConfig.h"
#include "engine/ui/Text.h"

using menutest::MenuRig;
using Share = quillorn::FakeAndroid::Share;

namespace {

// The menu at its 15th start, where it offers sharing.
void atShareOffer(MenuRig& rig) {
    // One below fifteen, because booting the menu counts the new start itself. Both keys have to
    // be stored before boot, which is when the menu decides what to offer.
    rig.settings().setInt("howMany", 14);
    rig.settings().setInt("firstTime", 1);
    rig.boot();
    // A failed ASSERT leaves only this helper; the calling test would carry on from its next line.
    ASSERT_TRUE(rig.shown("shareCanvas"));
}

// The first line runs on from MARKET into "Download the game."; the break comes before "Play
// store!", and the two breaks after it make the empty line above the address.
const std::string kMessage = "How many words can you find from the word MARKET Download the game. \nPlay store!\n\n" +
                             std::string(buildconfig::developerPageUrl);

TEST(ShareTest, the_message_is_two_lines_an_empty_line_and_the_store_page) {
    EXPECT_EQ(MainMenu::shareMessage(), kMessage);
    // Guards the expected text itself: nothing, not even a line break, may follow the address.
    EXPECT_EQ(kMessage.back(), buildconfig::developerPageUrl.back());
}

struct ShareCase {
    const char* name;
    std::vector<std::string> installed;
    bool shared;
};

class ShareInstalledTest : public testing::TestWithParam<ShareCase> {};

TEST_P(ShareInstalledTest, shares_only_to_the_messaging_app_when_it_is_installed) {
    const ShareCase& c = GetParam();
    MenuRig rig;
    rig.android.setInstalled(c.installed);
    atShareOffer(rig);
    rig.rt().setFocus(true);  // the game has focus when the wait is first looked at
    rig.tap("ShareText");

    // The fallback of -1 tells a key that was never written apart from a stored 0. The answer is
    // stored whether or not the app was found.
    EXPECT_EQ(rig.settings().getInt("yesClicked", -1), 1);
    EXPECT_FALSE(rig.shown("shareCanvas"));
    // With the game in focus there is nothing to wait for, so the wait is already over after the
    // tap.
    EXPECT_FALSE(rig.menu().sharing());
    EXPECT_EQ(rig.android.packageQueries(), std::vector<int>{1});
    if (c.shared) {
        ASSERT_EQ(rig.android.shares().size(), 1u);
        const Share& s = rig.android.shares()[0];
        EXPECT_EQ(s.package, "com.whatsapp");
        EXPECT_EQ(s.subject, "Quillorn");
        EXPECT_EQ(s.text, kMessage);
        EXPECT_EQ(s.title, "Share your high score");
    } else {
        EXPECT_TRUE(rig.android.shares().empty());
    }
    // Once accepted, the offer must not come back when the menu is loaded again after a level.
    rig.returnFromLevel(1);
    EXPECT_FALSE(rig.shown("shareCanvas"));
}

// The near misses need an exact comparison: one name begins with the whole wanted package name and
// goes on, the other stops a letter short, so a prefix test in either direction would accept one
// of them.
INSTANTIATE_TEST_SUITE_P(
    Share, ShareInstalledTest,
    testing::Values(ShareCase{"nothing_installed", {}, false},
                    ShareCase{"other_apps_only", {"com.example.mail", "com.whatsapp.w4b", "com.whatsap"}, false},
                    ShareCase{"installed_alone", {"com.whatsapp"}, true},
                    ShareCase{"installed_among_others", {"com.android.chrome", "org.example.notes", "com.whatsapp"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShareTest, while_the_app_is_in_front_a_second_accept_hands_nothing_off) {
    MenuRig rig;
    rig.android.setInstalled({"com.whatsapp"});
    atShareOffer(rig);
    rig.tap("ShareText");
    ASSERT_EQ(rig.android.shares().size(), 1u);
    rig.rt().setFocus(false);  // the messaging app takes the screen
    rig.frames(5);
    EXPECT_TRUE(rig.menu().sharing());

    // Accepting closed the card, so it is put back by hand to reach the second accept while the
    // first share is still out.
    rig.menu().shareCanvas->setActive(true);
    rig.menu().ShareText();
    EXPECT_EQ(rig.android.shares().size(), 1u);
    // The card closes even though this accept shares nothing, so the player is not left with a
    // dead button.
    EXPECT_FALSE(rig.shown("shareCanvas"));
    EXPECT_EQ(rig.android.packageQueries().size(), 1u);  // not even asked

    rig.rt().setFocus(true);  // the player comes back
    // Regaining focus does not end the wait by itself; the menu notices it in the next frame, and
    // only then can a new share go out.
    EXPECT_TRUE(rig.menu().sharing());
    rig.frames(1);
    EXPECT_FALSE(rig.menu().sharing());
    rig.menu().ShareText();
    EXPECT_EQ(rig.android.shares().size(), 2u);
}

// Without Android the device's own sheet takes the same message. When it went to the clipboard the
// card says "Copied" for a moment before it closes, and a clipboard that refused it says so; a
// clipboard that answers later (a browser's) is waited for, and nothing is said before its answer. A
// sheet of the system's own, or none, closes the card at once.
TEST(ShareTest, without_android_the_device_takes_the_message_and_the_card_says_copied) {
    using eng::ShareResult;
    struct Case {
        const char* name;
        ShareResult answer;
        ShareResult later;  // what a clipboard that answered Copying says after a few frames
        const char* note;   // nullptr: the card closes at once
    };
    const Case cases[] = {{"clipboard", ShareResult::Copied, ShareResult::Copying, "Copied"},
                          {"clipboard_refused", ShareResult::CopyFailed, ShareResult::Copying, "Could not copy the message"},
                          {"clipboard_later", ShareResult::Copying, ShareResult::Copied, "Copied"},
                          {"clipboard_later_refused", ShareResult::Copying, ShareResult::CopyFailed, "Could not copy the message"},
                          {"clipboard_never_answers", ShareResult::Copying, ShareResult::Copying, "Could not copy the message"},
                          {"system_sheet", ShareResult::Handed, ShareResult::Copying, nullptr},
                          {"nowhere", ShareResult::Failed, ShareResult::Copying, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRig rig(70, /*withAndroid=*/false);
        rig.shares.answer = c.answer;
        atShareOffer(rig);
        EXPECT_FALSE(rig.menu().CheckIfAppInstalled());
        rig.tap("ShareText");
        EXPECT_EQ(rig.settings().getInt("yesClicked", -1), 1);
        ASSERT_EQ(rig.shares.shared.size(), 1u);
        EXPECT_EQ(rig.shares.shared[0].text, MainMenu::shareMessage());
        EXPECT_EQ(rig.shares.shared[0].subject, "Quillorn");
        EXPECT_EQ(rig.shown("shareCanvas"), c.note != nullptr);
        if (c.note) {
            rig.frames(3);
            const std::string& said = rig.object("copied").get<eng::Text>()->text;
            EXPECT_EQ(said, c.answer == ShareResult::Copying ? "" : c.note) << "nothing said before the clipboard answers";
            rig.shares.outcome = c.later;
            const bool never = c.answer == ShareResult::Copying && c.later == ShareResult::Copying;
            const int waitFrames = never ? 5 * 64 + 16 : 3;  // just past the longest wait
            rig.frames(waitFrames);
            EXPECT_EQ(rig.object("copied").get<eng::Text>()->text, c.note);
            EXPECT_TRUE(rig.shown("shareCanvas")) << "the card stays to say it";
        }
        rig.frames(2 * 64);  // two seconds
        EXPECT_FALSE(rig.shown("shareCanvas"));
        EXPECT_FALSE(rig.menu().sharing());
        EXPECT_TRUE(rig.android.shares().empty());
    }
}

TEST(ShareTest, another_messaging_app_can_be_named) {
    MenuRig rig;
    rig.android.setInstalled({"com.whatsapp", "org.example.chat"});
    atShareOffer(rig);
    rig.rt().setFocus(true);
    // Both apps are installed, so falling back to the usual package would still succeed and be
    // caught by the name check below.
    rig.menu().packageName = "org.example.chat";
    rig.tap("ShareText");
    ASSERT_EQ(rig.android.shares().size(), 1u);
    EXPECT_EQ(rig.android.shares()[0].package, "org.example.chat");
}

// The simulated phone reaches an app only with what a real share needs.
TEST(ShareDeviceTest, a_chooser_reaches_the_app_only_for_a_plain_text_send) {
    quillorn::FakeAndroid phone;
    phone.setInstalled({"com.whatsapp"});
    std::shared_ptr<eng::JavaClass> intentClass = phone.findClass("android.content.Intent");
    // Builds a fresh intent for each call, so no action, type or package lingers from the attempt
    // before.
    auto startShare = [&](const std::string& action, const std::string& type, const std::string& package) {
        eng::JavaValue::Object intent = intentClass->newInstance();
        intent->call("setAction", {action});
        intent->call("setType", {type});
        intent->call("putExtra", {intentClass->staticField("EXTRA_TEXT"), "hi"});
        intent->call("setPackage", {package});
        phone.hostActivity()->call("startActivity", {intentClass->callStatic("createChooser", {intent, "Pick"})});
    };
    const std::string send = intentClass->staticField("ACTION_SEND").asString();
    // Each of these three differs from the working call further down in a single point: the
    // action, the content type or the target package.
    startShare("android.intent.action.VIEW", "text/plain", "com.whatsapp");
    startShare(send, "image/png", "com.whatsapp");
    startShare(send, "text/plain", "org.example.absent");
    EXPECT_TRUE(phone.shares().empty());
    startShare(send, "text/plain", "com.whatsapp");
    ASSERT_EQ(phone.shares().size(), 1u);
    EXPECT_EQ(phone.shares()[0].text, "hi");
    EXPECT_EQ(phone.shares()[0].title, "Pick");
}

TEST(ShareDeviceTest, unknown_classes_members_and_wrong_values_raise_a_named_error) {
    quillorn::FakeAndroid phone;
    // The misspellings are deliberate: a typing error in a bridge call must surface as an error
    // here instead of passing unnoticed.
    EXPECT_THROW(phone.findClass("android.content.Intnet"), eng::JavaError);
    EXPECT_THROW(phone.hostActivity()->call("getPackageManagr"), eng::JavaError);
    EXPECT_THROW(phone.findClass("android.content.Intent")->staticField("ACTION_SNED"), eng::JavaError);
    // No app was installed on this phone, so the list is empty and even index 0 is out of range.
    // Its size is an int, and reading it as a string is refused, not converted.
    eng::JavaValue::Object list = phone.hostActivity()->call("getPackageManager").asObject()->call("getInstalledPackages", {1}).asObject();
    EXPECT_EQ(list->call("size").asInt(), 0);
    EXPECT_THROW(list->call("get", {0}), eng::JavaError);
    EXPECT_THROW(list->call("size").asString(), eng::JavaError);
    // Written out instead of EXPECT_THROW because the message is checked too: it has to name the
    // method that was asked for.
    try {
        phone.hostActivity()->call("finishAffinity");
        ADD_FAILURE() << "no error";
    } catch (const eng::JavaError& e) {
        EXPECT_NE(std::string(e.what()).find("finishAffinity"), std::string::npos) << e.what();
    }
}

// A broken bridge costs the share, never the game.
TEST(ShareTest, a_failing_bridge_is_logged_and_the_menu_goes_on) {
    // Both entry points throw, so no share can get through whichever one is used. Declared ahead
    // of the rig, the object also outlives the runtime that points to it.
    class BrokenBridge : public eng::AndroidBridge {
    public:
        std::shared_ptr<eng::JavaObject> hostActivity() override { throw eng::JavaError("java.lang.IllegalStateException: no activity"); }
        std::shared_ptr<eng::JavaClass> findClass(std::string_view) override { throw eng::JavaError("no classes"); }
    } broken;
    MenuRig rig;
    atShareOffer(rig);
    // Swapped in after the menu has come up, so the failure falls on the share alone.
    rig.rt().platform().android = &broken;
    rig.tap("ShareText");
    // The failed attempt must not leave the wait open, or every later accept would be turned away.
    EXPECT_FALSE(rig.menu().sharing());
    EXPECT_EQ(rig.settings().getInt("yesClicked", -1), 1);
    ASSERT_FALSE(rig.log.empty());
    EXPECT_NE(rig.log.back().find("no activity"), std::string::npos) << rig.log.back();
    rig.frames(2);
    EXPECT_EQ(rig.rt().scenes().activeIndex(), 0);
}

}  // namespace
