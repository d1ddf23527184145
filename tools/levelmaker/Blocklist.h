#pragma once
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Builds content/blocklist.txt: words no level may hide and no wheel may spell. Run rarely, by hand
// (content/README.md); the pack and its tests read only the committed file.
namespace levelpack {

// Whether a noun lemma names one of the usage domains WordNet files offensive senses under: "ethnic_slur",
// "vulgarism", "disparagement".
bool isOffensiveDomain(std::string_view lemma);

// Whether a gloss says its word is offensive ("(ethnic slur) offensive term for ...", "obscene terms for"),
// not one that only talks about offence ("an offensive against the enemy", "vulgar tastes"). Any case.
bool glossCallsItOffensive(std::string_view gloss);

// Words WordNet marks as offensive, given the text of its data.noun, data.verb, data.adj and data.adv:
// members of the usage domains "ethnic slur", "obscenity/vulgarism" and "disparagement", and words whose
// gloss calls them an offensive, obscene, vulgar, disparaging or derogatory term. Single a-z words only.
std::set<std::string> offensiveInWordNet(const std::vector<std::string>& dataFiles);

// The single-word entries of a naughty-words JSON list (an array of strings), lowercase. A malformed
// file gives nothing and sets error.
std::set<std::string> wordsOfNaughtyList(std::string_view json, std::string& error);

// Every lemma of a verb synset, to know which words take -ed and -ing.
std::set<std::string> verbsInWordNet(const std::vector<std::string>& dataFiles);

// The words plus the inflected forms that isWord accepts, so that "slurs" is blocked along with "slur"
// without inventing words: plurals (-s; -es after s, x, z, ch, sh; y to -ies) for every word, and -ed and
// -ing forms (final e dropped, last consonant doubled) only for the verbs, since "spiced" is no form of a slur.
std::set<std::string> withInflections(const std::set<std::string>& words, const std::set<std::string>& verbs,
                                      const std::function<bool(const std::string&)>& isWord);

// The file's text: '#' lines with the notes, then one word a line, sorted.
std::string formatBlocklist(const std::set<std::string>& words, const std::vector<std::string>& notes);

}  // namespace levelpack
