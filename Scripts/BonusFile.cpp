#include "Scripts/BonusFile.h"

#include "Scripts/DailyPuzzle.h"

#include <algorithm>
#include <set>

#include "engine/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"

namespace bonusfile {

namespace {

Loaded fromBytes(const std::optional<std::vector<std::uint8_t>>& bytes, const std::filesystem::path& file,
                 const eng::Log& log) {
    std::string why = "it cannot be read or is too large";
    if (bytes) {
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        if (std::optional<std::vector<std::string>> words = decode(text, why)) return {std::move(*words), true};
    }
    std::string line = "Bonus words file " + file.string() + " is damaged (" + why + ")";
    const std::optional<std::filesystem::path> aside = eng::moveAside(file);
    if (aside)
        line += "; kept as " + aside->string() + " and the level starts with no bonus words found";
    else
        line += "; it could not be moved aside, so it stays untouched and the level starts with no bonus words "
                "found, without saving them";
    log.write(line);
    return {{}, aside.has_value()};
}

}  // namespace

std::filesystem::path path(const std::filesystem::path& dataDir, int sceneIndex) {
    return std::filesystem::path(dataDir.string() + "/bonus" + std::to_string(sceneIndex) + ".txt");
}

std::vector<std::uint8_t> encode(const std::vector<std::string>& words) {
    std::vector<std::uint8_t> bytes;
    for (const std::string& word : words) {
        bytes.insert(bytes.end(), word.begin(), word.end());
        bytes.push_back('\n');
    }
    return bytes;
}

std::optional<std::vector<std::string>> decode(std::string_view bytes, std::string& why) {
    std::vector<std::string> words;
    std::set<std::string, std::less<>> seen;
    std::size_t lineNumber = 0;
    while (!bytes.empty()) {
        ++lineNumber;
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            why = "line " + std::to_string(lineNumber) + " does not end";
            return std::nullopt;
        }
        const std::string_view word = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
        if (word.empty() || word.size() > kMaxWordLength ||
            !std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
            why = "line " + std::to_string(lineNumber) + " is not a word in capitals";
            return std::nullopt;
        }
        if (!seen.emplace(word).second) {
            why = "line " + std::to_string(lineNumber) + " repeats " + std::string(word);
            return std::nullopt;
        }
        words.emplace_back(word);
    }
    return words;
}

Loaded load(const eng::Runtime& rt, int sceneIndex) { return load(rt, path(rt.appDataDir(), sceneIndex)); }

Loaded load(const eng::Runtime& rt, const std::filesystem::path& file) {
    if (const std::vector<std::uint8_t>* waiting = rt.saves().pending(file)) return fromBytes(*waiting, file, rt.platform().log);
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return {};
    return fromBytes(eng::readWholeFile(file, kMaxFileBytes), file, rt.platform().log);
}

std::filesystem::path filePath(const eng::Runtime& rt) {
    if (std::optional<std::filesystem::path> daily = DailyPuzzle::bonusFile(rt)) return *daily;
    return path(rt.appDataDir(), rt.scenes().activeIndex());
}

void save(eng::Runtime& rt, const std::filesystem::path& file, const std::vector<std::string>& words) {
    rt.saves().put(file, encode(words));
}

Loaded load(const std::filesystem::path& dataDir, int sceneIndex, const eng::Log& log) {
    const std::filesystem::path file = path(dataDir, sceneIndex);
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return {};
    return fromBytes(eng::readWholeFile(file, kMaxFileBytes), file, log);
}

void save(eng::Runtime& rt, int sceneIndex, const std::vector<std::string>& words) {
    rt.saves().put(path(rt.appDataDir(), sceneIndex), encode(words));
}

}  // namespace bonusfile
