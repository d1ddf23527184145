// Bonus words: real words the wheel spells that the level does not hide. Paid once, kept in the
// level's own file, listed on the bonus card; anything else says "Not a word".
#include <gtest/gtest.h>

#include "GameSession.h"
#include "engine/ui/Text.h"

namespace {

using nlohmann::json;

const char* kPack = "TAS: AS AT SAT\n";
// "as" is hidden too: a hidden word is always the level's own. "sa" is on no list.
const char* kBonusList = "# test list\nas\nast\nta\ntas\n";

class BonusWords : public testing::Test {
protected:
    BonusWords() { std::ofstream(s.packDir() / "bonus-words.txt") << kBonusList; }
    std::filesystem::path bonusFile() const { return s.dataDir() / "bonus1.txt"; }
    std::string fileText(const std::filesystem::path& path) const {
        const std::vector<std::uint8_t> bytes = fileBytes(path);
        return {bytes.begin(), bytes.end()};
    }
    GameSession s{kPack};
};

TEST_F(BonusWords, ANewOnePaysOneCoinOnceAndCountsTowardsNothingElse) {
    s.run("set coins 10\nopen 1\ntrace TA\n");
    json state = s.state();
    EXPECT_EQ(state["bonus"], json({"TA"}));
    EXPECT_EQ(state["coins"], 11);
    EXPECT_EQ(state["score"], 0);
    EXPECT_EQ(state["found"][0], false);
    EXPECT_EQ(state["strip"], "");
    EXPECT_EQ(s.settings()["coins"], 11);

    // Traced again, it is already found: no coin, and it is not listed twice.
    s.run("wait 2\ntrace TA\n");
    state = s.state();
    EXPECT_EQ(state["coins"], 11);
    EXPECT_EQ(state["bonus"], json({"TA"}));
    EXPECT_EQ(state["message"], "Already found");

    // A hidden word on the bonus list is the level's word, paid as one; the level is won by its
    // hidden words alone, whatever bonus words were found.
    s.run("wait 2\ntrace TAS\ntrace AS\ntrace AT\ntrace SAT\n");
    s.waitForWinCard();
    state = s.state();
    EXPECT_EQ(state["bonus"], json({"TA", "TAS"}));
    EXPECT_EQ(state["score"], 3);
    EXPECT_EQ(state["coins"], 11 + 1 + 2 + 2 + 3);
}

TEST_F(BonusWords, AWordOnNoListSaysSoAndPaysNothing) {
    s.run("set tutorialDone 1\nset coins 10\nopen 1\ntrace SA\n");  // past level 1's lesson: no hand shown
    json state = s.state();
    EXPECT_EQ(state["message"], "Not a word");
    EXPECT_EQ(state["shown"], json({"message"}));
    EXPECT_EQ(state["coins"], 10);
    EXPECT_EQ(state["bonus"], json::array());
    EXPECT_FALSE(std::filesystem::exists(bonusFile()));
    // The note goes by itself; a single letter is a tap and says nothing.
    s.run("wait 2\ntrace T\n");
    EXPECT_EQ(s.state()["shown"], json::array());
}

TEST_F(BonusWords, TheyAreKeptInTheLevelsOwnFileAcrossRestarts) {
    s.run("open 1\ntrace TAS\ntrace TA\nopen 0\n");
    EXPECT_EQ(fileText(bonusFile()), "TAS\nTA\n");
    const std::vector<std::uint8_t> progress = fileBytes(s.progressFile(1));
    s.reopen();
    s.run("open 1\n");
    json state = s.state();
    EXPECT_EQ(state["bonus"], json({"TAS", "TA"}));
    s.run("trace TAS\n");
    EXPECT_EQ(s.state()["coins"], state["coins"]);
    // The progress file holds the hidden words only: bonus words never touch it.
    EXPECT_EQ(fileBytes(s.progressFile(1)), progress);
}

TEST_F(BonusWords, TheCardListsThemAndAnyPressOrEscapeClosesIt) {
    s.run("open 1\ntrace TAS\ntrace AST\nclick bonusButton\n");
    json state = s.state();
    EXPECT_EQ(state["shown"], json({"bonusCard"}));
    const eng::Scene& scene = s.game().runtime().scene();
    EXPECT_EQ(scene.find("bonusHeading")->get<eng::Text>()->text, "Bonus words: 2");
    EXPECT_EQ(scene.find("bonusLine1")->get<eng::Text>()->text, "TAS, AST");
    EXPECT_EQ(scene.find("bonusCount")->get<eng::Text>()->text, "2");
    // A press on the wheel closes it and starts no trace.
    s.run("press button1\nrelease\n");
    state = s.state();
    EXPECT_EQ(state["shown"], json::array());
    EXPECT_EQ(state["strip"], "");
    s.run("click bonusButton\nkey Escape\n");
    EXPECT_EQ(s.state()["shown"], json::array());
    EXPECT_EQ(s.state()["controller"], "Letters3");  // Escape closed the card and did not leave
}

TEST_F(BonusWords, ADamagedFileIsMovedAsideAndTheLevelStartsWithNone) {
    for (const char* damaged : {"TA\nta\n", "TA\nTA\n", "TA", "T A\n", "TOOLONGFORAWHEELWORD\n"}) {
        std::filesystem::remove_all(s.dataDir());
        std::filesystem::create_directories(s.dataDir());
        std::ofstream(bonusFile(), std::ios::binary) << damaged;
        s.reopen();
        const std::vector<std::string> log = s.logLines("open 1\n");
        EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                                [](const std::string& l) { return l.find("Bonus words file") == 0; }))
            << damaged;
        EXPECT_EQ(s.state()["bonus"], json::array()) << damaged;
        EXPECT_EQ(fileText(s.dataDir() / "bonus1.txt.damaged"), damaged);
        // The level plays on and saves again.
        s.run("trace TA\nframes 1\n");
        EXPECT_EQ(fileText(bonusFile()), "TA\n") << damaged;
    }
}

TEST_F(BonusWords, TheListIsReadWhenItArrives) {
    // The web page fetches the list after its first frame: until then no word is a bonus word.
    std::filesystem::remove(s.packDir() / "bonus-words.txt");
    s.run("open 1\ntrace TA\n");
    EXPECT_EQ(s.state()["message"], "Not a word");
    std::ofstream(s.packDir() / "bonus-words.txt") << kBonusList;
    s.run("wait 2\ntrace TA\n");
    EXPECT_EQ(s.state()["bonus"], json({"TA"}));
}

}  // namespace
