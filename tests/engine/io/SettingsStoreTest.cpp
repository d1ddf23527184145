#include "engine/io/SettingsStore.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <map>

#include "IoTestSupport.h"

namespace {

using iotest::readRaw;
using iotest::writeRaw;
using Values = std::map<std::string, int, std::less<>>;

// The store's own checksum, so tests can build files that pass it but are wrong inside.
std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        // The cast matters where char is signed: a byte of 0xFF would otherwise widen to
        // 0xFFFFFFFF and disturb the upper bits of the sum.
        crc ^= static_cast<std::uint8_t>(ch);
        for (int k = 0; k < 8; ++k) crc = (crc & 1u) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

// The body must end in a line break, because the checksum line is appended directly and covers all
// the bytes before it. The eight digits are padded with zeros, and the ninth char of the buffer is
// for the null.
std::string withChecksum(std::string body) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", crc32(body));
    return body + "checksum " + hex + "\n";
}

class SettingsStoreTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return dir / "settings.txt"; }
    // Loads from disk with a new store, so it sees only what has been saved. Loading a damaged
    // file also moves it, so this is not a pure read.
    Values reload(const eng::Log& log = {}) const { return eng::SettingsStore(file(), log).all(); }

    iotest::TempDir dir;
};

TEST_F(SettingsStoreTest, MissingFileIsAnEmptyStoreAndSetsPersistAtTheFlush) {
    iotest::LogCapture log;
    eng::SettingsStore store(file(), log.log());
    // A missing file is a normal first start, not damage, so nothing may be logged for it.
    EXPECT_TRUE(store.all().empty());
    EXPECT_FALSE(store.has("coins"));
    EXPECT_EQ(store.getInt("coins", 5), 5);
    EXPECT_FALSE(std::filesystem::exists(file()));

    store.setInt("coins", 40);
    EXPECT_TRUE(store.has("coins"));
    EXPECT_EQ(store.getInt("coins", 5), 40);
    EXPECT_TRUE(store.dirty());
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_TRUE(store.flush(log.storage()));
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(reload(log.log()), (Values{{"coins", 40}}));
    store.setInt("coins", 35);
    store.setInt("level", 3);
    // The new values are still only in memory, so the file must go on giving 40.
    EXPECT_EQ(reload(log.log()), (Values{{"coins", 40}}));
    EXPECT_TRUE(store.flush(log.storage()));
    EXPECT_EQ(reload(log.log()), (Values{{"coins", 35}, {"level", 3}}));
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(readRaw(file()).rfind("settings 1\n", 0), 0u);
    EXPECT_TRUE(log.lines().empty());
}

// Whatever text key the game uses and whatever 32-bit value it stores come back exactly.
TEST_F(SettingsStoreTest, AnyTextKeyAndAnyInt32RoundTripThroughAReload) {
    // Includes the separator, line breaks, text that looks like an escape, and keys that look like
    // the header or the checksum line. The key with a null inside needs its length of 10 spelled
    // out, or it would end after "nul".
    const std::string keys[] = {
        "coins", "", " ", "with spaces ", "a=b", "=", "==start", "end=", "line\nbreak", "\r\n", "tab\there",
        "back\\slash", "trailing\\", "\\x41", "\\=", "\x01\x1f\x7f", std::string("nul\0inside", 10), "ключ",
        "日本語", "emoji 😀", "\xff\xfe not utf-8", "settings 1", "checksum 00000000", "player3.fun#x",
    };
    const int values[] = {INT_MIN, INT_MAX, -1, 0, 1, -2147483647, 1000000007, 42};
    Values expected;
    {
        // There is no flush() in this block: the values have to reach the file when the store is
        // destroyed at its end.
        eng::SettingsStore store(file());
        for (std::size_t i = 0; i < std::size(keys); ++i) {
            const int v = values[i % std::size(values)];
            store.setInt(keys[i], v);
            expected[keys[i]] = v;
        }
        // Overwriting keeps one entry per key.
        store.setInt("a=b", INT_MIN);
        expected["a=b"] = INT_MIN;
    }
    iotest::LogCapture log;
    eng::SettingsStore again(file(), log.log());
    EXPECT_EQ(again.all(), expected);
    for (const auto& [key, value] : expected) {
        EXPECT_TRUE(again.has(key)) << ::testing::PrintToString(key);
        // The default 12345 is not among the stored values, so a lost key cannot pass by chance.
        EXPECT_EQ(again.getInt(key, 12345), value) << ::testing::PrintToString(key);
    }
    EXPECT_TRUE(log.lines().empty());
    // Every entry sits on its own line: a key can never break the file into extra lines.
    const std::string text = readRaw(file());
    // The two extra lines are the header and the checksum.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<std::ptrdiff_t>(expected.size() + 2));
}

struct CrashCase {
    eng::WriteStep step;
    bool hadOldFile;
};

class SettingsCrashTest : public SettingsStoreTest, public ::testing::WithParamInterface<CrashCase> {};

// A crash at any instant of a save leaves a file that loads cleanly as the old or the new values.
TEST_P(SettingsCrashTest, CrashDuringASaveLeavesTheOldOrTheNewValues) {
    const auto [step, hadOldFile] = GetParam();
    Values before;
    if (hadOldFile) {
        // Saved by the store's destructor, as in the round-trip test.
        eng::SettingsStore store(file());
        store.setInt("coins", 100);
        store.setInt("level", 7);
        before = store.all();
    }
    // With an old file this becomes coins -5 and level 7; without one, coins -5 alone.
    Values after = before;
    after["coins"] = -5;
    {
        // Destroyed after the crash was caught, with its change still unsaved. The destructor must
        // not save then, or the checks for the old values below would find the new ones.
        eng::SettingsStore store(file());
        iotest::CrashAt crash(step);
        store.setInt("coins", -5);
        EXPECT_THROW(store.flush(crash.storage()), iotest::SimulatedCrash);
    }
    iotest::LogCapture log;
    const Values loaded = reload(log.log());
    // Only a crash after the rename may show the new values.
    EXPECT_EQ(loaded, step == eng::WriteStep::Renamed ? after : before);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    // A file moved aside would mean the crash had left something the loader takes for damage.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();

    // The next run saves normally over whatever the crash left behind.
    eng::SettingsStore next(file());
    next.setInt("hint", 1);
    next.flush({});
    Values expected = loaded;
    expected["hint"] = 1;
    EXPECT_EQ(reload(), expected);
}

std::vector<CrashCase> crashCases() {
    std::vector<CrashCase> cases;
    for (auto step : iotest::kAllSteps) {
        cases.push_back({step, true});
        cases.push_back({step, false});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryStep, SettingsCrashTest, ::testing::ValuesIn(crashCases()), [](const auto& info) {
    return std::string(iotest::stepName(info.param.step)) + (info.param.hadOldFile ? "_OverOldFile" : "_FirstSave");
});

/// Loads a damaged file and checks it was moved aside intact, logged once, and the store works on.
void expectMovedAsideAndStoreWorks(const std::filesystem::path& path, const std::string& damaged,
                                   const std::filesystem::path& keptAs, const char* reason) {
    iotest::LogCapture log;
    eng::SettingsStore store(path, log.log());
    EXPECT_TRUE(store.all().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    // Refers into the capture's vector, so it must not be used once another line may be logged, as
    // the flush below could do.
    const std::string& line = log.lines()[0];
    EXPECT_NE(line.find("Settings file " + path.string() + " is damaged"), std::string::npos) << line;
    EXPECT_NE(line.find(reason), std::string::npos) << line;
    EXPECT_NE(line.find("kept as " + keptAs.string()), std::string::npos) << line;
    EXPECT_FALSE(std::filesystem::exists(path));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on failure, and one
    // caller passes more than a megabyte.
    EXPECT_TRUE(readRaw(keptAs) == damaged) << "the damaged copy differs from what was on disk";

    store.setInt("coins", 9);
    store.flush(log.storage());
    EXPECT_EQ(eng::SettingsStore(path).all(), (Values{{"coins", 9}}));
    // Checked again because the save in between must not touch the kept copy.
    EXPECT_TRUE(readRaw(keptAs) == damaged);
}

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideLoggedAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        std::string content;
        const char* reason;
    };
    const std::string good = withChecksum("settings 1\ncoins=40\nlevel=3\n");
    std::string flipped = good;
    // Turns coins=40 into coins=90, still a well-formed line, so only the checksum can catch it.
    flipped[good.find("40")] = '9';
    const Case cases[] = {
        {"empty", "", "empty"},
        {"garbage", "hello there", "not a settings file"},
        {"binary", std::string("\0\x01\xff\n\0", 5), "not a settings file"},
        {"newer version", "settings 2\nx=1\n", "unknown version '2'"},
        {"no checksum", "settings 1\ncoins=40\n", "no checksum"},
        {"digit changed", flipped, "checksum mismatch"},
        {"checksum not hex", "settings 1\nchecksum zzzzzzzz\n", "checksum mismatch"},
        {"repeated key", withChecksum("settings 1\ncoins=1\ncoins=2\n"), "line 3 repeats a key"},
        {"value too big", withChecksum("settings 1\ncoins=2147483648\n"), "line 2 is malformed"},
        {"value with plus", withChecksum("settings 1\ncoins=+4\n"), "line 2 is malformed"},
        {"value with space", withChecksum("settings 1\ncoins= 4\n"), "line 2 is malformed"},
        {"no value", withChecksum("settings 1\ncoins=\n"), "line 2 is malformed"},
        {"no equals sign", withChecksum("settings 1\ncoins\n"), "line 2 is malformed"},
        {"blank line", withChecksum("settings 1\n\ncoins=1\n"), "line 2 is malformed"},
        {"unknown escape", withChecksum("settings 1\nco\\ins=1\n"), "line 2 is malformed"},
        {"escape cut short", withChecksum("settings 1\nco\\x4=1\n"), "line 2 is malformed"},
        {"raw control byte", withChecksum("settings 1\nco\tins=1\n"), "line 2 is malformed"},
        {"windows line ends", withChecksum("settings 1\r\ncoins=1\r\n"), "unknown version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeRaw(file(), c.content);
        expectMovedAsideAndStoreWorks(file(), c.content, dir / "settings.txt.damaged", c.reason);
        // Frees the name for the next case, whose copy would otherwise be kept as
        // settings.txt.damaged.1.
        std::filesystem::remove(dir / "settings.txt.damaged");
    }
}

// Every write keeps the file it replaces as the previous generation; a damaged file falls back to it,
// and only with both damaged does the store start empty. Every damaged copy is kept.
TEST_F(SettingsStoreTest, ADamagedFileFallsBackToThePreviousGeneration) {
    const std::filesystem::path previous = dir / "settings-previous.txt";
    {
        eng::SettingsStore store(file(), {}, true, previous);
        store.setInt("whichLevel", 99);
        ASSERT_TRUE(store.flush({}));
        EXPECT_FALSE(std::filesystem::exists(previous)) << "the first write replaces nothing";
        store.setInt("whichLevel", 100);
        ASSERT_TRUE(store.flush({}));
    }
    EXPECT_EQ(eng::SettingsStore(previous).all(), Values({{"whichLevel", 99}}));
    const std::string current = readRaw(file()), older = readRaw(previous);

    struct Case {
        const char* what;
        bool damageCurrent, damagePrevious;
        Values loaded;
        const char* logged;
    };
    const Case cases[] = {
        {"current whole", false, true, {{"whichLevel", 100}}, nullptr},
        {"current damaged", true, false, {{"whichLevel", 99}}, "starting from the previous settings"},
        {"both damaged", true, true, {}, "are damaged too"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeRaw(file(), c.damageCurrent ? current.substr(0, current.size() - 3) : current);
        writeRaw(previous, c.damagePrevious ? "settings 1\nwhichLevel=1000\n" : older);
        iotest::LogCapture log;
        {
            eng::SettingsStore store(file(), log.log(), true, previous);
            EXPECT_EQ(store.all(), c.loaded);
            store.flush({});  // the fallback's values are written back as the current file
        }
        EXPECT_EQ(eng::SettingsStore(file()).all(), c.loaded);
        if (c.logged) {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
        EXPECT_EQ(std::filesystem::exists(dir / "settings.txt.damaged"), c.damageCurrent);
        EXPECT_EQ(std::filesystem::exists(dir / "settings-previous.txt.damaged"), c.damageCurrent && c.damagePrevious);
        std::filesystem::remove(dir / "settings.txt.damaged");
        std::filesystem::remove(dir / "settings-previous.txt.damaged");
    }
}

TEST_F(SettingsStoreTest, ARangedKeyIsBroughtIntoItsRangeWhenReadAndWhenSet) {
    writeRaw(file(), withChecksum("settings 1\ncoins=-50\nhowMany=7\nother=-3\n"));
    iotest::LogCapture log;
    eng::SettingsStore store(file(), log.log());
    store.setRange("coins", 0, 1000, log.log());
    store.setRange("howMany", 0, 1000, log.log());
    EXPECT_EQ(store.getInt("coins"), 0);
    EXPECT_EQ(store.getInt("howMany"), 7);
    EXPECT_EQ(store.getInt("other"), -3);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("\"coins\" holds -50"), std::string::npos) << log.lines()[0];
    store.setInt("coins", 5000);
    EXPECT_EQ(store.getInt("coins"), 1000);
    store.setInt("coins", -1);
    EXPECT_EQ(store.getInt("coins"), 0);
    ASSERT_TRUE(store.flush({}));
    EXPECT_EQ(reload().at("coins"), 0);
}

// A save cut short at any length is recognised, never loaded as a partial set of values.
TEST_F(SettingsStoreTest, EveryTruncationOfAGoodFileIsDamage) {
    {
        eng::SettingsStore store(file());
        store.setInt("coins", 1234);
        store.setInt("sound", 1);
        store.setInt("line\nkey", -7);
    }
    const std::string whole = readRaw(file());
    // Runs from the empty file up to one that lacks only its last line break, which must also
    // count as damage.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        const std::string cut = whole.substr(0, length);
        writeRaw(file(), cut);
        expectMovedAsideAndStoreWorks(file(), cut, dir / "settings.txt.damaged", "damaged");
        std::filesystem::remove(dir / "settings.txt.damaged");
    }
}

TEST_F(SettingsStoreTest, HugeFileIsRefusedUnreadAndKept) {
    // One byte above the limit, the smallest size that has to be refused.
    const std::string huge(eng::SettingsStore::kMaxFileBytes + 1, 'x');
    writeRaw(file(), huge);
    expectMovedAsideAndStoreWorks(file(), huge, dir / "settings.txt.damaged", "larger than 1048576 bytes");
}

// Each damaged file gets a name of its own: an earlier kept copy is never replaced.
TEST_F(SettingsStoreTest, RepeatedDamageKeepsEveryCopy) {
    for (int i = 0; i < 3; ++i) {
        const std::string junk = "junk " + std::to_string(i);
        writeRaw(file(), junk);
        // The first copy has no number and later ones count from 1, so the three rounds give
        // .damaged, .damaged.1 and .damaged.2.
        const auto keptAs = dir / (i == 0 ? std::string("settings.txt.damaged") : "settings.txt.damaged." + std::to_string(i));
        expectMovedAsideAndStoreWorks(file(), junk, keptAs, "not a settings file");
        std::filesystem::remove(file());
    }
    // The helper checked each copy in its own round; this shows that the first one outlived the
    // later rounds.
    EXPECT_EQ(readRaw(dir / "settings.txt.damaged"), "junk 0");
    EXPECT_EQ(readRaw(dir / "settings.txt.damaged.2"), "junk 2");
}

TEST_F(SettingsStoreTest, FolderInThePlaceOfTheFileIsMovedAsideToo) {
    // The folder is not empty, so the move has to carry its contents along.
    std::filesystem::create_directories(file() / "inner");
    writeRaw(file() / "inner/note", "keep me");
    iotest::LogCapture log;
    eng::SettingsStore store(file(), log.log());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot be read"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(readRaw(dir / "settings.txt.damaged/inner/note"), "keep me");
    // With the folder gone, the same path can now take an ordinary file.
    store.setInt("coins", 2);
    store.flush(log.storage());
    EXPECT_EQ(reload(), (Values{{"coins", 2}}));
}

}  // namespace
