// How long the game takes for the things a player does most: one frame of a level, one traced word
// with its answer check and save, one menu start, loading the level pack.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "app/game/Game.h"
#include "app/game/HeadlessGame.h"
#include "engine/io/Log.h"
#include "scenes/levelpack/LevelPack.h"

namespace {

struct Session {
    std::filesystem::path dir;
    std::unique_ptr<quillorn::Game> game;
    Session() {
        dir = std::filesystem::temp_directory_path() / ("quillorn-bench-" + std::to_string(std::random_device{}()));
        quillorn::GameOptions options;
        options.dataDir = dir;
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

void BM_LevelFrameWithDrawList(benchmark::State& state) {
    Session s;
    s.script("open " + std::to_string(state.range(0)));
    eng::DrawList list;
    for (auto _ : state) {
        s.game->step(1.0f / 60.0f);
        list.cmds.clear();
        s.game->runtime().render(list);
        benchmark::DoNotOptimize(list.cmds.data());
    }
}
BENCHMARK(BM_LevelFrameWithDrawList)->Arg(1)->Arg(300);

// A wrong word: press, two moves, release and the check, one frame per step.
void BM_TraceAndCheck(benchmark::State& state) {
    Session s;
    s.script("open 300");
    for (auto _ : state) s.script("press button1\nenter button2\nenter button3\nrelease");
}
BENCHMARK(BM_TraceAndCheck);

void BM_MenuStart(benchmark::State& state) {
    Session s;
    for (auto _ : state) s.script("open 0");
}
BENCHMARK(BM_MenuStart);

void BM_LoadPack(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::path(QUILLORN_CONTENT_DIR) / "levels.txt";
    for (auto _ : state) benchmark::DoNotOptimize(levelpack::loadFile(file));
}
BENCHMARK(BM_LoadPack);

}  // namespace

BENCHMARK_MAIN();
