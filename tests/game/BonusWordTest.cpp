// Bonus words: real words the wheel spells that the level does not hide. Paid once, kept in the
// level's own file, listed on the bonus card; anything else says "Not a word".
#include <gtest/gtest.h>

#include <cmath>

#include "GameSession.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"

namespace {

using nlohmann::json;

const char* kPack = "TAS: AS AT SAT\nTEA: AT ATE EAT TEA\n";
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

// The sounds a traced word can play: the bonus coin's, a new hidden word's, already found, not a word.
struct PlayCounts {
    int coin, newWord, found, error;
    bool operator==(const PlayCounts&) const = default;
    friend void PrintTo(const PlayCounts& p, std::ostream* os) {
        *os << "{coin " << p.coin << ", new word " << p.newWord << ", found " << p.found << ", error " << p.error << "}";
    }
};
PlayCounts playCounts(GameSession& s) {
    const eng::Scene& scene = s.game().runtime().scene();
    const eng::GameObject& board = *scene.find("LettersController");
    const auto plays = [](const eng::GameObject* o) { return o->get<eng::AudioSource>()->playCount(); };
    return {plays(scene.find("bonusButton")), plays(board.child(0)), plays(board.child(1)), plays(board.child(2))};
}

// With the bonus list the game ships, on a wheel that spells US (a bonus word), ANUS (a blocked word)
// and NAUS (no word). A new bonus word pays a coin that flies from the strip to the coin count with the
// coin's own sound; again, it is only "Already found"; a blocked word is refused just as a text on no
// list is, with the same note, sound and log, and it is named nowhere.
TEST(BonusWordOutcomes, PaidOnceWithAFlyingCoinAndABlockedWordRefusedAsAnyText) {
    struct Case {
        const char* name;
        const char* before;  // traced first, to set the stage
        const char* traced;
        const char* message;  // the note over the top bar, "" for none
        int coins;
        std::vector<std::string> bonus;
        PlayCounts sounds;  // after both traces
    };
    const Case cases[] = {
        {"new bonus word", "", "US", "", 11, {"US"}, {1, 0, 0, 0}},
        {"bonus word again", "trace US\nwait 2\n", "US", "Already found", 11, {"US"}, {1, 0, 1, 0}},
        {"on no list", "", "NAUS", "Not a word", 10, {}, {0, 0, 0, 1}},
        {"blocked", "", "ANUS", "Not a word", 10, {}, {0, 0, 0, 1}},
    };
    std::map<std::string, std::vector<std::string>> logs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s("SUNA: SUN\n");
        std::filesystem::copy_file(std::filesystem::path(QUILLORN_SOURCE_DIR) / "content/bonus-words.txt",
                                   s.packDir() / "bonus-words.txt");
        s.run(std::string("set tutorialDone 1\nset coins 10\nopen 1\n") + c.before);
        logs[c.name] = s.logLines(std::string("trace ") + c.traced + "\n");
        const json state = s.state();
        if (*c.message) EXPECT_EQ(state["message"], c.message);
        EXPECT_EQ(std::count(state["shown"].begin(), state["shown"].end(), "message"), *c.message ? 1 : 0);
        EXPECT_EQ(state["coins"], c.coins);
        EXPECT_EQ(s.settings()["coins"], c.coins);
        EXPECT_EQ(state["bonus"], json(c.bonus));
        EXPECT_EQ(state["score"], 0);
        EXPECT_EQ(state["strip"], "");
        EXPECT_EQ(playCounts(s), c.sounds);
        const std::filesystem::path file = s.dataDir() / "bonus1.txt";
        EXPECT_EQ(std::filesystem::exists(file), !c.bonus.empty());
        if (c.bonus.empty())  // a refused text is never written out
            for (const std::string& line : logs[c.name]) EXPECT_EQ(line.find(c.traced), std::string::npos) << line;

        // Only a new bonus word sends a coin, from the strip up into the coin count, gone once there.
        const eng::Scene& scene = s.game().runtime().scene();
        const eng::GameObject* coin = scene.find("bonusCoin");
        ASSERT_EQ(coin != nullptr, c.sounds.coin == 1 && !*c.before);
        if (!coin) continue;
        EXPECT_EQ(scene.find("bonusButton")->get<eng::AudioSource>()->clip->name, "bonusCoin");
        const eng::Vec3 target = scene.find("coin")->position(), from = coin->position();
        const auto away = [&target](eng::Vec3 p) { return std::hypot(p.x - target.x, p.y - target.y); };
        ASSERT_GT(away(from), 300.0f);
        s.run("wait 0.3\n");
        const float halfWay = away(scene.find("bonusCoin")->position());
        EXPECT_LT(halfWay, away(from) * 0.5f);
        s.run("wait 0.25\n");
        EXPECT_LT(away(scene.find("bonusCoin")->position()), away(from) * 0.02f);
        s.run("wait 0.1\n");
        EXPECT_EQ(scene.find("bonusCoin"), nullptr);
    }
    EXPECT_EQ(logs["blocked"], logs["on no list"]);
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
    // Each level has its own: level 2, whose wheel spells TA too, starts with none and pays TA again.
    s.run("open 2\n");
    EXPECT_EQ(s.state()["bonus"], json::array());
    s.run("trace TA\nopen 1\n");
    EXPECT_EQ(fileText(s.dataDir() / "bonus2.txt"), "TA\n");
    EXPECT_EQ(fileText(bonusFile()), "TAS\nTA\n");
    EXPECT_EQ(s.state()["coins"], state["coins"].get<int>() + 1);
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
    const std::string tooLarge(70 * 1024, 'A');
    for (const std::string& damaged :
         {std::string("TA\nta\n"), std::string("TA\nTA\n"), std::string("TA"), std::string("T A\n"),
          std::string("TOOLONGFORAWHEELWORD\n"), tooLarge}) {
        SCOPED_TRACE(damaged.substr(0, 24));
        std::filesystem::remove_all(s.dataDir());
        std::filesystem::create_directories(s.dataDir());
        std::ofstream(bonusFile(), std::ios::binary) << damaged;
        s.reopen();
        const std::vector<std::string> log = s.logLines("open 1\n");
        EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                                [](const std::string& l) { return l.find("Bonus words file") == 0; }));
        EXPECT_EQ(s.state()["bonus"], json::array());
        EXPECT_EQ(fileText(s.dataDir() / "bonus1.txt.damaged"), damaged);
        // The level plays on and saves again.
        s.run("trace TA\nframes 1\n");
        EXPECT_EQ(fileText(bonusFile()), "TA\n");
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
