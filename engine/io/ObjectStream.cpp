/*
 * Turns one ClassRecord, a named class whose members are Int32 values or boolean arrays, into a
 * byte stream and back. write() sends header, library, class description, member values, array
 * contents and an end mark through Writer, and read() walks the same order through Reader,
 * accepting only this shape. Both number the arrays from kFirstArrayId in member order, so a
 * change to the layout or numbering on one side needs the same change on the other. Reader keeps
 * the text of the first fault, and read() gives up at once and returns that text without a record.
 */
#include "engine/io/ObjectStream.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>

// Self-contained on purpose (no Log, no other engine code) so the fuzz target can build it alone.

namespace eng::nrbf {

namespace {

// Record types, binary types and primitive types of the stream format that this shape uses.
constexpr std::uint8_t kHeaderRecord = 0;
constexpr std::uint8_t kClassWithMembersAndTypes = 5;
constexpr std::uint8_t kMemberReference = 9;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::uint8_t kBinaryLibrary = 12;
constexpr std::uint8_t kArraySinglePrimitive = 15;
constexpr std::uint8_t kBinaryTypePrimitive = 0;
constexpr std::uint8_t kBinaryTypePrimitiveArray = 7;
constexpr std::uint8_t kPrimitiveBoolean = 1;
constexpr std::uint8_t kPrimitiveInt32 = 8;

// Object ids within one stream: the header names the class object as root by kRootId, the class
// points to its library by kLibraryId, and arrays count up from kFirstArrayId. Two array members
// therefore get 3 and 4, clear of the ids 1 and 2 already taken.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kFirstArrayId = 3;

// Smallest possible member: 1-byte name, binary type, additional info and a 4-byte Int32 value.
constexpr std::size_t kMinMemberBytes = 7;
// Saved records have a handful of fields; a larger count is damage, refused before anything is allocated.
constexpr std::size_t kMaxMembers = 64;

// Whatever is not a boolean array is handled as an Int32 by write(), so a further alternative in
// the variant would make its std::get throw.
bool isArray(const Member& member) { return std::holds_alternative<std::vector<bool>>(member.value); }

class Writer {
public:
    void byte(std::uint8_t value) { m_out.push_back(value); }
    void int32(std::int32_t value) {
        // Low byte first. Shifting the unsigned copy keeps negative values well defined: -1
        // becomes four 0xFF bytes.
        auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i, bits >>= 8) m_out.push_back(static_cast<std::uint8_t>(bits & 0xFFu));
    }
    void string(std::string_view text) {
        std::size_t length = text.size();
        // Seven bits of the length per byte, lowest first, with the top bit set while more follow:
        // 300 is written as 0xAC 0x02.
        while (length >= 0x80) {
            m_out.push_back(static_cast<std::uint8_t>((length & 0x7Fu) | 0x80u));
            length >>= 7;
        }
        m_out.push_back(static_cast<std::uint8_t>(length));
        m_out.insert(m_out.end(), text.begin(), text.end());
    }
    // Moves the buffer out, so call it last.
    std::vector<std::uint8_t> take() { return std::move(m_out); }

private:
    std::vector<std::uint8_t> m_out;
};

// Rejects overlong forms, surrogates and code points past U+10FFFF, as a strict decoder would.
bool isValidUtf8(std::span<const std::uint8_t> s) {
    std::size_t i = 0;
    while (i < s.size()) {
        std::uint8_t lead = s[i];
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        // The smallest code point that needs this many bytes. 0xC0 0x80 decodes to 0, which is
        // below 0x80, and is refused as overlong.
        std::uint32_t minimum = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1Fu, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0Fu, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07u, minimum = 0x10000;
        } else {
            return false;
        }
        // The bytes left include the lead byte, so a three-byte sequence (extra = 2) with only 2
        // bytes left is cut short. This check keeps the loop below inside the span.
        if (s.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3Fu);
        }
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

/// A cursor over the input that records the first fault; every read checks the bytes left first.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    const std::string& error() const { return m_error; }
    std::size_t offset() const { return m_pos; }
    std::size_t left() const { return m_bytes.size() - m_pos; }

    // Always returns false so that a check can report and leave in one statement. Later messages
    // are dropped, because the first fault is the one that explains the rest.
    bool fail(std::string message) {
        if (m_error.empty()) m_error = std::move(message);
        return false;
    }

    // Compares against what is left instead of adding count to m_pos, so a huge count cannot wrap
    // around.
    bool need(std::size_t count) {
        if (left() >= count) return true;
        return fail("truncated at offset " + std::to_string(m_pos));
    }

    bool byte(std::uint8_t& out) {
        if (!need(1)) return false;
        out = m_bytes[m_pos++];
        return true;
    }

    bool int32(std::int32_t& out) {
        if (!need(4)) return false;
        std::uint32_t bits = 0;
        // Starts at the highest byte because the stream holds the lowest first: 2C 01 00 00 gives
        // 300.
        for (int i = 3; i >= 0; --i) bits = (bits << 8) | m_bytes[m_pos + static_cast<std::size_t>(i)];
        m_pos += 4;
        out = static_cast<std::int32_t>(bits);
        return true;
    }

    bool record(std::uint8_t expected, std::string_view name) {
        // Taken before the read moves the cursor, so the message points at the offending byte and
        // not past it.
        std::size_t at = m_pos;
        std::uint8_t type = 0;
        if (!byte(type)) return false;
        if (type == expected) return true;
        return fail("expected " + std::string(name) + " (record type " + std::to_string(expected) + ") at offset " +
                    std::to_string(at) + ", found record type " + std::to_string(type));
    }

    bool fixedByte(std::uint8_t expected, std::string_view what) {
        std::size_t at = m_pos;
        std::uint8_t value = 0;
        if (!byte(value)) return false;
        if (value == expected) return true;
        return fail(std::string(what) + " is " + std::to_string(value) + " at offset " + std::to_string(at) +
                    ", expected " + std::to_string(expected));
    }

    bool fixedInt32(std::int32_t expected, std::string_view what) {
        std::size_t at = m_pos;
        std::int32_t value = 0;
        if (!int32(value)) return false;
        if (value == expected) return true;
        return fail(std::string(what) + " is " + std::to_string(value) + " at offset " + std::to_string(at) +
                    ", expected " + std::to_string(expected));
    }

    /// A length-prefixed string: a 7-bit-encoded length of at most 5 bytes, then that many UTF-8 bytes.
    bool string(std::string& out, std::string_view what) {
        std::size_t at = m_pos;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            // Stops before a sixth byte, whose shift of 35 would exceed the 32-bit length.
            if (i == 5) return fail("length of " + std::string(what) + " at offset " + std::to_string(at) + " is longer than 5 bytes");
            std::uint8_t b = 0;
            if (!byte(b)) return false;
            length |= static_cast<std::uint32_t>(b & 0x7Fu) << (7 * i);
            if ((b & 0x80u) == 0) {
                // The fifth byte lands at bit 28, so 0x07 is the largest that keeps the length
                // within 0x7FFFFFFF, the Int32 maximum.
                if (i == 4 && b > 0x07) {
                    return fail("length of " + std::string(what) + " at offset " + std::to_string(at) + " overflows");
                }
                // A zero final byte means a longer encoding than needed, which no writer emits.
                if (i > 0 && b == 0) {
                    return fail("length of " + std::string(what) + " at offset " + std::to_string(at) + " is overlong");
                }
                break;
            }
        }
        // Checked before the text is copied, so a damaged length cannot cause a large allocation.
        if (!need(length)) return false;
        auto text = m_bytes.subspan(m_pos, length);
        if (!isValidUtf8(text)) return fail(std::string(what) + " at offset " + std::to_string(m_pos) + " is not valid UTF-8");
        out.assign(text.begin(), text.end());
        m_pos += length;
        return true;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    std::string m_error;
};

// Call only after a Reader check has returned false or fail() has run; otherwise the result has
// neither a record nor an error.
ReadResult failure(const Reader& reader) { return ReadResult{std::nullopt, reader.error()}; }

}  // namespace

// Does not validate the record: more than kMaxMembers members, repeated names or text that is not
// UTF-8 are written as given, and read() then refuses the stream.
std::vector<std::uint8_t> write(const ClassRecord& record) {
    Writer out;
    out.byte(kHeaderRecord);
    out.int32(kRootId);
    out.int32(kHeaderId);
    out.int32(kMajorVersion);
    out.int32(kMinorVersion);

    out.byte(kBinaryLibrary);
    out.int32(kLibraryId);
    out.string(record.libraryName);

    out.byte(kClassWithMembersAndTypes);
    out.int32(kRootId);
    out.string(record.className);
    out.int32(static_cast<std::int32_t>(record.members.size()));
    // The class record is laid out by column, not by member: all names, then all binary types,
    // then all element types. Hence three passes over the same members.
    for (const Member& member : record.members) out.string(member.name);
    for (const Member& member : record.members) out.byte(isArray(member) ? kBinaryTypePrimitiveArray : kBinaryTypePrimitive);
    for (const Member& member : record.members) out.byte(isArray(member) ? kPrimitiveBoolean : kPrimitiveInt32);
    out.int32(kLibraryId);

    // Array members put only a reference here; their contents follow after the last member value.
    std::int32_t nextId = kFirstArrayId;
    for (const Member& member : record.members) {
        if (isArray(member)) {
            out.byte(kMemberReference);
            out.int32(nextId++);
        } else {
            out.int32(std::get<std::int32_t>(member.value));
        }
    }

    // Restarts the numbering so that each array record gets the id its reference used above. Both
    // loops must visit the members in the same order.
    nextId = kFirstArrayId;
    for (const Member& member : record.members) {
        if (!isArray(member)) continue;
        const auto& bools = std::get<std::vector<bool>>(member.value);
        out.byte(kArraySinglePrimitive);
        out.int32(nextId++);
        out.int32(static_cast<std::int32_t>(bools.size()));
        out.byte(kPrimitiveBoolean);
        for (bool b : bools) out.byte(b ? 1 : 0);
    }

    out.byte(kMessageEnd);
    return out.take();
}

ReadResult read(std::span<const std::uint8_t> bytes) {
    Reader in(bytes);
    ClassRecord record;

    if (!in.record(kHeaderRecord, "stream header") || !in.fixedInt32(kRootId, "root id") ||
        !in.fixedInt32(kHeaderId, "header id") || !in.fixedInt32(kMajorVersion, "major version") ||
        !in.fixedInt32(kMinorVersion, "minor version")) {
        return failure(in);
    }

    if (!in.record(kBinaryLibrary, "library record") || !in.fixedInt32(kLibraryId, "library id") ||
        !in.string(record.libraryName, "library name")) {
        return failure(in);
    }

    std::int32_t memberCount = 0;
    if (!in.record(kClassWithMembersAndTypes, "class record") || !in.fixedInt32(kRootId, "class object id") ||
        !in.string(record.className, "class name") || !in.int32(memberCount)) {
        return failure(in);
    }
    // Tested before the cast, which would turn -1 into an enormous size_t.
    if (memberCount < 0) {
        in.fail("negative member count " + std::to_string(memberCount));
        return failure(in);
    }
    auto count = static_cast<std::size_t>(memberCount);
    if (count > kMaxMembers) {
        in.fail("member count " + std::to_string(count) + " is more than a saved record has");
        return failure(in);
    }
    // Bounds the count by the input before any vector is sized by it: with 20 bytes left, 20 / 7
    // allows 2 members, so a count of 3 is refused. Dividing also avoids an overflowing product.
    if (count > in.left() / kMinMemberBytes) {
        in.fail("truncated: member count " + std::to_string(count) + " exceeds the bytes left");
        return failure(in);
    }

    record.members.resize(count);
    std::set<std::string, std::less<>> seen;
    for (Member& member : record.members) {
        if (!in.string(member.name, "member name")) return failure(in);
        if (!seen.insert(member.name).second) {
            in.fail("member name '" + member.name + "' appears twice");
            return failure(in);
        }
    }

    // Kept for the three loops that follow, because the element types, values and array records
    // all depend on which members are arrays.
    std::vector<bool> arrayMember(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = in.offset();
        std::uint8_t type = 0;
        if (!in.byte(type)) return failure(in);
        if (type != kBinaryTypePrimitive && type != kBinaryTypePrimitiveArray) {
            in.fail("member '" + record.members[i].name + "' has unsupported binary type " + std::to_string(type) +
                    " at offset " + std::to_string(at));
            return failure(in);
        }
        arrayMember[i] = type == kBinaryTypePrimitiveArray;
    }
    for (std::size_t i = 0; i < count; ++i) {
        bool array = arrayMember[i];
        if (!in.fixedByte(array ? kPrimitiveBoolean : kPrimitiveInt32,
                          array ? "element type of array member '" + record.members[i].name + "'"
                                : "type of member '" + record.members[i].name + "'")) {
            return failure(in);
        }
    }
    if (!in.fixedInt32(kLibraryId, "class library id")) return failure(in);

    std::int32_t nextId = kFirstArrayId;
    for (std::size_t i = 0; i < count; ++i) {
        Member& member = record.members[i];
        if (!arrayMember[i]) {
            std::int32_t value = 0;
            if (!in.int32(value)) return failure(in);
            member.value = value;
            continue;
        }
        // Ids must rise by one per array member, so two members cannot share an array and
        // references cannot come out of order.
        if (!in.record(kMemberReference, "member reference") ||
            !in.fixedInt32(nextId++, "object id referenced by member '" + member.name + "'")) {
            return failure(in);
        }
        // Empty until the array records are read in the next loop.
        member.value = std::vector<bool>();
    }

    nextId = kFirstArrayId;
    for (std::size_t i = 0; i < count; ++i) {
        if (!arrayMember[i]) continue;
        std::int32_t length = 0;
        if (!in.record(kArraySinglePrimitive, "boolean array record") ||
            !in.fixedInt32(nextId++, "array object id") || !in.int32(length)) {
            return failure(in);
        }
        if (length < 0) {
            in.fail("negative array length " + std::to_string(length));
            return failure(in);
        }
        if (!in.fixedByte(kPrimitiveBoolean, "array element type")) return failure(in);
        auto size = static_cast<std::size_t>(length);
        // One byte per boolean, so a length above the bytes left cannot be honest. Refusing it
        // here keeps the vector below no longer than the input.
        if (size > in.left()) {
            in.fail("truncated: array length " + std::to_string(size) + " exceeds the " + std::to_string(in.left()) +
                    " bytes left");
            return failure(in);
        }
        std::vector<bool> bools(size);
        for (std::size_t k = 0; k < size; ++k) {
            std::size_t at = in.offset();
            std::uint8_t b = 0;
            // The result can be ignored: the length check above already guarantees this byte is
            // there.
            in.byte(b);
            // Only 0 and 1 pass, the two values write() produces.
            if (b > 1) {
                in.fail("boolean byte " + std::to_string(b) + " at offset " + std::to_string(at));
                return failure(in);
            }
            bools[k] = b == 1;
        }
        record.members[i].value = std::move(bools);
    }

    if (!in.record(kMessageEnd, "end record")) return failure(in);
    // The end record must be the last byte; anything after it makes the whole stream invalid.
    if (in.left() != 0) {
        in.fail("trailing bytes after the end record");
        return failure(in);
    }
    return ReadResult{std::move(record), {}};
}

}  // namespace eng::nrbf
