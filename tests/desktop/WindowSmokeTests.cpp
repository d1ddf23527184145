// The real window under Xvfb, driven by SDL events: a press, a drag across two buttons and a release
// reach the buttons' handlers through the pointer path, the first press readies what waits for the
// player before the press itself arrives, a still scene lets the loop sleep, and a close request
// ends the loop cleanly. Skipped where xvfb-run is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/io/IoTestSupport.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectSize.h"
#include "platform/sdl/Desktop.h"
#include "scenes/Theme.h"
#include "tests/desktop/UnderXvfb.h"

namespace {

constexpr const char* kChildFlag = "QUILLORN_WINDOW_CHILD";

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

TEST(WindowSmokeTest, mouse_drag_reaches_the_buttons_and_closing_ends_the_loop) {
    if (!testsupport::underXvfb(kChildFlag)) {
        const int status = testsupport::rerunUnderXvfb(kChildFlag, "WindowSmokeTest.*", "1024x1200x24");
        if (status < 0) GTEST_SKIP() << "xvfb-run is not installed";
        EXPECT_EQ(status, 0) << "the window test failed under Xvfb (output above)";
        return;
    }

    // In the child, under Xvfb: two buttons side by side.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("quillorn-window-" + std::to_string(::getpid()));
    eng::SettingsStore settings(dir / "settings.txt");
    std::vector<std::string> calls;
    eng::SceneManager scenes;
    scenes.add({"Test", [&calls](eng::Scene& scene) {
                    for (int i = 0; i < 2; ++i) {
                        const std::string name = i == 0 ? "left" : "right";
                        eng::GameObject& o = scene.createObject(name);
                        o.setPosition({340.0f + 400.0f * static_cast<float>(i), 960.0f, 0.0f});
                        o.add<eng::RectSize>(300.0f, 300.0f);
                        o.add<eng::Image>().sprite = &theme::emptyButton();
                        eng::Button& b = o.add<eng::Button>();
                        b.onPointerDown = [&calls, name] { calls.push_back("down " + name); };
                        b.onPointerEnter = [&calls, name] { calls.push_back("enter " + name); };
                        b.onPointerUp = [&calls, name] { calls.push_back("up " + name); };
                    }
                }});
    eng::Runtime runtime(std::move(scenes), {.settings = &settings, .appDataDir = dir});
    runtime.boot();

    long idleFrames = 0;
    sdl::DesktopOptions options;
    options.maxFrames = 600;  // a safety net; the test ends with a close request long before
    // What waits for the player (the sound device) is readied once, before the first press arrives.
    options.onFirstPress = [&calls] { calls.push_back("first press"); };
    options.afterFrame = [&](long frame) {
        if (!runtime.busy()) ++idleFrames;
        // The window is 540 x 960 points over a 1080 x 1920 layout: half scale.
        const int leftX = 170, rightX = 370, y = 480;
        switch (frame) {
            case 5: pushMouse(SDL_MOUSEBUTTONDOWN, leftX, y); break;
            case 8: pushMouse(SDL_MOUSEMOTION, 270, y); break;
            case 10: pushMouse(SDL_MOUSEMOTION, rightX, y); break;
            case 12: pushMouse(SDL_MOUSEBUTTONUP, rightX, y); break;
            case 14: {
                SDL_Event key{};
                key.type = SDL_KEYDOWN;
                key.key.keysym.sym = SDLK_a;
                SDL_PushEvent(&key);
                pushMouse(SDL_MOUSEBUTTONDOWN, leftX, y);
                pushMouse(SDL_MOUSEBUTTONUP, leftX, y);
                break;
            }
            case 30: {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                break;
            }
            default: break;
        }
    };
    EXPECT_EQ(sdl::runDesktop(runtime, options), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first press", "down left", "enter right", "up left", "down left", "up left"}));
    EXPECT_GT(idleFrames, 10) << "a still scene should count as idle";
    EXPECT_EQ(runtime.screenSize().x, 540.0f) << "no high-DPI scaling under Xvfb";
    std::filesystem::remove_all(dir);
}

// The game is made while the window opens; where no window can open, the game is still waited for,
// and what making it threw (a broken level pack) comes out before the missing display is told.
TEST(DesktopStartTest, without_a_display_the_made_game_is_awaited_and_its_failure_comes_first) {
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        ::unsetenv(name);
    }
    {
        iotest::LogCapture log;
        sdl::DesktopOptions options;
        options.log = log.log();
        EXPECT_THROW(
            sdl::runDesktop([]() -> eng::Runtime& { throw std::runtime_error("The level pack cannot be played"); },
                            options),
            std::runtime_error);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
    {
        iotest::LogCapture log;
        sdl::DesktopOptions options;
        options.log = log.log();
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("quillorn-nodisplay-" + std::to_string(::getpid()));
        eng::SettingsStore settings(dir / "settings.txt");
        std::optional<eng::Runtime> runtime;
        EXPECT_EQ(sdl::runDesktop(
                      [&]() -> eng::Runtime& {
                          runtime.emplace(eng::SceneManager{},
                                          eng::Runtime::Services{.settings = &settings, .appDataDir = dir});
                          return *runtime;
                      },
                      options),
                  1);
        EXPECT_TRUE(runtime.has_value()) << "the game was made and waited for";
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("No display to open a window on"), std::string::npos) << log.lines()[0];
        std::filesystem::remove_all(dir);
    }
    for (const auto& [name, value] : saved)
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
}

}  // namespace
