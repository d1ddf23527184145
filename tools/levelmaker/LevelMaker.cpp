#include "tools/levelmaker/LevelMaker.h"

#include <algorithm>
#include <map>

#include "scenes/levelpack/Lines.h"
#include "tools/levelmaker/Difficulty.h"
#include "tools/levelmaker/WordRanks.h"

namespace levelpack {

namespace {

constexpr std::size_t kMinFamiliarLength = 3;
// Random orders tried in each pass before shuffledWheel walks through the permutations one by one.
constexpr int kShuffleTries = 64;

// splitmix64: a fixed generator, so the same seed shuffles the same way with any standard library.
std::uint64_t mix(std::uint64_t& state) {
    // The state advances through the reference, so repeated calls give a sequence. The arithmetic
    // relies on unsigned overflow wrapping.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t hashText(std::string_view s, std::uint64_t seed) {
    // FNV-1a over the bytes with the seed folded into the starting value, then one round of mix to
    // spread the bits. The cast to unsigned char keeps the hash the same whether plain char is
    // signed or not.
    std::uint64_t h = 0xCBF29CE484222325ull ^ seed;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    std::uint64_t state = h;
    return mix(state);
}

// 0 for the commonest words (and the two-letter words), 1 for the next, 2 beyond; by rank, or by SCOWL
// size when the lexicon has no ranks.
int rarity(const Lexicon& lex, const std::string& word) {
    if (word.size() <= 2) return 0;
    if (!lex.ranks.empty()) {
        const int rank = lex.effectiveRank(word);
        return rank > 0 && rank <= 5000 ? 0 : rank > 0 && rank <= 20000 ? 1 : 2;
    }
    const auto it = lex.familiar.find(word);
    if (it == lex.familiar.end()) return 0;
    return it->second <= 10 ? 0 : it->second <= 20 ? 1 : 2;
}

// The word a full wheel spells must be one players know well, not merely one a level may hide.
bool wheelWord(const Lexicon& lex, const std::string& word) {
    if (!lex.hideable(word)) return false;
    if (lex.ranks.empty()) return true;
    const int rank = lex.effectiveRank(word);
    return rank > 0 && rank <= kWheelWordRank;
}

std::vector<std::string> fullLength(const std::vector<std::string>& words, std::size_t n) {
    std::vector<std::string> out;
    for (const std::string& w : words)
        if (w.size() == n) out.push_back(w);
    return out;
}

// The count to use for the i-th of count levels climbing from lo to hi.
int targetWords(const Band& band, int i) {
    // A single level would make the divisor below zero.
    if (band.levels <= 1) return band.fewestWords;
    const int span = band.mostWords - band.fewestWords;
    // Adding half the divisor rounds to the nearest count. For 3 to 5 words over 20 levels, i = 4
    // gives 3 + 35 / 38 = 3, i = 5 gives 3 + 39 / 38 = 4, and the last level, i = 19, gives 3 + 95
    // / 38 = 5.
    return band.fewestWords + (span * i * 2 + (band.levels - 1)) / (2 * (band.levels - 1));
}

}  // namespace

LevelRules::LevelRules(const Lexicon& lexicon) : m_lexicon(lexicon) {
    for (const auto& [word, size] : lexicon.familiar)
        if (lexicon.hideable(word)) m_familiar.add(word);
    for (const std::string& word : lexicon.twoLetter)
        if (lexicon.hideable(word)) m_twoLetter.add(word);
    for (const std::string& word : lexicon.blocked) m_blocked.add(word);
}

LevelRules::Wheel LevelRules::examine(std::string_view wheel) const {
    const std::string lower = toLower(wheel);
    Wheel out;
    // Any blocked word the letters spell, whatever its SCOWL size: the strip would show it as traced.
    const std::vector<std::string> blocked = m_blocked.traceable(lower, 1);
    if (!blocked.empty()) out.blocked = blocked.back();  // the longest, which says most about the wheel
    out.hidden = m_familiar.traceable(lower, kMinFamiliarLength);
    if (lower.size() == 3) {
        for (std::string& w : m_twoLetter.traceable(lower, 2))
            if (w.size() == 2) out.hidden.push_back(std::move(w));
        sortForGame(out.hidden);
    }
    return out;
}

std::vector<std::string> LevelRules::hiddenWords(std::string_view wheel) const { return examine(wheel).hidden; }

std::optional<std::string> LevelRules::blockedWordOn(std::string_view wheel) const { return examine(wheel).blocked; }

std::optional<std::string> wordReadOnWheel(std::string_view order, const std::vector<std::string>& fullWords,
                                           bool roundTheWheel) {
    const std::string forward = toLower(order);
    std::vector<std::string> readings = {forward};
    if (roundTheWheel) {
        const std::string backward(forward.rbegin(), forward.rend());
        // The plain order comes back below as the rotation r = 0.
        readings.clear();
        for (std::size_t r = 0; r < forward.size(); ++r) {
            // Each button gives two readings, one each way. For "tas" they are tas, ast, sta and
            // sat, ats, tsa, which is every order of three letters; no three-letter wheel could
            // pass this test against its own words.
            readings.push_back(forward.substr(r) + forward.substr(0, r));
            readings.push_back(backward.substr(r) + backward.substr(0, r));
        }
    }
    for (const std::string& reading : readings)
        for (const std::string& word : fullWords)
            if (toLower(word) == reading) return toUpper(word);
    return std::nullopt;
}

std::optional<std::string> shuffledWheel(std::string_view letters, const std::vector<std::string>& fullWords,
                                         std::uint64_t seed) {
    // Sorting first makes the result independent of the order the letters arrive in. With the same
    // fullWords and seed, anagrams get the same wheel.
    const std::string sorted = letterSet(toUpper(letters));
    std::uint64_t state = hashText(sorted, seed);
    // Round the wheel first; three letters (or an unlucky set) settle for the order from button 1.
    for (bool round : {sorted.size() > 3, false}) {
        for (int attempt = 0; attempt < kShuffleTries; ++attempt) {
            std::string order = sorted;
            // Fisher-Yates from the back, written out because std::shuffle may use the same random
            // numbers differently in another standard library, which would change the pack for a
            // given seed.
            for (std::size_t i = order.size(); i > 1; --i)
                std::swap(order[i - 1], order[mix(state) % i]);
            if (!wordReadOnWheel(order, fullWords, round)) return order;
        }
        // Random tries can miss the few orders that work, so this goes through all of them;
        // next_permutation covers every distinct order only when it starts from the sorted one.
        // The function gives up only if each order spells a full-length word from button 1.
        std::string order = sorted;
        do {
            if (!wordReadOnWheel(order, fullWords, round)) return order;
        } while (std::next_permutation(order.begin(), order.end()));
    }
    return std::nullopt;
}

std::vector<UsableWheel> usableWheels(const LevelRules& rules, int letters, std::uint64_t seed) {
    const Lexicon& lex = rules.lexicon();
    const std::size_t n = static_cast<std::size_t>(letters);
    const int flags = flagsFor(letters);
    std::set<std::string> sets;
    for (const auto& [word, size] : lex.familiar)
        if (word.size() == n && wheelWord(lex, word)) sets.insert(letterSet(word));

    std::vector<UsableWheel> out;
    for (const std::string& set : sets) {
        LevelRules::Wheel wheel = rules.examine(set);
        const std::vector<std::string>& words = wheel.hidden;
        const int count = static_cast<int>(words.size());
        if (count > flags || wheel.blocked) continue;
        const std::vector<std::string> full = fullLength(words, n);
        const std::optional<std::string> order = shuffledWheel(set, full, seed);
        if (!order) continue;

        int wheelRarity = 2;
        long total = 0;
        for (const std::string& w : full) wheelRarity = std::min(wheelRarity, rarity(lex, w));
        for (const std::string& w : words) total += rarity(lex, w);
        UsableWheel c{{*order, {}}, (2L * wheelRarity * count + total) * 1000 / count, hashText(set, seed)};
        for (const std::string& w : words) c.level.words.push_back(toUpper(w));
        out.push_back(std::move(c));
    }
    return out;
}

MadePack makeLevels(const LevelRules& rules, const MakerOptions& options) {
    MadePack made;
    const Lexicon& lex = rules.lexicon();
    std::map<int, std::vector<UsableWheel>> pools;  // by letter count, each made once
    auto pool = [&](int letters) -> std::vector<UsableWheel>& {
        auto it = pools.find(letters);
        if (it == pools.end()) it = pools.emplace(letters, usableWheels(rules, letters, options.seed)).first;
        return it->second;
    };
    std::set<std::string> taken;  // letter sets already in a level
    NearCopies copies;            // the levels made so far, so that no level nearly repeats another

    for (const Band& band : options.plan) {
        std::map<int, std::vector<const UsableWheel*>> byCount;
        for (const UsableWheel& c : pool(band.letters)) {
            const int count = static_cast<int>(c.level.words.size());
            if (count >= band.fewestWords && count <= band.mostWords && taken.count(letterSet(c.level.letters)) == 0)
                byCount[count].push_back(&c);
        }
        for (auto& [count, list] : byCount)
            std::sort(list.begin(), list.end(), [](const UsableWheel* a, const UsableWheel* b) {
                if (a->rareness != b->rareness) return a->rareness < b->rareness;
                return a->tieBreak < b->tieBreak;
            });

        std::map<std::string, const UsableWheel*> bySet;  // the band's wheels by their sorted letters
        for (const auto& [count, list] : byCount)
            for (const UsableWheel* c : list) bySet.emplace(letterSet(c->level.letters), c);

        // Keep the earlier pack's wheel where it still fits; else take the commonest unused wheel with the
        // target count, and when those run out, the nearest count, fewer words before more.
        std::map<int, std::size_t> next;
        int madeInBand = 0;
        for (int i = 0; i < band.levels; ++i) {
            const int target = targetWords(band, i);
            const UsableWheel* pick = nullptr;
            if (made.levels.size() < options.keptWheels.size()) {
                const std::string& kept = options.keptWheels[made.levels.size()];
                const auto it = bySet.find(letterSet(toUpper(kept)));
                if (it != bySet.end() && taken.count(it->first) == 0 && !copies.copyOf(it->second->level)) pick = it->second;
            }
            for (int d = 0; !pick && d <= band.mostWords - band.fewestWords; ++d) {
                for (int count : {target - d, target + d}) {
                    auto it = byCount.find(count);
                    if (it == byCount.end()) continue;
                    auto passOver = [&](const UsableWheel* c) {
                        return copies.copyOf(c->level) || taken.count(letterSet(c->level.letters)) > 0;
                    };
                    while (next[count] < it->second.size() && passOver(it->second[next[count]])) ++next[count];
                    if (next[count] < it->second.size()) {
                        pick = it->second[next[count]++];
                        break;
                    }
                }
            }
            if (!pick) break;
            Level level = pick->level;
            // A kept wheel keeps its order too, unless that now reads one of its words.
            if (made.levels.size() < options.keptWheels.size()) {
                const std::string kept = toUpper(options.keptWheels[made.levels.size()]);
                std::vector<std::string> full;
                for (const std::string& w : level.words)
                    if (w.size() == kept.size()) full.push_back(toLower(w));
                if (letterSet(kept) == letterSet(level.letters) &&
                    !wordReadOnWheel(kept, full, kept.size() > 3))
                    level.letters = kept;
            }
            made.levels.push_back(level);
            copies.add(made.levels.back());
            taken.insert(letterSet(made.levels.back().letters));
            ++madeInBand;
        }
        if (madeInBand < band.levels)
            made.errors.push_back("only " + std::to_string(madeInBand) + " of " + std::to_string(band.levels) +
                                  " levels with " + std::to_string(band.letters) + " letters could be made");
    }

    std::string climbNote;
    if (options.climb.levels > 0) {
        // The climb starts where the last ten levels before it stand, on average.
        const std::vector<int> before = difficulties(made.levels, lex);
        const std::size_t last = std::min<std::size_t>(10, before.size());
        long sum = 0;
        for (std::size_t i = before.size() - last; i < before.size(); ++i) sum += before[i];
        const int from = last ? static_cast<int>(sum / static_cast<long>(last)) : 0;

        std::vector<RatedWheel> rated;
        for (int letters : options.climb.letters)
            for (const UsableWheel& c : pool(letters))
                if (taken.count(letterSet(c.level.letters)) == 0)
                    rated.push_back({&c.level, c.tieBreak, difficulty(c.level, lex)});
        ClimbResult climb = makeClimb(rated, options.climb, from, &copies);
        if (!climb.error.empty()) made.errors.push_back(climb.error);
        std::string sizes;
        for (int letters : options.climb.letters) sizes += (sizes.empty() ? "" : ",") + std::to_string(letters);
        climbNote = "Levels " + std::to_string(made.levels.size() + 1) + "-" +
                    std::to_string(made.levels.size() + climb.levels.size()) + " mix wheels of " + sizes +
                    " letters in waves of " + std::to_string(options.climb.waveLevels) +
                    " whose peak difficulty climbs from " + std::to_string(climb.from) + " to " + std::to_string(climb.to) + ".";
        made.levels.insert(made.levels.end(), climb.levels.begin(), climb.levels.end());
    }

    std::string sizes;
    for (std::size_t i = 0; i < kFamiliarSizes.size(); ++i)
        sizes += (i ? ", " : "") + std::to_string(kFamiliarSizes[i]);
    made.notes = {
        "Made by: quillorn-levels generate --seed " + std::to_string(options.seed) + " (see content/README.md).",
        "Words: SCOWL english and american words of sizes " + sizes + " (SCOWL-COPYRIGHT), every one",
        "traceable on the wheel; three-letter wheels add two-letter-words.txt; blocklist.txt words never appear,",
        "nor do the texts of not-words.txt, which are not words as written (\"hes\")."};
    if (!climbNote.empty()) made.notes.push_back(climbNote);
    return made;
}

std::vector<std::string> parseKeptWheels(std::string_view text, std::vector<std::string>& errors) {
    std::vector<std::string> out;
    forEachLine(text, [&](std::string_view line, int lineNumber) {
        if (line.empty() || line.front() == '#') return;
        const std::string lower = toLower(line);
        if (!isLowerWord(lower) || lower.size() > WordIndex::kMaxLetters) {
            errors.push_back("line " + std::to_string(lineNumber) + " is not a wheel of letters");
            return;
        }
        out.push_back(toUpper(line));
    });
    return out;
}

std::vector<Fault> auditLevels(const std::vector<Level>& levels, const LevelRules& rules) {
    std::vector<Fault> out = validate(levels);
    const Lexicon& lex = rules.lexicon();
    const bool haveFamiliar = !lex.familiar.empty();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const Level& level = levels[i];
        auto fault = [&](std::string message) { out.push_back({number, std::move(message)}); };
        const std::string wheel = toLower(level.letters);
        if (!isLowerWord(wheel) || wheel.size() > WordIndex::kMaxLetters) continue;  // validate() said why

        std::set<std::string> listed;
        for (const std::string& word : level.words) {
            const std::string lower = toLower(word);
            listed.insert(lower);
            if (lex.isBlocked(lower)) fault("word \"" + word + "\" is on the blocklist");
            const bool allowed = lex.isFamiliar(lower) || (wheel.size() == 3 && lex.twoLetter.count(lower) > 0);
            if (lex.isNotWord(lower)) fault("word \"" + word + "\" is in not-words.txt: not a word as written");
            else if (haveFamiliar && !allowed) fault("word \"" + word + "\" is not a familiar word");
            else if (lex.unsuitable.count(lower)) fault("word \"" + word + "\" is in unsuitable.txt: no level hides it");
            else if (lex.bonusOnly.count(lower)) fault("word \"" + word + "\" is in bonus-only.txt: no level hides it");
            else if (haveFamiliar && !lex.ranks.empty() && !lex.hideable(lower))
                fault("word \"" + word + "\" is rarer than rank " + std::to_string(kFamiliarRank) + ", nor an inflection of a word within it");
        }
        const LevelRules::Wheel expected = rules.examine(wheel);
        if (expected.blocked)
            fault("wheel \"" + level.letters + "\" spells the blocked word \"" + toUpper(*expected.blocked) + "\"");
        const std::vector<std::string>& hidden = expected.hidden;
        if (haveFamiliar) {
            for (const std::string& word : hidden)
                if (listed.count(word) == 0)
                    fault("misses the familiar word \"" + toUpper(word) + "\", which the wheel spells");
            if (!lex.ranks.empty()) {
                bool known = false;
                for (const std::string& word : hidden) known = known || (word.size() == wheel.size() && wheelWord(lex, word));
                if (!known) fault("wheel \"" + level.letters + "\" spells no word within rank " + std::to_string(kWheelWordRank));
            }
        }
        if (std::optional<std::string> shown = wordReadOnWheel(wheel, fullLength(hidden, wheel.size()), false))
            fault("wheel \"" + level.letters + "\" reads \"" + *shown + "\" from button 1; shuffle it");
    }
    for (const auto& [first, second] : nearCopyPairs(levels))
        out.push_back({static_cast<int>(second) + 1, "shares three quarters of its words or more with level " +
                                                          std::to_string(first + 1)});
    std::stable_sort(out.begin(), out.end(), [](const Fault& a, const Fault& b) { return a.level < b.level; });
    return out;
}

}  // namespace levelpack
