#include "Scripts/ProgressFile.h"

#include "Scripts/DailyPuzzle.h"

#include <algorithm>
#include <string_view>

#include "Scripts/GameFiles.h"
#include "engine/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"
#include "engine/io/ObjectStream.h"

namespace progress {

namespace {

// A progress file is a few hundred bytes; anything far larger is not one of ours.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

std::string className(std::string_view board) {
    return std::string(board) + "+PlayerData";
}

// Why a decoded stream is not a record of this board, or empty when it is one.
std::string mismatch(const eng::nrbf::ClassRecord& r, std::string_view board, std::size_t flagCount) {
    if (r.className != className(board)) return "it holds a " + r.className + " record";
    if (r.members.size() != 2 || r.members[0].name != "bools" || r.members[1].name != "score")
        return "its record does not have the fields bools and score";
    const auto* bools = std::get_if<std::vector<bool>>(&r.members[0].value);
    const auto* score = std::get_if<std::int32_t>(&r.members[1].value);
    if (!bools || !score) return "its fields have the wrong types";
    if (bools->size() != flagCount)
        return "it has " + std::to_string(bools->size()) + " found flags instead of " + std::to_string(flagCount);
    if (*score < 0) return "its score is negative";
    return {};
}

// Moves a damaged file aside and logs it; false when it could not be moved, so it stays untouched.
// While saving is stopped (another game owns the folder) nothing is moved: the file stays as it is.
bool keepAside(const eng::Runtime& rt, const std::filesystem::path& path, const std::string& reason,
               const char* startsFrom = "empty") {
    const eng::Log& log = rt.platform().log;
    std::string line = "Progress file " + path.string() + " is damaged (" + reason + ")";
    const std::optional<std::filesystem::path> aside =
        rt.saves().stopped() ? std::nullopt : eng::moveAside(path);
    if (aside)
        line += "; kept as " + aside->string() + " and the level starts " + startsFrom;
    else
        line += "; it could not be moved aside, so it stays untouched and the level starts " + std::string(startsFrom) +
                " without saving";
    log.write(line);
    return aside.has_value();
}

// The file's bytes as last saved: a save still waiting for its write (the folder was full or read-only)
// is the level's progress. Nullopt when it cannot be read, with `missing` set when there is no file.
std::optional<std::vector<std::uint8_t>> latestBytes(const eng::Runtime& rt, const std::filesystem::path& path,
                                                     bool& missing) {
    if (const std::vector<std::uint8_t>* waiting = rt.saves().pending(path)) return *waiting;
    std::error_code ec;
    missing = !std::filesystem::exists(path, ec);
    if (missing) return std::nullopt;
    return eng::readWholeFile(path, kMaxFileBytes);
}

}  // namespace

std::filesystem::path levelFilePath(const eng::Runtime& rt) {
    if (std::optional<std::filesystem::path> daily = DailyPuzzle::progressFile(rt)) return *daily;
    return levelFilePath(rt, rt.scenes().activeIndex());
}

std::filesystem::path levelFilePath(const eng::Runtime& rt, int sceneIndex) {
    return std::filesystem::path(rt.appDataDir().string() + "/player" + std::to_string(sceneIndex) +
                                 ".fun");
}

std::vector<std::uint8_t> encode(std::string_view board, const Record& record) {
    eng::nrbf::ClassRecord r;
    r.libraryName = std::string(kLibraryName);
    r.className = className(board);
    r.members.push_back({"bools", record.bools});
    r.members.push_back({"score", record.score});
    return eng::nrbf::write(r);
}

void save(eng::Runtime& rt, std::string_view board, const Record& record) {
    rt.saves().put(levelFilePath(rt), encode(board, record));
}

Loaded load(const eng::Runtime& rt, std::string_view board, std::size_t flagCount, std::size_t wordCount) {
    const std::filesystem::path path = levelFilePath(rt);
    const eng::Log& log = rt.platform().log;
    bool missing = false;
    std::optional<std::vector<std::uint8_t>> bytes = latestBytes(rt, path, missing);
    if (missing) {
        log.write("File not found");
        return {};
    }
    if (!bytes) return {std::nullopt, keepAside(rt, path, "it cannot be read or is too large")};
    eng::nrbf::ReadResult read = eng::nrbf::read(*bytes);
    if (!read.record) return {std::nullopt, keepAside(rt, path, read.error)};
    if (std::string why = mismatch(*read.record, board, flagCount); !why.empty())
        return {std::nullopt, keepAside(rt, path, why)};
    Loaded loaded;
    Record& out = loaded.record.emplace();
    out.bools = std::get<std::vector<bool>>(read.record->members[0].value);
    out.score = std::get<std::int32_t>(read.record->members[1].value);
    // The score counts the found words, so one that disagrees with the flags was not written by the game.
    // The flags are what the player sees on the board: the level goes on from them, with their count.
    const auto found = static_cast<std::int32_t>(std::count(out.bools.begin(), out.bools.end(), true));
    if (out.score != found) {
        loaded.writable = keepAside(
            rt, path,
            "its score " + std::to_string(out.score) + " does not match its " + std::to_string(found) + " found flags",
            "from its found flags");
        loaded.repaired = true;
    }
    // A flag past the level's words belongs to no word: it stays false, whoever set it.
    std::size_t cleared = 0;
    for (std::size_t i = std::min(wordCount, out.bools.size()); i < out.bools.size(); ++i)
        if (out.bools[i]) out.bools[i] = false, ++cleared;
    if (cleared > 0) {
        log.write("Progress file " + path.string() + " has " + std::to_string(cleared) +
                  " found flags past the level's " + std::to_string(wordCount) + " words; they are cleared");
        loaded.repaired = true;
    }
    out.score = static_cast<std::int32_t>(std::count(out.bools.begin(), out.bools.end(), true));
    return loaded;
}

namespace {

// A whole record of whichever board wrote it.
std::optional<progress::Record> anyBoardRecord(const eng::Runtime& rt, const std::filesystem::path& path) {
    bool missing = false;
    const std::optional<std::vector<std::uint8_t>> bytes = latestBytes(rt, path, missing);
    if (!bytes) return std::nullopt;
    const eng::nrbf::ReadResult read = eng::nrbf::read(*bytes);
    if (!read.record) return std::nullopt;
    const eng::nrbf::ClassRecord& r = *read.record;
    const std::string_view suffix = "+PlayerData";
    if (!r.className.ends_with(suffix)) return std::nullopt;
    const std::string board = r.className.substr(0, r.className.size() - suffix.size());
    const auto* bools = r.members.size() == 2 ? std::get_if<std::vector<bool>>(&r.members[0].value) : nullptr;
    if (!bools || !mismatch(r, board, bools->size()).empty()) return std::nullopt;
    return progress::Record{*bools, std::get<std::int32_t>(r.members[1].value)};
}

bool wonAndContinued(const eng::Runtime& rt, const std::filesystem::path& path) {
    const std::optional<progress::Record> record = anyBoardRecord(rt, path);
    return record && record->score == 0 && std::find(record->bools.begin(), record->bools.end(), true) == record->bools.end();
}

// The scene index in a progress file's name "player<index>.fun", or -1 for any other name.
int sceneIndexOf(const std::string& name) { return gamefiles::levelIndexIn(name, "player", ".fun"); }

}  // namespace

std::vector<bool> levelsWonAndContinued(const eng::Runtime& rt, int sceneCount) {
    std::vector<bool> won(static_cast<std::size_t>(std::max(sceneCount, 0)), false);
    // One look at the folder instead of one per level: most levels have no file yet.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(rt.appDataDir(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const int index = sceneIndexOf(it->path().filename().string());
        if (index >= 0 && index < sceneCount) won[static_cast<std::size_t>(index)] = wonAndContinued(rt, it->path());
    }
    return won;
}

std::optional<std::vector<bool>> foundFlags(const eng::Runtime& rt, const std::filesystem::path& path) {
    std::optional<Record> record = anyBoardRecord(rt, path);
    if (!record || record->score != static_cast<std::int32_t>(std::count(record->bools.begin(), record->bools.end(), true)))
        return std::nullopt;
    return std::move(record->bools);
}

}  // namespace progress
