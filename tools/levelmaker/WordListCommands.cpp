// The level tool's commands over the word lists the pack is made from: the word ranks, the previous
// word lists of changed levels, the figures of what a player meets, and the blocklist.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "scenes/levelpack/BonusList.h"
#include "scenes/levelpack/LevelPack.h"
#include "scenes/levelpack/Meanings.h"
#include "scenes/levelpack/PreviousWords.h"
#include "tools/levelmaker/Blocklist.h"
#include "tools/levelmaker/BonusWords.h"
#include "tools/levelmaker/Difficulty.h"
#include "tools/levelmaker/LevelMaker.h"
#include "tools/levelmaker/Lexicon.h"
#include "tools/levelmaker/NearCopies.h"
#include "tools/levelmaker/PreviousWords.h"
#include "tools/levelmaker/ToolArgs.h"
#include "tools/levelmaker/WordIndex.h"
#include "tools/levelmaker/WordNet.h"
#include "tools/levelmaker/WordRanks.h"

namespace leveltool {

// The ranks of the words levels may hide, from popular-english-words' list.
int ranks(const Args& args) {
    const std::string popular = option(args, "popular", "");
    if (popular.empty()) {
        std::cerr << "quillorn-levels: ranks needs --popular, the words.js of the npm package popular-english-words\n";
        return 2;
    }
    std::vector<std::string> errors;
    std::string text;
    std::vector<std::string> list;
    if (!readText(popular, text)) {
        errors.push_back("cannot read " + popular);
    } else {
        std::string error;
        list = levelpack::wordsOfPopularList(text, error);
        if (!error.empty()) errors.push_back(popular + ": " + error);
    }
    const levelpack::LexiconSources sources = sourcesFrom(args, true);
    // Every word a wheel may hide or accept: SCOWL's sizes and spellings of the bonus words.
    std::set<std::string> wanted;
    for (const auto& [word, size] : levelpack::readScowl(sources.scowlDir, levelpack::kBonusSizes, errors, levelpack::kBonusSpellings))
        if (word.size() >= 2 && word.size() <= levelpack::kLongestRanked) wanted.insert(word);
    for (const std::string& word : levelpack::readWordList(sources.contentDir / "two-letter-words.txt", errors)) wanted.insert(word);
    for (const std::string& word : levelpack::readWordList(sources.contentDir / "interjections.txt", errors)) wanted.insert(word);
    if (reportErrors(errors)) return 1;
    std::map<std::string, int> out;
    for (std::size_t i = 0; i < list.size() && i < static_cast<std::size_t>(levelpack::kInflectionRank); ++i)
        if (wanted.count(list[i])) out.emplace(list[i], static_cast<int>(i + 1));
    std::cout << levelpack::formatRanks(
        out, {"How common each word a level may hide is: its rank among English words ordered by use, 1 the commonest.",
              "Made by: quillorn-levels ranks --popular node_modules/popular-english-words/words.js (content/README.md)",
              "from popular-english-words 1.0.2 (ISC licence, its author's count of English Wikipedia; WORD-RANKS-LICENSE),",
              "for the words of 2 to 7 letters of SCOWL up to size 60 in every spelling the bonus words take, of",
              "two-letter-words.txt and of interjections.txt that rank within " + std::to_string(levelpack::kInflectionRank) +
                  " (" + std::to_string(out.size()) + " of " + std::to_string(wanted.size()) + ")."});
    return std::cout ? 0 : 1;
}

// The older pack's word lists of the levels the newer one changes, so saved found flags keep their words.
int previous(const Args& args) {
    if (args.positional.size() != 2) {
        std::cerr << kUsage;
        return 2;
    }
    const levelpack::Pack older = levelpack::loadFile(args.positional[0]);
    const levelpack::Pack newer = levelpack::loadFile(args.positional[1]);
    for (const levelpack::Fault& f : older.faults) std::cerr << args.positional[0] << ": " << levelpack::describe(f) << "\n";
    for (const levelpack::Fault& f : newer.faults) std::cerr << args.positional[1] << ": " << levelpack::describe(f) << "\n";
    if (!older.faults.empty() || !newer.faults.empty()) return 1;
    const std::vector<levelpack::PreviousLevel> changed = levelpack::previousWords(older.levels, newer.levels);
    std::cout << levelpack::formatPreviousWords(
        changed, {"The word lists the pack of 2026-12-31 gave the levels whose lists have changed since, in their old order:",
                  "the order of a progress file's found flags. The game reads a save made with that pack through them.",
                  "Made by: quillorn-levels previous OLD content/levels.txt (see content/README.md), OLD being",
                  "that pack (git show b4796d0:content/levels.txt). " + std::to_string(changed.size()) + " of " +
                      std::to_string(older.levels.size()) + " levels changed."});
    return std::cout ? 0 : 1;
}

// What a player meets in a pack: familiar words the wheels spell but the game refuses (neither hidden nor
// bonus words), rare or odd words a level requires, and pairs of near-copies.
int figures(const Args& args) {
    if (args.positional.size() != 1) {
        std::cerr << kUsage;
        return 2;
    }
    const levelpack::LexiconSources sources = sourcesFrom(args, true);
    const levelpack::LexiconLoad load = levelpack::loadLexicon(sources);
    if (reportErrors(load.errors)) return 1;
    const levelpack::Lexicon& lex = load.lexicon;
    const levelpack::Pack pack = levelpack::loadFile(args.positional[0]);
    for (const levelpack::Fault& f : pack.faults) std::cerr << levelpack::describe(f) << "\n";
    if (!pack.faults.empty()) return 1;
    const std::string bonusFile = option(args, "bonus", (sources.contentDir / "bonus-words.txt").string());
    std::vector<std::string> errors;
    std::set<std::string> bonus;
    if (bonusFile != "none") bonus = levelpack::readWordList(bonusFile, errors);
    const std::set<std::string> calls = levelpack::readWordList(sources.contentDir / "interjections.txt", errors);
    if (reportErrors(errors)) return 1;

    // Familiar: a word of three letters or more of SCOWL up to size 60, in any spelling the bonus words
    // take, within the familiar ranks; a two-letter word of the hand list; an interjection. Never a blocked
    // word or a not-word.
    levelpack::WordIndex familiar;
    std::size_t familiarCount = 0;
    auto consider = [&](const std::string& w) {
        if (lex.isBlocked(w) || lex.isNotWord(w)) return;
        familiar.add(w);
        ++familiarCount;
    };
    for (const auto& [word, size] : levelpack::readScowl(sources.scowlDir, levelpack::kBonusSizes, errors, levelpack::kBonusSpellings)) {
        const auto rank = lex.ranks.find(word);
        if (word.size() >= 3 && rank != lex.ranks.end() && rank->second <= levelpack::kFamiliarRank) consider(word);
    }
    if (reportErrors(errors)) return 1;
    for (const std::string& w : lex.twoLetter) consider(w);
    for (const std::string& w : calls) consider(w);

    std::size_t refused = 0, levelsRefusing = 0, rare = 0, levelsRare = 0, lateRare = 0;
    std::map<std::string, int> refusedWords;
    for (std::size_t i = 0; i < pack.levels.size(); ++i) {
        const levelpack::Level& level = pack.levels[i];
        std::set<std::string> hidden;
        for (const std::string& w : level.words) hidden.insert(levelpack::toLower(w));
        std::size_t here = 0;
        for (const std::string& w : familiar.traceable(levelpack::toLower(level.letters), 2))
            if (!hidden.count(w) && !bonus.count(w)) {
                ++here;
                ++refusedWords[w];
            }
        refused += here;
        levelsRefusing += here > 0;
        std::size_t rareHere = 0;
        for (const std::string& w : hidden) {
            const int rank = lex.effectiveRank(w);
            const bool common = w.size() <= 2 || (rank > 0 && rank <= levelpack::kFamiliarRank);
            if (!common || lex.bonusOnly.count(w) || lex.unsuitable.count(w)) ++rareHere;
        }
        rare += rareHere;
        levelsRare += rareHere > 0;
        if (i >= 350) lateRare += rareHere > 0;
    }
    const std::size_t copies = levelpack::nearCopyPairs(pack.levels).size();
    std::printf("%s: %zu levels, %zu familiar words to look for (rank within %d)\n", args.positional[0].c_str(),
                pack.levels.size(), familiarCount, levelpack::kFamiliarRank);
    std::printf("refused familiar words: %zu (%.2f a level) of %zu different words, in %zu levels\n", refused,
                pack.levels.empty() ? 0.0 : static_cast<double>(refused) / static_cast<double>(pack.levels.size()),
                refusedWords.size(), levelsRefusing);
    std::printf("rare or odd must-find words: %zu, in %zu levels (%zu of them after level 350)\n", rare, levelsRare, lateRare);
    std::printf("pairs of near-copies: %zu\n", copies);
    return 0;
}

int blocklist(const Args& args) {
    const std::string naughty = option(args, "naughty", "");
    if (naughty.empty()) {
        std::cerr << "quillorn-levels: blocklist needs --naughty, the en.json of the npm package naughty-words\n";
        return 2;
    }
    const std::filesystem::path wordnet = option(args, "wordnet", levelpack::kWordNetDir);
    std::vector<std::string> errors;
    std::vector<std::string> dataFiles;
    for (const char* pos : {"noun", "verb", "adj", "adv"}) {
        const std::filesystem::path file = wordnet / (std::string("data.") + pos);
        std::string text;
        if (!readText(file, text)) errors.push_back("cannot read " + file.string() + " (the Debian package wordnet-base installs it)");
        dataFiles.push_back(std::move(text));
    }
    std::string json;
    std::string jsonError;
    std::set<std::string> fromNaughty;
    if (!readText(naughty, json)) errors.push_back("cannot read " + naughty);
    else if (fromNaughty = levelpack::wordsOfNaughtyList(json, jsonError); !jsonError.empty())
        errors.push_back(naughty + ": " + jsonError);
    const levelpack::LexiconSources sources = sourcesFrom(args, true);
    const std::set<std::string> allowed = levelpack::readWordList(sources.contentDir / "allowlist.txt", errors);
    // Inflections are looked up in every SCOWL size up to 70, the largest this project ships words from.
    const std::map<std::string, int> known =
        levelpack::readScowl(sources.scowlDir, {10, 20, 35, 40, 50, 55, 60, 70}, errors);
    if (reportErrors(errors)) return 1;

    std::set<std::string> base = levelpack::offensiveInWordNet(dataFiles);
    const std::size_t fromWordNet = base.size();
    base.insert(fromNaughty.begin(), fromNaughty.end());
    for (const std::string& w : allowed) base.erase(w);
    std::set<std::string> words = levelpack::withInflections(base, levelpack::verbsInWordNet(dataFiles),
                                                             [&](const std::string& w) { return known.count(w) > 0; });
    for (const std::string& w : allowed) words.erase(w);

    std::cout << levelpack::formatBlocklist(
        words, {"Words no Quillorn level may hide and no wheel may spell; one a line.",
                "Made by: quillorn-levels blocklist --naughty node_modules/naughty-words/en.json (content/README.md)",
                "from WordNet (" + std::to_string(fromWordNet) + " words: usage domains ethnic slur, obscenity, disparagement,",
                "and glosses calling a word an offensive, obscene, vulgar or derogatory term) and naughty-words' English",
                "list (" + std::to_string(fromNaughty.size()) + " single words; the \"List of Dirty, Naughty, Obscene, and Otherwise",
                "Bad Words\", CC-BY-4.0), with their -s/-ed/-ing forms found in SCOWL,",
                "minus allowlist.txt. Edit allowlist.txt and rebuild rather than editing this file."});
    return std::cout ? 0 : 1;
}

}  // namespace leveltool
