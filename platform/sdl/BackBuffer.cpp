#include "platform/sdl/BackBuffer.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <string_view>

#include <SDL_syswm.h>

namespace sdl {

namespace {

constexpr int kGlxScreen = 0x800C;
constexpr int kGlxBackBufferAge = 0x20F4;
constexpr int kGlxBufferSize = 2;
constexpr int kGlxDoubleBuffer = 5;
constexpr int kGlxRedSize = 8;
constexpr int kGlxGreenSize = 9;
constexpr int kGlxBlueSize = 10;
constexpr int kGlxAlphaSize = 11;
constexpr int kGlxConfigCaveat = 0x20;
constexpr int kGlxVisualType = 0x22;
constexpr int kGlxNone = 0x8000;
constexpr int kGlxTrueColor = 0x8002;
constexpr int kGlxVisualId = 0x800B;
constexpr int kGlxDrawableType = 0x8010;
constexpr int kGlxRenderType = 0x8011;
constexpr int kGlxXRenderable = 0x8012;
constexpr int kGlxFbConfigId = 0x8013;
constexpr int kGlxSwapMethod = 0x8060;
constexpr int kGlxSwapCopy = 0x8062;
constexpr int kGlxSamples = 100001;
constexpr int kGlxWindowBit = 1;
constexpr int kGlxRgbaBit = 1;
constexpr int kEglExtensions = 0x3055;
constexpr int kEglDraw = 0x3059;
constexpr int kEglBufferAge = 0x313D;

bool hasExtension(const char* list, std::string_view name) {
    std::string_view rest = list ? list : "";
    while (!rest.empty()) {
        const std::size_t end = rest.find(' ');
        if (rest.substr(0, end) == name) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

template <typename Fn>
Fn load(void* library, const char* name) {
    return reinterpret_cast<Fn>(SDL_LoadFunction(library, name));
}

// The library SDL draws through, as SDL picks it: the one its variable names, or the usual one.
void* openLibrary(const char* variable, const char* usual) {
    const char* named = SDL_getenv(variable);
    void* library = SDL_LoadObject(named && *named ? named : usual);
    if (!library) SDL_ClearError();
    return library;
}

using FbConfig = void*;
using ChooseFbConfig = FbConfig* (*)(void*, int, const int*, int*);
using FbConfigAttrib = int (*)(void*, FbConfig, int, int*);

}  // namespace

void askForKeptBackBuffer() {
    const char* video = SDL_GetCurrentVideoDriver();
    if (!video || std::strcmp(video, "x11") != 0 || SDL_getenv("SDL_VIDEO_X11_VISUALID") ||
        SDL_GetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID))
        return;
    // The formats are asked of SDL's own connection to the server (through a small hidden window),
    // so the driver starts once, as it would for the game's window anyway.
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
    if (!probe) {
        SDL_ClearError();
        return;
    }
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    void* gl = openLibrary("SDL_VIDEO_GL_DRIVER", "libGL.so.1");
    if (gl && SDL_GetWindowWMInfo(probe, &wm) && wm.subsystem == SDL_SYSWM_X11) {
        Display* display = wm.info.x11.display;
        const int screen = DefaultScreen(display);
        const auto extensions = load<const char* (*)(void*, int)>(gl, "glXQueryExtensionsString");
        const auto choose = load<ChooseFbConfig>(gl, "glXChooseFBConfig");
        const auto attrib = load<FbConfigAttrib>(gl, "glXGetFBConfigAttrib");
        const auto release = load<int (*)(void*)>(gl, "XFree");
        if (extensions && choose && attrib && hasExtension(extensions(display, screen), "GLX_OML_swap_method")) {
            const int wanted[] = {kGlxXRenderable, 1, kGlxDrawableType, kGlxWindowBit, kGlxRenderType, kGlxRgbaBit,
                                  kGlxVisualType, kGlxTrueColor, kGlxDoubleBuffer, 1, kGlxRedSize, 8, kGlxGreenSize, 8,
                                  kGlxBlueSize, 8, kGlxSwapMethod, kGlxSwapCopy, 0};
            int count = 0;
            FbConfig* configs = choose(display, screen, wanted, &count);
            // An opaque window's format: 24 bits, no alpha (a window with alpha shows through under a
            // compositor), no multisampling, nothing the driver marks as slow.
            for (int i = 0; configs && i < count; ++i) {
                int bits = 0, alpha = 0, samples = 0, caveat = 0, visual = 0;
                attrib(display, configs[i], kGlxBufferSize, &bits);
                attrib(display, configs[i], kGlxAlphaSize, &alpha);
                attrib(display, configs[i], kGlxSamples, &samples);
                attrib(display, configs[i], kGlxConfigCaveat, &caveat);
                attrib(display, configs[i], kGlxVisualId, &visual);
                if (bits == 24 && alpha == 0 && samples == 0 && caveat == kGlxNone && visual != 0) {
                    char id[16];
                    std::snprintf(id, sizeof id, "0x%x", static_cast<unsigned>(visual));
                    SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, id);
                    break;
                }
            }
            if (configs && release) release(configs);
        }
    }
    SDL_ClearError();
    // The library is left open: SDL's renderer opens it next and finds the driver already started
    // on this connection. Closed here, it would be unloaded and the driver started all over again
    // (about 25 ms of every start under Mesa's software GL).
    SDL_DestroyWindow(probe);
}

BackBuffer::BackBuffer(SDL_Renderer* renderer, bool askDriver) : m_renderer(renderer) {
    SDL_RendererInfo info{};
    if (!askDriver || SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0) return;
    const char* video = SDL_GetCurrentVideoDriver();
    const bool x11 = video && std::strcmp(video, "x11") == 0;
    if (!x11 || !askGlx()) askEgl();
}

BackBuffer::~BackBuffer() {
    if (m_library) SDL_UnloadObject(m_library);
}

// The functions come from the library itself, never through a lookup that may hand out a stub for
// any name, and SDL's current context must be the library's (SDL may draw through GLX or EGL).
// True when SDL draws through GLX, whether or not the driver promises anything.
bool BackBuffer::askGlx() {
    void* gl = openLibrary("SDL_VIDEO_GL_DRIVER", "libGL.so.1");
    if (!gl) return false;
    using Context = void*;
    const auto currentContext = load<Context (*)()>(gl, "glXGetCurrentContext");
    const auto queryContext = load<int (*)(Display*, Context, int, int*)>(gl, "glXQueryContext");
    const auto extensions = load<const char* (*)(Display*, int)>(gl, "glXQueryExtensionsString");
    const auto procAddress = load<void* (*)(const unsigned char*)>(gl, "glXGetProcAddressARB");
    m_currentDisplay = load<Display* (*)()>(gl, "glXGetCurrentDisplay");
    m_currentDrawable = load<Drawable (*)()>(gl, "glXGetCurrentDrawable");
    m_queryDrawable = load<void (*)(Display*, Drawable, int, unsigned int*)>(gl, "glXQueryDrawable");
    SDL_ClearError();
    Display* display = nullptr;
    const bool drawsThroughGlx = currentContext && m_currentDisplay && (display = m_currentDisplay()) &&
                                 currentContext() && currentContext() == SDL_GL_GetCurrentContext();
    if (drawsThroughGlx && queryContext && extensions && procAddress && m_currentDrawable && m_queryDrawable) {
        int screen = 0;
        queryContext(display, currentContext(), kGlxScreen, &screen);
        const char* list = extensions(display, screen);
        if (hasExtension(list, "GLX_OML_swap_method") && swapsByCopying(display, gl)) {
            m_kind = Kind::Copied;
        } else if (hasExtension(list, "GLX_EXT_buffer_age")) {
            m_kind = Kind::Aged;
        } else if (hasExtension(list, "GLX_MESA_copy_sub_buffer")) {
            m_copySubBuffer = reinterpret_cast<void (*)(Display*, Drawable, int, int, int, int)>(
                procAddress(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
            if (m_copySubBuffer) m_kind = Kind::Kept;
        }
    }
    if (m_kind == Kind::Unknown)
        SDL_UnloadObject(gl);
    else
        m_library = gl;
    return drawsThroughGlx;
}

// Whether the pixel format of the drawable SDL draws into swaps by copying.
bool BackBuffer::swapsByCopying(Display* display, void* gl) const {
    const auto all = load<FbConfig* (*)(void*, int, int*)>(gl, "glXGetFBConfigs");
    const auto attrib = load<FbConfigAttrib>(gl, "glXGetFBConfigAttrib");
    const auto release = load<int (*)(void*)>(gl, "XFree");
    if (!all || !attrib) return false;
    unsigned int id = 0;
    m_queryDrawable(display, m_currentDrawable(), kGlxFbConfigId, &id);
    int screen = 0, count = 0, method = 0;
    const auto queryContext = load<int (*)(Display*, void*, int, int*)>(gl, "glXQueryContext");
    const auto currentContext = load<void* (*)()>(gl, "glXGetCurrentContext");
    if (queryContext && currentContext) queryContext(display, currentContext(), kGlxScreen, &screen);
    FbConfig* configs = all(display, screen, &count);
    for (int i = 0; configs && i < count; ++i) {
        int configId = 0;
        attrib(display, configs[i], kGlxFbConfigId, &configId);
        if (static_cast<unsigned int>(configId) == id) {
            attrib(display, configs[i], kGlxSwapMethod, &method);
            break;
        }
    }
    if (configs && release) release(configs);
    SDL_ClearError();
    return id != 0 && method == kGlxSwapCopy;
}

void BackBuffer::askEgl() {
    void* egl = openLibrary("SDL_VIDEO_EGL_DRIVER", "libEGL.so.1");
    if (!egl) return;
    const auto currentContext = load<EglHandle (*)()>(egl, "eglGetCurrentContext");
    const auto extensions = load<const char* (*)(EglHandle, int)>(egl, "eglQueryString");
    m_eglDisplay = load<EglHandle (*)()>(egl, "eglGetCurrentDisplay");
    m_eglSurface = load<EglHandle (*)(int)>(egl, "eglGetCurrentSurface");
    m_eglQuerySurface = load<unsigned int (*)(EglHandle, EglHandle, int, int*)>(egl, "eglQuerySurface");
    SDL_ClearError();
    EglHandle display = nullptr;
    if (currentContext && extensions && m_eglDisplay && m_eglSurface && m_eglQuerySurface &&
        (display = m_eglDisplay()) && currentContext() && currentContext() == SDL_GL_GetCurrentContext() &&
        hasExtension(extensions(display, kEglExtensions), "EGL_EXT_buffer_age")) {
        m_kind = Kind::Aged;
        m_library = egl;
        return;
    }
    SDL_UnloadObject(egl);
    m_eglQuerySurface = nullptr;
}

int BackBuffer::age() const {
    switch (m_kind) {
        case Kind::Unknown: return 0;
        case Kind::Kept:
        case Kind::Copied: return m_keptAge;
        case Kind::Aged: {
            if (m_eglQuerySurface) {
                int age = 0;
                return m_eglQuerySurface(m_eglDisplay(), m_eglSurface(kEglDraw), kEglBufferAge, &age) ? std::max(age, 0) : 0;
            }
            unsigned int age = 0;
            m_queryDrawable(m_currentDisplay(), m_currentDrawable(), kGlxBackBufferAge, &age);
            return static_cast<int>(age);
        }
    }
    return 0;
}

void BackBuffer::present(const SDL_Rect* changed) {
    if (m_kind != Kind::Kept) {
        SDL_RenderPresent(m_renderer);
        if (m_kind == Kind::Copied) m_keptAge = 1;
        return;
    }
    // A frame changed all over is swapped in, as any program presents its frames, which leaves the
    // back buffer unknown until the next frame is painted whole. Otherwise it is never swapped, so the
    // back buffer keeps the frame on screen. SDL queues its drawing until a present: hand it to GL
    // first. GL counts rows from the bottom.
    if (!changed) {
        SDL_RenderPresent(m_renderer);
        m_keptAge = 0;
        return;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    const SDL_Rect area = *changed;
    SDL_RenderFlush(m_renderer);
    m_copySubBuffer(m_currentDisplay(), m_currentDrawable(), area.x, h - area.y - area.h, area.w, area.h);
    m_keptAge = 1;
}

}  // namespace sdl
