#include "tools/levelmaker/BonusWords.h"

#include "tools/levelmaker/WordIndex.h"

namespace levelpack {

const std::vector<std::string> kBonusNotes = {
    "Words a wheel accepts as bonus words beyond those its level hides; one a line, lowercase, sorted.",
    "Made by: quillorn-levels bonus content/levels.txt (see content/README.md), from SCOWL's english,",
    "american, british, british_z and canadian words up to size 60 (SCOWL-COPYRIGHT) and interjections.txt,",
    "2 to 7 letters, minus blocklist.txt, not-words.txt and letter plurals (\"ks\"); only the words some",
    "wheel of the pack spells."};

std::set<std::string> bonusCandidates(const std::filesystem::path& scowlDir, const std::filesystem::path& contentDir,
                                      const Lexicon& lexicon, std::vector<std::string>& errors) {
    std::set<std::string> out;
    auto fits = [](const std::string& w) { return w.size() >= kBonusShortest && w.size() <= kBonusLongest; };
    for (const auto& [word, size] : readScowl(scowlDir, kBonusSizes, errors, kBonusSpellings)) {
        // "bs", "ks", "ts": the plural of a letter's name. "as", "is" and "us" are words.
        const bool letterPlural = word.size() == 2 && word[1] == 's' && word[0] != 'a' && word[0] != 'i' && word[0] != 'u';
        if (fits(word) && !letterPlural) out.insert(word);
    }
    const std::filesystem::path handList = contentDir / "interjections.txt";
    for (const std::string& word : readWordList(handList, errors)) {
        if (!isLowerWord(word) || !fits(word))
            errors.push_back(handList.string() + ": \"" + word + "\" is not a word of 2 to 7 letters a-z");
        else
            out.insert(word);
    }
    for (const std::string& word : lexicon.blocked) out.erase(word);
    for (const std::string& word : lexicon.notWords) out.erase(word);
    return out;
}

std::vector<std::string> bonusWordsFor(const std::set<std::string>& candidates, const std::vector<Level>& levels) {
    WordIndex index;
    for (const std::string& word : candidates) index.add(word);
    std::set<std::string> spelled;
    std::set<std::string> wheelsSeen;
    for (const Level& level : levels) {
        const std::string wheel = toLower(level.letters);
        if (!wheelsSeen.insert(letterSet(wheel)).second) continue;
        for (std::string& word : index.traceable(wheel, kBonusShortest)) spelled.insert(std::move(word));
    }
    return {spelled.begin(), spelled.end()};
}

std::string formatBonusWords(const std::vector<std::string>& words, const std::vector<std::string>& notes) {
    std::string out;
    for (const std::string& note : notes) out += "# " + note + "\n";
    for (const std::string& word : words) out += word + "\n";
    return out;
}

}  // namespace levelpack
