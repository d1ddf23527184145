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
#include "tools/levelmaker/ToolArgs.h"

using namespace leveltool;

namespace {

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
    const png::Image image =
        levelpack::drawDifficultyChart(pack.levels, levelpack::difficulties(pack.levels, load.lexicon));
    if (!png::writePng(args.positional[1], image)) {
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
