// The card that tells a found word's meaning: opened by a press on a found row, closed by any press or
// Escape, and never in the way of the hint mode.
#include <gtest/gtest.h>

#include "GameSession.h"
#include "Scripts/meaningCanvas.h"
#include "scenes/MeaningBook.h"
#include "scenes/levelpack/ContentFile.h"

#include <sys/stat.h>

namespace {

using nlohmann::json;

const char* kPack = "TAS: AS AT SAT\n";
const char* kMeanings =
    "AS: as (preposition): in the role of\n"
    "AT: at (preposition): in, on or near a place or time\n"
    "SAT: sat: past of sit (verb): to be seated\n";

class MeaningCard : public testing::Test {
protected:
    MeaningCard() {
        std::ofstream(s.packDir() / "meanings.txt") << kMeanings;
        s.run("open 1\ntrace AT\nwait 2\n");  // row 1 found; rows 0 and 2 not yet
    }
    json meaning() { return s.state()["meaning"]; }
    GameSession s{kPack};
};

TEST_F(MeaningCard, AFoundRowOpensItsCardFromAnySlotAndAnyPressClosesIt) {
    EXPECT_EQ(meaning(), nullptr);
    const int coins = s.state()["coins"];
    for (const char* slot : {"slot.1.0", "slot.1.1"}) {
        s.run(std::string("press ") + slot + "\nrelease\n");
        EXPECT_EQ(meaning(), json({{"word", "AT"}, {"text", "at (preposition): in, on or near a place or time"}}))
            << slot;
        // A press on the wheel closes the card and is not taken as the start of a trace.
        s.run("press button1\nrelease\n");
        const json state = s.state();
        EXPECT_EQ(state["meaning"], nullptr);
        EXPECT_EQ(state["strip"], "");
        EXPECT_EQ(state["trackPoints"], 0);
    }
    // The card costs nothing, and play goes on as before.
    s.run("trace SAT\nwait 2\npress slot.2.2\nrelease\n");
    const json state = s.state();
    EXPECT_EQ(state["coins"], coins + 3);
    EXPECT_EQ(state["meaning"]["text"], "sat: past of sit (verb): to be seated");
}

TEST_F(MeaningCard, ARowNotYetFoundDoesNothing) {
    s.run("press slot.0.0\nrelease\npress slot.2.1\nrelease\n");
    const json state = s.state();
    EXPECT_EQ(state["meaning"], nullptr);
    EXPECT_EQ(state["rows"], json({"Untagged", "1", "Untagged"}));
    EXPECT_EQ(state["revealed"], json::array());
}

TEST_F(MeaningCard, InTheHintModeASlotStillPicksTheHint) {
    s.run("set coins 200\nopen 1\nclick help1\npress slot.2.0\nrelease\n");
    json state = s.state();
    EXPECT_EQ(state["meaning"], nullptr);
    EXPECT_EQ(state["revealed"], json({"2.0:S"}));
    EXPECT_EQ(state["coins"], 120);
    // Once the hint is picked, a found row opens its card again.
    s.run("press slot.1.0\nrelease\n");
    EXPECT_EQ(s.state()["meaning"]["word"], "AT");
}

TEST_F(MeaningCard, EscapeClosesTheCardAndStaysInTheLevel) {
    s.run("press slot.1.0\nrelease\n");
    ASSERT_NE(meaning(), nullptr);
    s.run("key Escape\n");
    const json state = s.state();
    EXPECT_EQ(state["meaning"], nullptr);
    EXPECT_EQ(state["scene"], 1);
}

// The file is read when a card first needs it; while it is missing the card says so, and the next
// card tries again.
TEST(MeaningBookFile, AMissingFileIsToldOnTheCardAndReadOnceItIsThere) {
    GameSession s(kPack);
    const std::vector<std::string> log = s.logLines("open 1\ntrace AT\nwait 2\npress slot.1.0\nrelease\n");
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "meanings: " + (s.packDir() / "meanings.txt").string() +
                            " cannot be read: No such file or directory; the word cards show no meanings"),
              log.end());
    EXPECT_EQ(s.state()["meaning"], json({{"word", "AT"}, {"text", "No meaning is stored for this word."}}));
    std::ofstream(s.packDir() / "meanings.txt") << kMeanings << "bad line\n";
    s.run("press button1\nrelease\npress slot.1.0\nrelease\n");
    EXPECT_EQ(s.state()["meaning"]["text"], "at (preposition): in, on or near a place or time");
}

// A meanings file that is no such file, or is full of bad lines, costs the cards their meanings and
// one log line, never a frozen game.
TEST(MeaningBookFile, AFileThatIsNoMeaningsFileIsOneLogLineAndTheCardsGoOn) {
    testsupport::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::ofstream(dir / "huge.txt") << kMeanings;
    std::filesystem::resize_file(dir / "huge.txt", levelpack::kMaxContentFileBytes + 1);
    std::ofstream(dir / "bad.txt") << "AT\nat: lower case\nAT: \n";
    struct Case {
        std::filesystem::path file;
        const char* says;
    };
    const Case cases[] = {{dir / "fifo", "is not a plain file"},
                          {"/dev/zero", "is not a plain file"},
                          {dir.path(), "is a folder"},
                          {dir / "huge.txt", "is larger than"},
                          {dir / "bad.txt", "line 1: expected \"WORD: meaning\" (and 2 more bad lines)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> lines;
        const eng::Log log([&lines](std::string_view line) { lines.emplace_back(line); });
        MeaningBook book(c.file);
        for (const char* word : {"AT", "SAT", "AT"}) EXPECT_EQ(book.meaningOf(word, log), std::nullopt);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    }
}

TEST(MeaningCardText, WrapsBetweenWordsAndSplitsOnlyAWordLongerThanALine) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"hew (verb): to cut", {"hew (verb): to cut"}},
        {"tees: plural of tee (noun): the starting place", {"tees: plural of tee", "(noun): the starting place"}},
        {"a  b", {"a b"}},
        {"abcdefghijklmnopqrstuvwxyzabcdefghijk end", {"abcdefghijklmnopqrstuvwxyz", "abcdefghijk end"}},
    };
    for (const Case& c : cases) EXPECT_EQ(meaningCanvas::wrap(c.text, 26), c.lines) << c.text;
}

}  // namespace
