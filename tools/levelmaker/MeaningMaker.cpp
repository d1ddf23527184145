#include "tools/levelmaker/MeaningMaker.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "scenes/levelpack/Lines.h"
#include "scenes/levelpack/Meanings.h"
#include "tools/levelmaker/Lexicon.h"

namespace levelpack {

namespace {

const char* labelOf(Inflection form) {
    switch (form) {
        case Inflection::Plural:
            return "plural of";
        case Inflection::VerbForm:
            return "a form of";
        case Inflection::Past:
            return "past of";
        case Inflection::Comparative:
            return "comparative of";
        case Inflection::Superlative:
            return "superlative of";
    }
    return "a form of";
}

std::string trimmed(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == ',' || s.back() == ';')) s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return std::string(s);
}

// The gloss's clauses, split at the semicolons outside brackets.
std::vector<std::string> clausesOf(std::string_view gloss) {
    std::vector<std::string> out;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= gloss.size(); ++i) {
        const char c = i < gloss.size() ? gloss[i] : ';';
        if (c == '(') ++depth;
        else if (c == ')' && depth > 0) --depth;
        else if (c == ';' && (depth == 0 || i == gloss.size())) {
            if (std::string clause = trimmed(gloss.substr(start, i - start)); !clause.empty()) out.push_back(clause);
            start = i + 1;
        }
    }
    return out;
}

std::string withoutBrackets(std::string_view s) {
    std::string out;
    int depth = 0;
    for (char c : s) {
        if (c == '(') ++depth;
        else if (c == ')' && depth > 0) --depth;
        else if (depth == 0 && !(c == ' ' && (out.empty() || out.back() == ' '))) out += c;
    }
    return trimmed(out);
}

// "strike with an axe" reads as a verb with "to" before it; a leading "(of liquids)" stays in front.
std::string asVerb(std::string_view gloss) {
    std::string_view head;
    if (!gloss.empty() && gloss.front() == '(') {
        if (const std::size_t close = gloss.find(") "); close != std::string_view::npos) {
            head = gloss.substr(0, close + 2);
            gloss.remove_prefix(close + 2);
        }
    }
    if (gloss.rfind("to ", 0) == 0) return std::string(head) + std::string(gloss);
    return std::string(head) + "to " + std::string(gloss);
}

// Words a shortened text must not end on: "a quarrel over" and "a light touch or" promise more than they say.
bool danglingWord(std::string_view word) {
    static const std::set<std::string, std::less<>> kSmall = {
        "a",       "an",     "the",     "of",     "or",      "and",   "nor",   "but",     "to",     "in",
        "on",      "at",     "by",      "for",    "with",    "from",  "as",    "that",    "which",  "who",
        "whom",    "whose",  "its",     "their",  "his",     "her",   "our",   "your",    "my",     "this",
        "these",   "those",  "into",    "onto",   "upon",    "over",  "under", "about",   "towards", "toward",
        "through", "than",   "is",      "are",    "was",     "were",  "be",    "been",    "being",  "has",
        "have",    "had",    "having",  "such",   "very",    "not",   "so",    "if",      "when",   "while",
        "where",   "whether", "between", "among", "against", "without", "within", "after", "before", "during",
        "per",     "via",    "especially", "usually", "often", "also", "some",  "any",     "each",   "every"};
    return kSmall.count(word) > 0;
}

bool endsDangling(std::string_view text) {
    const std::size_t space = text.rfind(' ');
    return danglingWord(space == std::string_view::npos ? text : text.substr(space + 1));
}

// The longest cut of clause at a boundary that leaves a whole phrase: before a comma or colon, or after a
// closing bracket, outside any brackets, at least a third of the room long and not ending on a small word.
std::string cutAtBoundary(std::string_view clause, std::size_t room) {
    std::string best;
    int depth = 0;
    for (std::size_t i = 0; i < clause.size() && i <= room; ++i) {
        const char c = clause[i];
        std::size_t end = std::string_view::npos;
        if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            if (--depth == 0) end = i + 1;
        } else if (depth == 0 && (c == ',' || c == ':')) {
            // Not inside a list: "climbing, twining" before ", or creeping" is half of one.
            const std::string_view rest = clause.substr(i + 1);
            if (c == ':' || !(rest.rfind(" or ", 0) == 0 || rest.rfind(" and ", 0) == 0)) end = i;
        }
        if (end == std::string_view::npos || end > room || end < room / 3) continue;
        const std::string cut = trimmed(clause.substr(0, end));
        // "and that (when achieved)" dangles as much as "and that".
        if (cut.size() > best.size() && !endsDangling(withoutBrackets(cut))) best = cut;
    }
    return best;
}

// The clause cut between words, never after a small word, with "..." to show that more was left out.
std::string cutWithEllipsis(std::string_view clause, std::size_t room) {
    static constexpr std::string_view kEllipsis = "...";
    std::string cut(clause.substr(0, room > kEllipsis.size() ? room - kEllipsis.size() : 0));
    // A word the cut went through is dropped whole.
    if (cut.size() < clause.size() && clause[cut.size()] != ' ') {
        const std::size_t space = cut.rfind(' ');
        cut.resize(space == std::string::npos ? 0 : space);
    }
    cut = trimmed(cut);
    while (endsDangling(cut)) {
        const std::size_t space = cut.rfind(' ');
        if (space == std::string::npos) break;
        cut = trimmed(cut.substr(0, space));
    }
    return cut + std::string(kEllipsis);
}

// Notes about spelling and pronunciation ("(`aged' is pronounced as two syllables)") and a leading
// "(usually plural)" say nothing of the meaning.
std::string plainGloss(std::string_view gloss) {
    std::string out;
    std::size_t i = 0;
    while (i < gloss.size()) {
        const std::size_t open = gloss.find('(', i);
        const std::size_t close = open == std::string_view::npos ? open : gloss.find(')', open);
        if (close == std::string_view::npos) {
            out += gloss.substr(i);
            break;
        }
        const std::string_view note = gloss.substr(open, close + 1 - open);
        out += gloss.substr(i, open - i);
        if (note.find('`') == std::string_view::npos && !(open == 0 && note == "(usually plural)")) out += note;
        i = close + 1;
    }
    std::string squeezed;
    for (char c : out)
        if (!(c == ' ' && (squeezed.empty() || squeezed.back() == ' '))) squeezed += c;
    // A dictionary's marks: `word' quoting becomes 'word', and a trailing "e.g." that lost its example goes.
    for (char& c : squeezed)
        if (c == '`') c = '\'';
    std::string text = trimmed(squeezed);
    for (std::string_view tail : {"; e.g.", ", e.g.", " e.g.", "e.g."})
        if (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0) {
            text = trimmed(text.substr(0, text.size() - tail.size()));
            break;
        }
    return text;
}

// Words only a dictionary writer uses.
const std::set<std::string, std::less<>>& jargon() {
    static const std::set<std::string, std::less<>> kJargon = {
        "genus",   "genera",    "postpositive", "prehensile", "dyspneic", "dyspnea",   "luminance", "phylum",
        "subfamily", "suborder", "subclass",   "superfamily", "taxon",    "monotypic", "chordate",  "cgs",
        "hyponym", "synset",    "attributive",  "predicative", "intransitive", "transitive", "nonstandard",
        "metonymy", "anatomy",  "taxonomy",     "dicotyledonous", "monocotyledonous", "angiosperm", "gymnosperm",
        "vertebrate", "vertebrates", "mollusk", "gastropod", "ungulate", "bovine", "feline", "ductile", "diamagnetic",
        "alluvial", "apical", "pistil", "thorax", "gallinaceous", "spermatozoa", "gametes", "preliterate", "phoneme"};
    return kJargon;
}

// The words of a text, lowercase, letters only.
std::vector<std::string> wordsIn(std::string_view text) {
    std::vector<std::string> out;
    std::string current;
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            current += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        } else if (!current.empty()) {
            out.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) out.push_back(std::move(current));
    return out;
}

// A gloss's problems as glossProblem names them, for the word and the lemma whose gloss it is.
std::optional<std::string> textProblem(std::string_view word, std::string_view lemma, std::string_view gloss) {
    if (gloss.find("...") != std::string_view::npos) return "is cut short with \"...\"";
    if (gloss.find('`') != std::string_view::npos) return "keeps a dictionary's backtick";
    // A field or usage label, "(baseball) the slight elevation...", "(of persons) ...": a specialist's sense,
    // or a note for a dictionary's reader.
    if (!gloss.empty() && gloss.front() == '(')
        return "starts with a dictionary's label " + std::string(gloss.substr(0, gloss.find(')') + 1));
    for (std::string_view mark : {"e.g.", "i.e.", "etc."})
        if (gloss.find(mark) != std::string_view::npos) return "keeps the dictionary's \"" + std::string(mark) + "\"";
    // An example in double quotes ("an apple") may show the word; the explanation around it may not.
    std::string explanation;
    bool quoted = false;
    for (char c : gloss) {
        if (c == '"') quoted = !quoted;
        else if (!quoted) explanation += c;
    }
    for (const std::string& w : wordsIn(explanation)) {
        if (w == word || w == lemma) return "explains " + std::string(w) + " by itself";
        if (jargon().count(w)) return "uses the dictionary's word \"" + w + "\"";
    }
    return std::nullopt;
}

struct Candidate {
    std::string prefix;  // "tees: plural of tee (noun): "
    std::string gloss;
    PartOfSpeech pos;
    int tagCount;
    bool inflected;
};

}  // namespace

std::map<std::string, std::string> parseOwnMeanings(std::string_view text, const std::string& fileName,
                                                    std::vector<std::string>& errors) {
    std::map<std::string, std::string> out;
    forEachLine(text, [&](std::string_view line, int number) {
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') return;
        auto fault = [&](const std::string& message) {
            errors.push_back(fileName + " line " + std::to_string(number) + ": " + message);
        };
        const std::size_t wordEnd = line.find_first_of(" :");
        const std::string word(line.substr(0, wordEnd));
        if (!isLowerWord(word) || line.find(": ") == std::string_view::npos) {
            fault("expected \"word (part of speech): meaning\" with the word in lowercase a-z");
        } else if (line.size() > kMeaningMaxLength) {
            fault(word + "'s meaning has " + std::to_string(line.size()) + " characters; at most " +
                  std::to_string(kMeaningMaxLength) + " fit on the card");
        } else if (!isCardText(line)) {
            fault(word + "'s meaning has a character outside printable ASCII");
        } else if (!out.emplace(word, std::string(line)).second) {
            fault(word + " is given twice");
        }
    });
    return out;
}

std::map<std::string, std::string> readOwnMeanings(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back("cannot read " + file.string());
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseOwnMeanings(text.str(), file.string(), errors);
}

std::string fitGloss(std::string_view prefix, std::string_view gloss) {
    const std::size_t room = kMeaningMaxLength > prefix.size() ? kMeaningMaxLength - prefix.size() : 0;
    if (gloss.size() <= room) return std::string(gloss);
    const std::vector<std::string> clauses = clausesOf(gloss);
    if (clauses.empty()) return std::string();
    // Whole clauses while they fit, as written, else without their asides in brackets. The most clauses
    // win; a text ending on a small word ("possess knowledge or information about") gives way to a
    // shorter one that does not, and is kept only when nothing else fits.
    std::string whole;
    std::string wholeDangling;
    for (bool dropAsides : {false, true}) {
        std::string kept;
        for (const std::string& clause : clauses) {
            const std::string part = dropAsides ? withoutBrackets(clause) : clause;
            const std::string longer = kept.empty() ? part : kept + "; " + part;
            if (longer.size() > room) break;
            kept = longer;
            std::string& slot = endsDangling(kept) ? wholeDangling : whole;
            if (std::count(kept.begin(), kept.end(), ';') > std::count(slot.begin(), slot.end(), ';') || slot.empty())
                slot = kept;
        }
    }
    if (!whole.empty()) return whole;
    if (!wholeDangling.empty()) return wholeDangling;
    // The first clause alone is too long: cut it where a phrase ends, else between words.
    const std::string& first = clauses.front();
    const std::string plain = withoutBrackets(first);
    std::string cut = cutAtBoundary(first, room);
    if (const std::string plainCut = cutAtBoundary(plain, room); plainCut.size() > cut.size()) cut = plainCut;
    if (!cut.empty()) return cut;
    return cutWithEllipsis(plain, room);
}

std::optional<std::string> glossProblem(std::string_view word, std::string_view line) {
    // "eyes: plural of eye (noun): gloss", "eye (noun): gloss", "was: past of be (verb), used with I": the
    // gloss follows the first part of speech in brackets (or the first ": " when there is none).
    std::size_t split = line.find(')');
    std::size_t start = split == std::string_view::npos ? line.find(": ") : split + 1;
    if (start == std::string_view::npos) start = 0;
    while (start < line.size() && (line[start] == ':' || line[start] == ',' || line[start] == ' ')) ++start;
    if (split == std::string_view::npos) split = start;
    const std::string_view gloss = line.substr(start);
    std::string lemma(word);
    if (const std::size_t of = line.find(" of "); of != std::string_view::npos && of < split) {
        const std::string_view rest = line.substr(of + 4);
        lemma = std::string(rest.substr(0, rest.find_first_of(" ,(")));
    }
    return textProblem(word, lemma, gloss);
}

MeaningMaker::MeaningMaker(const WordNet& wordNet, std::map<std::string, std::string> own)
    : m_wordNet(wordNet), m_own(std::move(own)) {}

std::optional<std::string> MeaningMaker::meaningOf(std::string_view word) const {
    if (const auto it = m_own.find(std::string(word)); it != m_own.end()) return it->second;
    std::vector<Candidate> candidates;
    auto consider = [&](const std::string& prefix, std::string_view lemma, PartOfSpeech pos, bool inflected) {
        const std::vector<WordNet::Sense> senses = m_wordNet.senses(lemma, pos);
        if (senses.empty()) return;
        // A base whose meaning was written by hand, as this part of speech, lends it to its forms: once
        // "seed (noun): ..." reads well, so does "seeds: plural of seed (noun): ...".
        std::string gloss;
        bool lent = false;
        if (inflected) {
            const std::string ownStart = std::string(lemma) + " (" + nameOf(pos) + "): ";
            if (const auto it = m_own.find(std::string(lemma)); it != m_own.end() && it->second.rfind(ownStart, 0) == 0) {
                gloss = it->second.substr(ownStart.size());
                lent = true;
            }
        }
        // Else the first sense that reads well on the card: not circular, no dictionary marks or jargon,
        // and short enough to show whole; failing all, the first.
        for (const WordNet::Sense& sense : senses) {
            if (lent) break;
            const std::string plain = plainGloss(sense.gloss);
            const std::string text = pos == PartOfSpeech::Verb ? asVerb(plain) : plain;
            if (gloss.empty()) gloss = text;
            // Jargon is mended by hand (own-meanings.txt): the next sense is seldom the plainer one.
            const std::optional<std::string> problem = textProblem(word, lemma, fitGloss(prefix, text));
            if (!problem || problem->rfind("uses the dictionary's word", 0) == 0) {
                gloss = text;
                break;
            }
        }
        int tagged = 0;
        for (const WordNet::Sense& s : senses) tagged += s.tagCount;
        candidates.push_back({prefix, gloss, pos, tagged, inflected});
    };
    const std::string w(word);
    for (PartOfSpeech pos : {PartOfSpeech::Noun, PartOfSpeech::Verb, PartOfSpeech::Adjective, PartOfSpeech::Adverb})
        consider(w + " (" + nameOf(pos) + "): ", w, pos, false);
    // A word whose own senses were ever tagged is read as an inflection only when WordNet lists it as an
    // irregular form (SAW of see): a regular ending read into it is often false (BED is no past of be).
    // Untagged own senses compete with the base (FLIES is the plural of fly, not the space over a stage).
    // Only plurals, verb forms and pasts of a base with that part of speech compete so: TIER and DOER
    // are no comparatives.
    const bool ownSenses = !candidates.empty();
    bool ownTagged = false;
    for (const Candidate& c : candidates) ownTagged = ownTagged || c.tagCount > 0;
    for (const WordNet::BaseForm& base : m_wordNet.baseForms(w)) {
        const bool degree = base.form == Inflection::Comparative || base.form == Inflection::Superlative;
        // A plural whose base is used far more keeps the base's sense: EYES are the organs, not an opinion.
        int ownNounTags = 0;
        for (const Candidate& c : candidates)
            if (!c.inflected && c.pos == PartOfSpeech::Noun) ownNounTags = c.tagCount;
        int baseTags = 0;
        if (base.form == Inflection::Plural && !base.crossed)
            for (const WordNet::Sense& s : m_wordNet.senses(base.lemma, base.pos)) baseTags += s.tagCount;
        const bool usedMore = base.form == Inflection::Plural && !base.crossed && baseTags >= 3 * std::max(1, ownNounTags);
        if (!base.irregular && !usedMore && (ownTagged || (ownSenses && (base.crossed || degree)))) continue;
        const std::string from = base.crossed ? ", from " + base.lemma : std::string();
        consider(w + ": " + labelOf(base.form) + " " + base.lemma + from + " (" + nameOf(base.pos) + "): ", base.lemma,
                 base.pos, true);
    }
    if (candidates.empty()) return std::nullopt;
    // The most tagged part of speech, all its senses counted; on a tie the word itself before a base form, then noun, verb, adjective, adverb.
    const Candidate* best = &candidates.front();
    for (const Candidate& c : candidates) {
        if (c.tagCount > best->tagCount || (c.tagCount == best->tagCount && best->inflected && !c.inflected)) best = &c;
    }
    return best->prefix + fitGloss(best->prefix, best->gloss);
}

MadeMeanings makeMeanings(const std::vector<Level>& levels, const MeaningMaker& maker) {
    MadeMeanings out;
    std::set<std::string> missing;
    for (const Level& level : levels) {
        for (const std::string& word : level.words) {
            if (out.byWord.count(word) || missing.count(word)) continue;
            if (std::optional<std::string> meaning = maker.meaningOf(toLower(word)))
                out.byWord.emplace(word, std::move(*meaning));
            else
                missing.insert(word);
        }
    }
    out.missing.assign(missing.begin(), missing.end());
    return out;
}

}  // namespace levelpack
