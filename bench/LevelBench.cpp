// How long the game takes for the things a player does most: one frame of a level, one traced word
// with its answer check and save, one menu start and frame (with 350 levels and with the whole pack),
// loading the level pack.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/game/Game.h"
#include "app/game/HeadlessGame.h"
#include "engine/io/Log.h"
#include "scenes/levelpack/LevelPack.h"

namespace {

const std::filesystem::path kPack = std::filesystem::path(QUILLORN_CONTENT_DIR) / "levels.txt";

struct Session {
    std::filesystem::path dir;
    std::unique_ptr<quillorn::Game> game;
    // levels > 0: play only the shipped pack's first levels, to see what the pack's size costs.
    explicit Session(std::size_t levels = 0) {
        dir = std::filesystem::temp_directory_path() / ("quillorn-bench-" + std::to_string(std::random_device{}()));
        quillorn::GameOptions options;
        options.dataDir = dir;
        if (levels > 0) {
            std::filesystem::create_directories(dir);
            std::vector<levelpack::Level> first = levelpack::loadFile(kPack).levels;
            first.resize(std::min(first.size(), levels));
            options.levelPack = dir / "levels.txt";
            std::ofstream(options.levelPack, std::ios::binary) << levelpack::format(first);
        }
        options.seed = 1;
        options.headless = true;
        eng::Log::setSink([](std::string_view) {});
        game = std::make_unique<quillorn::Game>(options);
        game->boot();
    }
    ~Session() {
        game.reset();
        eng::Log::setSink({});
        std::filesystem::remove_all(dir);
    }
    void script(const std::string& text) {
        std::istringstream in(text);
        std::ostringstream out;
        quillorn::runScript(*game, in, out);
        eng::Log::setSink([](std::string_view) {});
    }
};

void BM_LevelFrame(benchmark::State& state) {
    Session s;
    s.script("open " + std::to_string(state.range(0)));
    for (auto _ : state) s.game->step(1.0f / 60.0f);
}
BENCHMARK(BM_LevelFrame)->Arg(1)->Arg(300);

// Frames of whatever the session shows, each one stepped and drawn.
void stepAndDraw(benchmark::State& state, Session& s) {
    eng::DrawList list;
    for (auto _ : state) {
        s.game->step(1.0f / 60.0f);
        list.cmds.clear();
        s.game->runtime().render(list);
        benchmark::DoNotOptimize(list.cmds.data());
    }
}

void BM_LevelFrameWithDrawList(benchmark::State& state) {
    Session s;
    s.script("open " + std::to_string(state.range(0)));
    stepAndDraw(state, s);
}
BENCHMARK(BM_LevelFrameWithDrawList)->Arg(1)->Arg(300);

// A wrong word: press, two moves, release and the check, one frame per step.
void BM_TraceAndCheck(benchmark::State& state) {
    Session s;
    s.script("open 300");
    for (auto _ : state) s.script("press button1\nenter button2\nenter button3\nrelease");
}
BENCHMARK(BM_TraceAndCheck);

// The menu with the first 350 levels and with every level: the list should cost the same.
void BM_MenuStart(benchmark::State& state) {
    Session s(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) s.script("open 0");
}
BENCHMARK(BM_MenuStart)->Arg(350)->Arg(1000);

// One frame of the menu, drawn, with the list at its end: as cheap with every level as with 350.
void BM_MenuFrameWithDrawList(benchmark::State& state) {
    Session s(static_cast<std::size_t>(state.range(0)));
    s.script("frames 1\nclick gpdrYes\nset whichLevel " + std::to_string(state.range(0)) + "\nopen 0\nwait 1");
    stepAndDraw(state, s);
}
BENCHMARK(BM_MenuFrameWithDrawList)->Arg(350)->Arg(1000);

void BM_LoadPack(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(levelpack::loadFile(kPack));
}
BENCHMARK(BM_LoadPack);

}  // namespace

BENCHMARK_MAIN();
