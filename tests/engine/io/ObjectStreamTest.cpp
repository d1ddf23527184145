/*
 * Checks that eng::nrbf::write and eng::nrbf::read are exact inverses, and that the reader refuses
 * everything else with a reason. The tests share one 165-byte golden stream and the record it
 * stands for; the offsets below point into that stream, so damage can be aimed at a single field.
 * expectRefused is the common check for bad input, and it also uses AllocationProbe to make sure a
 * false length does not lead to a large allocation.
 */
#include "engine/io/ObjectStream.h"

#include <gtest/gtest.h>

#include <sstream>

#include "AllocationProbe.h"

namespace {

using eng::nrbf::ClassRecord;
using eng::nrbf::Member;
using Bytes = std::vector<std::uint8_t>;

// The stream extraction skips spaces and line breaks, so the text can be laid out freely. It stops
// silently at the first token that is not hex, which is why the golden's size is asserted before
// use.
Bytes fromHex(std::string_view hex) {
    Bytes out;
    std::istringstream in{std::string(hex)};
    for (unsigned value = 0; in >> std::hex >> value;) out.push_back(static_cast<std::uint8_t>(value));
    return out;
}

// What .NET's BinaryFormatter writes for a three-letter level's progress: flags true, false, … (10 of
// them) and score 2.
const Bytes kGolden = fromHex(R"(
    00 01 00 00 00 ff ff ff ff 01 00 00 00 00 00 00 00 0c 02 00 00 00 3f 51 75 69 6c 6c 6f 72 6e 2c
    20 56 65 72 73 69 6f 6e 3d 31 2e 30 2e 30 2e 30 2c 20 43 75 6c 74 75 72 65 3d 6e 65 75 74 72 61
    6c 2c 20 50 75 62 6c 69 63 4b 65 79 54 6f 6b 65 6e 3d 6e 75 6c 6c 05 01 00 00 00 13 4c 65 74 74
    65 72 73 33 2b 50 6c 61 79 65 72 44 61 74 61 02 00 00 00 05 62 6f 6f 6c 73 05 73 63 6f 72 65 07
    00 01 08 02 00 00 00 09 03 00 00 00 02 00 00 00 0f 03 00 00 00 0a 00 00 00 01 01 00 01 00 01 00
    01 00 01 00 0b
)");

// Must stay 63 characters long: the golden holds 0x3f as its length byte, and the offsets below
// count on it.
const std::string kLibrary = "Quillorn, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Returns a fresh record on each call, so a test can alter its copy. The members stand in stream
// order, bools before score.
ClassRecord goldenRecord() {
    return {kLibrary,
            "Letters3+PlayerData",
            {Member{"bools", std::vector<bool>{true, false, true, false, true, false, true, false, true, false}},
             Member{"score", std::int32_t{2}}}};
}

// Where the golden's fields sit.
constexpr std::size_t kLibraryLengthAt = 22;
// The library name takes bytes 23 to 85. The class record then has a type byte, a four-byte id and
// a length byte, so its name starts at 23 + 63 + 6 = 92.
constexpr std::size_t kClassNameAt = 92;
// Follows the 19 characters of the class name: 92 + 19 = 111.
constexpr std::size_t kMemberCountAt = 111;
// The score sits inside the class record, right after the reference to the array (type byte at
// 135, id at 136 to 139).
constexpr std::size_t kScoreAt = 140;
// The array has a record of its own after the class: type byte at 144, id at 145, then this
// length.
constexpr std::size_t kArrayLengthAt = 149;
// Four length bytes and one element type byte come first: 149 + 5 = 154. Ten flags follow, and the
// end record is the last byte, at 164.
constexpr std::size_t kFirstBoolAt = 154;

// Overwrites four bytes in little-endian order, so b must reach at least to at + 4. Going through
// unsigned makes the shifts work on the plain bit pattern: -2 is stored as fe ff ff ff.
void putInt32(Bytes& b, std::size_t at, std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i, bits >>= 8) b[at + i] = static_cast<std::uint8_t>(bits & 0xFFu);
}

std::string hexDump(const Bytes& b) {
    std::string out;
    // Room for two hex digits, a space and the terminating null.
    char cell[4];
    for (std::uint8_t v : b) std::snprintf(cell, sizeof cell, "%02x ", v), out += cell;
    return out;
}

TEST(ObjectStreamTest, WritesTheGoldenByteForByteAndReadsItBack) {
    ASSERT_EQ(kGolden.size(), 165u);
    const Bytes written = eng::nrbf::write(goldenRecord());
    EXPECT_EQ(written, kGolden) << "written: " << hexDump(written);
    // Reads the golden rather than the bytes just written, so a writer fault does not also show up
    // as a reader fault.
    const auto result = eng::nrbf::read(kGolden);
    ASSERT_TRUE(result.record) << result.error;
    EXPECT_EQ(*result.record, goldenRecord());
    EXPECT_TRUE(result.error.empty());
}

// Files from another writer carry another assembly name; any library name is accepted.
TEST(ObjectStreamTest, AnyLibraryNameIsAcceptedAndRoundTrips) {
    // The lengths cover prefixes of different sizes: 127 is the last to fit one byte, 128 is the
    // first to need two, and 20000 needs three because it is above 16383.
    const std::string names[] = {
        "",
        "L",
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
        "Other.Game, Version=2.3.4.5, Culture=en-GB, PublicKeyToken=b77a5c561934e089",
        std::string(127, 'x'),
        std::string(128, 'y'),
        std::string(20000, 'z'),
        "Игра, Version=1.0.0.0",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        ClassRecord record = goldenRecord();
        record.libraryName = name;
        // The class record starts at 92 - 6 = 86, so the last 165 - 86 = 79 bytes must match
        // whatever the name. They are compared from the end because the name's length shifts their
        // position.
        const Bytes bytes = eng::nrbf::write(record);
        // Only the library record changes length; the rest is the golden's tail.
        EXPECT_TRUE(std::equal(kGolden.begin() + kClassNameAt - 6, kGolden.end(), bytes.end() - (kGolden.size() - (kClassNameAt - 6))));
        const auto result = eng::nrbf::read(bytes);
        ASSERT_TRUE(result.record) << result.error;
        EXPECT_EQ(result.record->libraryName, name);
        EXPECT_EQ(*result.record, record);
    }
    // 7-bit length prefix: 128 needs two bytes, 127 one.
    ClassRecord record = goldenRecord();
    // 200 is 1100 1000 in binary. The low seven bits, 0x48, go first with the continuation bit
    // set, giving 0xC8; the remaining 200 >> 7 = 1 follows.
    record.libraryName = std::string(200, 'q');
    const Bytes bytes = eng::nrbf::write(record);
    EXPECT_EQ(bytes[kLibraryLengthAt], 0xC8);
    EXPECT_EQ(bytes[kLibraryLengthAt + 1], 0x01);
}

TEST(ObjectStreamTest, OtherShapesRoundTrip) {
    // Shapes the golden does not have: no members, integers without an array, empty arrays,
    // several arrays around an integer, names outside ASCII, and both ends of the int32 range.
    const ClassRecord records[] = {
        {kLibrary, "Letters7+PlayerData",
         {Member{"bools", std::vector<bool>(40, true)}, Member{"score", std::int32_t{-2147483647 - 1}}}},
        {kLibrary, "Empty", {}},
        {kLibrary, "OnlyInts", {Member{"a", std::int32_t{0}}, Member{"b", std::int32_t{2147483647}}}},
        {kLibrary, "Arrays",
         {Member{"x", std::vector<bool>{}}, Member{"y", std::vector<bool>{false}}, Member{"n", std::int32_t{-1}},
          Member{"z", std::vector<bool>{true, true}}}},
        {kLibrary, "Ünïcode+Näme", {Member{"名前", std::int32_t{5}}}},
    };
    for (const ClassRecord& record : records) {
        SCOPED_TRACE(record.className);
        const auto result = eng::nrbf::read(eng::nrbf::write(record));
        ASSERT_TRUE(result.record) << result.error;
        EXPECT_EQ(*result.record, record);
    }
}

/// No record, a reason, and at most a small allocation (when it can be measured).
void expectRefused(const Bytes& bytes, const std::string& errorPart = {}) {
    // Created right before the read, so what the caller allocated to build the bytes does not
    // count.
    iotest::AllocationProbe probe;
    const auto result = eng::nrbf::read(bytes);
    EXPECT_FALSE(result.record) << "accepted: " << hexDump(bytes);
    EXPECT_FALSE(result.error.empty());
    if (!errorPart.empty()) {
        EXPECT_NE(result.error.find(errorPart), std::string::npos) << result.error;
    }
    // Without the replaced operator new, largest() stays 0 and the check would pass without
    // measuring anything. For the golden's 165 bytes the bound is 4096 + 330 = 4426.
    if (iotest::AllocationProbe::available()) {
        EXPECT_LE(probe.largest(), 4096u + 2 * bytes.size());
    }
}

TEST(ObjectStreamTest, EveryTruncationOfTheGoldenIsRefused) {
    // Stops short of the full size, which is the valid stream. The longest cut, 164 bytes, lacks
    // only the end record and must still be refused.
    for (std::size_t length = 0; length < kGolden.size(); ++length) {
        SCOPED_TRACE(length);
        expectRefused(Bytes(kGolden.begin(), kGolden.begin() + static_cast<std::ptrdiff_t>(length)));
    }
}

// The reader accepts exactly what the writer produces: after any one-byte change, either the stream
// is refused or it is another valid stream that writes back to the very same bytes. Fixed fields
// (record types, ids, versions, counts, type codes, lengths, the end record) are always refused.
TEST(ObjectStreamTest, EverySingleByteChangeIsRefusedOrIsAnotherExactStream) {
    // True for bytes with only one acceptable value. The free ones are the characters of the
    // names, the score and the flags; the length bytes in front of the names, such as offset 22,
    // count as fixed.
    auto isFixed = [](std::size_t at) {
        const bool inLibraryName = at > kLibraryLengthAt && at < kLibraryLengthAt + 1 + 63;
        const bool inClassName = at >= kClassNameAt && at < kClassNameAt + 19;
        const bool inMemberNames = (at >= 116 && at < 121) || (at >= 122 && at < 127);
        const bool inScore = at >= kScoreAt && at < kScoreAt + 4;
        const bool inBools = at >= kFirstBoolAt && at < kFirstBoolAt + 10;
        return !(inLibraryName || inClassName || inMemberNames || inScore || inBools);
    };
    for (std::size_t at = 0; at < kGolden.size(); ++at) {
        // Single low, middle and high bits, then the whole byte inverted. On a flag of 1, mask
        // 0x01 gives 0, another valid stream, while 0x02 gives 3, which is no boolean.
        for (std::uint8_t mask : {0x01, 0x02, 0x10, 0x80, 0xFF}) {
            SCOPED_TRACE("offset " + std::to_string(at) + " xor " + std::to_string(mask));
            Bytes damaged = kGolden;
            damaged[at] ^= mask;
            if (isFixed(at)) {
                expectRefused(damaged);
                continue;
            }
            const auto result = eng::nrbf::read(damaged);
            if (result.record) {
                EXPECT_EQ(eng::nrbf::write(*result.record), damaged);
            }
        }
    }
}

TEST(ObjectStreamTest, DamagedStreamsAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        const char* error;
    };
    // An empty error text accepts any reason. The reasons follow from where the reader ends up:
    // with length 9 the tenth flag stands where the end record should be, and with length 11 the
    // end record's 0x0B is taken as a flag, hence "boolean byte 11".
    const Case cases[] = {
        {"array shorter than its flags", [](Bytes& b) { putInt32(b, kArrayLengthAt, 9); }, "end record"},
        {"array longer than its flags", [](Bytes& b) { putInt32(b, kArrayLengthAt, 11); }, "boolean byte 11"},
        {"negative array length", [](Bytes& b) { putInt32(b, kArrayLengthAt, -1); }, "negative array length"},
        {"huge array length", [](Bytes& b) { putInt32(b, kArrayLengthAt, 0x7FFFFFFF); }, "exceeds"},
        {"boolean byte 2", [](Bytes& b) { b[kFirstBoolAt + 3] = 2; }, "boolean byte 2"},
        {"boolean byte ff", [](Bytes& b) { b[kFirstBoolAt + 9] = 0xFF; }, "boolean byte 255"},
        {"trailing byte", [](Bytes& b) { b.push_back(0); }, "trailing bytes"},
        {"second end record", [](Bytes& b) { b.push_back(0x0B); }, "trailing bytes"},
        {"trailing kilobyte", [](Bytes& b) { b.insert(b.end(), 1024, 0xAA); }, "trailing bytes"},
        {"huge member count", [](Bytes& b) { putInt32(b, kMemberCountAt, 0x7FFFFFFF); }, "member count"},
        {"negative member count", [](Bytes& b) { putInt32(b, kMemberCountAt, -2); }, "negative member count"},
        {"member count one more", [](Bytes& b) { putInt32(b, kMemberCountAt, 3); }, ""},
        {"member count one less", [](Bytes& b) { putInt32(b, kMemberCountAt, 1); }, ""},
        {"library name length past the end",
         [](Bytes& b) {
             // Four bytes of seven set bits and a final 7 make 0x7FFFFFFF, a well-formed length
             // that is far larger than the stream.
             b[kLibraryLengthAt] = 0xFF;
             b.insert(b.begin() + kLibraryLengthAt + 1, {0xFF, 0xFF, 0xFF, 0x07});
         },
         "truncated"},
        {"library name length of six bytes",
         [](Bytes& b) { b.insert(b.begin() + kLibraryLengthAt, {0x80, 0x80, 0x80, 0x80, 0x80}); }, "longer than 5 bytes"},
        {"library name length overflowing",
         [](Bytes& b) {
             // The same with 0x1F on top: the fifth byte has room for only four bits of a 32-bit
             // value, and this one sets five.
             b[kLibraryLengthAt] = 0xFF;
             b.insert(b.begin() + kLibraryLengthAt + 1, {0xFF, 0xFF, 0xFF, 0x1F});
         },
         "overflows"},
        {"overlong library name length",
         [](Bytes& b) {
             // BF 00 still decodes to 63, but in two bytes where one is enough. Accepting it would
             // break the rule that an accepted stream writes back to the same bytes.
             b[kLibraryLengthAt] = 0xBF;
             b.insert(b.begin() + kLibraryLengthAt + 1, 0x00);
         },
         "overlong"},
        {"class name not UTF-8", [](Bytes& b) { b[kClassNameAt] = 0xC0; }, "not valid UTF-8"},
        {"member names alike", [](Bytes& b) { std::copy(b.begin() + 116, b.begin() + 121, b.begin() + 122); },
         "appears twice"},
        {"score stored as a reference", [](Bytes& b) { b[128] = 7; b[130] = 1; }, "member reference"},
        {"array of another element type", [](Bytes& b) { b[153] = 8; }, "array element type"},
        {"array of another id", [](Bytes& b) { putInt32(b, 145, 4); }, "array object id"},
        {"reference to another id", [](Bytes& b) { putInt32(b, 136, 2); }, "object id referenced"},
        {"minor version 1", [](Bytes& b) { putInt32(b, 13, 1); }, "minor version"},
        {"only zeros", [](Bytes& b) { std::fill(b.begin(), b.end(), 0); }, ""},
        {"empty", [](Bytes& b) { b.clear(); }, "truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages its own copy, so the changes do not add up.
        Bytes damaged = kGolden;
        c.damage(damaged);
        expectRefused(damaged, c.error);
    }
}

// Lengths that claim far more than the stream holds are checked before anything is allocated.
TEST(ObjectStreamTest, HugeClaimsInABigStreamAllocateNothingLarge) {
    if (!iotest::AllocationProbe::available()) GTEST_SKIP() << "allocation probe needs a build without sanitizers";
    Bytes big = kGolden;
    putInt32(big, kArrayLengthAt, 0x7FFFFFFF);
    // The extra flags go in before the end record, making the stream over 100000 bytes long. A
    // bound that grows with the input would be too loose here, so the check below uses a fixed
    // 4096.
    big.insert(big.end() - 1, 100000, 1);
    // Must come after the big buffer is built, or that allocation would be the largest one
    // recorded.
    iotest::AllocationProbe probe;
    EXPECT_FALSE(eng::nrbf::read(big).record);
    EXPECT_LE(probe.largest(), 4096u);
}

}  // namespace
