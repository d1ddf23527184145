#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scenes/levelpack/LevelPack.h"
#include "tools/levelmaker/Lexicon.h"

// The level tool's command line and what its commands share: the arguments, reading files, the word
// lists' sources and the faults said on standard error. The commands are in main.cpp (the pack and
// what is made from it) and WordListCommands.cpp (the word lists the pack is made from).
namespace leveltool {

inline constexpr const char* kUsage =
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

/// The command and its arguments; nullopt (a line said) when an option lacks its value.
std::optional<Args> parseArgs(int argc, char** argv);
std::string option(const Args& args, const std::string& name, const std::string& fallback);
bool readText(const std::filesystem::path& file, std::string& out);
levelpack::LexiconSources sourcesFrom(const Args& args, bool needScowl);
/// Says each error; true when there was one.
bool reportErrors(const std::vector<std::string>& errors);
/// The levels of a pack and, when a second file is named, the daily puzzles after them; empty (with the
/// faults said) when either is faulty.
levelpack::Pack loadPacks(const std::vector<std::string>& files);
bool readSeed(const Args& args, std::uint64_t& seed);

int ranks(const Args& args);
int previous(const Args& args);
int figures(const Args& args);
int blocklist(const Args& args);

}  // namespace leveltool
