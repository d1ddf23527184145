// The game's figures in one table: what a frame, a word, a save, a scene and a start cost, and what
// the game costs at rest. Every figure is the median of a few runs on this machine; nothing here
// passes or fails. Window figures need a display (./bench runs this under Xvfb).
//
//   Bench [--reps N]           the table on standard output
//   Bench --group GROUP        one group of rows: busy, idle, start, headless or tool (e.g. under perf)
//   Bench --start-child        (internal) one start of the game to its first frame, for the parent
#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Scripts/Letters7.h"
#include "Scripts/ProgressFile.h"
#include "app/game/Game.h"
#include "app/game/HeadlessGame.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessDevices.h"
#include "platform/sdl/Desktop.h"
#include "platform/sdl/DesktopDevices.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/openal/OpenAlAudio.h"
#include "platform/sdl/WindowPainter.h"
#include "scenes/AdViews.h"
#include "scenes/BonusBook.h"
#include "scenes/levelpack/LevelPack.h"

namespace {

using Clock = std::chrono::steady_clock;
using Kind = eng::PointerDispatcher::Event::Kind;

// The busiest scene: seven letters, twenty rows, and LOGICAL sends seven tiles flying.
constexpr int kBusyLevel = 350;
constexpr const char* kSevenLetterWord = "LOGICAL";
// The menu as a player who has reached this level sees it: its button highlighted, far down the list.
constexpr int kHighestLevel = 300;

const std::filesystem::path kPack = std::filesystem::path(QUILLORN_CONTENT_DIR) / "levels.txt";

double wallSec() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// Processor time of the whole process, every thread (the GL driver renders on several).
double cpuSec() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double median(std::vector<double> xs) {
    if (xs.empty()) return std::nan("");
    std::sort(xs.begin(), xs.end());
    const std::size_t n = xs.size();
    return n % 2 ? xs[n / 2] : 0.5 * (xs[n / 2 - 1] + xs[n / 2]);
}

struct Row {
    std::string figure;
    std::vector<double> samples;
    std::string unit;
    std::string note;
};

std::string format(double v) {
    if (std::isnan(v)) return "n/a";
    char buf[32];
    std::snprintf(buf, sizeof buf, std::fabs(v) >= 100 ? "%.0f" : std::fabs(v) >= 10 ? "%.1f" : std::fabs(v) >= 0.1 ? "%.2f" : "%.3f", v);
    return buf;
}

void printTable(const std::vector<Row>& rows, int reps) {
    std::cout << "Medians of " << reps << " runs (min–max). CPU is of one core, all threads of the process.\n\n";
    std::cout << "| figure | median | min–max | unit | note |\n| --- | --- | --- | --- | --- |\n";
    for (const Row& r : rows) {
        std::string range = "n/a";
        if (!r.samples.empty()) {
            const auto [lo, hi] = std::minmax_element(r.samples.begin(), r.samples.end());
            range = format(*lo) + "–" + format(*hi);
        }
        std::cout << "| " << r.figure << " | " << format(median(r.samples)) << " | " << range << " | " << r.unit << " | "
                  << r.note << " |\n";
    }
}

std::filesystem::path freshDir(const std::string& what) {
    return std::filesystem::temp_directory_path() / ("quillorn-bench-" + what + "-" + std::to_string(::getpid()) + "-" +
                                                     std::to_string(std::random_device{}()));
}

// The devices with the game's log silenced: its lines are noise over thousands of frames.
quillorn::Devices quiet(quillorn::Devices devices) {
    devices.platform.log = eng::Log([](std::string_view) {});
    return devices;
}

// A game over its own fresh data folder, removed afterwards.
struct Session {
    std::filesystem::path dir;
    std::unique_ptr<quillorn::Game> game;
    // levels > 0: plays only the shipped pack's first levels, to see what the pack's size costs.
    explicit Session(bool headless, const std::string& settings = "", std::size_t levels = 0) : dir(freshDir("session")) {
        std::filesystem::path pack;
        if (levels > 0) {
            std::filesystem::create_directories(dir);
            std::vector<levelpack::Level> first = levelpack::loadFile(kPack).levels;
            first.resize(std::min(first.size(), levels));
            pack = dir / "levels.txt";
            std::ofstream(pack, std::ios::binary) << levelpack::format(first);
        }
        if (!settings.empty()) {
            quillorn::Game setup({dir, 1, pack}, quiet(quillorn::headlessDevices(adviews::simulated())));
            setup.boot();
            run(setup, settings);
        }
        game = std::make_unique<quillorn::Game>(
            quillorn::GameOptions{dir, 1, pack}, quiet(headless ? quillorn::headlessDevices(adviews::simulated())
                                                                : sdl::desktopDevices(adviews::simulated())));
        game->boot();
    }
    ~Session() {
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    static void run(quillorn::Game& g, const std::string& text) {
        std::istringstream in(text);
        std::ostringstream out;
        if (quillorn::runScript(g, in, out) != 0) std::cerr << "bench script failed: " << out.str();
    }
    void script(const std::string& text) { run(*game, text); }
    eng::Runtime& rt() { return game->runtime(); }
};

const std::string kMenuSettings = "set firstTime 1\nset adsConsent 1\nset whichLevel " + std::to_string(kHighestLevel) +
                                  "\nset howMany 125\n";

// Seconds one call takes, the median over `reps` calls each with its own setup.
template <typename Setup, typename Timed>
std::vector<double> timeEach(int reps, Setup setup, Timed timed) {
    std::vector<double> out;
    for (int i = 0; i < reps; ++i) {
        auto state = setup();
        const double t0 = wallSec();
        timed(*state);
        out.push_back(wallSec() - t0);
    }
    return out;
}

std::vector<double> scaled(std::vector<double> xs, double by) {
    for (double& x : xs) x *= by;
    return xs;
}

// The press, moves and release that trace a word on the wheel, one runner line each.
std::vector<std::string> traceLines(eng::Runtime& rt, const std::string& word) {
    std::vector<std::string> lines;
    std::vector<bool> used(8, false);
    for (char c : word) {
        for (int b = 1; b <= 7; ++b) {
            eng::GameObject* button = rt.scene().find("button" + std::to_string(b));
            const eng::Text* label = nullptr;
            if (button)
                for (std::size_t k = 0; k < button->childCount() && !label; ++k) label = button->child(k)->get<eng::Text>();
            if (used[static_cast<std::size_t>(b)] || !label || label->text != std::string(1, c)) continue;
            used[static_cast<std::size_t>(b)] = true;
            lines.push_back((lines.empty() ? "press button" : "enter button") + std::to_string(b));
            break;
        }
    }
    lines.push_back("release");
    return lines;
}

std::string join(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < lines.size(); ++i) out += lines[i] + "\n";
    return out;
}

// ---------------------------------------------------------------- without a window

// Milliseconds per frame of whatever the session shows, each frame stepped and turned into a draw list.
double stepAndList(Session& s, int frames) {
    eng::DrawList list;
    const double t0 = wallSec();
    for (int f = 0; f < frames; ++f) {
        s.game->step(1.0f / 60.0f);
        s.rt().render(list);
    }
    return 1e3 * (wallSec() - t0) / frames;
}

// A traced word the level does not hide is looked up in the bonus list; the first one reads the list.
void bonusListFigures(int reps, std::vector<Row>& rows) {
    const std::filesystem::path file = std::filesystem::path(QUILLORN_CONTENT_DIR) / "bonus-words.txt";
    const eng::Log silent([](std::string_view) {});
    std::vector<double> reads, lookups;
    std::size_t words = 0;
    // Every hidden word of the pack, and each one backwards: about as many hits as misses.
    std::vector<std::string> traced;
    for (const levelpack::Level& level : levelpack::loadFile(kPack).levels)
        for (const std::string& word : level.words) {
            traced.push_back(word);
            traced.emplace_back(word.rbegin(), word.rend());
        }
    for (int i = 0; i < reps && std::filesystem::exists(file); ++i) {
        BonusBook book(file);
        double t0 = wallSec();
        (void)book.accepts("QUILLORN", silent);
        reads.push_back(1e3 * (wallSec() - t0));
        std::size_t found = 0;
        t0 = wallSec();
        for (const std::string& word : traced) found += book.accepts(word, silent) ? 1 : 0;
        lookups.push_back(1e6 * (wallSec() - t0) / static_cast<double>(traced.size()));
        words = found;
    }
    const std::string note = std::filesystem::exists(file) ? "" : "no content/bonus-words.txt";
    rows.push_back({"bonus list read (the first word a level does not hide)", reads, "ms",
                    note.empty() ? "content/bonus-words.txt read and indexed" : note});
    rows.push_back({"a traced word checked against the bonus list", lookups, "µs",
                    note.empty() ? std::to_string(traced.size()) + " words, " + std::to_string(words) + " on the list; should stay under 50"
                                 : note});
}

void headlessFigures(int reps, std::vector<Row>& rows) {
    const std::size_t all = levelpack::loadFile(kPack).levels.size();
    // One menu built untimed first: the first in the process also makes what every later one shares
    // (the sprites, the glyph widths), which would land on the first row alone.
    Session(true, "", 350).script("open 0");
    for (std::size_t levels : {std::size_t{350}, all}) {
        const std::string which = levels == all ? "all " + std::to_string(all) + " levels" : "the first 350 levels";
        // The menu's start counts itself in the settings file; that write's flush is a disk's figure
        // (the progress file write below), held back here until the session ends.
        const auto holding = [levels] {
            auto s = std::make_unique<Session>(true, "", levels);
            s->rt().holdSaves(true);
            return s;
        };
        rows.push_back({"build the menu (`open 0`), " + which,
                        scaled(timeEach(reps, holding, [](Session& s) { s.script("open 0"); }), 1e3), "ms",
                        "its scripts started, its settings write not flushed; should not grow with the pack"});
        std::vector<double> frame;
        for (int i = 0; i < reps; ++i) {
            Session s(true, "", levels);
            s.script("frames 1\nclick gpdrYes\nset whichLevel " + std::to_string(levels) + "\nopen 0\nwait 1");
            frame.push_back(stepAndList(s, 120));
        }
        rows.push_back({"menu frame, step and draw list, " + which, frame, "ms", "the list scrolled to its end"});
    }
    rows.push_back({"build a seven-letter level (`open " + std::to_string(kBusyLevel) + "`)",
                    scaled(timeEach(reps, [] { return std::make_unique<Session>(true); },
                                    [](Session& s) { s.script("open " + std::to_string(kBusyLevel)); }), 1e3),
                    "ms", "20 rows, its scripts started"});
    // The daily puzzle of a Sunday, the week's largest wheel; its pool is read at its first opening.
    const std::string daily = "open " + std::to_string(all + 1);
    rows.push_back({"build the daily puzzle (`date 2027-01-10`, `" + daily + "`)",
                    scaled(timeEach(reps, [] { return std::make_unique<Session>(true); },
                                    [&daily](Session& s) { s.script("date 2027-01-10\n" + daily); }), 1e3),
                    "ms", "a Sunday's seven letters, content/daily.txt read at this first opening; beside the level's"});
    std::vector<double> levelFrame, wrongWord;
    for (int i = 0; i < reps; ++i) {
        Session s(true);
        s.script("open " + std::to_string(kBusyLevel));
        levelFrame.push_back(stepAndList(s, 120));
        const double t0 = wallSec();
        for (int k = 0; k < 10; ++k) s.script("press button1\nenter button2\nenter button3\nrelease");
        wrongWord.push_back(1e3 * (wallSec() - t0) / 10);
    }
    rows.push_back({"level frame at rest, step and draw list", levelFrame, "ms", "level " + std::to_string(kBusyLevel)});
    rows.push_back({"a wrong three-letter word traced", wrongWord, "ms", "press, two moves, release and the check: four frames"});
    rows.push_back({"load the level pack", scaled(timeEach(reps, [] { return std::make_unique<int>(0); },
                                                           [](int&) { (void)levelpack::loadFile(kPack); }), 1e3),
                    "ms", std::to_string(all) + " levels read and checked"});

    // The frame that checks a found word and saves the level's progress and the coins.
    std::vector<double> check;
    for (int i = 0; i < reps; ++i) {
        Session s(true);
        s.script("open " + std::to_string(kBusyLevel));
        const std::vector<std::string> lines = traceLines(s.rt(), kSevenLetterWord);
        s.script(join(lines, 0, lines.size() - 1));
        const double t0 = wallSec();
        s.script("release");
        check.push_back(1e3 * (wallSec() - t0));
    }
    rows.push_back({"`checkAnswer` with its save (the release frame)", check, "ms",
                    std::string(kSevenLetterWord) + " found: flags, score, coins written and flushed"});

    // One level's progress file: encoded and written atomically (with its flushes), then read back.
    std::vector<double> writes, reads;
    {
        Session s(true);
        s.script("open " + std::to_string(kBusyLevel));
        progress::Record record;
        record.bools.assign(static_cast<std::size_t>(Letters7::kDefinition.rows), false);
        record.bools[3] = true;
        record.score = 1;
        const std::filesystem::path file = progress::levelFilePath(s.rt());
        for (int i = 0; i < reps; ++i) {
            double t0 = wallSec();
            eng::writeFileAtomically(file, progress::encode(Letters7::kName, record), s.rt().platform().storage());
            writes.push_back(1e3 * (wallSec() - t0));
            t0 = wallSec();
            const std::optional<progress::Record> back =
                progress::load(s.rt(), Letters7::kName, static_cast<std::size_t>(Letters7::kDefinition.rows),
                               static_cast<std::size_t>(Letters7::kDefinition.rows))
                    .record;
            reads.push_back(1e3 * (wallSec() - t0));
            if (!back || back->score != 1) std::cerr << "bench: the progress file did not read back\n";
        }
    }
    rows.push_back({"progress file write (atomic, flushed)", writes, "ms", "temporary file, flush, rename, folder flush"});
    rows.push_back({"progress file read", reads, "ms", "read and decoded"});
    bonusListFigures(reps, rows);
}

// ---------------------------------------------------------------- the level tool

void levelToolFigures(int reps, const std::filesystem::path& tool, std::vector<Row>& rows) {
    auto runTool = [&](const std::vector<std::string>& args) {
        std::vector<double> out;
        for (int i = 0; i < reps; ++i) {
            const double t0 = wallSec();
            const pid_t pid = ::fork();
            if (pid == 0) {
                std::freopen("/dev/null", "w", stdout);
                std::freopen("/dev/null", "w", stderr);
                std::vector<char*> argv{const_cast<char*>(tool.c_str())};
                for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
                argv.push_back(nullptr);
                ::execv(tool.c_str(), argv.data());
                ::_exit(127);
            }
            int status = 0;
            ::waitpid(pid, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::vector<double>{};
            out.push_back(wallSec() - t0);
        }
        return out;
    };
    const std::string content = QUILLORN_CONTENT_DIR;
    const std::vector<double> generate = runTool({"generate", "--content", content});
    rows.push_back({"level tool: `generate` (the whole pack)", scaled(generate, 1e3), "ms",
                    std::filesystem::exists(tool) ? "the whole pack from the word lists" : "no level tool built"});
    rows.push_back({"level tool: `check` the shipped pack", scaled(runTool({"check", content + "/levels.txt", "--content", content}), 1e3),
                    "ms", "every level checked and rated"});
    const std::filesystem::path chart = freshDir("chart").string() + ".png";
    const std::vector<double> drawn = runTool({"chart", content + "/levels.txt", chart.string(), "--content", content});
    rows.push_back({"level tool: `chart` the shipped pack", scaled(drawn, 1e3), "ms", "every level rated and drawn into a PNG"});
    std::error_code ec;
    std::filesystem::remove(chart, ec);
    const std::vector<double> daily = runTool({"daily", content + "/levels.txt", "--content", content});
    rows.push_back({"level tool: `daily` the shipped pack", scaled(daily, 1e3), "ms", "the daily puzzles, apart from the levels' wheels"});
    const std::vector<double> meanings = runTool({"meanings", content + "/levels.txt", content + "/daily.txt", "--content", content});
    rows.push_back({"level tool: `meanings` the shipped pack", scaled(meanings, 1e3), "ms",
                    "every hidden word's card meaning, from WordNet and own-meanings.txt"});
    const std::vector<double> bonus = runTool({"bonus", content + "/levels.txt", content + "/daily.txt", "--content", content});
    rows.push_back({"level tool: `bonus` the shipped pack", scaled(bonus, 1e3), "ms", "every word a wheel accepts beyond its level's"});
    // The five steps that remake what the game ships, run after one another: goal under 10 s.
    std::vector<double> whole;
    if (generate.size() == drawn.size() && drawn.size() == daily.size() && daily.size() == meanings.size() &&
        meanings.size() == bonus.size())
        for (std::size_t i = 0; i < generate.size(); ++i) whole.push_back(generate[i] + drawn[i] + daily[i] + meanings[i] + bonus[i]);
    rows.push_back({"level tool: the whole pack (`generate`, `chart`, `daily`, `meanings`, `bonus`)", whole, "s",
                    "the steps of content/README.md, one after another; should stay under 10"});
}

// ---------------------------------------------------------------- in a window

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Window() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("Quillorn bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_ALLOW_HIGHDPI);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    std::string rendererName() const {
        SDL_RendererInfo info{};
        return renderer && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "none";
    }
};

// Seven tiles flying to their row while a finger circles over the wheel: every frame changes. Each
// frame is stepped, turned into a draw list, drawn and presented, without the 60 Hz wait.
void busyFrameFigures(int reps, std::vector<Row>& rows) {
    Window w;
    if (!w.renderer) {
        rows.push_back({"busiest frame", {}, "ms", "no window"});
        return;
    }
    std::vector<double> cpu, wall, cmds;
    for (int rep = 0; rep < reps; ++rep) {
        Session s(false);
        eng::Runtime& rt = s.rt();
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(w.renderer, &pw, &ph);
        rt.setScreenSize({static_cast<float>(pw), static_cast<float>(ph)});
        s.script("open " + std::to_string(kBusyLevel));
        s.script(join(traceLines(rt, kSevenLetterWord), 0, 99));  // the word is found: its tiles take off
        eng::GameObject* first = rt.scene().find("button1");
        eng::GameObject* wheel = first ? first->parent() : nullptr;
        if (!wheel) return;
        const eng::Vec2 centre = rt.camera().worldToScreen(wheel->position());
        const eng::Vec2 start = rt.camera().worldToScreen(first->position());
        const float radius = std::hypot(start.x - centre.x, start.y - centre.y);
        rt.pointer().push({Kind::Down, start, 0});
        sdl::DrawListRenderer painter(w.renderer);
        eng::DrawList list;
        constexpr int kFrames = 60;  // one second: the last tile lands after 1.75 s
        const double c0 = cpuSec(), t0 = wallSec();
        for (int f = 0; f < kFrames; ++f) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            const float a = static_cast<float>(f) * 0.1f;
            rt.pointer().push({Kind::Move, {centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)}, 0});
            rt.step(1.0f / 60.0f);
            rt.render(list);
            painter.draw(list);
            SDL_RenderPresent(w.renderer);
        }
        cpu.push_back(1e3 * (cpuSec() - c0) / kFrames);
        wall.push_back(1e3 * (wallSec() - t0) / kFrames);
        cmds.push_back(static_cast<double>(list.cmds.size()));
        rt.pointer().push({Kind::Up, start, 0});
        rt.step(1.0f / 60.0f);
    }
    const std::string where = "level " + std::to_string(kBusyLevel) + ", 7 tiles flying, pointer held; renderer " + w.rendererName();
    rows.push_back({"busiest frame, CPU (step, draw list, drawing, present)", cpu, "ms", where});
    rows.push_back({"busiest frame, wall time", wall, "ms", ""});
    rows.push_back({"busiest frame, draw commands", cmds, "", ""});
}

// A finger drags the level list up and down: every frame scrolls the list. Each frame is stepped,
// turned into a draw list and shown through the window's painter (what changed, then the present),
// without the 60 Hz wait.
void menuDragFigures(int reps, std::vector<Row>& rows) {
    Window w;
    if (!w.renderer) {
        rows.push_back({"menu drag, CPU per frame", {}, "ms", "no window"});
        return;
    }
    std::vector<double> cpu, wall;
    for (int rep = 0; rep < reps; ++rep) {
        Session s(false, kMenuSettings);
        eng::Runtime& rt = s.rt();
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(w.renderer, &pw, &ph);
        rt.setScreenSize({static_cast<float>(pw), static_cast<float>(ph)});
        for (int f = 0; f < 30; ++f) rt.step(1.0f / 60.0f);  // the menu has come in
        sdl::WindowPainter painter(w.renderer);
        eng::DrawList lists[2];
        const eng::Vec2 start{0.5f * static_cast<float>(pw), 0.55f * static_cast<float>(ph)};
        rt.pointer().push({Kind::Down, start, 0});
        constexpr int kFrames = 120;
        const double c0 = cpuSec(), t0 = wallSec();
        for (int f = 0; f < kFrames; ++f) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            const float y = start.y + 0.2f * static_cast<float>(ph) * std::sin(static_cast<float>(f) * 0.1f);
            rt.pointer().push({Kind::Move, {start.x, y}, 0});
            rt.step(1.0f / 60.0f);
            eng::DrawList& next = lists[f % 2];
            rt.render(next);
            painter.show(next, f == 0 ? nullptr : &lists[(f + 1) % 2]);
        }
        cpu.push_back(1e3 * (cpuSec() - c0) / kFrames);
        wall.push_back(1e3 * (wallSec() - t0) / kFrames);
        rt.pointer().push({Kind::Up, start, 0});
        rt.step(1.0f / 60.0f);
    }
    rows.push_back({"menu drag, CPU per frame", cpu, "ms",
                    "the list dragged up and down, every frame scrolled and shown; renderer " + w.rendererName()});
    rows.push_back({"menu drag, wall time per frame", wall, "ms", ""});
}

// Runs the game's own window loop and measures its processor use over windows of wall time,
// counted from its first frame. The loop sleeps on input, so a timer wakes it to end the run.
// `pressed`: the player has pressed something already, so the sound device is open.
struct IdleMark {
    double fromSec, toSec;
};
std::vector<double> idleCpu(Session& s, const std::vector<IdleMark>& marks, bool pressed, std::function<void(long)> afterFrame,
                            std::vector<long>* framesIn = nullptr) {
    struct Shared {
        double firstFrame = -1.0;
        std::vector<double> cpuAt, wallAt;
        std::vector<long> framesAt;
        long frames = 0;
    } shared;
    std::vector<double> times;
    for (const IdleMark& m : marks) {
        times.push_back(m.fromSec);
        times.push_back(m.toSec);
    }
    shared.cpuAt.assign(times.size(), 0.0);
    shared.wallAt.assign(times.size(), 0.0);
    shared.framesAt.assign(times.size(), 0);
    // As in the game: the sound device waits for the player's first press, and its mixer then counts.
    openal::DeferredAudio audio(s.rt().platform().log);
    if (pressed) audio.prepare();
    s.rt().platform().audio.backend = &audio;
    SDL_InitSubSystem(SDL_INIT_TIMER);
    struct Tick {
        Shared* shared;
        std::size_t index;
        bool last;
    };
    std::vector<Tick> ticks;
    ticks.reserve(times.size());
    std::vector<SDL_TimerID> timers;
    sdl::DesktopOptions options;
    options.afterFrame = [&](long frame) {
        shared.frames = frame;
        if (shared.firstFrame < 0.0) {
            shared.firstFrame = wallSec();
            for (std::size_t i = 0; i < times.size(); ++i) {
                ticks.push_back({&shared, i, i + 1 == times.size()});
                timers.push_back(SDL_AddTimer(static_cast<Uint32>(1000.0 * times[i]), [](Uint32, void* p) -> Uint32 {
                    Tick* t = static_cast<Tick*>(p);
                    t->shared->cpuAt[t->index] = cpuSec();
                    t->shared->wallAt[t->index] = wallSec();
                    t->shared->framesAt[t->index] = t->shared->frames;
                    SDL_Event e{};
                    e.type = t->last ? SDL_QUIT : SDL_USEREVENT;
                    SDL_PushEvent(&e);
                    return 0;
                }, &ticks.back()));
            }
        }
        if (afterFrame) afterFrame(frame);
    };
    sdl::runDesktop(s.rt(), options);
    for (SDL_TimerID t : timers) SDL_RemoveTimer(t);
    SDL_QuitSubSystem(SDL_INIT_TIMER);
    s.rt().platform().audio.backend = nullptr;
    std::vector<double> out;
    for (std::size_t i = 0; i + 1 < times.size(); i += 2) {
        const double wall = shared.wallAt[i + 1] - shared.wallAt[i];
        out.push_back(wall > 0.0 ? 100.0 * (shared.cpuAt[i + 1] - shared.cpuAt[i]) / wall : std::nan(""));
        if (framesIn) framesIn->push_back(shared.framesAt[i + 1] - shared.framesAt[i]);
    }
    return out;
}

void idleFigures(int reps, double idleSec, std::vector<Row>& rows) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        rows.push_back({"idle CPU", {}, "%", "no display"});
        return;
    }
    std::vector<double> menuPulse, menuStill, level, pulseFrames, stillFrames, levelFrames;
    std::vector<Row> hintRows;
    for (int rep = 0; rep < reps; ++rep) {
        {
            Session s(false, kMenuSettings);
            std::vector<long> frames;
            // The highlight glows for two breaths of 1.6 s; the menu is still from then on.
            const std::vector<double> cpu = idleCpu(s, {{0.2, 3.2}, {4.0, 4.0 + idleSec}}, false, {}, &frames);
            menuPulse.push_back(cpu[0]);
            menuStill.push_back(cpu[1]);
            pulseFrames.push_back(static_cast<double>(frames[0]) / 3.0);
            stillFrames.push_back(static_cast<double>(frames[1]) / idleSec);
        }
        {
            Session s(false, kMenuSettings);
            eng::Runtime& rt = s.rt();
            std::vector<long> frames;
            const std::vector<double> cpu = idleCpu(s, {{3.0, 3.0 + idleSec}}, true, [&rt](long frame) {
                if (frame == 2) rt.scenes().loadScene(kBusyLevel);
            }, &frames);
            level.push_back(cpu[0]);
            levelFrames.push_back(static_cast<double>(frames[0]) / idleSec);
        }
    }
    {
        // Hint mode waits for the player to pick a slot: every slot of an unfound row glows for a few
        // beats from the moment it opens, then holds a steady glow.
        std::vector<double> glowing, resting, glowingFrames, restingFrames;
        constexpr double kOpenSec = 2.5, kGlowSec = 3.5, kRestFromSec = 7.5;
        for (int rep = 0; rep < reps; ++rep) {
            Session s(false, kMenuSettings);
            eng::Runtime& rt = s.rt();
            double firstFrame = -1.0, openedAt = -1.0;
            std::vector<long> frames;
            // The bench's timer at kOpenSec wakes the loop; that frame opens the mode, as a reward does
            // (a little early counts: the timer ticks in whole milliseconds).
            const std::vector<double> cpu =
                idleCpu(s, {{kOpenSec, kOpenSec + 0.1}, {kOpenSec + 0.1, kOpenSec + 0.1 + kGlowSec}, {kRestFromSec, kRestFromSec + idleSec}}, true,
                        [&](long frame) {
                            if (frame == 1) firstFrame = wallSec();
                            if (frame == 2) rt.scenes().loadScene(kBusyLevel);
                            if (openedAt >= 0.0 || frame < 3 || wallSec() - firstFrame < kOpenSec - 0.05) return;
                            if (eng::GameObject* c = rt.scene().find("LettersController"))
                                if (auto* board = c->get<Letters7>()) {
                                    board->help();
                                    openedAt = wallSec() - firstFrame;
                                }
                        },
                        &frames);
            if (openedAt < 0.0 || openedAt > kOpenSec + 0.1)
                std::cerr << "bench: the hint mode opened " << (openedAt < 0.0 ? "never" : format(openedAt) + " s") << ", not at "
                          << format(kOpenSec) << " s\n";
            glowing.push_back(cpu[1]);
            resting.push_back(cpu[2]);
            glowingFrames.push_back(static_cast<double>(frames[1]) / kGlowSec);
            restingFrames.push_back(static_cast<double>(frames[2]) / idleSec);
        }
        hintRows.push_back({"idle CPU, a level in hint mode while its slots glow", glowing, "% of a core",
                            "level " + std::to_string(kBusyLevel) + ", " + format(kGlowSec) + " s from the mode's opening"});
        hintRows.push_back({"frames a second then", glowingFrames, "fps", ""});
        hintRows.push_back({"idle CPU, a level in hint mode once its slots rest", resting, "% of a core",
                            "from " + format(kRestFromSec - kOpenSec) + " s after it opened, over " + format(idleSec) + " s"});
        hintRows.push_back({"frames a second then", restingFrames, "fps", ""});
    }
    rows.push_back({"idle CPU, menu while its highlight glows", menuPulse, "% of a core", "first 3 s, level " + std::to_string(kHighestLevel) + " highlighted"});
    rows.push_back({"frames a second then", pulseFrames, "fps", ""});
    rows.push_back({"idle CPU, menu once nothing moves", menuStill, "% of a core", "from 4 s, over " + format(idleSec) + " s"});
    rows.push_back({"frames a second then", stillFrames, "fps", ""});
    rows.push_back({"idle CPU, a level at rest", level, "% of a core", "level " + std::to_string(kBusyLevel) + ", from 3 s, sound device open"});
    rows.push_back({"frames a second then", levelFrames, "fps", ""});
    rows.insert(rows.end(), hintRows.begin(), hintRows.end());
}

// A fresh process of this program plays the game's start as the game does: it builds the game while
// the window opens (the sound device waits for the first press), draws the menu's first frame and quits,
// then reports nothing: the parent times it. With `press`, a click on the menu's empty top corner
// follows the first frame: the child reports how long the first press waited for the sound device
// ("FIRST_PRESS ms") and quits two frames later, so its peak memory holds the open device.
int startChild(bool press) {
    const std::filesystem::path dir = std::getenv("QUILLORN_BENCH_DIR") ? std::getenv("QUILLORN_BENCH_DIR") : freshDir("start");
    std::optional<quillorn::Game> game;
    openal::DeferredAudio audio([&game] { return openal::OpenAlAudio::openDevice(game->runtime().platform().log); });
    sdl::DesktopOptions options;
    options.onFirstPress = [&audio] {
        const double t0 = wallSec();
        audio.prepare();
        const std::string line = "FIRST_PRESS " + std::to_string(1e3 * (wallSec() - t0)) + "\n";
        ::write(2, line.data(), line.size());
    };
    options.afterFrame = [press](long frame) {
        if (frame == 1) ::write(2, "FIRST_FRAME\n", 12);
        if (press && frame == 1) {
            for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                SDL_Event click{};
                click.type = type;
                click.button.button = SDL_BUTTON_LEFT;
                click.button.x = click.button.y = 2;
                SDL_PushEvent(&click);
            }
        }
        if (frame == (press ? 3 : 1)) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    const int status = sdl::runDesktop([&]() -> eng::Runtime& {
        game.emplace(quillorn::GameOptions{dir, 1, {}}, quiet(sdl::desktopDevices(adviews::simulated())));
        game->boot();
        game->runtime().platform().audio.backend = &audio;
        return game->runtime();
    }, options);
    game.reset();  // before the sound device it plays through
    return status;
}

// What a fresh start prints on stderr, read as it comes, and what it cost.
struct Start {
    double firstFrameMs = -1.0;  // from the fork to FIRST_FRAME
    double pressMs = -1.0;       // the first press's wait for the sound device
    double peakMiB = 0.0;
};
std::optional<Start> startOnce(const char* self, const char* mode, const std::filesystem::path& dir) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return std::nullopt;
    const double t0 = wallSec();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        ::setenv("QUILLORN_BENCH_DIR", dir.c_str(), 1);
        ::execl(self, self, mode, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::string seen;
    Start start;
    char buf[256];
    ssize_t n = 0;
    while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0) {
        seen.append(buf, static_cast<std::size_t>(n));
        if (start.firstFrameMs < 0.0 && seen.find("FIRST_FRAME\n") != std::string::npos) start.firstFrameMs = 1e3 * (wallSec() - t0);
    }
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (start.firstFrameMs < 0.0) return std::nullopt;
    if (const std::size_t at = seen.find("FIRST_PRESS "); at != std::string::npos)
        start.pressMs = std::atof(seen.c_str() + at + std::strlen("FIRST_PRESS "));
    start.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return start;
}

void startFigures(int reps, const char* self, std::vector<Row>& rows) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        rows.push_back({"start to first frame", {}, "ms", "no display"});
        return;
    }
    std::vector<double> first, peak, press, pressedPeak;
    const std::filesystem::path dir = freshDir("start");
    {
        Session setup(true, kMenuSettings);  // a player who has played: the menu as it opens for them
        std::filesystem::copy(setup.dir, dir, std::filesystem::copy_options::recursive);
    }
    for (int i = -1; i < reps; ++i) {  // one start first, so the driver's shader cache is warm
        const std::optional<Start> still = startOnce(self, "--start-child", dir);
        const std::optional<Start> pressed = startOnce(self, "--press-child", dir);
        if (i < 0) continue;
        if (still) {
            first.push_back(still->firstFrameMs);
            peak.push_back(still->peakMiB);
        }
        if (pressed && pressed->pressMs >= 0.0) {
            press.push_back(pressed->pressMs);
            pressedPeak.push_back(pressed->peakMiB);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    rows.push_back({"start to first frame", first, "ms", "a new process: the game built, the window opened, the menu drawn"});
    rows.push_back({"peak memory (to the first frame)", peak, "MiB", "resident set high-water mark, GL driver included"});
    rows.push_back({"the first press's wait for the sound device", press, "ms", "OpenAL loaded, the device and its mixer opened"});
    rows.push_back({"peak memory, sound device open", pressedPeak, "MiB", "a start, then one press"});
}

}  // namespace

int main(int argc, char** argv) {
    int reps = 5;
    double idleSec = 5.0;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--start-child") return startChild(false);
        if (a == "--press-child") return startChild(true);
        if (a == "--reps" && i + 1 < argc) {
            reps = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--idle" && i + 1 < argc) {
            idleSec = std::max(1.0, std::atof(argv[++i]));
        } else if (a == "--group" && i + 1 < argc) {
            only = argv[++i];
        } else {
            std::cerr << "usage: Bench [--reps N] [--idle SECONDS] [--group busy|idle|start|headless|tool]\n";
            return 2;
        }
    }
    const auto wanted = [&only](const char* group) { return only.empty() || only == group; };
    if (!only.empty() && !wanted("busy") && !wanted("idle") && !wanted("start") && !wanted("headless") && !wanted("tool")) {
        std::cerr << "--group takes busy, idle, start, headless or tool, not \"" << only << "\"\n";
        return 2;
    }
    sdl::limitSoftwareRasterThreads();  // as the game does, for every window below
    std::vector<Row> rows;
    if (wanted("busy")) busyFrameFigures(reps, rows);
    if (wanted("busy")) menuDragFigures(reps, rows);
    if (wanted("idle")) idleFigures(reps, idleSec, rows);
    if (wanted("start")) startFigures(reps, argv[0], rows);
    if (wanted("headless")) headlessFigures(reps, rows);
    if (wanted("tool")) levelToolFigures(reps, std::filesystem::path(QUILLORN_BINARY_DIR) / "app" / "quillorn-levels", rows);
    printTable(rows, reps);
    return 0;
}
