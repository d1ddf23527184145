// Feeds arbitrary bytes to the readers of the game's word files: a level's bonus words file and the
// word lists' journal (from the data folder), the bonus list and the previous word lists (from the
// content). The first byte picks the reader. Each must be exact or consistent: what the save readers
// accept, their writers give back byte for byte; every word the bonus list keeps, it finds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Scripts/BonusFile.h"
#include "Scripts/WordListMigration.h"
#include "scenes/levelpack/BonusList.h"
#include "scenes/levelpack/PreviousWords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
        case 0: {
            std::string why;
            const std::optional<std::vector<std::string>> words = bonusfile::decode(text, why);
            if (words.has_value() == !why.empty()) std::abort();
            if (words) {
                const std::vector<std::uint8_t> again = bonusfile::encode(*words);
                if (std::string_view(reinterpret_cast<const char*>(again.data()), again.size()) != text) std::abort();
            }
            break;
        }
        case 1: {
            const std::vector<std::uint8_t> bytes(text.begin(), text.end());
            if (const std::optional<wordlists::Files> files = wordlists::readJournal(bytes))
                if (wordlists::writeJournal(*files) != bytes) std::abort();
            break;
        }
        case 2: {
            const levelpack::BonusList list = levelpack::BonusList::parse(text);
            std::size_t kept = 0;
            for (std::string_view rest = text; !rest.empty();) {
                const std::size_t end = rest.find('\n');
                std::string_view line = rest.substr(0, end);
                rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
                if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
                if (line.empty() || line.size() > levelpack::BonusList::kMaxLength || line.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos)
                    continue;
                ++kept;
                if (!list.contains(line)) std::abort();
            }
            if (kept != list.size()) std::abort();
            break;
        }
        default: {
            const levelpack::PreviousWords table = levelpack::parsePreviousWords(text);
            for (const auto& [level, words] : table.byLevel)
                if (level < 1 || words.empty()) std::abort();
            break;
        }
    }
    return 0;
}
