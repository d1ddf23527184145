#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Reads Princeton WordNet 3.0 as Debian's wordnet-base installs it (/usr/share/wordnet): the index.* files
// for a word's senses, the data.* files for their glosses, cntlist.rev for how often each sense was met in
// the tagged texts, and the *.exc files for irregular forms (MICE, ATE, BETTER).
namespace levelpack {

inline constexpr const char* kWordNetDir = "/usr/share/wordnet";

enum class PartOfSpeech { Noun, Verb, Adjective, Adverb };
const char* nameOf(PartOfSpeech pos);  // "noun", "verb", "adjective", "adverb"

// How an inflected word relates to its base form.
enum class Inflection { Plural, VerbForm, Past, Comparative, Superlative };

class WordNet {
public:
    struct Sense {
        std::string gloss;  // the definition, without the quoted examples that follow it
        int tagCount = 0;   // times this sense was tagged in WordNet's texts; 0 when never
    };
    struct BaseForm {
        std::string lemma;
        PartOfSpeech pos;
        Inflection form;
        // The base has no sense as the part of speech the ending belongs to, only as pos: "bricked" is
        // a past, but WordNet knows brick only as a noun.
        bool crossed = false;
        bool irregular = false;  // from a *.exc file ("saw" of see), not a regular ending
    };

    // Reads every file it needs from dir; a file that cannot be read adds a line to errors.
    static WordNet load(const std::filesystem::path& dir, std::vector<std::string>& errors);

    // The word's senses for this part of speech, most used first (WordNet's own sense order, which follows
    // the tag counts). A sense where the word is only written with a capital is left out unless it was
    // tagged: names, symbols and abbreviations (AT as the element At, HI as Hawaii) go, the Moon stays.
    // An offensive sense (a slur, an obscene or disparaging term, by its gloss or usage domain) goes too.
    std::vector<Sense> senses(std::string_view lemma, PartOfSpeech pos) const;

    // The base forms an inflected word may come from, as WordNet's own morphology finds them: the
    // irregular forms of the *.exc files first, then the regular endings (-s, -es, -ies, -ed, -ing, -er,
    // -est, with a doubled consonant undone). Only bases that have a sense of their own come back; the word
    // itself is never among them. When no base has a sense as the ending's part of speech, the bases
    // with a sense as another come back marked crossed.
    std::vector<BaseForm> baseForms(std::string_view word) const;

private:
    struct Entry {
        std::vector<std::uint32_t> offsets;  // into the data file, in sense order
    };
    using Index = std::unordered_map<std::string, Entry>;

    const Index& index(PartOfSpeech pos) const { return m_index[static_cast<int>(pos)]; }
    bool hasSense(std::string_view lemma, PartOfSpeech pos) const { return !senses(lemma, pos).empty(); }

    Index m_index[4];
    std::string m_data[4];
    // "lemma%c%n": tag count of sense n of the lemma, c the part of speech (1 noun, 2 verb, 3 adjective, 4 adverb).
    std::unordered_map<std::string, int> m_tagCounts;
    // Irregular forms: word -> base forms, per part of speech.
    std::unordered_map<std::string, std::vector<std::string>> m_exceptions[4];
    std::unordered_set<std::uint32_t> m_offensiveDomains;  // noun synsets: ethnic slur, vulgarism, disparagement
};

}  // namespace levelpack
