#include "scenes/levelpack/LevelPack.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "scenes/levelpack/ContentFile.h"

using levelpack::Fault;
using levelpack::Level;

namespace {

// Two good levels in front, so a fault on the third proves the level number is the right one.
std::vector<Level> packEndingWith(Level last) {
    // RAET as level 2 is also what the SameLettersAsEarlierLevel case collides with: ERAT and RAET
    // both sort to AERT. Changing these levels can break that case.
    std::vector<Level> pack = {{"TCA", {"AT", "ACT", "CAT"}}, {"RAET", {"ATE", "EAT", "RAT", "TEA", "RATE", "TEAR"}}};
    pack.push_back(std::move(last));
    return pack;
}

std::string allOf(const std::vector<Fault>& faults) {
    std::string out;
    for (const Fault& f : faults) out += levelpack::describe(f) + "\n";
    return out;
}

struct FaultCase {
    const char* name;
    Level level;
    const char* fragment;  // what the one fault's message must say
};

class ValidatorFault : public testing::TestWithParam<FaultCase> {};

// A new case must break one rule and no other. A word list that is also out of order, for
// instance, would give two faults and fail the size check.
TEST_P(ValidatorFault, NamesTheLevelAndTheProblem) {
    const FaultCase& c = GetParam();
    const std::vector<Fault> faults = levelpack::validate(packEndingWith(c.level));
    ASSERT_EQ(faults.size(), 1u) << allOf(faults);
    EXPECT_EQ(faults[0].level, 3);
    EXPECT_NE(faults[0].message.find(c.fragment), std::string::npos) << faults[0].message;
    // rfind with position 0 can match at the start alone, so this tests for a prefix.
    EXPECT_EQ(levelpack::describe(faults[0]).rfind("level 3: ", 0), 0u);
}

// The pool holds the 21 letter pairs of ABCDEFG (7 * 6 / 2), so n must stay between 0 and 21; a
// larger n would read past its end.
std::vector<std::string> manyWords(int n) {
    // Every one of these is spelled from ABCDEFG, and they are already in game order.
    const std::vector<std::string> pool = {"AB", "AC", "AD", "AE", "AF", "AG", "BC", "BD", "BE", "BF", "BG",
                                           "CD", "CE", "CF", "CG", "DE", "DF", "DG", "EF", "EG", "FG"};
    return {pool.begin(), pool.begin() + n};
}

// The count cases go one over the limit: ABCD lists 6 pairs, 4 triples and ABCD itself, 11 words
// against 10, and ABCDE lists 10 pairs and 6 triples, 16 against 15. Others show that one mistake
// is reported once: a repeated word is "listed twice" but not also out of order, an empty word is
// not also called too short, and a two-letter wheel is faulted for its length but not for having
// too many words.
INSTANTIATE_TEST_SUITE_P(
    EachKind, ValidatorFault,
    testing::Values(
        FaultCase{"WheelTooShort", {"AT", {"AT"}}, "has 2 letters"},
        FaultCase{"WheelTooLong", {"ABCDEFGH", {"ABC"}}, "has 8 letters"},
        FaultCase{"WheelNotLetters", {"CA7", {"CA"}}, "not an uppercase letter"},
        FaultCase{"WheelLowercase", {"cat", {"AT"}}, "not an uppercase letter"},
        FaultCase{"WordNotOnWheel", {"TEA", {"ATE", "TAE", "TEE"}}, "\"TEE\" is not spelled from the wheel"},
        FaultCase{"TooManyWordsForFour", {"ABCD", {"AB", "AC", "AD", "BC", "BD", "CD", "ABC", "ABD", "ACD", "BCD", "ABCD"}}, "at most 10"},
        FaultCase{"TooManyWordsForFive", {"ABCDE", {"AB", "AC", "AD", "AE", "BC", "BD", "BE", "CD", "CE", "DE",
                                                    "ABC", "ABD", "ABE", "ACD", "ACE", "ADE"}},
                  "at most 15"},
        FaultCase{"DuplicateWord", {"TEA", {"ATE", "ATE", "EAT"}}, "listed twice"},
        FaultCase{"EmptyWord", {"TEA", {"", "EAT"}}, "empty word"},
        FaultCase{"WordNotLetters", {"TEA", {"E-T"}}, "not an uppercase letter"},
        FaultCase{"WordTooShort", {"TEA", {"A", "EAT"}}, "shorter than 2"},
        FaultCase{"NoWords", {"TEA", {}}, "no words"},
        FaultCase{"SameLettersAsEarlierLevel", {"ERAT", {"ERA", "RAT"}}, "same letters as level 2"},
        FaultCase{"LongerWordFirst", {"TEA", {"EAT", "AT"}}, "out of order"},
        FaultCase{"NotAlphabetical", {"TEA", {"TEA", "EAT"}}, "out of order"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(Validator, SevenLetterWheelMayHoldTwentyButNotMore) {
    EXPECT_TRUE(levelpack::validate({{"ABCDEFG", manyWords(20)}}).empty());
    EXPECT_EQ(levelpack::validate({{"ABCDEFG", manyWords(21)}}).size(), 1u);
    // Wheels just outside the accepted sizes get 0.
    EXPECT_EQ(levelpack::flagsFor(2), 0);
    EXPECT_EQ(levelpack::flagsFor(8), 0);
}

TEST(Validator, WordListedTwiceIsFoundInOrderOrNot) {
    // Beside each other in game order, and apart in a list out of order (a fault of its own as well).
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
        {{"AT", "ATE", "EAT", "EAT", "EAT", "TEA"}, {"EAT", "EAT"}},
        {{"EAT", "ATE", "TEA", "EAT"}, {"EAT"}},
        {{"TEA", "EAT", "AT", "TEA", "AT"}, {"TEA", "AT"}},
    };
    for (const auto& [words, twice] : cases) {
        std::vector<std::string> named;
        for (const Fault& f : levelpack::validate({{"TEA", words}}))
            if (const std::size_t at = f.message.find("\" is listed twice"); at != std::string::npos)
                named.push_back(f.message.substr(6, at - 6));  // word "EAT" is listed twice
        EXPECT_EQ(named, twice) << words.front();
    }
}

TEST(Validator, EmptyPackIsAFaultOfTheWholeFile) {
    const std::vector<Fault> faults = levelpack::validate({});
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].level, 0);
    EXPECT_EQ(levelpack::describe(faults[0]).rfind("pack: ", 0), 0u);
}

TEST(Parser, FormatThenParseGivesTheSameLevels) {
    const std::vector<Level> levels = packEndingWith({"EPLARTS", {"APE", "PET", "TAP", "PLATE", "PLEAT", "PASTEL"}});
    // The notes, one of them empty, must come back as comments; if format left off a '#', the
    // parser would take the line for a level.
    const levelpack::Pack back = levelpack::parse(levelpack::format(levels, {"made by hand", ""}));
    EXPECT_TRUE(back.faults.empty()) << allOf(back.faults);
    EXPECT_EQ(back.levels, levels);
}

TEST(Parser, SkipsCommentsBlankLinesAndCarriageReturns) {
    // Mixes both line endings, a double space, a tab, a trailing space and a last line without a
    // newline. A '\r' or an empty word left in would make the levels below differ.
    const levelpack::Pack pack = levelpack::parse("# header\r\n\r\nTCA:  AT\tACT CAT \r\n# between\nNTE: EN NET TEN");
    EXPECT_TRUE(pack.faults.empty());
    ASSERT_EQ(pack.levels.size(), 2u);
    EXPECT_EQ(pack.levels[0], (Level{"TCA", {"AT", "ACT", "CAT"}}));
    EXPECT_EQ(pack.levels[1], (Level{"NTE", {"EN", "NET", "TEN"}}));
}

TEST(Parser, LineWithoutColonIsOneFaultAndKeepsLaterLevelNumbers) {
    const levelpack::Pack pack = levelpack::parse("# h\nTCA: AT ACT CAT\nNTE NET TEN\nRAET: ATE EAT TEE\n");
    ASSERT_EQ(pack.levels.size(), 3u);
    ASSERT_EQ(pack.faults.size(), 2u);
    EXPECT_EQ(pack.faults[0].level, 2);
    EXPECT_NE(pack.faults[0].message.find("line 3"), std::string::npos) << pack.faults[0].message;
    EXPECT_EQ(pack.faults[1].level, 3);
    EXPECT_NE(pack.faults[1].message.find("\"TEE\" is not spelled"), std::string::npos);
}

// Each level breaks a different rule, and the faults must come back in level order.
TEST(Parser, EveryFaultIsReportedNotJustTheFirst) {
    const levelpack::Pack pack = levelpack::parse("TCA: CAT ACT\nNTE:\nTCA: CAT\n");
    ASSERT_EQ(pack.faults.size(), 3u);
    EXPECT_EQ(pack.faults[0].level, 1);  // out of order
    EXPECT_EQ(pack.faults[1].level, 2);  // no words
    EXPECT_EQ(pack.faults[2].level, 3);  // same letters as level 1
}

// Anything but a plain file of a sane size is one fault at once, unread: a device would stream forever,
// a FIFO would wait for a writer, a huge file would fill the memory.
TEST(LoadFile, AnythingButAPlainFileOfASaneSizeIsOneFaultAtOnce) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("quillorn-pack-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::ofstream(dir / "huge.txt") << "TCA: AT ACT CAT\n";
    std::filesystem::resize_file(dir / "huge.txt", levelpack::kMaxContentFileBytes + 1);  // sparse: costs no disk
    struct Case {
        std::filesystem::path file;
        const char* says;
    };
    const Case cases[] = {{"/nonexistent/levels.txt", "cannot be read"},
                          {dir, "is a folder"},
                          {"/dev/zero", "is not a plain file"},
                          {dir / "fifo", "is not a plain file"},
                          {dir / "huge.txt", "is larger than 8388608 bytes"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const levelpack::Pack pack = levelpack::loadFile(c.file);
        EXPECT_TRUE(pack.levels.empty());
        ASSERT_EQ(pack.faults.size(), 1u);
        EXPECT_EQ(pack.faults[0].level, 0);
        EXPECT_NE(pack.faults[0].message.find(c.file.string() + " " + c.says), std::string::npos) << pack.faults[0].message;
    }
    std::filesystem::remove_all(dir);
}

// A fault names the file's line as well as the level: comments and blank lines make them differ.
TEST(Parser, AFaultNamesTheLineItWasReadFrom) {
    const levelpack::Pack pack = levelpack::parse("# pack\nTCA: AT ACT CAT\n\n# more\nTEA: ATE TEE\n");
    ASSERT_EQ(pack.faults.size(), 1u) << allOf(pack.faults);
    EXPECT_EQ(levelpack::describe(pack.faults[0]).rfind("level 2 (line 5): word \"TEE\"", 0), 0u)
        << levelpack::describe(pack.faults[0]);
}

TEST(LoadFile, ReadsWhatFormatWrote) {
    // The process id in the name keeps test runs at the same time from writing to the same file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("quillorn-levelpack-test-" + std::to_string(::getpid()) + ".txt");
    const std::vector<Level> levels = packEndingWith({"SPOT", {"OPT", "POT", "TOP", "POTS", "SPOT", "STOP"}});
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadFile opens it.
    std::ofstream(file, std::ios::binary) << levelpack::format(levels);
    const levelpack::Pack pack = levelpack::loadFile(file);
    // Removed before the checks, so a failed one leaves no file behind.
    std::filesystem::remove(file);
    EXPECT_TRUE(pack.faults.empty());
    EXPECT_EQ(pack.levels, levels);
}

}  // namespace
