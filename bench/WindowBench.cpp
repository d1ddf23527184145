// The game in a real window (run under a display, e.g. xvfb-run): the processor time an idle level
// costs while the loop sleeps on input, and the time of one busy frame of a seven-letter level with
// a trace being dragged around its wheel (step, draw list, drawing and present, no frame cap).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/game/Game.h"
#include "engine/io/Log.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "platform/sdl/Desktop.h"
#include "platform/sdl/DrawListRenderer.h"

namespace {

using Kind = eng::PointerDispatcher::Event::Kind;

// This process's user + system processor time in seconds.
double processCpuSec() {
    // The command name, field 2, stands in parentheses and may itself hold spaces, so counting
    // starts after the last ')'. Skipping ") " puts the reader on field 3, which is why the loop
    // begins there. Fields 14 and 15 are user and system time in clock ticks: 250 and 50 ticks at
    // 100 a second give 3.0 s.
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0.0;
    for (int i = 3; i <= 15 && rest >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

struct Session {
    // The random suffix gives each session its own folder, so no saved progress carries over from
    // an earlier run.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("quillorn-window-bench-" + std::to_string(std::random_device{}()));
    std::unique_ptr<quillorn::Game> game;
    Session() {
        eng::Log::setSink([](std::string_view) {});
        game = std::make_unique<quillorn::Game>(quillorn::GameOptions{dir, 1, {}, false});
        game->boot();
    }
    ~Session() {
        // Members are destroyed after this body has run, so the game is released by hand here: it
        // must be gone before its log sink is put back and its data folder deleted.
        game.reset();
        eng::Log::setSink({});
        std::filesystem::remove_all(dir);
    }
};

// On failure the skip is already recorded in the state, so the caller just returns.
bool haveDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return true;
    state.SkipWithError("no display: run under xvfb-run");
    return false;
}

// Opens level 85 in the window, lets it settle for 3 s, then measures 10 s of idling.
void BM_IdleLevelInWindow(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    for (auto _ : state) {
        Session session;
        eng::Runtime& rt = session.game->runtime();
        // SDL takes a plain function pointer for a timer, so the callbacks below capture nothing
        // and reach these values as statics. They are atomic because SDL runs timer callbacks on a
        // thread of its own while the window loop updates the frame count.
        static std::atomic<double> cpu0{0.0}, cpu1{0.0};
        static std::atomic<long> frames{0}, frame0{0}, frame1{0};
        frames = 0;
        SDL_InitSubSystem(SDL_INIT_TIMER);
        // The delay counts from this call, before the window opens, so opening it and loading the
        // level use up part of the 3 s. Returning 0 makes the timer fire just once.
        SDL_AddTimer(3000, [](Uint32, void*) -> Uint32 {
            cpu0 = processCpuSec();
            frame0 = frames.load();
            return 0;
        }, nullptr);
        SDL_AddTimer(13000, [](Uint32, void*) -> Uint32 {
            cpu1 = processCpuSec();
            frame1 = frames.load();
            // The quit event wakes a loop that is asleep waiting for input and ends runDesktop,
            // which lets the function go on to its counters.
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            return 0;
        }, nullptr);
        sdl::DesktopOptions options;
        options.afterFrame = [&rt](long frame) {
            frames = frame;
            // The level is loaded from inside the running loop, once the second frame is done.
            if (frame == 2) rt.scenes().loadScene(85);
        };
        sdl::runDesktop(rt, options);
        SDL_QuitSubSystem(SDL_INIT_TIMER);
        // The 10.0 is the gap between the two timers, 13000 - 3000 ms, and must change with them.
        // Using 0.2 s of processor time in that gap gives 2 percent.
        state.counters["idle_cpu_percent"] = 100.0 * (cpu1 - cpu0) / 10.0;
        state.counters["idle_frames"] = static_cast<double>(frame1 - frame0);
    }
}
// One pass already takes 13 s, so the library is kept from repeating it.
BENCHMARK(BM_IdleLevelInWindow)->Iterations(1)->Unit(benchmark::kSecond);

// Level 300 (seven letters) with a finger held on the wheel and circling over its buttons, so
// every frame changes: the frame's whole work without the 60 Hz wait, averaged over 600 frames.
void BM_BusyFrameInWindow(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("Quillorn bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // Also catches a failed window, since the renderer is null then too.
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(std::string("renderer ") + info.name);
    {
        // The session and the painter live in this inner block so that they are gone before the
        // renderer and window are destroyed below it.
        Session session;
        eng::Runtime& rt = session.game->runtime();
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
        // The size comes from the renderer, in pixels, because a high-DPI window can have more of
        // them than the 540 by 960 asked for.
        rt.setScreenSize({static_cast<float>(pw), static_cast<float>(ph)});
        rt.step(1.0f / 60.0f);
        rt.scenes().loadScene(300);
        // 120 steps of 1/60 s play two seconds of the level before anything is timed.
        for (int i = 0; i < 120; ++i) rt.step(1.0f / 60.0f);
        eng::GameObject* first = rt.scene().find("button1");
        eng::GameObject* wheel = first ? first->parent() : nullptr;
        if (!wheel) {
            state.SkipWithError("level 300 has no wheel");
            return;
        }
        const eng::Vec2 centre = rt.camera().worldToScreen(wheel->position());
        const eng::Vec2 start = rt.camera().worldToScreen(first->position());
        // The distance from the wheel's centre to button1, so the circling pointer passes over
        // buttons that lie equally far out.
        const float radius = std::hypot(start.x - centre.x, start.y - centre.y);
        // No release is pushed afterwards, so the moves in the loop continue this one press.
        rt.pointer().push({Kind::Down, start, 0});
        sdl::DrawListRenderer painter(renderer);
        eng::DrawList list;
        constexpr int kFrames = 600;
        long commands = 0;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            for (int f = 0; f < kFrames; ++f) {
                SDL_Event e;
                // Empties SDL's event queue each frame; the events themselves are dropped, as the
                // pointer input is made up below.
                while (SDL_PollEvent(&e)) {
                }
                const float a = static_cast<float>(f) * 0.05f;
                // At angle 0 the point is (centre.x, centre.y - radius). Each frame adds 0.05
                // radians, so a turn takes about 126 frames and the 600 frames make nearly five.
                rt.pointer().push({Kind::Move, {centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)}, 0});
                rt.step(1.0f / 60.0f);
                rt.render(list);
                commands = static_cast<long>(list.cmds.size());
                painter.draw(list);
                SDL_RenderPresent(renderer);
            }
            const double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            // The iteration time covers all 600 frames, while frame_ms is the share of one: 1.2 s
            // in total gives 2 ms.
            state.SetIterationTime(sec);
            state.counters["frame_ms"] = 1000.0 * sec / kFrames;
        }
        state.counters["draw_commands"] = static_cast<double>(commands);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
// Manual time makes the library report the value passed to SetIterationTime instead of its own
// measurement.
BENCHMARK(BM_BusyFrameInWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
