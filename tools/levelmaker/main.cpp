// quillorn-levels: makes and checks the level pack in content/.
//   quillorn-levels generate [--seed N] [--scowl DIR] [--content DIR] > content/levels.txt
//   quillorn-levels check FILE [--scowl DIR] [--content DIR] [--meanings FILE]   (one line per level with its difficulty)
//   quillorn-levels meanings FILE [DAILY] [--wordnet DIR] [--content DIR] > content/meanings.txt
//   quillorn-levels chart FILE PNG [--scowl DIR] [--content DIR]   (draws docs/difficulty.png)
//   quillorn-levels bonus FILE [DAILY] [--scowl DIR] [--content DIR] > content/bonus-words.txt
//   quillorn-levels daily FILE [--seed N] [--scowl DIR] [--content DIR] > content/daily.txt
//   quillorn-levels ranks --popular WORDS_JS [--scowl DIR] [--content DIR] > content/word-ranks.txt
//   quillorn-levels previous OLD NEW > content/previous-words.txt
//   quillorn-levels figures FILE [--bonus FILE|none] [--scowl DIR] [--content DIR]   (what a player meets)
//   quillorn-levels blocklist --naughty EN_JSON [--wordnet DIR] [--scowl DIR] [--content DIR] > content/blocklist.txt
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

#include "scenes/levelpack/LevelPack.h"
#include "scenes/levelpack/Meanings.h"
#include "tools/levelmaker/Blocklist.h"
#include "tools/levelmaker/BonusWords.h"
#include "tools/levelmaker/Chart.h"
#include "tools/levelmaker/DailyMaker.h"
#include "tools/levelmaker/Difficulty.h"
#include "tools/levelmaker/LevelMaker.h"
#include "tools/levelmaker/Lexicon.h"
#include "tools/levelmaker/MeaningMaker.h"
#include "tools/levelmaker/NearCopies.h"
#include "tools/levelmaker/WordIndex.h"
#include "tools/levelmaker/PreviousWords.h"
#include "tools/levelmaker/WordNet.h"
#include "tools/levelmaker/WordRanks.h"

namespace {

constexpr const char* kUsage =
    "usage: quillorn-levels generate [--seed N] [--scowl DIR] [--content DIR]   (pack on standard output)\n"
    "       quillorn-levels check FILE [--scowl DIR] [--content DIR] [--meanings FILE]\n"
    "       quillorn-levels meanings FILE [DAILY] [--wordnet DIR] [--content DIR]   (meanings on standard output)\n"
    "       quillorn-levels chart FILE PNG [--scowl DIR] [--content DIR]   (the difficulty of every level)\n"
    "       quillorn-levels bonus FILE [DAILY] [--scowl DIR] [--content DIR]   (bonus words on standard output)\n"
    "       quillorn-levels daily FILE [--seed N] [--scowl DIR] [--content DIR]   (daily puzzles beside FILE's levels)\n"
    "       quillorn-levels ranks --popular WORDS_JS [--scowl DIR] [--content DIR]   (word ranks on standard output)\n"
    "       quillorn-levels previous OLD NEW   (OLD's word lists of the levels NEW changes, on standard output)\n"
    "       quillorn-levels figures FILE [--bonus FILE|none] [--scowl DIR] [--content DIR]\n"
    "       quillorn-levels blocklist --naughty EN_JSON [--wordnet DIR] [--scowl DIR] [--content DIR]\n"
    "defaults: --seed 1, --scowl /usr/share/dict/scowl, --content content, --wordnet /usr/share/wordnet,\n"
    "          --meanings CONTENT/meanings.txt\n";

struct Args {
    std::string command;
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
};

std::optional<Args> parseArgs(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    Args args;
    args.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--", 0) == 0) {
            if (i + 1 >= argc) {
                std::cerr << "quillorn-levels: " << a << " needs a value\n";
                return std::nullopt;
            }
            args.options[a.substr(2)] = argv[++i];
        } else {
            args.positional.push_back(a);
        }
    }
    return args;
}

std::string option(const Args& args, const std::string& name, const std::string& fallback) {
    const auto it = args.options.find(name);
    return it == args.options.end() ? fallback : it->second;
}

bool readText(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return !in.bad();
}

levelpack::LexiconSources sourcesFrom(const Args& args, bool needScowl) {
    levelpack::LexiconSources sources;
    sources.scowlDir = option(args, "scowl", levelpack::kScowlDir);
    sources.contentDir = option(args, "content", "content");
    sources.needScowl = needScowl;
    return sources;
}

bool reportErrors(const std::vector<std::string>& errors) {
    for (const std::string& e : errors) std::cerr << "quillorn-levels: " << e << "\n";
    return !errors.empty();
}

// The levels of a pack and, when a second file is named, the daily puzzles after them; empty (with the
// faults said) when either is faulty.
levelpack::Pack loadPacks(const std::vector<std::string>& files) {
    levelpack::Pack all;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const levelpack::Pack pack = i == 0 ? levelpack::loadFile(files[i]) : levelpack::loadDaily(files[i]);
        for (const levelpack::Fault& f : pack.faults) std::cerr << files[i] << ": " << levelpack::describe(f) << "\n";
        if (!pack.faults.empty()) return {};
        all.levels.insert(all.levels.end(), pack.levels.begin(), pack.levels.end());
    }
    return all;
}

bool readSeed(const Args& args, std::uint64_t& seed) {
    const std::string seedText = option(args, "seed", std::to_string(levelpack::kDefaultSeed));
    try {
        std::size_t used = 0;
        seed = std::stoull(seedText, &used);
        if (used != seedText.size()) throw std::invalid_argument(seedText);
    } catch (const std::exception&) {
        std::cerr << "quillorn-levels: --seed wants a whole number, not \"" << seedText << "\"\n";
        return false;
    }
    return true;
}

// The daily puzzles beside a pack's levels, checked before they are written.
int daily(const Args& args) {
    if (args.positional.size() != 1) {
        std::cerr << kUsage;
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::uint64_t seed = 0;
    if (!readSeed(args, seed)) return 2;
    const levelpack::LexiconLoad load = levelpack::loadLexicon(sourcesFrom(args, true));
    if (reportErrors(load.errors)) return 1;
    const levelpack::Pack pack = loadPacks(args.positional);
    if (pack.levels.empty()) return 1;
    const levelpack::LevelRules rules(load.lexicon);
    const levelpack::MadeDaily made = levelpack::makeDaily(rules, pack.levels, seed);
    if (reportErrors(made.errors)) return 1;
    const std::vector<levelpack::Fault> faults = levelpack::auditDaily(made.days, pack.levels, rules);
    for (const levelpack::Fault& f : faults) std::cerr << "daily " << levelpack::describe(f) << "\n";
    if (!faults.empty()) return 1;
    std::cout << levelpack::formatDaily(made.days, made.notes);
    std::cout.flush();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "quillorn-levels: %zu daily puzzles in %.0f ms\n", made.days.size(), ms);
    return std::cout ? 0 : 1;
}

int generate(const Args& args) {
    const auto start = std::chrono::steady_clock::now();
    levelpack::MakerOptions options;
    const std::string seedText = option(args, "seed", std::to_string(levelpack::kDefaultSeed));
    try {
        std::size_t used = 0;
        options.seed = std::stoull(seedText, &used);
        if (used != seedText.size()) throw std::invalid_argument(seedText);
    } catch (const std::exception&) {
        std::cerr << "quillorn-levels: --seed wants a whole number, not \"" << seedText << "\"\n";
        return 2;
    }
    const levelpack::LexiconLoad load = levelpack::loadLexicon(sourcesFrom(args, true));
    if (reportErrors(load.errors)) return 1;
    const std::filesystem::path keptFile = std::filesystem::path(option(args, "content", "content")) / "kept-wheels.txt";
    std::string keptText;
    if (!readText(keptFile, keptText)) {
        std::cerr << "quillorn-levels: cannot read " << keptFile.string() << "\n";
        return 1;
    }
    std::vector<std::string> keptErrors;
    options.keptWheels = levelpack::parseKeptWheels(keptText, keptErrors);
    for (std::string& e : keptErrors) e = keptFile.string() + ": " + e;
    if (reportErrors(keptErrors)) return 1;
    const levelpack::LevelRules rules(load.lexicon);
    const levelpack::MadePack made = levelpack::makeLevels(rules, options);
    if (reportErrors(made.errors)) return 1;
    // Never write a pack the game would refuse.
    const std::vector<levelpack::Fault> faults = levelpack::auditLevels(made.levels, rules);
    for (const levelpack::Fault& f : faults) std::cerr << levelpack::describe(f) << "\n";
    if (!faults.empty()) return 1;
    std::cout << levelpack::format(made.levels, made.notes);
    std::cout.flush();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "quillorn-levels: %zu levels in %.0f ms\n", made.levels.size(), ms);
    return std::cout ? 0 : 1;
}

// One line per level: its number, wheel, letter and word counts and difficulty (Difficulty.h), which
// needs SCOWL's word sizes and shows as "-" without them.
void printLevels(const std::vector<levelpack::Level>& levels, const levelpack::Lexicon& lexicon) {
    if (levels.empty()) return;
    const bool rated = !lexicon.familiar.empty();
    std::printf("level  wheel    letters  words  difficulty\n");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const levelpack::Level& level = levels[i];
        const std::string points = rated ? std::to_string(levelpack::difficulty(level, lexicon)) : "-";
        std::printf("%5zu  %-7s  %7zu  %5zu  %10s\n", i + 1, level.letters.c_str(), level.letters.size(),
                    level.words.size(), points.c_str());
    }
}

int check(const Args& args) {
    if (args.positional.size() != 1) {
        std::cerr << kUsage;
        return 2;
    }
    const levelpack::LexiconSources sources = sourcesFrom(args, false);
    const levelpack::LexiconLoad load = levelpack::loadLexicon(sources);
    if (reportErrors(load.errors)) return 1;
    if (load.lexicon.familiar.empty())
        std::cerr << "quillorn-levels: no SCOWL lists in " << sources.scowlDir.string()
                  << "; checking structure, the blocklist and not-words.txt only\n";
    const levelpack::Pack pack = levelpack::loadFile(args.positional[0]);
    std::vector<levelpack::Fault> faults = pack.faults;
    // Every hidden word needs a meaning for its card.
    const std::filesystem::path meaningsFile =
        option(args, "meanings", (sources.contentDir / "meanings.txt").string());
    std::string meaningsText;
    if (!readText(meaningsFile, meaningsText)) {
        faults.push_back({0, "cannot read the meanings " + meaningsFile.string() + " (quillorn-levels meanings makes it)"});
    } else {
        const levelpack::Meanings meanings = levelpack::parseMeanings(meaningsText);
        for (const std::string& e : meanings.errors) faults.push_back({0, meaningsFile.string() + " " + e});
        for (std::size_t i = 0; i < pack.levels.size(); ++i)
            for (const std::string& word : pack.levels[i].words)
                if (!meanings.byWord.count(word))
                    faults.push_back({static_cast<int>(i + 1), "word \"" + word + "\" has no meaning in " + meaningsFile.string()});
    }
    if (!pack.levels.empty()) {
        // The parser already reported the structure; keep only what the content rules add.
        const levelpack::LevelRules rules(load.lexicon);
        for (const levelpack::Fault& f : levelpack::auditLevels(pack.levels, rules))
            if (std::find(faults.begin(), faults.end(), f) == faults.end()) faults.push_back(f);
        std::stable_sort(faults.begin(), faults.end(),
                         [](const levelpack::Fault& a, const levelpack::Fault& b) { return a.level < b.level; });
    }
    printLevels(pack.levels, load.lexicon);
    for (const levelpack::Fault& f : faults) std::cout << levelpack::describe(f) << "\n";
    if (!faults.empty()) {
        std::cout << faults.size() << " fault" << (faults.size() == 1 ? "" : "s") << " in " << args.positional[0] << "\n";
        return 1;
    }
    std::cout << args.positional[0] << ": " << pack.levels.size() << " levels, no faults\n";
    return 0;
}

int meanings(const Args& args) {
    if (args.positional.empty() || args.positional.size() > 2) {
        std::cerr << kUsage;
        return 2;
    }
    const levelpack::Pack pack = loadPacks(args.positional);
    if (pack.levels.empty()) return 1;
    std::vector<std::string> errors;
    const std::filesystem::path own = std::filesystem::path(option(args, "content", "content")) / "own-meanings.txt";
    std::map<std::string, std::string> ownMeanings = levelpack::readOwnMeanings(own, errors);
    const levelpack::WordNet wordNet = levelpack::WordNet::load(option(args, "wordnet", levelpack::kWordNetDir), errors);
    if (reportErrors(errors)) return 1;
    const levelpack::MeaningMaker maker(wordNet, std::move(ownMeanings));
    const levelpack::MadeMeanings made = levelpack::makeMeanings(pack.levels, maker);
    for (const std::string& word : made.missing)
        std::cerr << "quillorn-levels: neither WordNet nor " << own.string() << " knows " << word << "\n";
    if (!made.missing.empty()) return 1;
    std::cout << levelpack::formatMeanings(made.byWord, levelpack::kMeaningsNotes);
    return std::cout ? 0 : 1;
}

int chart(const Args& args) {
    if (args.positional.size() != 2) {
        std::cerr << kUsage;
        return 2;
    }
    const levelpack::LexiconLoad load = levelpack::loadLexicon(sourcesFrom(args, true));
    if (reportErrors(load.errors)) return 1;
    const levelpack::Pack pack = levelpack::loadFile(args.positional[0]);
    for (const levelpack::Fault& f : pack.faults) std::cerr << levelpack::describe(f) << "\n";
    if (!pack.faults.empty()) return 1;
    const sdl::Image image =
        levelpack::drawDifficultyChart(pack.levels, levelpack::difficulties(pack.levels, load.lexicon));
    if (!sdl::writePng(args.positional[1], image)) {
        std::cerr << "quillorn-levels: cannot write " << args.positional[1] << "\n";
        return 1;
    }
    return 0;
}

// The words the pack's wheels accept beyond their hidden ones.
int bonus(const Args& args) {
    if (args.positional.empty() || args.positional.size() > 2) {
        std::cerr << kUsage;
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const levelpack::LexiconSources sources = sourcesFrom(args, true);
    const levelpack::LexiconLoad load = levelpack::loadLexicon(sources);
    if (reportErrors(load.errors)) return 1;
    const levelpack::Pack pack = loadPacks(args.positional);
    if (pack.levels.empty()) return 1;
    std::vector<std::string> errors;
    const std::set<std::string> candidates =
        levelpack::bonusCandidates(sources.scowlDir, sources.contentDir, load.lexicon, errors);
    if (reportErrors(errors)) return 1;
    const std::vector<std::string> words = levelpack::bonusWordsFor(candidates, pack.levels);
    std::cout << levelpack::formatBonusWords(words, levelpack::kBonusNotes);
    std::cout.flush();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "quillorn-levels: %zu bonus words in %.0f ms\n", words.size(), ms);
    return std::cout ? 0 : 1;
}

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

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Args> args = parseArgs(argc, argv);
    if (!args) {
        std::cerr << kUsage;
        return 2;
    }
    if (args->command == "generate") return generate(*args);
    if (args->command == "check") return check(*args);
    if (args->command == "meanings") return meanings(*args);
    if (args->command == "blocklist") return blocklist(*args);
    if (args->command == "chart") return chart(*args);
    if (args->command == "bonus") return bonus(*args);
    if (args->command == "daily") return daily(*args);
    if (args->command == "ranks") return ranks(*args);
    if (args->command == "previous") return previous(*args);
    if (args->command == "figures") return figures(*args);
    std::cerr << "quillorn-levels: unknown command \"" << args->command << "\"\n" << kUsage;
    return 2;
}
