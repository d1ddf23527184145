#include <gtest/gtest.h>

#include <algorithm>

#include "GameSession.h"
#include "Scripts/Letters3.h"
#include "Scripts/ProgressFile.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/AtomicFile.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"

namespace {

// Two three-letter levels; the wheel of level 1 reads C, A, T in button order.
const char* kPack = "CAT: ACT CAT\nTEN: NET TEN\n";

using nlohmann::json;

// Matches a whole log line, not a part of one. Tests that know only a fragment of the message use
// std::any_of with find instead.
bool contains(const std::vector<std::string>& lines, const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

// Builds the found flags from the indexes that are set: flags({0, 1}) is two true entries and then
// eight false ones. The default of ten is the count a Letters3 record must have; a count of 9 is
// used below as a damaged record. Each index must be below count.
std::vector<bool> flags(const std::vector<int>& on, std::size_t count = 10) {
    std::vector<bool> f(count, false);
    for (int i : on) f[static_cast<std::size_t>(i)] = true;
    return f;
}

// Searches the scene that is current at the time of the call, so a level has to be open first.
// Call it again after leaving and reopening a level.
Letters3& board(GameSession& s) {
    eng::GameObject* controller = s.game().runtime().scene().find("LettersController");
    EXPECT_NE(controller, nullptr);
    return *controller->get<Letters3>();
}

// The sounds on the controller: the letter sound, then new word, already found and not a word.
struct PlayCounts {
    // The order matters, because the expected values are written by position: {3, 1, 0, 0} is
    // three letter sounds and one new word.
    int letter, newWord, found, error;
    bool operator==(const PlayCounts&) const = default;
};
// The counts add up over the level, so a test that traces twice sees the sounds of both traces.
// The three answer sounds are found by child index, so their order under the controller must match
// PlayCounts.
PlayCounts playCounts(GameSession& s) {
    eng::GameObject& c = board(s).gameObject();
    return {c.get<eng::AudioSource>()->playCount(), c.child(0)->get<eng::AudioSource>()->playCount(),
            c.child(1)->get<eng::AudioSource>()->playCount(), c.child(2)->get<eng::AudioSource>()->playCount()};
}

TEST(LevelBoard, TraceFollowsTheFingerAndTakesEachLetterOnce) {
    GameSession s(kPack);
    // A press without a release keeps the trace open, so the strip can be read letter by letter.
    s.run("open 1\npress button1");
    json st = s.state();
    EXPECT_EQ(st["controller"], "Letters3");
    EXPECT_EQ(st["letters"], "CAT");
    EXPECT_EQ(st["strip"], "C");
    // One letter gives two points, its own and a loose end that follows the finger. Two letters
    // give three, and the third letter takes the place of the loose end.
    EXPECT_EQ(st["trackPoints"], 2);
    EXPECT_EQ(st["pitch"], 1.0);

    s.run("enter button2");
    st = s.state();
    EXPECT_EQ(st["strip"], "CA");
    EXPECT_EQ(st["trackPoints"], 3);
    // Each further letter raises the pitch by 0.2: 1.0, 1.2, 1.4. The comparison is exact, so the
    // state has to report the double 1.2 and not a widened float.
    EXPECT_EQ(st["pitch"], 1.2);

    s.run("enter button1");  // already in the trace: nothing changes
    EXPECT_EQ(s.state()["strip"], "CA");
    // Only C and A have sounded; entering C again is silent as well as leaving the strip alone.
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

    // The extra frame lets the release take full effect, so the strip, line, pitch and button
    // sprites are all read in their resting state.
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
            EXPECT_EQ(st["stars"], "+3");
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
    // Row 1 belongs to CAT, the second word, and child k of the row is the slot for letter k.
    eng::GameObject* row = b.rows()[1];
    // Compares positions exactly, so a tile that stops just short of its slot never counts as
    // landed.
    auto landed = [&](std::size_t k) { return tiles[k]->gameObject().position() == row->child(k)->position(); };
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(tiles[k]->gameObject().get<eng::RectSize>()->size, (eng::Vec2{158.0f, 158.0f}));
        EXPECT_TRUE(tiles[k]->gameObject().get<eng::Animator>()->getBool("fly") || k < 3);
    }
    // Tile k lands (k + 1) x 0.25 s after the release: frames 15, 30 and 45 at 60 frames per second.
    int landedAt[3] = {-1, -1, -1};
    // Steps one frame at a time to note the first frame on which each tile is in place. Fifty
    // frames leave room for the last landing, due at frame 45.
    for (int frame = 1; frame <= 50; ++frame) {
        s.run("frames 1");
        for (std::size_t k = 0; k < 3; ++k)
            if (landedAt[k] < 0 && landed(k)) landedAt[k] = frame;
    }
    for (int k = 0; k < 3; ++k) {
        // One frame of slack either way: tile 0 may land on frames 14 to 16, tile 1 on 29 to 31
        // and tile 2 on 44 to 46.
        EXPECT_GE(landedAt[k], 15 * (k + 1) - 1) << "tile " << k;
        EXPECT_LE(landedAt[k], 15 * (k + 1) + 1) << "tile " << k;
    }
}

TEST(LevelBoard, AlreadyFoundFlashesOverTheRowForOneSecond) {
    GameSession s(kPack);
    // The wait of one second outlasts the first word's flight of 0.75 s, so the second trace meets
    // a row that is already filled.
    s.run("open 1\ntrace CAT\nwait 1\ntrace CAT");
    std::vector<eng::GameObject*> flash;
    s.game().runtime().scene().forEach([&](eng::GameObject& o) {
        // Flying tiles have the same name and parent as the flash tiles; the "exist" flag of the
        // animator tells the flash apart.
        if (o.name() == "newButton1" && o.parent() && o.parent()->name() == "mainCanvas" &&
            o.get<eng::Animator>()->getBool("exist"))
            flash.push_back(&o);
    });
    ASSERT_EQ(flash.size(), 3u);
    const eng::GameObject* row = board(s).rows()[1];
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(flash[k]->position(), row->child(k)->position());
    s.run("wait 1.05");
    // Counts by searching the scene again instead of going through the pointers in flash, whose
    // objects should be gone by now.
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
    // Leaves through Home with one word of two found, so the next opening has to rebuild the row
    // from the saved file.
    s.run("open 1\ntrace CAT\nwait 1\nclick Home");
    EXPECT_EQ(s.state()["scene"], 0);
    const std::vector<std::string> log = s.logLines("open 1");
    EXPECT_TRUE(contains(log, s.progressFile(1).string()));
    EXPECT_TRUE(contains(log, "False"));  // the first flag (ACT) is not found
    EXPECT_FALSE(contains(log, "File not found"));
    json st = s.state();
    EXPECT_EQ(st["rows"], json({"Untagged", "1"}));
    // Still the 3 coins from the first visit: restoring a word fills its row but pays nothing.
    EXPECT_EQ(st["coins"], 3);
    EXPECT_EQ(st["shown"], json::array());
    // Restored tiles sit in their slots.
    const eng::GameObject* row = board(s).rows()[1];
    for (std::size_t k = 0; k < 3; ++k) {
        // The restored tile is the last child of its slot, whatever else the slot holds before it.
        const eng::GameObject* tile = row->child(k)->child(row->child(k)->childCount() - 1);
        EXPECT_EQ(tile->name(), "newButton1");
        EXPECT_EQ(tile->position(), row->child(k)->position());
    }
    // The restored flag counts for answers too, not only for the look of the row.
    EXPECT_TRUE(contains(s.logLines("trace CAT"), "Word already Found"));
}

TEST(LevelBoard, FirstVisitLogsFileNotFoundAndStartsEmpty) {
    GameSession s(kPack);
    const std::vector<std::string> log = s.logLines("open 1");
    EXPECT_TRUE(contains(log, "File not found"));
    // The path is logged even when there is no file behind it.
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
    // Winning level 1 raises whichLevel to 2, but a player who already has 5 keeps 5, so replaying
    // an old level cannot lock newer ones.
    const Case cases[] = {{"newest level", "", 2}, {"replayed older level", "set whichLevel 5\n", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s(kPack);
        s.run(std::string(c.setup) + "open 1\ntrace ACT");
        // One word of two brings up the stars alone; the win canvas needs every word.
        EXPECT_EQ(s.state()["shown"], json({"stars"}));
        s.run("trace CAT");
        const json st = s.state();
        EXPECT_EQ(st["shown"], json({"winCanvas", "stars"}));
        EXPECT_EQ(fileBytes(s.progressFile(1)), progress::encode("Letters3", {flags({0, 1}), 2}));
        // The card takes no press until it has come in, so clicking NextButton earlier would not
        // leave the level.
        s.waitForWinCard();
        s.run("click NextButton\nframes 2");
        EXPECT_EQ(s.state()["scene"], 0);
        EXPECT_EQ(s.settings()["whichLevel"], c.whichLevelAfter);
        // Continuing after a win does not delete the record but writes it back with no flags and a
        // score of 0, which is why the level opens empty again below.
        EXPECT_EQ(fileBytes(s.progressFile(1)), progress::encode("Letters3", {flags({}), 0}));
        s.run("open 1");
        EXPECT_EQ(s.state()["found"], json(flags({})));
    }
}

// Two taps that reach the board between two frames are two traces: the first one's letters are
// still in the strip, marked for removal, when the second is checked.
TEST(LevelBoard, TwoTapsInOneFrameAreCheckedApart) {
    // AT is a word of this pack on purpose: if the two taps ran together into one trace, A and T
    // would fill row 0 and pay coins.
    GameSession s("CAT: AT ACT CAT\n");
    s.run("open 1");
    eng::Runtime& rt = s.game().runtime();
    // Pointer events carry screen positions, while scene objects have world positions.
    auto at = [&](const char* name) { return rt.camera().worldToScreen(rt.scene().find(name)->position()); };
    using Kind = eng::PointerDispatcher::Event::Kind;
    for (const char* name : {"button2", "button3"}) {  // A, then T
        rt.pointer().push({Kind::Down, at(name), 0});
        rt.pointer().push({Kind::Up, at(name), 0});
    }
    // All four events are already queued, so this single frame has to handle both taps.
    const std::vector<std::string> log = s.logLines("frames 1");
    // One message for each tap, since a single letter is never a word here.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Word not Found"), 2);
    const json st = s.state();
    EXPECT_EQ(st["rows"], json({"Untagged", "Untagged", "Untagged"}));
    EXPECT_EQ(st["coins"], 0);
    EXPECT_EQ(st["strip"], "");
    EXPECT_FALSE(std::filesystem::exists(s.progressFile(1)));
}

// A trace whose press is taken away before any release (the system took the finger, or the release
// was lost and a new press came) is dropped unread, and the next trace starts on a clean board.
TEST(LevelBoard, ATracePressTakenAwayIsDroppedUnread) {
    using Kind = eng::PointerDispatcher::Event::Kind;
    enum class End { Cancel, PressOnC, FocusLost };  // what comes after A and T were traced
    const std::pair<const char*, End> cases[] = {
        {"cancelled", End::Cancel}, {"a press whose release was lost", End::PressOnC}, {"the app lost focus", End::FocusLost}};
    for (const auto& [what, end] : cases) {
        SCOPED_TRACE(what);
        GameSession s("CAT: AT ACT CAT\n");
        s.run("open 1");
        eng::Runtime& rt = s.game().runtime();
        auto at = [&](const char* name) { return rt.camera().worldToScreen(rt.scene().find(name)->position()); };
        rt.pointer().push({Kind::Down, at("button2"), 0});  // A
        // Moving onto T adds it to the trace, so AT is spelled and would count as found if a
        // release followed.
        rt.pointer().push({Kind::Move, at("button3"), 0});  // T
        if (end == End::Cancel) rt.pointer().push({Kind::Cancel, at("button3"), 0});
        // A second press with no release in between ends the old trace and begins a new one, so
        // the strip then holds C alone with its two line points.
        if (end == End::PressOnC) rt.pointer().push({Kind::Down, at("button1"), 0});
        // The app stays without focus until the script further down gives it back. That script
        // also sends a release, which ends the trace still open on C in the second case.
        if (end == End::FocusLost) rt.setFocus(false);
        const std::vector<std::string> log = s.logLines("frames 1");
        EXPECT_FALSE(contains(log, "Word not Found"));
        json st = s.state();
        EXPECT_EQ(st["rows"], json({"Untagged", "Untagged", "Untagged"})) << "AT was never released";
        EXPECT_EQ(st["coins"], 0);
        EXPECT_EQ(st["strip"], end == End::PressOnC ? "C" : "");
        EXPECT_EQ(st["trackPoints"], end == End::PressOnC ? 2 : 0);
        // Two letters had raised the pitch to 1.2, so 1.0 shows that the dropped trace left
        // nothing behind, even where a new trace has begun on C.
        EXPECT_EQ(st["pitch"], 1.0);

        // The next word is traced and checked on its own.
        s.run("focus on\nrelease\ntrace CAT");
        st = s.state();
        EXPECT_EQ(st["rows"], json({"Untagged", "Untagged", "2"}));
        EXPECT_EQ(st["coins"], 3);
        EXPECT_EQ(st["trackPoints"], 0);
    }
}

// Flying, flash and restored tiles all have the size of their row's slots, also where twenty rows
// make the slots smaller than the board's own tile size.
TEST(LevelBoard, TilesTakeTheSizeOfTheirRowsSlots) {
    // Seven letters make 21 pairs in alphabetical order; the count stops at twenty, which leaves
    // out FG. The result starts "ABCDEFG: AB AC AD", so AB is row 0.
    std::string twenty = "ABCDEFG:";
    int made = 0;
    for (char a = 'A'; a <= 'G'; ++a)
        for (char b = static_cast<char>(a + 1); b <= 'G' && made < 20; ++b, ++made) twenty += std::string(" ") + a + b;
    struct Case {
        const char* name;
        std::string pack;
        const char* word;
        int row;
        // Says on which side of 100 units the slot width must fall, so the twenty-row case is
        // known to have really shrunk its slots.
        bool smallerThanTheBoardsTile;
    };
    const Case cases[] = {{"two rows of three", kPack, "CAT", 1, false}, {"twenty rows", twenty + "\n", "AB", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s(c.pack);
        s.run("open 1");
        const eng::Scene& scene = s.game().runtime().scene();  // the level's scene, until it is left
        const eng::Vec2 slot = scene.find("slot." + std::to_string(c.row) + ".0")->get<eng::RectSize>()->size;
        EXPECT_EQ(slot.x < 100.0f, c.smallerThanTheBoardsTile) << slot.x;
        // Collects the sizes of the loose tiles whose animator has the given flag set: "fly" after
        // a new word, "exist" after a word already found.
        auto tileSizes = [&](const char* animation) {
            std::vector<eng::Vec2> sizes;
            scene.forEach([&](eng::GameObject& o) {
                if (o.name() == "newButton1" && o.parent() && o.parent()->name() == "mainCanvas" &&
                    o.get<eng::Animator>()->getBool(animation))
                    sizes.push_back(o.get<eng::RectSize>()->size);
            });
            return sizes;
        };
        s.run(std::string("trace ") + c.word);
        const std::size_t letters = std::string(c.word).size();
        // Comparing whole vectors checks the number of tiles as well as the size of each.
        EXPECT_EQ(tileSizes("fly"), std::vector<eng::Vec2>(letters, slot));
        s.run(std::string("wait 1\ntrace ") + c.word);
        EXPECT_EQ(tileSizes("exist"), std::vector<eng::Vec2>(letters, slot));
        // The wait lets the flash end, and going through scene 0 makes the level rebuild its row
        // from the file. The scene reference above is out of date from here on, so the slot is
        // looked up anew.
        s.run("wait 2\nopen 0\nopen 1");
        const eng::GameObject* restored = s.game().runtime().scene().find("slot." + std::to_string(c.row) + ".0");
        const eng::GameObject* tile = restored->child(restored->childCount() - 1);
        ASSERT_EQ(tile->name(), "newButton1");
        EXPECT_EQ(tile->get<eng::RectSize>()->size, slot);
    }
}

// A wrong word leaves the strip at once, so the next trace spells only itself, and its letters shake
// sideways where they stood, then go.
TEST(LevelBoard, AWrongWordShakesWhereTheStripWasBeforeItEmpties) {
    GameSession s(kPack);
    s.run("open 1\nframes 1\ntrace TAC");
    EXPECT_EQ(s.state()["strip"], "");
    const eng::Scene& scene = s.game().runtime().scene();
    const eng::GameObject& strip = *scene.find("newLettersParent");
    // The shaking letters are no longer in the strip but beside it, under the strip's parent.
    // Letters already marked for removal are skipped, so an empty result means that the shake is
    // over.
    auto shaking = [&] {
        std::vector<const eng::GameObject*> letters;
        scene.forEach([&](const eng::GameObject& o) {
            if (o.name() == "newButton" && o.parent() == strip.parent() && !o.isPendingDestroy()) letters.push_back(&o);
        });
        return letters;
    };
    const std::vector<const eng::GameObject*> letters = shaking();
    ASSERT_EQ(letters.size(), 3u);
    const float y = letters[0]->position().y;
    EXPECT_FLOAT_EQ(y, strip.position().y);
    float widest = 0.0f;
    // Holds each letter's starting x and is not updated in the loop, so widest is the largest
    // distance from the start, not the step between two frames.
    std::vector<float> last;
    for (const eng::GameObject* l : letters) last.push_back(l->position().x);
    // Twelve frames are 0.2 s at 60 frames per second. The letters must last that long, as the
    // loop reads them through the pointers gathered before.
    for (int frame = 0; frame < 12; ++frame) {
        s.run("frames 1");
        for (std::size_t i = 0; i < letters.size(); ++i) {
            widest = std::max(widest, std::abs(letters[i]->position().x - last[i]));
            EXPECT_FLOAT_EQ(letters[i]->position().y, y);
        }
    }
    EXPECT_GT(widest, 5.0f) << "the letters did not move sideways";
    s.run("wait 0.3");
    EXPECT_TRUE(shaking().empty());
    s.run("trace CAT");
    EXPECT_EQ(s.state()["rows"], json({"Untagged", "1"}));
}

// The win screen is up the moment the last word is found, but it is seen only once that word's last tile
// has landed (three letters: 0.75 s): then the shade fades in and the card enters. A won level opened
// again shows it straight away.
TEST(LevelBoard, TheWinScreenFadesInOnceTheLastTilesLanded) {
    GameSession s(kPack);
    s.run("open 1\ntrace ACT\nwait 1\ntrace CAT");
    const eng::Scene& scene = s.game().runtime().scene();
    const eng::Animator& shade = *scene.find("winCanvas")->child(0)->get<eng::Animator>();
    const eng::Animator& card = *scene.find("card")->get<eng::Animator>();
    // The state lists the win canvas from the start, although it is still fully transparent; being
    // shown and being seen are separate here.
    EXPECT_EQ(s.state()["shown"], json({"winCanvas", "stars"}));
    EXPECT_EQ(shade.visual().alpha, 0.0f);
    EXPECT_EQ(card.visual().alpha, 0.0f);
    s.run("wait 0.6");
    EXPECT_EQ(card.visual().alpha, 0.0f) << "the last tile is still flying";
    // Now 0.85 s after the release, about 0.1 s past the last landing, so the card is caught
    // partway through its entrance.
    s.run("wait 0.25");
    EXPECT_GT(card.visual().alpha, 0.0f);
    EXPECT_LT(card.visual().alpha, 1.0f);
    s.run("wait 0.5");
    EXPECT_EQ(shade.visual().alpha, 1.0f);
    EXPECT_EQ(card.visual().alpha, 1.0f);
    EXPECT_EQ(card.visual().scale, 1.0f);

    // Leaving by "open 0" instead of Continue keeps the saved flags, so the level opens as won.
    // Half a second is less than a flight of 0.75 s, so the card cannot have waited for tiles.
    s.run("open 0\nopen 1\nwait 0.5");
    EXPECT_EQ(s.game().runtime().scene().find("card")->get<eng::Animator>()->visual().alpha, 1.0f);
}

// Until the win card is seen, a tap where its Continue will be (over the wheel's top letter) does
// nothing: the unseen card does not leave the level, and its shade keeps the tap from the wheel. The
// card's buttons take presses from the frame it is half shown, before its entrance ends.
TEST(LevelBoard, TheWinCardTakesPressesOnceHalfShown) {
    GameSession s(kPack);
    s.run("open 1\ntrace ACT\nwait 1\ntrace CAT");
    eng::Scene& scene = s.game().runtime().scene();
    const eng::Animator& card = *scene.find("card")->get<eng::Animator>();
    for (const char* wait : {"frames 1", "wait 0.6"}) {
        SCOPED_TRACE(wait);
        s.run(std::string(wait) + "\npointer down 245 590");
        EXPECT_EQ(s.state()["strip"], "") << "the press reached the wheel under the shade";
        s.run("pointer up 245 590");
        const json st = s.state();
        ASSERT_EQ(st["scene"], 1) << "the unseen card's Continue left the level";
        EXPECT_EQ(st["shown"], json({"winCanvas", "stars"}));
        EXPECT_EQ(card.visual().alpha, 0.0f);
    }
    const auto pressable = [&scene] {
        return scene.find("NextButton")->get<eng::Button>()->interactable() &&
               scene.find("nextLevel")->get<eng::Button>()->interactable();
    };
    float before = card.visual().alpha;
    for (int frame = 0; frame < 60 && !pressable(); ++frame) {
        before = card.visual().alpha;
        s.run("frames 1");
    }
    ASSERT_TRUE(pressable());
    EXPECT_LT(before, 0.5f) << "not before the card is half shown";
    EXPECT_GE(card.visual().alpha, 0.5f);
    EXPECT_LT(card.visual().alpha, 1.0f) << "pressable before the entrance ends";
    s.run("pointer down 245 590\npointer up 245 590\nframes 2");
    EXPECT_EQ(s.state()["scene"], 0);
}

TEST(LevelBoard, CoinsStopAtTheLargestCountInsteadOfWrapping) {
    struct Case {
        int stored, after;
    };
    // A word pays 3 coins. INT32_MAX - 3 just reaches the limit, INT32_MAX - 1 would pass it by 2
    // and is held there, and a full purse stays as it is.
    for (const Case& c : {Case{100, 103}, Case{INT32_MAX - 3, INT32_MAX}, Case{INT32_MAX - 1, INT32_MAX},
                          Case{INT32_MAX, INT32_MAX}}) {
        SCOPED_TRACE(c.stored);
        GameSession s(kPack);
        s.run("set coins " + std::to_string(c.stored) + "\nopen 1\ntrace CAT");
        EXPECT_EQ(s.state()["coins"], c.after);
        EXPECT_EQ(s.settings()["coins"], c.after);
        // The text on screen must follow the capped value as well, not only the state and the
        // settings.
        EXPECT_EQ(s.game().runtime().scene().find("coinsText")->get<eng::Text>()->text, std::to_string(c.after));
    }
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

    // Such a record loads in the level, once its score counts its five flags.
    GameSession s(kPack);
    std::vector<std::uint8_t> foreign = golden;
    ASSERT_EQ(foreign[140], 2);
    foreign[140] = 5;
    std::ofstream(s.progressFile(1), std::ios::binary)
        .write(reinterpret_cast<const char*>(foreign.data()), static_cast<std::streamsize>(foreign.size()));
    s.run("open 1");
    EXPECT_EQ(s.state()["rows"], json({"0", "Untagged"}));  // flag 0 true; entries 2 to 8 belong to no row
    EXPECT_EQ(s.state()["score"], 1);
    EXPECT_FALSE(std::filesystem::exists(s.progressFile(1).string() + ".damaged"));
}

// A record the level mends on reading is written back as it is played at once, so the next start
// finds it whole (and no second damage note) instead of the words gone.
TEST(ProgressFile, AMendedRecordIsSavedWhenTheLevelStarts) {
    struct Case {
        const char* name;
        std::vector<int> found;
        std::int32_t score;
        std::vector<int> played;  // the flags the level goes on from
        bool keptAside;
    };
    const Case cases[] = {
        {"a score that disagrees with its flags", {0}, 2, {0}, true},
        {"every flag set on a two-word level", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, {0, 1}, false},
        {"a flag past the words only", {1, 5}, 2, {1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s(kPack);
        const std::vector<std::uint8_t> bytes = progress::encode("Letters3", {flags(c.found), c.score});
        std::ofstream(s.progressFile(1), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        s.run("open 1");
        const std::vector<std::uint8_t> mended =
            progress::encode("Letters3", {flags(c.played), static_cast<std::int32_t>(c.played.size())});
        EXPECT_EQ(fileBytes(s.progressFile(1)), mended);
        EXPECT_EQ(std::filesystem::exists(s.progressFile(1).string() + ".damaged"), c.keptAside);
        s.reopen();
        const std::vector<std::string> log = s.logLines("open 1");
        EXPECT_EQ(s.state()["found"], json(flags(c.played)));
        EXPECT_FALSE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
            return l.find("damaged") != std::string::npos || l.find("cleared") != std::string::npos;
        })) << "the second start found the record still needing a repair";
        EXPECT_FALSE(std::filesystem::exists(s.progressFile(1).string() + ".damaged.1"));
    }
}

TEST(ProgressFile, DamagedFilesStartEmptyAndAreKeptAside) {
    const std::vector<std::uint8_t> good = progress::encode("Letters3", {flags({0}), 1});
    // Changes one byte in a copy, leaving good intact for the other cases.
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
    // Each case breaks one rule of the record: its length, class name, flag count, score range or
    // byte values. A record ends with its ten flags and one closing byte, so good.size() - 11 is
    // flag 0, and 2 is neither false nor true.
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
        // The path and the word "damaged" must be in the same line, so that the message says which
        // file it is about.
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) {
            return l.find(s.progressFile(1).string()) != std::string::npos && l.find("damaged") != std::string::npos;
        }));
        EXPECT_EQ(s.state()["found"], json(flags({})));
        // The suffix goes after the whole file name; the existing extension is not replaced.
        const std::filesystem::path aside = s.progressFile(1).string() + ".damaged";
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(fileBytes(aside), c.bytes);
        s.run("trace CAT");  // the next save writes a fresh file and leaves the damaged one alone
        EXPECT_EQ(fileBytes(s.progressFile(1)), progress::encode("Letters3", {flags({1}), 1}));
        EXPECT_EQ(fileBytes(aside), c.bytes);
    }
}

// Replaces whatever the file held. The temporary stream closes before the function returns, so a
// level opened next sees all the bytes.
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The score counts the found flags: a file where it does not is kept aside and the level goes on from its
// flags, so a claimed score can neither win a level early nor keep it from ever being won.
TEST(ProgressFile, AScoreThatDisagreesWithTheFlagsIsDamageAndTheFlagsWin) {
    struct Case {
        const char* name;
        std::vector<int> found;
        std::int32_t score;
        const char* wordLeft;  // traced after the start; the level is won with it
    };
    // The first claim is higher than the two words of the pack, the second would overflow if
    // counted up, and the third would end at 1 after the last word. Counted from the flags, the
    // scores start at 0, 1 and 1.
    const Case cases[] = {{"claims three with no flag", {}, 3, nullptr},
                          {"claims the largest score with one flag", {0}, INT32_MAX, "CAT"},
                          {"claims none with one flag", {1}, 0, "ACT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s(kPack);
        const std::vector<std::uint8_t> bytes = progress::encode("Letters3", {flags(c.found), c.score});
        writeBytes(s.progressFile(1), bytes);
        const std::vector<std::string> log = s.logLines("open 1");
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
            // Looks for the start of the reason too, so damage of another kind does not pass for a
            // score mismatch.
            return l.find("damaged (its score") != std::string::npos;
        }));
        EXPECT_EQ(fileBytes(s.progressFile(1).string() + ".damaged"), bytes);
        json st = s.state();
        EXPECT_EQ(st["found"], json(flags(c.found)));
        // The score is counted again from the flags and the claimed value is dropped.
        EXPECT_EQ(st["score"], static_cast<int>(c.found.size()));
        EXPECT_EQ(st["shown"], json::array());
        if (!c.wordLeft) {
            s.run("trace ACT");
            EXPECT_EQ(s.state()["shown"], json({"stars"}));  // one word of two: not won
            continue;
        }
        s.run(std::string("trace ") + c.wordLeft);
        st = s.state();
        EXPECT_EQ(st["score"], 2);
        EXPECT_EQ(st["shown"], json({"winCanvas", "stars"}));
        EXPECT_EQ(fileBytes(s.progressFile(1)), progress::encode("Letters3", {flags({0, 1}), 2}));
    }
}

// When every ".damaged" name is taken the damaged file stays where it is: the level plays on from
// nothing and no save writes over it, also after leaving through Continue.
TEST(ProgressFile, ADamagedFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    GameSession s(kPack);
    const std::vector<std::uint8_t> damaged(40, 0xff);
    writeBytes(s.progressFile(1), damaged);
    const std::string base = s.progressFile(1).string() + ".damaged";
    std::ofstream(base).put('x');
    // Together with the plain name this takes ".damaged" and ".damaged.1" to ".damaged.9999", ten
    // thousand names in all.
    for (int k = 1; k < 10000; ++k) std::ofstream(base + "." + std::to_string(k)).put('x');
    const std::vector<std::string> log = s.logLines("open 1");
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
        return l.find("could not be moved aside") != std::string::npos;
    }));
    s.run("trace ACT\ntrace CAT");
    // Found words still count during play; only the saving is held back.
    EXPECT_EQ(s.state()["found"], json(flags({0, 1})));
    EXPECT_EQ(fileBytes(s.progressFile(1)), damaged);
    s.waitForWinCard();
    // Continue normally writes an empty record over the progress, so this is the other way in
    // which the damaged bytes could be lost.
    s.run("click NextButton\nframes 2");
    EXPECT_EQ(s.settings()["whichLevel"], 2);
    EXPECT_EQ(fileBytes(s.progressFile(1)), damaged);

    std::filesystem::remove(base);  // a name comes free: the next start keeps the file aside and saves again
    s.run("open 1");
    EXPECT_EQ(fileBytes(base), damaged);
    // Only flag 1 is expected: the two words found earlier were never saved, so this start began
    // with nothing.
    s.run("trace CAT");
    EXPECT_EQ(fileBytes(s.progressFile(1)), progress::encode("Letters3", {flags({1}), 1}));
}

TEST(ProgressFile, ACrashBeforeTheRenameKeepsThePreviousProgress) {
    // These are the steps of a save that come before the new file takes the old one's name. Until
    // then the old record must stay whole, however far the temporary file has got.
    for (eng::WriteStep step :
         {eng::WriteStep::CreatedTemp, eng::WriteStep::WrotePart, eng::WriteStep::WroteAll, eng::WriteStep::Flushed}) {
        SCOPED_TRACE(static_cast<int>(step));
        GameSession s(kPack);
        s.run("open 1\ntrace ACT");
        const std::vector<std::uint8_t> before = fileBytes(s.progressFile(1));
        eng::Runtime& rt = s.game().runtime();
        // The hook runs at each step of a write and throws at the chosen one, which breaks off the
        // save there as a power cut would.
        rt.setWriteFault([step](eng::WriteStep now) {
            if (now == step) throw std::runtime_error("power lost");
        });
        std::istringstream script("trace CAT\n");
        std::ostringstream out;
        EXPECT_THROW(quillorn::runScript(s.game(), script, out), std::runtime_error);
        // An empty function removes the hook, so that writes after this point go through.
        rt.setWriteFault({});
        EXPECT_EQ(fileBytes(s.progressFile(1)), before);
        // Stands for starting the game again after the crash. ACT was saved before it and comes
        // back; CAT was in the broken save and is lost.
        s.reopen();
        s.run("open 1");
        EXPECT_EQ(s.state()["found"], json(flags({0})));
    }
}

}  // namespace
