#include "platform/sdl/BackBuffer.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace sdl {

namespace {

constexpr int kGlxScreen = 0x800C;
constexpr int kGlxBackBufferAge = 0x20F4;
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

}  // namespace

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
        if (hasExtension(list, "GLX_EXT_buffer_age")) {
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
        case Kind::Kept: return m_keptAge;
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
        return;
    }
    // Never swapped, so the back buffer keeps the frame on screen; a frame changed all over is shown
    // whole, which costs what a swap does. SDL queues its drawing until a present: hand it to GL
    // first. GL counts rows from the bottom.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    const SDL_Rect area = changed ? *changed : SDL_Rect{0, 0, w, h};
    SDL_RenderFlush(m_renderer);
    m_copySubBuffer(m_currentDisplay(), m_currentDrawable(), area.x, h - area.y - area.h, area.w, area.h);
    m_keptAge = 1;
}

}  // namespace sdl
