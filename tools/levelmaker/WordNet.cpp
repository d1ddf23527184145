#include "tools/levelmaker/WordNet.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "scenes/levelpack/Lines.h"
#include "tools/levelmaker/Blocklist.h"

namespace levelpack {

namespace {

constexpr const char* kFileSuffix[4] = {"noun", "verb", "adj", "adv"};

bool readWhole(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = std::move(text).str();
    return !in.bad();
}

// Splits a line on single spaces (WordNet's only separator), skipping empty fields.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

template <class T>
bool number(std::string_view s, T& out, int base = 10) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
    return ec == std::errc() && end == s.data() + s.size();
}

std::string tagKey(std::string_view lemma, int posDigit, int sense) {
    std::string key(lemma);
    key += '%';
    key += static_cast<char>('0' + posDigit);
    key += '%';
    key += std::to_string(sense);
    return key;
}

// A synset's word as written in data.*, lowercase compared: "hew_out", "At", "big(a)" (an adjective's
// position marker is dropped).
std::string_view bareWord(std::string_view word) {
    if (const std::size_t paren = word.find('('); paren != std::string_view::npos) word = word.substr(0, paren);
    return word;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool hasCapital(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; });
}

// The definition part of a gloss: WordNet follows it with quoted examples, after "; ".
std::string definitionOf(std::string_view gloss) {
    if (const std::size_t quote = gloss.find('"'); quote != std::string_view::npos) gloss = gloss.substr(0, quote);
    while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == ';' || gloss.back() == ':')) gloss.remove_suffix(1);
    while (!gloss.empty() && gloss.front() == ' ') gloss.remove_prefix(1);
    return std::string(gloss);
}

struct Rule {
    const char* suffix;
    const char* ending;
    Inflection form;
};

// WordNet's own detachment rules, per part of speech.
const std::vector<Rule>& rulesFor(PartOfSpeech pos) {
    static const std::vector<Rule> kRules[4] = {
        {{"s", "", Inflection::Plural},
         {"ses", "s", Inflection::Plural},
         {"xes", "x", Inflection::Plural},
         {"zes", "z", Inflection::Plural},
         {"ches", "ch", Inflection::Plural},
         {"shes", "sh", Inflection::Plural},
         {"men", "man", Inflection::Plural},
         {"ies", "y", Inflection::Plural}},
        {{"s", "", Inflection::VerbForm},
         {"ies", "y", Inflection::VerbForm},
         {"ied", "y", Inflection::Past},
         {"es", "e", Inflection::VerbForm},
         {"es", "", Inflection::VerbForm},
         {"ed", "e", Inflection::Past},
         {"ed", "", Inflection::Past},
         {"ing", "e", Inflection::VerbForm},
         {"ing", "", Inflection::VerbForm}},
        {{"er", "", Inflection::Comparative},
         {"est", "", Inflection::Superlative},
         {"ier", "y", Inflection::Comparative},
         {"iest", "y", Inflection::Superlative},
         {"er", "e", Inflection::Comparative},
         {"est", "e", Inflection::Superlative}},
        {},
    };
    return kRules[static_cast<int>(pos)];
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool isVowel(char c) { return std::string_view("aeiou").find(c) != std::string_view::npos; }

// Whether English spelling rules the reading out: -es follows only s, x, z, ch, sh and o (WINES is no form
// of win), and a one-vowel word ending in a single consonant doubles it before -ed, -ing, -er, -est
// (WINING is no form of win, HOPED none of hop).
bool spellsOtherwise(std::string_view stem, const Rule& rule) {
    const std::string_view suffix = rule.suffix;
    if (*rule.ending != '\0' || stem.size() < 2) return false;
    if (suffix == "es")
        return !(endsWith(stem, "s") || endsWith(stem, "x") || endsWith(stem, "z") || endsWith(stem, "ch") ||
                 endsWith(stem, "sh") || endsWith(stem, "o"));
    if (suffix != "ed" && suffix != "ing" && suffix != "er" && suffix != "est") return false;
    const char last = stem.back();
    if (isVowel(last) || last == 'w' || last == 'x' || last == 'y' || !isVowel(stem[stem.size() - 2])) return false;
    int vowelGroups = 0;
    for (std::size_t i = 0; i < stem.size(); ++i)
        if (isVowel(stem[i]) && (i == 0 || !isVowel(stem[i - 1]))) ++vowelGroups;
    const bool doubleVowel = stem.size() >= 3 && isVowel(stem[stem.size() - 3]);  // AIMED, COOLER
    return vowelGroups == 1 && !doubleVowel;
}

// What an irregular form from a *.exc file is: "ate" is a past, "goes" a verb form, "best" a superlative.
Inflection irregularForm(PartOfSpeech pos, std::string_view word) {
    switch (pos) {
        case PartOfSpeech::Noun:
            return Inflection::Plural;
        case PartOfSpeech::Verb: {
            if (endsWith(word, "ing")) return Inflection::VerbForm;
            // Present forms (HAS, IS, ARE, AM, GOES) are a form; the rest (ATE, SAW, WAS, WERE) a past.
            if (word == "was" || word == "were") return Inflection::Past;
            if (endsWith(word, "s") || word == "are" || word == "am") return Inflection::VerbForm;
            return Inflection::Past;
        }
        case PartOfSpeech::Adjective:
        case PartOfSpeech::Adverb:
            return endsWith(word, "st") ? Inflection::Superlative : Inflection::Comparative;
    }
    return Inflection::VerbForm;
}

}  // namespace

const char* nameOf(PartOfSpeech pos) {
    static constexpr const char* kNames[4] = {"noun", "verb", "adjective", "adverb"};
    return kNames[static_cast<int>(pos)];
}

WordNet WordNet::load(const std::filesystem::path& dir, std::vector<std::string>& errors) {
    WordNet net;
    auto read = [&](const std::string& name, std::string& out) {
        if (readWhole(dir / name, out)) return true;
        errors.push_back("cannot read " + (dir / name).string() + " (the Debian package wordnet-base installs it)");
        return false;
    };
    for (int p = 0; p < 4; ++p) {
        std::string index;
        if (read(std::string("index.") + kFileSuffix[p], index)) {
            // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
            forEachLine(index, [&](std::string_view line, int) {
                if (line.empty() || line.front() == ' ') return;  // the licence header
                const std::vector<std::string_view> f = fields(line);
                std::size_t synsets = 0, pointers = 0;
                if (f.size() < 4 || !number(f[2], synsets) || !number(f[3], pointers)) return;
                const std::size_t first = 4 + pointers + 2;
                if (f.size() < first + synsets) return;
                Entry entry;
                for (std::size_t i = 0; i < synsets; ++i) {
                    std::uint32_t offset = 0;
                    if (number(f[first + i], offset)) entry.offsets.push_back(offset);
                }
                net.m_index[p].emplace(std::string(f[0]), std::move(entry));
            });
        }
        read(std::string("data.") + kFileSuffix[p], net.m_data[p]);
        std::string exceptions;
        if (read(std::string(kFileSuffix[p]) + ".exc", exceptions)) {
            forEachLine(exceptions, [&](std::string_view line, int) {
                const std::vector<std::string_view> f = fields(line);
                if (f.size() < 2) return;
                std::vector<std::string>& bases = net.m_exceptions[p][std::string(f[0])];
                for (std::size_t i = 1; i < f.size(); ++i) bases.emplace_back(f[i]);
            });
        }
    }
    // The usage-domain synsets offensive senses point to.
    forEachLine(net.m_data[0], [&](std::string_view line, int) {
        const std::size_t bar = line.find(" | ");
        const std::vector<std::string_view> f = fields(line.substr(0, bar));
        std::size_t words = 0;
        std::uint32_t offset = 0;
        if (f.size() < 4 || !number(f[0], offset) || !number(f[3], words, 16)) return;
        for (std::size_t w = 0; w < words && 4 + 2 * w < f.size(); ++w)
            if (isOffensiveDomain(f[4 + 2 * w])) net.m_offensiveDomains.insert(offset);
    });
    std::string counts;
    if (read("cntlist.rev", counts)) {
        // lemma%ss_type:lex_filenum:lex_id:head_word:head_id sense_number tag_cnt
        forEachLine(counts, [&](std::string_view line, int) {
            const std::vector<std::string_view> f = fields(line);
            const std::size_t percent = f.empty() ? std::string_view::npos : f[0].find('%');
            int sense = 0, count = 0;
            if (f.size() != 3 || percent == std::string_view::npos || percent + 1 >= f[0].size() ||
                !number(f[1], sense) || !number(f[2], count))
                return;
            int posDigit = f[0][percent + 1] - '0';
            if (posDigit == 5) posDigit = 3;  // an adjective satellite counts as an adjective
            if (posDigit < 1 || posDigit > 4) return;
            net.m_tagCounts[tagKey(f[0].substr(0, percent), posDigit, sense)] += count;
        });
    }
    return net;
}

std::vector<WordNet::Sense> WordNet::senses(std::string_view lemma, PartOfSpeech pos) const {
    std::vector<Sense> out;
    const Index& idx = index(pos);
    const auto it = idx.find(std::string(lemma));
    if (it == idx.end()) return out;
    const std::string& data = m_data[static_cast<int>(pos)];
    for (std::size_t k = 0; k < it->second.offsets.size(); ++k) {
        const std::size_t offset = it->second.offsets[k];
        if (offset >= data.size()) continue;
        const std::size_t end = data.find('\n', offset);
        const std::string_view line = std::string_view(data).substr(offset, end == std::string::npos ? end : end - offset);
        // synset_offset lex_filenum ss_type w_cnt word lex_id [word lex_id...] p_cnt ... | gloss
        const std::size_t bar = line.find(" | ");
        if (bar == std::string_view::npos) continue;
        const std::vector<std::string_view> f = fields(line.substr(0, bar));
        std::size_t words = 0;
        if (f.size() < 4 || !number(f[3], words, 16) || f.size() < 4 + 2 * words) continue;
        bool lowercase = false;
        for (std::size_t w = 0; w < words; ++w) {
            const std::string_view word = bareWord(f[4 + 2 * w]);
            lowercase = lowercase || (equalsIgnoringCase(word, lemma) && !hasCapital(word));
        }
        // p_cnt [pointer_symbol synset_offset pos source/target]...: a ";u" usage domain marks a slur.
        bool offensive = glossCallsItOffensive(line.substr(bar + 3));
        std::size_t pointers = 0;
        const std::size_t first = 4 + 2 * words;
        if (f.size() > first && number(f[first], pointers))
            for (std::size_t at = first + 1; pointers > 0 && at + 1 < f.size(); at += 4, --pointers) {
                std::uint32_t target = 0;
                if (f[at] == ";u" && number(f[at + 1], target)) offensive = offensive || m_offensiveDomains.count(target);
            }
        if (offensive) continue;  // never shown on a card
        Sense sense;
        const auto count = m_tagCounts.find(tagKey(lemma, static_cast<int>(pos) + 1, static_cast<int>(k) + 1));
        sense.tagCount = count == m_tagCounts.end() ? 0 : count->second;
        // Only written with a capital: a name, symbol or abbreviation, unless texts really use it (the Moon).
        if (!lowercase && sense.tagCount == 0) continue;
        sense.gloss = definitionOf(line.substr(bar + 3));
        if (sense.gloss.empty()) continue;
        out.push_back(std::move(sense));
    }
    return out;
}

std::vector<WordNet::BaseForm> WordNet::baseForms(std::string_view word) const {
    std::vector<BaseForm> out;
    std::vector<BaseForm> crossed;  // bases with a sense only under another part of speech
    auto add = [&](const std::string& base, PartOfSpeech pos, Inflection form, bool irregular) {
        // One letter is no base: HER is no comparative of h.
        if (base.size() < 2 || base == word) return;
        auto addTo = [&](std::vector<BaseForm>& list, PartOfSpeech as, bool isCrossed) {
            for (const BaseForm& b : list)
                if (b.lemma == base && b.pos == as) return;
            list.push_back({base, as, form, isCrossed, irregular});
        };
        if (hasSense(base, pos)) {
            addTo(out, pos, false);
            return;
        }
        // LINKER is no comparative of the verb link: only plurals, verb forms and pasts cross over.
        if (form == Inflection::Comparative || form == Inflection::Superlative) return;
        for (PartOfSpeech other : {PartOfSpeech::Noun, PartOfSpeech::Verb, PartOfSpeech::Adjective})
            if (other != pos && hasSense(base, other)) addTo(crossed, other, true);
    };
    for (int p = 0; p < 4; ++p) {
        const PartOfSpeech pos = static_cast<PartOfSpeech>(p);
        if (const auto it = m_exceptions[p].find(std::string(word)); it != m_exceptions[p].end())
            for (const std::string& base : it->second) add(base, pos, irregularForm(pos, word), true);
        for (const Rule& rule : rulesFor(pos)) {
            if (!endsWith(word, rule.suffix)) continue;
            const std::string stem(word.substr(0, word.size() - std::char_traits<char>::length(rule.suffix)));
            if (spellsOtherwise(stem, rule)) continue;
            add(stem + rule.ending, pos, rule.form, false);
            // A doubled last consonant before -ed, -ing, -er, -est: "gabbed", "hotter".
            const bool vowelEnding = rule.suffix[0] == 'e' || rule.suffix[0] == 'i';
            if (vowelEnding && *rule.ending == '\0' && stem.size() >= 3 && stem.back() == stem[stem.size() - 2] &&
                !isVowel(stem.back()))
                add(stem.substr(0, stem.size() - 1), pos, rule.form, false);
        }
    }
    if (out.empty()) out = std::move(crossed);
    return out;
}

}  // namespace levelpack
