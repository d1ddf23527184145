// The level tool's work, which should stay well under a second: making the whole pack from the word lists
// (reading them included) and checking it, and rating and drawing every level's difficulty.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "scenes/levelpack/LevelPack.h"
#include "tools/levelmaker/Chart.h"
#include "tools/levelmaker/Difficulty.h"
#include "tools/levelmaker/LevelMaker.h"
#include "tools/levelmaker/Lexicon.h"

namespace {

// Both benchmarks take their word lists through this, so they read the same content folder; the
// other fields of the sources keep their defaults.
levelpack::LexiconSources sources() {
    levelpack::LexiconSources s;
    s.contentDir = QUILLORN_CONTENT_DIR;
    return s;
}

void BM_GeneratePack(benchmark::State& state) {
    // Tested once, ahead of the timed loop: without the folder the benchmark ends with an error
    // instead of a figure.
    if (!std::filesystem::is_directory(levelpack::kScowlDir)) return state.SkipWithError("no SCOWL lists");
    for (auto _ : state) {
        // Loaded inside the loop on purpose, so reading the lists counts towards the time; the
        // rules and the made levels are also built anew on each pass.
        const levelpack::LexiconLoad load = levelpack::loadLexicon(sources());
        const levelpack::LevelRules rules(load.lexicon);
        const levelpack::MadePack made = levelpack::makeLevels(rules, {});
        benchmark::DoNotOptimize(levelpack::auditLevels(made.levels, rules));
        benchmark::DoNotOptimize(levelpack::format(made.levels, made.notes));
    }
}
BENCHMARK(BM_GeneratePack)->Unit(benchmark::kMillisecond);

void BM_RateAndChartPack(benchmark::State& state) {
    if (!std::filesystem::is_directory(levelpack::kScowlDir)) return state.SkipWithError("no SCOWL lists");
    // Here the lexicon and the pack are loaded before the loop, so the figure holds just the
    // rating, the drawing and the PNG encoding.
    const levelpack::LexiconLoad load = levelpack::loadLexicon(sources());
    const levelpack::Pack pack = levelpack::loadFile(std::filesystem::path(QUILLORN_CONTENT_DIR) / "levels.txt");
    for (auto _ : state) {
        const std::vector<int> points = levelpack::difficulties(pack.levels, load.lexicon);
        benchmark::DoNotOptimize(sdl::encodePng(levelpack::drawDifficultyChart(pack.levels, points)));
    }
}
BENCHMARK(BM_RateAndChartPack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
