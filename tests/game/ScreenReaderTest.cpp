// A screen reader's view: the board says what each word played did, and the card showing lists its
// buttons in words, each pressing the game's own button.
#include <gtest/gtest.h>

#include <fstream>

#include "GameSession.h"
#include "app/game/CardButtons.h"
#include "engine/Runtime.h"
#include "engine/io/SettingsStore.h"

namespace {

using nlohmann::json;

const char* kPack = "TAS: AS AT SAT\nCAT: ACT CAT\n";

std::string said(GameSession& s) { return s.game().runtime().platform().announcements.take(); }

const quillorn::CardButton* button(const quillorn::CardView& card, const std::string& name) {
    for (const quillorn::CardButton& b : card.buttons)
        if (b.name == name) return &b;
    return nullptr;
}

TEST(ScreenReader, EachWordPlayedIsSaidOnceAndTheWinWithIt) {
    GameSession s(kPack);
    std::ofstream(s.packDir() / "bonus-words.txt") << "ta\n";
    s.run("set tutorialDone 1\nset whichLevel 2\nopen 2\nwait 1");
    said(s);  // whatever opening the level said
    struct Step {
        const char* trace;
        const char* says;
    };
    const Step steps[] = {
        {"ACT", "Found ACT, 1 of 2 words"},
        {"ACT", "ACT already found"},
        {"TC", "Not a word"},
        {"TC", "Not a word"},  // said again, heard again
        {"T", ""},             // one letter is no word played
        {"TA", "Bonus word TA, 1 coin"},
        {"TA", "Bonus word TA already found"},
        {"CAT", "Found CAT, 2 of 2 words. Level 2 completed"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.trace);
        s.run(std::string("trace ") + step.trace + "\nwait 2");
        EXPECT_EQ(said(s), step.says);
    }
    EXPECT_EQ(s.game().runtime().platform().announcements.last(), "Level 2 completed");
}

TEST(ScreenReader, TheCardShowingListsItsButtonsInWordsAndPressesThem) {
    GameSession s(kPack);
    eng::Runtime& runtime = s.game().runtime();
    s.run("frames 1\nwait 1");
    // The consent card: both answers, the question as its title, and nothing under it reachable.
    std::optional<quillorn::CardView> card = quillorn::shownCard(runtime);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->card, "GPDR");
    ASSERT_TRUE(button(*card, "gpdrYes"));
    ASSERT_TRUE(button(*card, "gpdrNo"));
    EXPECT_FALSE(quillorn::pressCardButton(runtime, "settingsButton"));
    EXPECT_FALSE(quillorn::pressCardButton(runtime, "level1"));
    EXPECT_TRUE(quillorn::pressCardButton(runtime, "gpdrNo"));
    s.run("frames 1");
    EXPECT_FALSE(quillorn::shownCard(runtime));

    // The settings card: a choice is said with its line, the speaker with what it does now.
    s.run("click settingsButton\nwait 1");
    card = quillorn::shownCard(runtime);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->title, "Settings");
    ASSERT_TRUE(button(*card, "reduceMotion"));
    EXPECT_EQ(button(*card, "reduceMotion")->label, "Less motion: Off");
    ASSERT_TRUE(button(*card, "sound"));
    EXPECT_EQ(button(*card, "sound")->label, "Sound: On");
    EXPECT_EQ(button(*card, "settingsDone")->label, "Done");
    EXPECT_TRUE(quillorn::pressCardButton(runtime, "reduceMotion"));
    EXPECT_TRUE(quillorn::pressCardButton(runtime, "sound"));
    s.run("frames 1");
    EXPECT_EQ(s.settings()["reduceMotion"], 1);
    card = quillorn::shownCard(runtime);
    EXPECT_EQ(button(*card, "reduceMotion")->label, "Less motion: On");
    EXPECT_EQ(button(*card, "sound")->label, "Sound: Off");
    EXPECT_TRUE(quillorn::pressCardButton(runtime, "settingsDone"));
    s.run("frames 1");
    EXPECT_FALSE(quillorn::shownCard(runtime));
}

TEST(ScreenReader, TheWinCardsContinueTakesThePressOnceItIsIn) {
    GameSession s(kPack);
    eng::Runtime& runtime = s.game().runtime();
    s.run("set tutorialDone 1\nopen 1\ntrace AS\ntrace AT\ntrace SAT\nframes 1");
    std::optional<quillorn::CardView> card = quillorn::shownCard(runtime);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->card, "winCanvas");
    ASSERT_TRUE(button(*card, "NextButton"));
    EXPECT_FALSE(button(*card, "NextButton")->pressable);
    EXPECT_FALSE(quillorn::pressCardButton(runtime, "NextButton"));
    s.waitForWinCard();
    card = quillorn::shownCard(runtime);
    EXPECT_TRUE(button(*card, "NextButton")->pressable);
    EXPECT_TRUE(quillorn::pressCardButton(runtime, "NextButton"));
    s.run("wait 1");
    EXPECT_EQ(s.state()["scene"], 0);
}

// The daily calendar is a card too: its month as its heading, its arrows and days said in words, a
// day to come out of reach.
TEST(ScreenReader, TheCalendarsDaysAreSaidWithTheirMonth) {
    GameSession s(kPack);
    eng::Runtime& runtime = s.game().runtime();
    s.run("frames 1\nclick gpdrNo\ndate 2027-02-10\nframes 1\nclick dailyCalendar\nframes 1");
    std::optional<quillorn::CardView> card = quillorn::shownCard(runtime);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->card, "calendarCard");
    EXPECT_EQ(card->title, "February 2027");
    ASSERT_TRUE(button(*card, "calendarPrev"));
    EXPECT_EQ(button(*card, "calendarPrev")->label, "Previous month");
    EXPECT_FALSE(button(*card, "calendarNext"));  // no month to come
    EXPECT_FALSE(button(*card, "calendarDay29"));  // February has 28 days
    ASSERT_TRUE(button(*card, "calendarDay9"));
    EXPECT_EQ(button(*card, "calendarDay9")->label, "9 February 2027");
    EXPECT_TRUE(button(*card, "calendarDay9")->pressable);
    EXPECT_FALSE(button(*card, "calendarDay11")->pressable);
    EXPECT_TRUE(quillorn::pressCardButton(runtime, "calendarPrev"));
    s.run("frames 1");
    EXPECT_EQ(quillorn::shownCard(runtime)->title, "January 2027");
    EXPECT_TRUE(quillorn::pressCardButton(runtime, "calendarClose"));
    s.run("frames 1");
    EXPECT_FALSE(quillorn::shownCard(runtime));
}

}  // namespace
