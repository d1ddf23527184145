#include "Scripts/HintFile.h"

#include "Scripts/DailyPuzzle.h"

#include <charconv>
#include <optional>

#include "engine/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"

namespace hintfile {

namespace {

// A level has at most twenty rows of seven letters; a file far beyond that is not one of ours.
constexpr std::size_t kMaxFileBytes = 16 * 1024;
constexpr std::size_t kMaxWord = 32;

// "<WORD> <slot>", the slot a single digit or two without a leading zero, within the word.
std::optional<Revealed> revealedEntry(std::string_view line) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos || space == 0 || space > kMaxWord) return std::nullopt;
    const std::string_view word = line.substr(0, space), digits = line.substr(space + 1);
    for (char c : word)
        if (c < 'A' || c > 'Z') return std::nullopt;
    if (digits.empty() || digits.size() > 2 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
    int slot = -1;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), slot);
    if (ec != std::errc{} || end != digits.data() + digits.size() || slot < 0 ||
        static_cast<std::size_t>(slot) >= word.size())
        return std::nullopt;
    return Revealed{std::string(word), slot};
}

}  // namespace

std::filesystem::path filePath(const eng::Runtime& rt) {
    if (std::optional<std::filesystem::path> daily = DailyPuzzle::hintsFile(rt)) return *daily;
    return filePath(rt, rt.scenes().activeIndex());
}

std::filesystem::path filePath(const eng::Runtime& rt, int sceneIndex) {
    return rt.appDataDir() / ("hints" + std::to_string(sceneIndex) + ".txt");
}

std::string encode(const Hints& hints) {
    std::string text;
    if (hints.waiting == Waiting::bought) text += "waiting bought\n";
    if (hints.waiting == Waiting::video) text += "waiting video\n";
    for (const Revealed& r : hints.revealed)
        text += r.word + " " + std::to_string(r.slot) + "\n";
    return text;
}

Decoded decode(std::string_view text) {
    Decoded out;
    bool waitingSeen = false;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (line == "waiting bought" || line == "waiting video") {
            if (waitingSeen) {
                out.faults.push_back(where + "a second waiting hint");
                continue;
            }
            waitingSeen = true;
            out.hints.waiting = line == "waiting bought" ? Waiting::bought : Waiting::video;
            continue;
        }
        const std::optional<Revealed> entry = revealedEntry(line);
        if (!entry) {
            out.faults.push_back(where + "not a hint entry");
            continue;
        }
        bool known = false;
        for (const Revealed& r : out.hints.revealed) known = known || r == *entry;
        if (known) {
            out.faults.push_back(where + "letter " + std::to_string(entry->slot) + " of " + entry->word + " named twice");
            continue;
        }
        out.hints.revealed.push_back(*entry);
    }
    return out;
}

void save(eng::Runtime& rt, const Hints& hints) {
    const std::filesystem::path path = filePath(rt);
    if (hints.empty() && !rt.saves().pending(path)) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return;
    }
    const std::string text = encode(hints);
    rt.saves().put(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

Hints load(const eng::Runtime& rt) {
    const std::filesystem::path path = filePath(rt);
    std::optional<std::vector<std::uint8_t>> bytes;
    if (const std::vector<std::uint8_t>* waiting = rt.saves().pending(path)) {
        bytes = *waiting;
    } else {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return {};
        bytes = eng::readWholeFile(path, kMaxFileBytes);
        if (!bytes) {
            // Kept aside for the player, never overwritten by the next save.
            std::string line = "Hints file " + path.string() + " cannot be read or is too large";
            if (const std::optional<std::filesystem::path> aside = eng::moveAside(path))
                line += "; kept as " + aside->string();
            rt.platform().log.write(line + "; the level starts without its opened letters");
            return {};
        }
    }
    Decoded decoded = decode(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!decoded.faults.empty()) {
        std::string line = "Hints file " + path.string() + " has lines that are no hint (";
        for (std::size_t i = 0; i < decoded.faults.size(); ++i) line += (i ? "; " : "") + decoded.faults[i];
        rt.platform().log.write(line + "); the others are kept");
    }
    return decoded.hints;
}

}  // namespace hintfile
