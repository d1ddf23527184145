#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quillorn {

struct MonkeyOptions {
    std::uint64_t seed = 1;
    long long frames = 100'000;
    std::filesystem::path dataDir;    // must exist; the game's progress and settings go here
    std::filesystem::path levelPack;  // empty: the shipped pack
    std::size_t maxFailures = 20;     // the run stops after this many broken invariants
};

struct MonkeyReport {
    long long frames = 0;
    std::map<std::string, long long> actions;      // what the monkey did, by kind
    std::map<std::string, long long> sceneFrames;  // frames spent per kind of scene ("menu", "Letters3", …)
    long long wordsFound = 0;                      // found flags that turned true
    long long filesChecked = 0;
    std::vector<std::string> failures;  // "frame N: what broke"
};

/// A seeded random player: presses, drags and releases anywhere and on visible buttons, types letters
/// and keys, clicks, opens levels of every board size and the menu, buys the ads off and back, turns
/// their fill on and off, grants rewards and loses focus. After every frame it checks the board's trace
/// invariants (no trace: no line and every wheel button empty; k letters taken: k buttons full, k
/// letters in the strip, min(k + 1, N) line points), that `score` equals the found flags, that coins
/// never go below zero, and that every file in the data folder loads and already holds what the game
/// has in memory.
MonkeyReport playMonkey(const MonkeyOptions& options);

/// The text of a small pack for short runs: the first `perSize` shipped levels of every wheel size,
/// three letters first (so with two, scenes 1-2 have three letters, 3-4 four, up to 9-10 with seven).
std::string fewShippedLevels(int perSize);

}  // namespace quillorn
