#include "Scripts/WordListMigration.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "Scripts/BonusFile.h"
#include "Scripts/LettersBoard.h"
#include "Scripts/ProgressFile.h"
#include "engine/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"
#include "engine/io/ObjectStream.h"
#include "engine/io/SettingsStore.h"

namespace wordlists {

namespace {

constexpr std::string_view kJournalHeader = "quillorn word lists journal 1\n";
constexpr std::string_view kJournalEnd = "end\n";
constexpr std::size_t kMaxFileBytes = 64 * 1024;  // a progress or bonus file is far smaller

// Whether `name` is `prefix`, a level number (1 to 999999999, no leading zero) and `suffix`: the
// names the game gives a level's files. Matched by hand: a regular expression would bring the whole
// locale machinery into the web page's download.
bool isNumberedName(std::string_view name, std::string_view prefix, std::string_view suffix) {
    if (!name.starts_with(prefix) || !name.ends_with(suffix) || name.size() < prefix.size() + suffix.size())
        return false;
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.empty() || digits.size() > 9 || digits.front() == '0') return false;
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isLevelFileName(const std::string& name) {
    return isNumberedName(name, "player", ".fun") || isNumberedName(name, "bonus", ".txt");
}

// Whether the folder holds any level's progress file: a folder without one has nothing to map.
bool anyProgressFile(const std::filesystem::path& dir) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (isNumberedName(it->path().filename().string(), "player", ".fun")) return true;
    return false;
}

// A progress file's found flags, or nullopt when it is missing or not a whole record (the level moves
// such a file aside itself when it starts).
std::optional<std::vector<bool>> storedFlags(const std::filesystem::path& file) {
    const std::optional<std::vector<std::uint8_t>> bytes = eng::readWholeFile(file, kMaxFileBytes);
    if (!bytes) return std::nullopt;
    const eng::nrbf::ReadResult read = eng::nrbf::read(*bytes);
    if (!read.record || !read.record->className.ends_with("+PlayerData") || read.record->members.size() != 2 ||
        read.record->members[0].name != "bools" || read.record->members[1].name != "score")
        return std::nullopt;
    const auto* flags = std::get_if<std::vector<bool>>(&read.record->members[0].value);
    if (!flags || !std::holds_alternative<std::int32_t>(read.record->members[1].value)) return std::nullopt;
    return *flags;
}

// The new content of every file the mapping changes.
Files mappedFiles(const eng::Runtime& rt, const std::vector<Level>& pack, const PreviousLists& previous) {
    Files files;
    const std::filesystem::path& dir = rt.appDataDir();
    for (const auto& [number, oldWords] : previous) {
        if (number < 1 || static_cast<std::size_t>(number) > pack.size()) continue;
        const Level& level = pack[static_cast<std::size_t>(number) - 1];
        const std::filesystem::path progressPath = progress::levelFilePath(rt, number);
        const std::optional<std::vector<bool>> oldFlags = storedFlags(progressPath);
        if (!oldFlags) continue;
        const BoardDefinition& board = boardDefinition(level.letters);
        bonusfile::Loaded bonus = bonusfile::load(dir, number, rt.platform().log);
        const std::size_t bonusBefore = bonus.words.size();
        Remapped mapped =
            remap(*oldFlags, oldWords, level.words, static_cast<std::size_t>(board.rows), std::move(bonus.words));
        const auto score = static_cast<std::int32_t>(std::count(mapped.flags.begin(), mapped.flags.end(), true));
        files[progressPath.filename().string()] = progress::encode(board.fileClass, {mapped.flags, score});
        if (mapped.bonus.size() != bonusBefore)
            files[bonusfile::path(dir, number).filename().string()] = bonusfile::encode(mapped.bonus);
    }
    return files;
}

// Writes every file whole; false when one could not be written (each failure is logged).
bool writeAll(const std::filesystem::path& dir, const Files& files, const eng::Storage& storage) {
    eng::FolderFlushes folders;
    bool all = true;
    for (const auto& [name, bytes] : files) {
        if (std::optional<eng::WriteFailure> failure = eng::tryWriteFileAtomically(dir / name, bytes, storage, &folders)) {
            storage.logLine(failure->line);
            all = false;
        }
    }
    eng::flushFolders(folders, storage);
    return all;
}

// The files are in place: the key says so, and only once it is on disk does the journal go.
void finish(eng::Runtime& rt, const std::filesystem::path& journal, int key, const eng::Storage& storage) {
    rt.settings().setInt(kSettingsKey, key);
    if (!rt.settings().flush(storage)) return;  // the journal stays, and the next start writes its files again
    std::error_code ec;
    std::filesystem::remove(journal, ec);
}

}  // namespace

int fingerprint(const std::vector<Level>& pack) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    const auto add = [&hash](char c) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    };
    for (const Level& level : pack) {
        add(static_cast<char>('0' + level.letters));
        for (const std::string& word : level.words) {
            for (char c : word) add(c);
            add(' ');
        }
        add('\n');
    }
    return static_cast<int>(hash & 0x7fffffffu) | 1;  // positive, and never 0
}

Remapped remap(const std::vector<bool>& oldFlags, const std::vector<std::string>& oldWords,
               const std::vector<std::string>& newWords, std::size_t flagCount, std::vector<std::string> bonus) {
    Remapped out{std::vector<bool>(flagCount, false), std::move(bonus)};
    for (std::size_t i = 0; i < oldFlags.size() && i < oldWords.size(); ++i) {
        if (!oldFlags[i]) continue;
        const std::string& word = oldWords[i];
        const auto at = std::find(newWords.begin(), newWords.end(), word);
        const auto index = static_cast<std::size_t>(at - newWords.begin());
        if (at != newWords.end() && index < flagCount)
            out.flags[index] = true;
        else if (std::find(out.bonus.begin(), out.bonus.end(), word) == out.bonus.end())
            out.bonus.push_back(word);
    }
    return out;
}

std::vector<std::uint8_t> writeJournal(const Files& files) {
    std::vector<std::uint8_t> out(kJournalHeader.begin(), kJournalHeader.end());
    for (const auto& [name, bytes] : files) {
        const std::string head = name + " " + std::to_string(bytes.size()) + "\n";
        out.insert(out.end(), head.begin(), head.end());
        out.insert(out.end(), bytes.begin(), bytes.end());
        out.push_back('\n');
    }
    out.insert(out.end(), kJournalEnd.begin(), kJournalEnd.end());
    return out;
}

std::optional<Files> readJournal(const std::vector<std::uint8_t>& bytes) {
    std::string_view rest(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!rest.starts_with(kJournalHeader)) return std::nullopt;
    rest.remove_prefix(kJournalHeader.size());
    Files files;
    while (rest != kJournalEnd) {
        const std::size_t space = rest.find(' '), newline = rest.find('\n');
        if (space == std::string_view::npos || newline == std::string_view::npos || space > newline) return std::nullopt;
        const std::string name(rest.substr(0, space));
        const std::string_view count = rest.substr(space + 1, newline - space - 1);
        std::size_t size = 0;
        const auto [ptr, ec] = std::from_chars(count.data(), count.data() + count.size(), size);
        if (ec != std::errc{} || ptr != count.data() + count.size() || !isLevelFileName(name) || files.count(name) ||
            size > kMaxFileBytes)
            return std::nullopt;
        rest.remove_prefix(newline + 1);
        if (rest.size() < size + 1 || rest[size] != '\n') return std::nullopt;
        files[name].assign(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(size));
        rest.remove_prefix(size + 1);
    }
    return files;
}

namespace {

void bringUpToDateOrThrow(eng::Runtime& rt, const std::vector<Level>& pack, const PreviousLists* previous) {
    const eng::Storage storage = rt.platform().storage();
    const eng::Log& log = rt.platform().log;
    const std::filesystem::path& dir = rt.appDataDir();
    const std::filesystem::path journal = dir / std::string(kJournalName);
    const int key = fingerprint(pack);
    eng::SettingsStore& settings = rt.settings();

    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(journal, ec))) {
        if (settings.getInt(kSettingsKey, 0) == key) {  // finished but for the journal's removal
            std::filesystem::remove(journal, ec);
            return;
        }
        const std::optional<std::vector<std::uint8_t>> bytes = eng::readWholeFile(journal, 64 * kMaxFileBytes);
        const std::optional<Files> files = bytes ? readJournal(*bytes) : std::nullopt;
        if (files) {
            if (writeAll(dir, *files, storage)) finish(rt, journal, key, storage);
            return;
        }
        // Written whole or not at all, so only something else can have damaged it.
        const std::optional<std::filesystem::path> aside = eng::moveAside(journal);
        log.write("Saved word lists journal " + journal.string() + " is damaged" +
                  (aside ? "; kept as " + aside->string() : "; it could not be moved aside"));
        if (!aside) return;
    }
    if (settings.getInt(kSettingsKey, 0) == key) return;
    if (!anyProgressFile(dir)) {
        settings.setInt(kSettingsKey, key);  // nothing saved yet: whatever comes follows this pack
        return;
    }
    if (!previous) {
        log.write("Saves made with an earlier level pack wait for its word lists, which cannot be read");
        return;
    }
    const Files files = mappedFiles(rt, pack, *previous);
    if (files.empty()) {
        finish(rt, journal, key, storage);
        return;
    }
    if (!eng::writeFileAtomically(journal, writeJournal(files), storage)) return;  // tried again next start
    log.write("Saves made with an earlier level pack: " + std::to_string(files.size()) +
              " files follow the new word lists");
    if (writeAll(dir, files, storage)) {
        finish(rt, journal, key, storage);
        return;
    }
    // Some file could not be replaced: this run plays the mapped files from the save queue, which
    // tries them again at every frame, and the next start writes the journal's files again.
    for (const auto& [name, bytes] : files) rt.saves().put(dir / name, bytes);
}

}  // namespace

void bringUpToDate(eng::Runtime& rt, const std::vector<Level>& pack, const PreviousLists* previous) {
    try {
        bringUpToDateOrThrow(rt, pack, previous);
    } catch (...) {
        // A write that throws broke the run off mid-save (as the runtime's own saves do): nothing more
        // is written, so the disk keeps what a kill at that instant would leave.
        rt.settings().stopSaving();
        rt.saves().stop();
        throw;
    }
}

}  // namespace wordlists
