// Feeds arbitrary text to the word meanings reader. Every line is kept or reported, never both: a
// kept meaning is card text of a word in capitals, each error names its line, and what was kept comes
// back unchanged, with no error, through the writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scenes/levelpack/Meanings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const levelpack::Meanings meanings = levelpack::parseMeanings(text);
    std::size_t lines = 0;
    for (std::size_t at = 0; at < text.size(); ++lines) {
        const std::size_t end = text.find('\n', at);
        at = end == std::string_view::npos ? text.size() : end + 1;
    }
    if (meanings.byWord.size() + meanings.errors.size() > lines) std::abort();
    for (const std::string& error : meanings.errors)
        if (error.rfind("line ", 0) != 0) std::abort();
    for (const auto& [word, meaning] : meanings.byWord) {
        if (word.empty() || meaning.empty() || meaning.size() > levelpack::kMeaningMaxLength) std::abort();
        if (!levelpack::isCardText(meaning)) std::abort();
        for (char c : word)
            if (c < 'A' || c > 'Z') std::abort();
    }
    const levelpack::Meanings again = levelpack::parseMeanings(levelpack::formatMeanings(meanings.byWord, {"notes"}));
    if (!again.errors.empty() || again.byWord != meanings.byWord) std::abort();
    return 0;
}
