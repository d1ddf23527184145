#include <gtest/gtest.h>

#include <algorithm>

#include "GameSession.h"
#include "Scripts/Letters3.h"
#include "Scripts/ProgressFile.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/AtomicFile.h"
#include "engine/scene/Scene.h"

namespace {

// Two three-letter levels; the wheel of level 1 reads C, A, T in button order.
const char* kPack = "CAT: ACT CAT\nTEN: NET TEN\n";

using nlohmann::json;

bool contains(const std::vector<std::string>& lines, const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

std::vector<bool> flags(std::initializer_list<int> on, std::size_t count = 10) {
    std::vector<bool> f(count, false);
    for (int i : on) f[static_cast<std::size_t>(i)] = true;
    return f;
}

Letters3& board(GameSession& s) {
    eng::GameObject* controller = s.game().runtime().scene().find("LettersController");
    EXPECT_NE(controller, nullptr);
    return *controller->get<Letters3>();
}

// The sounds on the controller: the letter sound, then new word, already found and not a word.
struct PlayCounts {
    int letter, newWord, found, error;
    bool operator==(const PlayCounts&) const = default;
};
PlayCounts playCounts(GameSession& s) {
    eng::GameObject& c = board(s).gameObject();
    return {c.get<eng::AudioSource>()->playCount(), c.child(0)->get<eng::AudioSource>()->playCount(),
            c.child(1)->get<eng::AudioSource>()->playCount(), c.child(2)->get<eng::AudioSource>()->playCount()};
}

TEST(LevelBoard, TraceFollowsTheFingerAndTakesEachLetterOnce) {
    GameSession s(kPack);
    s.run("open 1\npress button1");
    json st = s.state();
    EXPECT_EQ(st["controller"], "Letters3");
    EXPECT_EQ(st["letters"], "CAT");
    EXPECT_EQ(st["strip"], "C");
    EXPECT_EQ(st["trackPoints"], 2);
    EXPECT_EQ(st["pitch"], 1.0);

    s.run("enter button2");
    st = s.state();
    EXPECT_EQ(st["strip"], "CA");
    EXPECT_EQ(st["trackPoints"], 3);
    EXPECT_EQ(st["pitch"], 1.2);

    s.run("enter button1");  // already in the trace: nothing changes
    EXPECT_EQ(s.state()["strip"], "CA");
    EXPECT_EQ(playCounts(s).letter, 2);

    s.run("enter button3");
    st = s.state();
    EXPECT_EQ(st["strip"], "CAT");
    EXPECT_EQ(st["trackPoints"], 3);  // never more points than letters; the line stops following
    EXPECT_EQ(st["pitch"], 1.4);
    const Letters3& b = board(s);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(b.wheelButtons()[static_cast<std::size_t>(i)]->gameObject().get<eng::Image>()->sprite,
                  b.fullButtonSprite);

    s.run("release\nframes 1");
    st = s.state();
    EXPECT_EQ(st["strip"], "");
    EXPECT_EQ(st["trackPoints"], 0);
    EXPECT_EQ(st["pitch"], 1.0);
    for (eng::Button* button : b.wheelButtons())
        EXPECT_EQ(button->gameObject().get<eng::Image>()->sprite, b.emptyButtonSprite);
}

TEST(LevelBoard, AnswerOutcomes) {
    struct Case {
        const char* name;
        const char* before;  // traced first, to set the stage
        const char* traced;
        const char* logLine;
        int coins;
        PlayCounts sounds;  // letter sounds, new word, already found, not a word (after both traces)
    };
    const Case cases[] = {
        {"one letter", "", "C", "Word not Found", 0, {1, 0, 0, 1}},
        {"not a word", "", "TAC", "Word not Found", 0, {3, 0, 0, 1}},
        {"new word", "", "CAT", "", 3, {3, 1, 0, 0}},
        {"already found", "trace CAT\n", "CAT", "Word already Found", 3, {6, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s(kPack);
        s.run(std::string("open 1\n") + c.before);
        const bool hadFile = std::filesystem::exists(s.progressFile(1));
        const std::vector<std::uint8_t> before = hadFile ? fileBytes(s.progressFile(1)) : std::vector<std::uint8_t>{};
        const std::vector<std::string> log = s.logLines(std::string("trace ") + c.traced + "\nframes 1");
        if (*c.logLine) {
            EXPECT_TRUE(contains(log, c.logLine));
        }
        EXPECT_FALSE(contains(log, "Word not Found") && std::string(c.logLine) != "Word not Found");
        const json st = s.state();
        EXPECT_EQ(st["coins"], c.coins);
        EXPECT_EQ(s.settings().value("coins", 0), c.coins);
        EXPECT_EQ(st["strip"], "");
        EXPECT_EQ(playCounts(s), c.sounds);
        if (std::string(c.name) == "new word") {
            EXPECT_EQ(st["rows"], json({"Untagged", "1"}));
            EXPECT_EQ(st["stars"], "3+");
            EXPECT_EQ(st["score"], 1);
            EXPECT_EQ(fileBytes(s.progressFile(1)), progress::encode("Letters3", {flags({1}), 1}));
        } else if (hadFile) {
            EXPECT_EQ(fileBytes(s.progressFile(1)), before);  // nothing saved
        } else {
            EXPECT_FALSE(std::filesystem::exists(s.progressFile(1)));
        }
    }
}

TEST(LevelBoard, TilesFlyAQuarterSecondApartAndLandExactly) {
    GameSession s(kPack);
    s.run("open 1\ntrace CAT");  // the release frame starts the flights
    const Letters3& b = board(s);
    const std::vector<eng::Button*> tiles = b.lastWordTiles();
    ASSERT_EQ(tiles.size(), 3u);
    eng::GameObject* row = b.rows()[1];
    auto landed = [&](std::size_t k) { return tiles[k]->gameObject().position() == row->child(k)->position(); };
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(tiles[k]->gameObject().get<eng::RectSize>()->size, (eng::Vec2{158.0f, 158.0f}));
        EXPECT_TRUE(tiles[k]->gameObject().get<eng::Animator>()->getBool("fly") || k < 3);
    }
    // Tile k lands (k + 1) x 0.25 s after the release: frames 15, 30 and 45 at 60 frames per second.
    int landedAt[3] = {-1, -1, -1};
    for (int frame = 1; frame <= 50; ++frame) {
        s.run("frames 1");
        for (std::size_t k = 0; k < 3; ++k)
            if (landedAt[k] < 0 && landed(k)) landedAt[k] = frame;
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(landedAt[k], 15 * (k + 1) - 1) << "tile " << k;
        EXPECT_LE(landedAt[k], 15 * (k + 1) + 1) << "tile " << k;
    }
}

TEST(LevelBoard, AlreadyFoundFlashesOverTheRowForOneSecond) {
    GameSession s(kPack);
    s.run("open 1\ntrace CAT\nwait 1\ntrace CAT");
    std::vector<eng::GameObject*> flash;
    s.game().runtime().scene().forEach([&](eng::GameObject& o) {
        if (o.name() == "newButton1" && o.parent() && o.parent()->name() == "mainCanvas" &&
            o.get<eng::Animator>()->getBool("exist"))
            flash.push_back(&o);
    });
    ASSERT_EQ(flash.size(), 3u);
    const eng::GameObject* row = board(s).rows()[1];
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(flash[k]->position(), row->child(k)->position());
    s.run("wait 1.05");
    int left = 0;
    s.game().runtime().scene().forEach([&](eng::GameObject& o) {
        if (o.name() == "newButton1" && o.parent() && o.parent()->name() == "mainCanvas" &&
            o.get<eng::Animator>()->getBool("exist"))
            ++left;
    });
    EXPECT_EQ(left, 0);
}

TEST(LevelBoard, FoundWordsComeBackOnReentryWithoutPayingAgain) {
    GameSession s(kPack);
    s.run("open 1\ntrace CAT\nwait 1\nclick Home");
    EXPECT_EQ(s.state()["scene"], 0);
    const std::vector<std::string> log = s.logLines("open 1");
    EXPECT_TRUE(contains(log, s.progressFile(1).string()));
    EXPECT_TRUE(contains(log, "False"));  // the first flag (ACT) is not found
    EXPECT_FALSE(contains(log, "File not found"));
    json st = s.state();
    EXPECT_EQ(st["rows"], json({"Untagged", "1"}));
    EXPECT_EQ(st["coins"], 3);
    EXPECT_EQ(st["shown"], json::array());
    // Restored tiles sit in their slots.
    const eng::GameObject* row = board(s).rows()[1];
    for (std::size_t k = 0; k < 3; ++k) {
        const eng::GameObject* tile = row->child(k)->child(row->child(k)->childCount() - 1);
        EXPECT_EQ(tile->name(), "newButton1");
        EXPECT_EQ(tile->position(), row->child(k)->position());
    }
    EXPECT_TRUE(contains(s.logLines("trace CAT"), "Word already Found"));
}

TEST(LevelBoard, FirstVisitLogsFileNotFoundAndStartsEmpty) {
    GameSession s(kPack);
    const std::vector<std::string> log = s.logLines("open 1");
    EXPECT_TRUE(contains(log, "File not found"));
    EXPECT_TRUE(contains(log, s.progressFile(1).string()));
    const json st = s.state();
    EXPECT_EQ(st["found"], json(flags({})));
    EXPECT_EQ(st["coins"], 0);
    EXPECT_EQ(st["score"], 0);
}

TEST(LevelBoard, WinningAndLeavingUnlocksOnlyFromTheHighestLevel) {
    struct Case {
        const char* name;
        const char* setup;
        int whichLevelAfter;
    };
    const Case cases[] = {{"newest level", "", 2}, {"replayed older level", "set whichLevel 5\n", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s(kPack);
        s.run(std::string(c.setup) + "open 1\ntrace ACT");
        EXPECT_EQ(s.state()["shown"], json({"stars"}));
        s.run("trace CAT");
        const json st = s.state();
        EXPECT_EQ(st["shown"], json({"winCanvas", "stars"}));
        EXPECT_EQ(fileBytes(s.progressFile(1)), progress::encode("Letters3", {flags({0, 1}), 2}));
        s.run("wait 1\nclick NextButton\nframes 2");
        EXPECT_EQ(s.state()["scene"], 0);
        EXPECT_EQ(s.settings()["whichLevel"], c.whichLevelAfter);
        EXPECT_EQ(fileBytes(s.progressFile(1)), progress::encode("Letters3", {flags({}), 0}));
        s.run("open 1");
        EXPECT_EQ(s.state()["found"], json(flags({})));
    }
}

TEST(LevelBoard, WonLevelLeftHomeStaysWonWithoutTheWinScreen) {
    GameSession s(kPack);
    s.run("open 1\ntrace ACT\ntrace CAT\nwait 1\nclick Home\nopen 1");
    const json st = s.state();
    EXPECT_EQ(st["rows"], json({"0", "1"}));
    EXPECT_EQ(st["shown"], json::array());
    EXPECT_FALSE(s.settings().contains("whichLevel"));
}

TEST(ProgressFile, MatchesTheReferenceBytes) {
    // flags true, false, true, false … and score 2, as .NET writes such a record.
    const std::vector<std::uint8_t> golden = {
        0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x0c, 0x02, 0x00, 0x00, 0x00, 0x3f, 0x51, 0x75, 0x69, 0x6c, 0x6c, 0x6f, 0x72, 0x6e, 0x2c, 0x20, 0x56,
        0x65, 0x72, 0x73, 0x69, 0x6f, 0x6e, 0x3d, 0x31, 0x2e, 0x30, 0x2e, 0x30, 0x2e, 0x30, 0x2c, 0x20, 0x43,
        0x75, 0x6c, 0x74, 0x75, 0x72, 0x65, 0x3d, 0x6e, 0x65, 0x75, 0x74, 0x72, 0x61, 0x6c, 0x2c, 0x20, 0x50,
        0x75, 0x62, 0x6c, 0x69, 0x63, 0x4b, 0x65, 0x79, 0x54, 0x6f, 0x6b, 0x65, 0x6e, 0x3d, 0x6e, 0x75, 0x6c,
        0x6c, 0x05, 0x01, 0x00, 0x00, 0x00, 0x13, 0x4c, 0x65, 0x74, 0x74, 0x65, 0x72, 0x73, 0x33, 0x2b, 0x50,
        0x6c, 0x61, 0x79, 0x65, 0x72, 0x44, 0x61, 0x74, 0x61, 0x02, 0x00, 0x00, 0x00, 0x05, 0x62, 0x6f, 0x6f,
        0x6c, 0x73, 0x05, 0x73, 0x63, 0x6f, 0x72, 0x65, 0x07, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x09,
        0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x0f, 0x03, 0x00, 0x00, 0x00, 0x0a, 0x00, 0x00, 0x00,
        0x01, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x0b};
    ASSERT_EQ(golden.size(), 165u);
    EXPECT_EQ(progress::encode("Letters3", {{true, false, true, false, true, false, true, false, true, false}, 2}),
              golden);

    // The same record loads in the level whatever library wrote it.
    GameSession s(kPack);
    std::vector<std::uint8_t> foreign = golden;
    std::ofstream(s.progressFile(1), std::ios::binary)
        .write(reinterpret_cast<const char*>(foreign.data()), static_cast<std::streamsize>(foreign.size()));
    s.run("open 1");
    EXPECT_EQ(s.state()["rows"], json({"0", "Untagged"}));  // flag 0 true; entry 2 belongs to no row
    EXPECT_EQ(s.state()["score"], 2);
}

TEST(ProgressFile, DamagedFilesStartEmptyAndAreKeptAside) {
    const std::vector<std::uint8_t> good = progress::encode("Letters3", {flags({0}), 1});
    auto patched = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> b = good;
        b[at] = value;
        return b;
    };
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"truncated", {good.begin(), good.begin() + 100}},
        {"another board's record", progress::encode("Letters4", {flags({0}), 1})},
        {"wrong flag count", progress::encode("Letters3", {flags({0}, 9), 1})},
        {"negative score", progress::encode("Letters3", {flags({0}), -1})},
        {"boolean byte 2", patched(good.size() - 11, 2)},
        {"bytes after the end", trailing},
        {"garbage", std::vector<std::uint8_t>(300, 0xff)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s(kPack);
        std::ofstream(s.progressFile(1), std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        const std::vector<std::string> log = s.logLines("open 1");
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) {
            return l.find(s.progressFile(1).string()) != std::string::npos && l.find("damaged") != std::string::npos;
        }));
        EXPECT_EQ(s.state()["found"], json(flags({})));
        const std::filesystem::path aside = s.progressFile(1).string() + ".damaged";
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(fileBytes(aside), c.bytes);
        s.run("trace CAT");  // the next save writes a fresh file and leaves the damaged one alone
        EXPECT_EQ(fileBytes(s.progressFile(1)), progress::encode("Letters3", {flags({1}), 1}));
        EXPECT_EQ(fileBytes(aside), c.bytes);
    }
}

TEST(ProgressFile, ACrashBeforeTheRenameKeepsThePreviousProgress) {
    for (eng::WriteStep step :
         {eng::WriteStep::CreatedTemp, eng::WriteStep::WrotePart, eng::WriteStep::WroteAll, eng::WriteStep::Flushed}) {
        SCOPED_TRACE(static_cast<int>(step));
        GameSession s(kPack);
        s.run("open 1\ntrace ACT");
        const std::vector<std::uint8_t> before = fileBytes(s.progressFile(1));
        eng::setWriteFaultHook([step](eng::WriteStep now) {
            if (now == step) throw std::runtime_error("power lost");
        });
        std::istringstream script("trace CAT\n");
        std::ostringstream out;
        EXPECT_THROW(quillorn::runScript(s.game(), script, out), std::runtime_error);
        eng::setWriteFaultHook({});
        EXPECT_EQ(fileBytes(s.progressFile(1)), before);
        s.reopen();
        s.run("open 1");
        EXPECT_EQ(s.state()["found"], json(flags({0})));
    }
}

}  // namespace
