#include "platform/sdl/Desktop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <future>
#include <map>
#include <memory>
#include <utility>

#include "engine/Runtime.h"
#include "engine/io/Log.h"
#include "platform/sdl/BackBuffer.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/WindowPainter.h"

namespace sdl {

namespace {

constexpr double kFrameSec = 1.0 / 60.0;
constexpr double kMaxStepSec = 0.1;  // a stalled frame never jumps the game far ahead
// While nobody looks (hidden, minimised, unfocused) a busy game still steps, this often, undrawn.
constexpr double kUnseenStepSec = 0.1;

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

double nowSec() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

/// Mouse, touch and window events in, pointer events and screen sizes out.
class Input {
public:
    Input(eng::Runtime& runtime, SDL_Window* window, SDL_Renderer* renderer, const DesktopOptions& options)
        : m_runtime(runtime), m_window(window), m_renderer(renderer), m_options(options) {
        updateSize();
    }

    bool quit() const { return m_quit; }
    bool dirty() const { return m_dirty; }
    /// On screen and in front of the player: only then do animations get redrawn.
    bool watched() const { return m_visible && m_focused; }
    bool visible() const { return m_visible; }
    void drew() { m_dirty = false; }
    /// Whether the renderer lost its textures' pixels since last asked.
    bool takeTexturesLost() { return std::exchange(m_texturesLost, false); }

    void updateSize() {
        int pw = 0, ph = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(m_renderer, &pw, &ph);
        SDL_GetWindowSize(m_window, &ww, &wh);
        if (pw <= 0 || ph <= 0) return;
        m_pixels = {static_cast<float>(pw), static_cast<float>(ph)};
        m_pointsToPixels = {ww > 0 ? m_pixels.x / static_cast<float>(ww) : 1.0f,
                            wh > 0 ? m_pixels.y / static_cast<float>(wh) : 1.0f};
        m_runtime.setScreenSize(m_pixels);
        m_dirty = true;
    }

    void handle(const SDL_Event& e) {
        using Kind = eng::PointerDispatcher::Event::Kind;
        switch (e.type) {
            case SDL_QUIT:
                m_quit = true;
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                m_dirty = true;  // the kept canvas is gone: the next frame is painted whole
                m_texturesLost = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        updateSize();
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_EXPOSED:
                        m_visible = true;
                        m_dirty = true;
                        break;
                    case SDL_WINDOWEVENT_HIDDEN:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        m_visible = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        m_focused = true;
                        m_dirty = true;
                        m_runtime.setFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        m_focused = false;
                        m_runtime.setFocus(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                m_mouseDown = true;
                firstPress();
                push(Kind::Down, mouse(e.button.x, e.button.y), kMouseFinger);
                break;
            case SDL_MOUSEMOTION:
                // Moves matter only while the button is held; hovering must not wake the loop.
                if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
                push(Kind::Move, mouse(e.motion.x, e.motion.y), kMouseFinger);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouseDown) break;
                m_mouseDown = false;
                push(Kind::Up, mouse(e.button.x, e.button.y), kMouseFinger);
                break;
            case SDL_FINGERDOWN:
                firstPress();
                m_fingers[e.tfinger.fingerId] = m_nextFinger++;
                push(Kind::Down, touch(e.tfinger.x, e.tfinger.y), m_fingers[e.tfinger.fingerId]);
                break;
            case SDL_FINGERMOTION:
                if (auto it = m_fingers.find(e.tfinger.fingerId); it != m_fingers.end())
                    push(Kind::Move, touch(e.tfinger.x, e.tfinger.y), it->second);
                break;
            case SDL_FINGERUP:
                if (auto it = m_fingers.find(e.tfinger.fingerId); it != m_fingers.end()) {
                    push(Kind::Up, touch(e.tfinger.x, e.tfinger.y), it->second);
                    m_fingers.erase(it);
                }
                break;
            case SDL_MOUSEWHEEL:
                if (m_options.onScroll) {
                    int x = 0, y = 0;
                    SDL_GetMouseState(&x, &y);
                    // One wheel notch scrolls about a tenth of the window's height.
                    const float notch = 0.1f * m_pixels.y;
                    const float dy =
                        e.wheel.preciseY * notch * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
                    m_options.onScroll(mouse(x, y), dy);
                    m_dirty = true;
                }
                break;
            case SDL_KEYDOWN:
                firstPress();
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                                      ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                                       (e.key.keysym.mod & KMOD_ALT) != 0))) {
                    toggleFullscreen();
                    break;
                }
                if (m_options.onKey) m_options.onKey(KeyEvent{e.key.keysym.sym, e.key.keysym.mod, e.key.repeat != 0});
                break;
            default:
                break;
        }
    }

private:
    void toggleFullscreen() {
        const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            m_runtime.platform().log.write(std::string("Cannot switch fullscreen: ") + SDL_GetError());
        m_dirty = true;
    }

    void firstPress() {
        if (m_pressed) return;
        m_pressed = true;
        if (m_options.onFirstPress) m_options.onFirstPress();
    }

    // The mouse is pointer 0; fingers are numbered from 1 as they touch.
    static constexpr int kMouseFinger = 0;

    eng::Vec2 mouse(int x, int y) const {
        return {static_cast<float>(x) * m_pointsToPixels.x, static_cast<float>(y) * m_pointsToPixels.y};
    }
    eng::Vec2 touch(float x, float y) const { return {x * m_pixels.x, y * m_pixels.y}; }
    void push(eng::PointerDispatcher::Event::Kind kind, eng::Vec2 at, int finger) {
        m_runtime.pointer().push({kind, at, finger});
    }

    eng::Runtime& m_runtime;
    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    const DesktopOptions& m_options;
    eng::Vec2 m_pixels{1.0f, 1.0f};
    eng::Vec2 m_pointsToPixels{1.0f, 1.0f};
    std::map<SDL_FingerID, int> m_fingers;
    int m_nextFinger = 1;
    bool m_mouseDown = false;
    bool m_pressed = false;
    bool m_quit = false;
    bool m_dirty = true;
    bool m_texturesLost = false;
    // A window counts as watched until told otherwise: without a window manager no focus ever comes.
    bool m_visible = true;
    bool m_focused = true;
};

// How long the loop may sleep on input before the next frame: 0 for none (a busy frame paced at
// 60 Hz), negative for as long as no input comes.
double sleepBeforeFrame(const eng::Runtime& runtime, const Input& input) {
    if (input.dirty()) return 0.0;
    if (input.watched()) return runtime.secondsUntilNextFrame();
    // Unseen: animations wait, but routines and timed things go on at a slow step.
    return runtime.busy() ? kUnseenStepSec : runtime.secondsUntilNextDue();
}

// The game, made on a second thread while the window opens. What making it threw is kept for the
// caller of runDesktop, to come out once the window is closed again.
class Loading {
public:
    explicit Loading(const std::function<eng::Runtime&()>& load)
        : m_future(std::async(std::launch::async, [&load] { return &load(); })) {}
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

    /// Waits for the game; nullptr when making it threw.
    eng::Runtime* wait() {
        if (m_future.valid()) {
            try {
                m_runtime = m_future.get();
            } catch (...) {
                m_failed = std::current_exception();
            }
        }
        return m_runtime;
    }
    void rethrow() {
        wait();
        if (m_failed) std::rethrow_exception(m_failed);
    }

private:
    std::future<eng::Runtime*> m_future;
    eng::Runtime* m_runtime = nullptr;
    std::exception_ptr m_failed;
};

}  // namespace

void limitSoftwareRasterThreads() {
    // llvmpipe starts a thread per processor and deals every frame out to all of them in tiles. A
    // frame of this game is a few milliseconds of work for two, and waking fifteen for it costs
    // more processor time than it saves wall time (docs/performance.md has the figures).
    setenv("LP_NUM_THREADS", "2", 0);
}

int runDesktop(eng::Runtime& runtime, const DesktopOptions& options) {
    return runDesktop([&runtime]() -> eng::Runtime& { return runtime; }, options);
}

int runDesktop(const std::function<eng::Runtime&()>& load, const DesktopOptions& options) {
    limitSoftwareRasterThreads();  // while no other thread can read the environment
    // Without a display SDL quietly picks an offscreen driver and the game would run where nobody sees it.
    const auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        Loading(load).rethrow();
        options.log.write(
            "No display to open a window on (DISPLAY is not set): play with --headless, or make a picture with "
            "--screenshot FILE");
        return 1;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive once, as fingers
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The game's thread starts once SDL is up: opening the X input method reads its compose table (half
    // a megabyte) a character at a time, and with a second thread running every character takes the
    // file's lock, several milliseconds of the start (docs/performance.md).
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Loading(load).rethrow();
        options.log.write(std::string("No window: ") + SDL_GetError());
        return 1;
    }
    // Opening the window and its GL context is most of a start: the game is made meanwhile.
    Loading loading(load);
    askForKeptBackBuffer();
    int status = 0;
    {
        std::unique_ptr<SDL_Window, WindowDeleter> window(
            SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
                             options.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
        if (window) {
            renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
            if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        }
        if (!window || !renderer) {
            if (loading.wait()) options.log.write(std::string("No window: ") + SDL_GetError());
            status = 1;
        } else if (eng::Runtime* loaded = loading.wait(); !loaded) {
            status = 1;  // what making the game threw comes out below
        } else {
            eng::Runtime& runtime = *loaded;
            SDL_SetWindowMinimumSize(window.get(), 270, 480);
            WindowPainter painter(renderer.get(), true, runtime.platform().log);
            Input input(runtime, window.get(), renderer.get(), options);
            eng::DrawList shown;
            eng::DrawList next;
            double last = nowSec();
            runtime.holdSaves(true);  // the first frame's saves wait until it is on screen
            for (long frame = 1; !input.quit() && (options.maxFrames <= 0 || frame <= options.maxFrames); ++frame) {
                const double frameStart = nowSec();
                // Sleep on input while the scene is still; wake for the next timed thing or the next
                // redraw a looping animation asks for.
                const double sleep = sleepBeforeFrame(runtime, input);
                if (sleep != 0.0) {
                    int timeoutMs = sleep < 0.0 ? -1 : static_cast<int>(std::ceil(sleep * 1000.0));
                    if (options.maxFrames > 0) timeoutMs = timeoutMs < 0 ? 100 : std::min(timeoutMs, 100);
                    SDL_Event e;
                    const int got = timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeoutMs);
                    if (got) input.handle(e);
                }
                SDL_Event e;
                while (SDL_PollEvent(&e)) input.handle(e);
                if (input.quit()) break;

                const double now = nowSec();
                // After a sleep, game time catches up with what fell due meanwhile.
                const double dt = std::clamp(now - last, 0.0, std::max(sleep, kMaxStepSec));
                last = now;
                runtime.step(static_cast<float>(dt));

                // Nothing is drawn where nobody sees it; an uncovered window is always drawn afresh.
                if (input.takeTexturesLost()) painter.renderer().pictures().forget();
                if (input.visible() && (input.dirty() || input.watched())) {
                    runtime.render(next);
                    // Only what changed since the frame on screen is repainted; a window just
                    // uncovered is painted whole.
                    if (painter.show(next, input.dirty() ? nullptr : &shown)) {
                        std::swap(shown, next);
                        input.drew();
                    }
                }
                if (frame == 1) runtime.holdSaves(false);
                if (options.afterFrame) options.afterFrame(frame);
                const double spare = kFrameSec - (nowSec() - frameStart);
                if (sleep == 0.0 && spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000.0));
            }
            runtime.holdSaves(false);  // closed before its first frame was through
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    loading.rethrow();
    return status;
}

png::Image renderDrawList(const eng::DrawList& list, int width, int height) {
    png::Image image;
    image.width = std::max(1, width);
    image.height = std::max(1, height);
    image.rgba.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer) {
        {
            DrawListRenderer painter(renderer);
            painter.draw(list);
        }
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4);
        SDL_DestroyRenderer(renderer);
    } else {
        eng::Log().write(std::string("Cannot make a picture: ") + SDL_GetError());
    }
    if (surface) SDL_FreeSurface(surface);
    return image;
}

png::Image renderFrame(eng::Runtime& runtime, int width, int height) {
    eng::DrawList list;
    runtime.setScreenSize({static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))});
    runtime.render(list);
    return renderDrawList(list, width, height);
}

bool renderScreenshot(eng::Runtime& runtime, const std::filesystem::path& png, int width, int height) {
    return png::writePng(png, renderFrame(runtime, width, height), runtime.platform().storage());
}

}  // namespace sdl
