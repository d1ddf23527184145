// Spelling by taps: letters added and taken back one tap at a time, the word checked by the submit
// button, a tap on the strip or Enter; tracing as before; and, with the choice off, a tap is a
// one-letter trace checked at once.
#include <gtest/gtest.h>

#include <string>

#include "GameSession.h"
#include "Scripts/LettersBoard.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

using nlohmann::json;

// The wheel reads C, A, T in button order.
const char* kPack = "CAT: ACT CAT\nDOG: DOG GOD\n";

bool shows(GameSession& s, const char* name) { return s.game().runtime().scene().find(name) != nullptr; }
LettersBoard& boardOf(GameSession& s) { return *LettersBoard::in(s.game().runtime().scene()); }

TEST(TapToSpell, TapsAddALetterWithItsToneAndTakeTheLastOneBack) {
    GameSession s(kPack);
    s.run("set tapToSpell 1\nopen 1\nframes 1");
    EXPECT_FALSE(shows(s, "submitWord")) << "nothing to check yet";
    s.run("click button2\nframes 1");
    EXPECT_EQ(s.state()["strip"], "A");
    EXPECT_FLOAT_EQ(boardOf(s).letterPitch(), 1.0f);
    EXPECT_TRUE(shows(s, "submitWord"));
    EXPECT_TRUE(shows(s, "stripTap"));
    s.run("click button1");
    EXPECT_EQ(s.state()["strip"], "AC");
    EXPECT_FLOAT_EQ(boardOf(s).letterPitch(), 1.2f) << "each letter a step higher, as traced";
    s.run("click button2");
    EXPECT_EQ(s.state()["strip"], "AC") << "a letter used and not the last one adds nothing";
    s.run("click button1");
    EXPECT_EQ(s.state()["strip"], "A") << "the last letter tapped again goes";
    EXPECT_FLOAT_EQ(boardOf(s).letterPitch(), 1.0f);
    s.run("click button2\nframes 1");
    EXPECT_EQ(s.state()["strip"], "") << "the only letter taken back empties the strip";
    EXPECT_FALSE(shows(s, "submitWord"));
    EXPECT_EQ(s.state()["rows"], json({"Untagged", "Untagged"})) << "nothing was checked";
}

// Each way of checking a tapped word: the button beside the strip, a tap on the strip, Enter.
TEST(TapToSpell, TheSubmitButtonATapOnTheStripOrEnterChecksTheWord) {
    struct Case {
        const char* check;
        const char* word;  // as taps on the wheel's buttons
        json rows;
    };
    for (const Case& c : {Case{"click submitWord", "click button2\nclick button1\nclick button3\n", json({"0", "Untagged"})},
                          Case{"click stripTap", "click button1\nclick button2\nclick button3\n", json({"Untagged", "1"})},
                          Case{"key Return", "click button1\nclick button2\nclick button3\n", json({"Untagged", "1"})}}) {
        SCOPED_TRACE(c.check);
        GameSession s(kPack);
        s.run(std::string("set tapToSpell 1\nopen 1\n") + c.word + "frames 1");
        ASSERT_EQ(s.state()["strip"].get<std::string>().size(), 3u);
        EXPECT_EQ(s.state()["rows"], json({"Untagged", "Untagged"}));
        s.run(std::string(c.check) + "\nframes 1");
        EXPECT_EQ(s.state()["rows"], c.rows);
        EXPECT_EQ(s.state()["strip"], "");
        EXPECT_FALSE(shows(s, "submitWord"));
        // A wrong word checked the same way shakes away as a traced one does.
        s.run("click button3\nclick button1\nframes 1\n" + std::string(c.check) + "\nframes 1");
        EXPECT_EQ(s.state()["strip"], "");
        EXPECT_EQ(s.state()["rows"], c.rows);
    }
}

// The keyboard reaches tapped letters too: Backspace takes the last one back, Escape drops the word.
TEST(TapToSpell, BackspaceAndEscapeReachTappedLetters) {
    GameSession s(kPack);
    s.run("set tapToSpell 1\nopen 1\nclick button1\nclick button2\nframes 1\nkey Backspace");
    EXPECT_EQ(s.state()["strip"], "C");
    s.run("key Escape\nframes 1");
    EXPECT_EQ(s.state()["strip"], "");
    EXPECT_EQ(s.state()["scene"], 1) << "the first Escape only drops the word";
    EXPECT_FALSE(shows(s, "submitWord"));
}

// Tracing is as it was whether the choice is on or off, and with it off a tap is a one-letter word,
// checked (and refused) at once.
TEST(TapToSpell, TracingStaysAndWithTheChoiceOffATapIsCheckedAtOnce) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        GameSession s(kPack);
        s.run(std::string("set tapToSpell ") + (on ? "1" : "0") + "\nopen 1\ntrace ACT");
        EXPECT_EQ(s.state()["rows"], json({"0", "Untagged"}));
        EXPECT_EQ(s.state()["strip"], "");
        const std::vector<std::string> lines = s.logLines("click button3\nframes 1");
        const bool refused = std::find(lines.begin(), lines.end(), "Word not Found") != lines.end();
        EXPECT_EQ(refused, !on);
        EXPECT_EQ(s.state()["strip"], on ? "T" : "");
        EXPECT_EQ(shows(s, "submitWord"), on);
    }
}

}  // namespace
