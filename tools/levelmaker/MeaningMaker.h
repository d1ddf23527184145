#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/levelpack/LevelPack.h"
#include "tools/levelmaker/WordNet.h"

// Gives every word a level hides one short meaning for its card, "hew (verb): to make or shape as with an
// axe": the everyday sense first, from WordNet, or from content/function-words.txt for the pronouns,
// prepositions, conjunctions, determiners and other small words WordNet leaves out or gets wrong (its AT is
// a currency and an element).
namespace levelpack {

// The reviewed list, one meaning a line in the form the card shows it, "at (preposition): in, on or near a
// place or time"; the word is the text before the first space or colon. '#' lines are comments.
// Returns lowercase word -> meaning; a malformed line adds "FILE line N: ..." to errors.
std::map<std::string, std::string> parseOwnMeanings(std::string_view text, const std::string& fileName,
                                                    std::vector<std::string>& errors);
std::map<std::string, std::string> readOwnMeanings(const std::filesystem::path& file, std::vector<std::string>& errors);

class MeaningMaker {
public:
    // Borrows the WordNet; own is the reviewed list, which wins over WordNet.
    MeaningMaker(const WordNet& wordNet, std::map<std::string, std::string> own);

    // The meaning of a lowercase word, at most kMeaningMaxLength characters, or nothing when neither the
    // list nor WordNet knows it. The part of speech whose first sense was tagged most often comes first;
    // an inflected word names its base form ("tees: plural of tee (noun): ...") when the base is the
    // more used reading (SAW: past of see, not the tool).
    std::optional<std::string> meaningOf(std::string_view word) const;

private:
    const WordNet& m_wordNet;
    std::map<std::string, std::string> m_own;
};

// The gloss made to fit after prefix within kMeaningMaxLength: as many whole clauses as fit, with or without
// their asides in brackets; else the first clause cut where a phrase ends (before a comma or colon, after a
// closing bracket); else cut between words with "...". A shortened text never ends on a small word.
std::string fitGloss(std::string_view prefix, std::string_view gloss);

// What is wrong with a card's meaning line ("eyes: plural of eye (noun): the organ of sight") for the word,
// or nothing: a gloss that explains the word (or the base it names) by itself, one that keeps a dictionary's
// marks (a backtick, "e.g.", "i.e.") or its jargon (genus, postpositive...), or one cut short with "...".
std::optional<std::string> glossProblem(std::string_view word, std::string_view line);

// Every word the levels hide, with the meaning of each; words nobody knows go to missing (uppercase).
struct MadeMeanings {
    std::map<std::string, std::string> byWord;
    std::vector<std::string> missing;
};
MadeMeanings makeMeanings(const std::vector<Level>& levels, const MeaningMaker& maker);

}  // namespace levelpack
