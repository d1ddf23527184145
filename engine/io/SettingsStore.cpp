#include "engine/io/SettingsStore.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/Crc32.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"
#include "engine/io/SaveQueue.h"

#include <unistd.h>

// The file is plain text so a player can read it:
//   settings 1
//   <escaped key>=<decimal value>
//   checksum <CRC-32 of every byte above, 8 lowercase hex digits>
// Keys escape '\', '=' and control bytes; the checksum line catches both damage and a cut-short file.

namespace eng {

static_assert(sizeof(int) == 4, "settings values are stored as 32-bit integers");

namespace {

constexpr std::string_view kHeader = "settings 1";
constexpr std::string_view kHeaderPrefix = "settings ";
constexpr std::string_view kChecksumPrefix = "checksum ";
constexpr char kHexDigits[] = "0123456789abcdef";

std::string hex8(std::uint32_t value) {
    std::string text(8, '0');
    // Fills from the last digit backwards, four bits a turn, so leading zeros stay: 0x2F gives
    // "0000002f".
    for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kHexDigits[value & 0xFu];
    return text;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The key "a=b" becomes "a\=b" and a newline in a key becomes "\x0a". An unescaped '=' therefore
// always ends the key, and a raw newline always ends the line. Bytes from 0x80 up pass unchanged,
// which keeps UTF-8 readable.
void appendEscapedKey(std::string& out, std::string_view key) {
    for (char ch : key) {
        auto byte = static_cast<std::uint8_t>(ch);
        if (ch == '\\' || ch == '=') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out.push_back(kHexDigits[byte >> 4]);
            out.push_back(kHexDigits[byte & 0xFu]);
        } else {
            out.push_back(ch);
        }
    }
}

/// Parses "<escaped key>=<value>"; nullopt for anything the writer would never have produced (callers
/// also compare the entry written back, which settles escapes and digits the writer spells one way).
std::optional<std::pair<std::string, int>> parseEntry(std::string_view line) {
    std::string key;
    std::size_t i = 0;
    // Stops at the first unescaped '='. An escaped one is consumed inside the body, which moves i
    // past it.
    for (; i < line.size() && line[i] != '='; ++i) {
        char ch = line[i];
        auto byte = static_cast<std::uint8_t>(ch);
        if (byte < 0x20 || byte == 0x7F) return std::nullopt;
        if (ch != '\\') {
            key.push_back(ch);
            continue;
        }
        if (++i >= line.size()) return std::nullopt;
        if (line[i] == '\\' || line[i] == '=') {
            key.push_back(line[i]);
        } else if (line[i] == 'x' && i + 2 < line.size()) {
            // Both digits lie inside the line, as i + 2 was just checked. For "\x0a" high is 0 and
            // low is 10, so byte 10 is added; i += 2 then rests on the last digit and the loop's
            // own ++i steps past it.
            int high = hexValue(line[i + 1]);
            int low = hexValue(line[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            key.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    if (i >= line.size()) return std::nullopt;
    std::string_view digits = line.substr(i + 1);
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" leaves end short of the
    // text's end, and 2147483648 reports an out of range error. Both are refused. "007" passes
    // here and is caught by the comparison in parse().
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return std::pair{std::move(key), value};
}

void appendEntry(std::string& out, std::string_view key, int value) {
    appendEscapedKey(out, key);
    out.push_back('=');
    out += std::to_string(value);
    out.push_back('\n');
}

}  // namespace

// Entries go into values as they are read, so a failure midway leaves the earlier ones there and
// load() has to clear them. Pass an empty map: the order check compares each key with the last one
// held.
std::optional<std::string> SettingsStore::parse(std::string_view text, Values& values) {
    if (text.empty()) return "it is empty";
    std::size_t headerEnd = text.find('\n');
    // Without a newline headerEnd is npos and the header is the whole text. A bare "settings 1"
    // passes this comparison and is refused by the final newline check below.
    std::string_view header = text.substr(0, headerEnd);
    if (header != kHeader) {
        if (header.substr(0, kHeaderPrefix.size()) == kHeaderPrefix) {
            return "unknown version '" + std::string(header.substr(kHeaderPrefix.size())) + "'";
        }
        return std::string("not a settings file");
    }
    if (text.back() != '\n') return std::string("it was cut short");
    // Searching from size() - 2 skips the final newline. If the header is the only line, rfind()
    // finds nothing, npos + 1 wraps to 0, and lastStart == 0 reports the missing checksum.
    std::size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
    std::string_view last = text.substr(lastStart, text.size() - 1 - lastStart);
    if (lastStart == 0 || last.substr(0, kChecksumPrefix.size()) != kChecksumPrefix) {
        return std::string("no checksum line; it was probably cut short");
    }
    std::string_view body = text.substr(0, lastStart);
    if (last.substr(kChecksumPrefix.size()) != hex8(crc32(body))) return std::string("checksum mismatch");

    std::size_t lineNumber = 1;
    // body ends with a newline, so find() succeeds for every line. A file without entries has
    // start equal to body.size() and is valid.
    for (std::size_t start = headerEnd + 1; start < body.size(); ++lineNumber) {
        std::size_t end = body.find('\n', start);
        const std::string_view line = body.substr(start, end - start);
        auto entry = parseEntry(line);
        if (!entry) return "line " + std::to_string(lineNumber + 1) + " is malformed";
        // Writing the entry back exposes other spellings of the same data: "a=007" returns as
        // "a=7", and "\x41=1" returns as "A=1".
        std::string again;
        appendEntry(again, entry->first, entry->second);
        if (std::string_view(again).substr(0, again.size() - 1) != line)
            return "line " + std::to_string(lineNumber + 1) + " is not written the way this game writes it";
        // Keys must rise strictly, as they do when format() walks the map. This also makes end()
        // the right hint for the insertion below.
        if (!values.empty() && !(values.rbegin()->first < entry->first)) {
            return "line " + std::to_string(lineNumber + 1) +
                   (values.contains(entry->first) ? " repeats a key" : " is out of order");
        }
        values.emplace_hint(values.end(), std::move(entry->first), entry->second);
        start = end + 1;
    }
    return std::nullopt;
}

std::string SettingsStore::format(const Values& values) {
    std::string text(kHeader);
    text.push_back('\n');
    for (const auto& [key, value] : values) appendEntry(text, key, value);
    // Summed before the checksum line is added, so it covers the same bytes that parse() takes as
    // body.
    std::uint32_t sum = crc32(text);
    text += kChecksumPrefix;
    text += hex8(sum);
    text.push_back('\n');
    return text;
}

SettingsStore::SettingsStore(std::filesystem::path file, const Log& log, bool mayRepair, std::filesystem::path previous)
    : m_file(std::move(file)), m_previous(std::move(previous)) {
    load(log, mayRepair);
}

SettingsStore::~SettingsStore() {
    try {
        flush(Storage{});
    } catch (...) {
        // A destructor must not throw; the disk keeps the last complete save.
    }
}

bool SettingsStore::has(std::string_view key) const { return m_values.find(key) != m_values.end(); }

int SettingsStore::getInt(std::string_view key, int fallback) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : it->second;
}

void SettingsStore::setInt(std::string_view key, int value) {
    if (const auto range = m_ranges.find(key); range != m_ranges.end())
        value = std::clamp(value, range->second.first, range->second.second);
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), value);
    } else if (it->second == value) {
        return;
    } else {
        it->second = value;
    }
    m_dirty = true;
}

namespace {

// Reads a settings file into values; the reason it is not a whole one of ours, or nullopt when it is
// (or when there is none: `missing`). `text` gets the file's bytes when they parse.
std::optional<std::string> readSettings(const std::filesystem::path& file, SettingsStore::Values& values,
                                        bool& missing, std::string& text) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(file, ec);
    missing = status.type() == std::filesystem::file_type::not_found;
    if (missing) return std::nullopt;
    if (auto bytes = readWholeFile(file, SettingsStore::kMaxFileBytes)) {
        std::string read(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        std::optional<std::string> reason = SettingsStore::parse(read, values);
        if (!reason) text = std::move(read);
        return reason;
    }
    if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(file, ec) > SettingsStore::kMaxFileBytes && !ec)
        return "larger than " + std::to_string(SettingsStore::kMaxFileBytes) + " bytes";
    return std::string("it cannot be read");
}

}  // namespace

void SettingsStore::load(const Log& log, bool mayRepair) {
    bool missing = false;
    std::string text;
    const std::optional<std::string> reason = readSettings(m_file, m_values, missing, text);
    if (missing) return;
    if (!reason) {
        m_onDisk = std::move(text);
        return;
    }

    m_values.clear();
    std::string line = "Settings file " + m_file.string() + " is damaged (" + *reason + "); ";
    if (!mayRepair) {
        m_canSave = false;
        log.write(line + "it is left untouched for the folder's other user; starting with defaults that will not be saved");
        return;
    }
    const std::optional<std::filesystem::path> kept = moveAside(m_file);
    if (!kept) {
        // Never overwrite a file we could not keep: the player may still want it back.
        m_canSave = false;
        log.write(line + "it could not be moved aside, so it stays untouched; starting with defaults that will not be saved");
        return;
    }
    line += "kept as " + kept->string();
    if (!m_previous.empty()) {
        Values previous;
        bool previousMissing = false;
        std::string previousText;
        const std::optional<std::string> previousReason = readSettings(m_previous, previous, previousMissing, previousText);
        if (!previousMissing && !previousReason) {
            m_values = std::move(previous);
            m_dirty = true;  // the current file comes back at the first flush
            log.write(line + ", starting from the previous settings in " + m_previous.string());
            return;
        }
        if (!previousMissing) {
            const std::optional<std::filesystem::path> previousKept = moveAside(m_previous);
            line += "; the previous settings " + m_previous.string() + " are damaged too (" + *previousReason + ")";
            if (previousKept)
                line += ", kept as " + previousKept->string();
            else
                m_keepPrevious = false;  // what could not be moved aside is never replaced
        }
    }
    log.write(line + ", starting with defaults");
}

void SettingsStore::setRange(std::string_view key, int lo, int hi, const Log& log) {
    m_ranges.insert_or_assign(std::string(key), std::pair{lo, hi});
    const auto it = m_values.find(key);
    if (it == m_values.end()) return;
    const int inRange = std::clamp(it->second, lo, hi);
    if (inRange == it->second) return;
    log.write("Settings: \"" + std::string(key) + "\" holds " + std::to_string(it->second) + ", outside " +
              std::to_string(lo) + " to " + std::to_string(hi) + "; it is read as " + std::to_string(inRange));
    it->second = inRange;
    m_dirty = true;
}

void SettingsStore::keepPrevious(const Storage& storage, FolderFlushes* later) {
    std::filesystem::path temp = m_previous;
    temp += ".tmp";
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return;
    // The file on disk becomes the previous generation under a second name for the same bytes, which
    // were flushed when they were written: nothing is copied and nothing more is flushed.
    if (::link(m_file.c_str(), temp.c_str()) == 0) {
        ::rename(temp.c_str(), m_previous.c_str());
        // A rename between two names of one file does nothing (a write that failed after the last
        // keep left the previous file the current one): the second name goes by hand.
        ::unlink(temp.c_str());
        return;
    }
    if (errno == ENOENT || !m_onDisk) return;  // no current file yet
    // A file system without hard links (the web page's): the text last written goes there instead.
    tryWriteFileAtomically(m_previous, std::span(reinterpret_cast<const std::uint8_t*>(m_onDisk->data()), m_onDisk->size()),
                           storage, later);
}

bool SettingsStore::flush(const Storage& storage, FolderFlushes* later) {
    if (!m_dirty) return true;
    if (!m_canSave) return false;
    std::string text = format(m_values);
    try {
        if (!m_previous.empty() && m_keepPrevious) keepPrevious(storage, later);
        if (!writeRetried(m_file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), m_failure,
                          storage, later))
            return false;
    } catch (...) {
        m_canSave = false;
        throw;
    }
    m_onDisk = std::move(text);
    m_dirty = false;
    return true;
}

}  // namespace eng
