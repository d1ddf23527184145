/*
 * Collects words to block from WordNet data text and from a JSON word list, widens them with
 * inflected forms, and formats the result as text. WordNet lines pass through one parser and one
 * loop, which hands each parsed synset to a callback; the offensive scan and the verb scan differ
 * only in that callback. The offensive scan runs the loop twice, because synsets refer to their
 * usage domain by offset and those offsets must be known first. Results are sorted sets, so
 * duplicates vanish and the output order is stable.
 */
#include "tools/levelmaker/Blocklist.h"

#include <nlohmann/json.hpp>

#include <sstream>

#include "tools/levelmaker/Lexicon.h"

namespace levelpack {

namespace {

// Lemmas naming the usage domains WordNet files offensive senses under.
const std::set<std::string> kOffensiveDomains = {"ethnic_slur", "vulgarism", "disparagement"};

// A gloss that says the word itself is offensive, not one that only talks about offence ("an offensive
// against the enemy", "vulgar tastes").
const std::vector<std::string_view> kGlossMarks = {
    "ethnic slur",   "offensive term", "offensive name", "offensive word",   "offensive slang", "(offensive",
    "obscene term",  "obscene word",   "(obscene",       "vulgar term",      "vulgar slang",    "(vulgar",
    "disparaging term", "(disparaging", "derogatory term", "(derogatory",    "insulting term"};

// One instance is refilled for line after line, so parseSynset has to clear both vectors before
// adding to them.
struct Synset {
    std::string offset;
    char type = 0;
    std::vector<std::string> lemmas;
    std::vector<std::string> usageDomains;  // offsets of the noun synsets named by ";u" pointers
    std::string gloss;
};

// One line of a WordNet data file: "offset lexfile type wordcount (word lexid)... ptrcount (ptr)... | gloss".
bool parseSynset(std::string_view line, Synset& out) {
    // The length test comes first, so line[0] is never read from an empty line.
    if (line.size() < 9 || line[0] < '0' || line[0] > '9') return false;  // the licence header
    // Without a bar the position is npos, so substr takes the whole line and the gloss ends up
    // empty.
    const std::size_t bar = line.find(" | ");
    std::istringstream in(std::string(line.substr(0, bar)));
    std::string lexFile, type, count;
    if (!(in >> out.offset >> lexFile >> type >> count) || type.empty()) return false;
    out.type = type[0];
    // WordNet writes the word count in hexadecimal: "0a" means ten words. Read as decimal, the
    // loop would stop early and take leftover words for the pointer count.
    const unsigned long words = std::stoul(count, nullptr, 16);
    out.lemmas.clear();
    for (unsigned long i = 0; i < words; ++i) {
        std::string lemma, lexId;
        if (!(in >> lemma >> lexId)) return false;
        if (const std::size_t paren = lemma.find('('); paren != std::string::npos) lemma.resize(paren);  // "lewd(a)"
        out.lemmas.push_back(toLower(lemma));
    }
    // Unlike the word count, the pointer count is decimal.
    int pointers = 0;
    if (!(in >> pointers)) return false;
    out.usageDomains.clear();
    for (int i = 0; i < pointers; ++i) {
        std::string symbol, target, pos, sourceTarget;
        // All four fields are read even for pointers that are not kept, so that the next pointer
        // starts at its symbol.
        if (!(in >> symbol >> target >> pos >> sourceTarget)) return false;
        // Offsets are positions within one data file, so a target means something only together
        // with its part of speech. Only noun targets are kept, to match the noun offsets that
        // offensiveInWordNet collects.
        if (symbol == ";u" && pos == "n") out.usageDomains.push_back(target);
    }
    out.gloss = bar == std::string_view::npos ? std::string() : toLower(line.substr(bar + 3));
    return true;
}

// Calls fn for each line that parses and passes over the others. The synset is overwritten by the
// next line, so fn must copy whatever it wants to keep.
template <class Fn>
void forEachSynset(const std::vector<std::string>& files, Fn&& fn) {
    Synset synset;
    for (const std::string& text : files) {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line))
            if (parseSynset(line, synset)) fn(synset);
    }
}

}  // namespace

bool isOffensiveDomain(std::string_view lemma) { return kOffensiveDomains.count(std::string(lemma)) > 0; }

// The marks are lowercase and are searched for anywhere in the lowered gloss. "(offensive" also
// catches a bracketed label with more words after it, while "an offensive against the enemy"
// contains no mark.
bool glossCallsItOffensive(std::string_view gloss) {
    const std::string lower = toLower(gloss);
    for (std::string_view mark : kGlossMarks)
        if (lower.find(mark) != std::string::npos) return true;
    return false;
}

std::set<std::string> offensiveInWordNet(const std::vector<std::string>& dataFiles) {
    std::set<std::string> domains;
    // First pass: the offsets of the domain synsets. It must finish over all files before the
    // second begins, since a synset may point to a domain that stands later in the texts.
    forEachSynset(dataFiles, [&](const Synset& s) {
        // A verb or adjective synset may have the same offset as a noun in another file, so only
        // nouns count as domains.
        if (s.type != 'n') return;
        for (const std::string& lemma : s.lemmas)
            if (isOffensiveDomain(lemma)) domains.insert(s.offset);
    });
    std::set<std::string> out;
    // Second pass: either a pointer to a collected domain or a telling gloss is enough, and then
    // every single-word lemma of the synset is taken.
    forEachSynset(dataFiles, [&](const Synset& s) {
        bool offensive = false;
        for (const std::string& d : s.usageDomains) offensive = offensive || domains.count(d) > 0;
        offensive = offensive || glossCallsItOffensive(s.gloss);
        if (!offensive) return;
        for (const std::string& lemma : s.lemmas)
            if (isLowerWord(lemma)) out.insert(lemma);
    });
    return out;
}

std::set<std::string> wordsOfNaughtyList(std::string_view json, std::string& error) {
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested
    // below.
    const nlohmann::json list = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (list.is_discarded() || !list.is_array()) {
        error = "not a JSON array of words";
        return {};
    }
    std::set<std::string> out;
    for (const nlohmann::json& entry : list) {
        // Numbers, nulls and nested values are skipped, as get<std::string> would throw on them.
        if (!entry.is_string()) continue;
        const std::string word = toLower(entry.get<std::string>());
        if (isLowerWord(word)) out.insert(word);  // phrases cannot be traced on a wheel
    }
    return out;
}

std::set<std::string> verbsInWordNet(const std::vector<std::string>& dataFiles) {
    std::set<std::string> out;
    forEachSynset(dataFiles, [&](const Synset& s) {
        if (s.type == 'v') out.insert(s.lemmas.begin(), s.lemmas.end());
    });
    return out;
}

// Proposes spellings freely and lets isWord throw out the wrong ones. Forms are built from the
// given words only, not from forms just added, so nothing is inflected twice.
std::set<std::string> withInflections(const std::set<std::string>& words, const std::set<std::string>& verbs,
                                      const std::function<bool(const std::string&)>& isWord) {
    auto endsWith = [](const std::string& w, std::string_view tail) {
        // The size test keeps the subtraction from wrapping round when the tail is longer than the
        // word.
        return w.size() >= tail.size() && w.compare(w.size() - tail.size(), tail.size(), tail) == 0;
    };
    std::set<std::string> out = words;
    for (const std::string& w : words) {
        // A one-letter word gets no forms but stays in the result, which began as a copy of words.
        if (w.size() < 2) continue;
        const std::string stem = w.substr(0, w.size() - 1);
        std::vector<std::string> forms = {w + "s"};
        if (endsWith(w, "s") || endsWith(w, "x") || endsWith(w, "z") || endsWith(w, "ch") || endsWith(w, "sh"))
            forms.push_back(w + "es");
        if (w.back() == 'y') forms.push_back(stem + "ies");
        if (verbs.count(w)) {
            if (w.back() == 'e') {
                // "rate" gives "rated" and "rating".
                forms.insert(forms.end(), {w + "d", stem + "ing"});
            } else {
                // Plain and doubled endings are both proposed: the verb "grab" gives "grabed",
                // "grabing", "grabbed" and "grabbing", and isWord decides which stay.
                forms.insert(forms.end(), {w + "ed", w + "ing", w + w.back() + "ed", w + w.back() + "ing"});
                if (w.back() == 'y') forms.push_back(stem + "ied");
            }
        }
        for (const std::string& form : forms)
            if (isWord(form)) out.insert(form);
    }
    return out;
}

std::string formatBlocklist(const std::set<std::string>& words, const std::vector<std::string>& notes) {
    std::string out;
    // An empty note becomes a bare "#", with no trailing space.
    for (const std::string& note : notes) out += note.empty() ? "#\n" : "# " + note + "\n";
    for (const std::string& word : words) out += word + "\n";
    return out;
}

}  // namespace levelpack
