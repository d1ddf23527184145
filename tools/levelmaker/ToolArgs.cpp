#include "tools/levelmaker/ToolArgs.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "scenes/levelpack/DailyPool.h"
#include "tools/levelmaker/LevelMaker.h"

namespace leveltool {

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

}  // namespace leveltool
