#include "platform/sdl/BackBuffer.h"

#include <cstring>
#include <string_view>

namespace sdl {

namespace {

constexpr int kGlxScreen = 0x800C;
constexpr int kGlxBackBufferAge = 0x20F4;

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

}  // namespace

BackBuffer::BackBuffer(SDL_Renderer* renderer, bool askDriver) : m_renderer(renderer) {
    if (askDriver) askGlx();
}

BackBuffer::~BackBuffer() {
    if (m_gl) SDL_UnloadObject(m_gl);
}

void BackBuffer::askGlx() {
    SDL_RendererInfo info{};
    const char* video = SDL_GetCurrentVideoDriver();
    if (SDL_GetRendererInfo(m_renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0 || !video ||
        std::strcmp(video, "x11") != 0)
        return;
    // The functions come from the GL library itself, never through a lookup that may hand out a stub
    // for any name; the context SDL draws with must then be GLX's current one (SDL may draw through EGL).
    const char* library = SDL_getenv("SDL_VIDEO_GL_DRIVER");
    m_gl = SDL_LoadObject(library && *library ? library : "libGL.so.1");
    if (!m_gl) {
        SDL_ClearError();
        return;
    }
    using Context = void*;
    const auto currentContext = load<Context (*)()>(m_gl, "glXGetCurrentContext");
    const auto queryContext = load<int (*)(Display*, Context, int, int*)>(m_gl, "glXQueryContext");
    const auto extensions = load<const char* (*)(Display*, int)>(m_gl, "glXQueryExtensionsString");
    const auto procAddress = load<void* (*)(const unsigned char*)>(m_gl, "glXGetProcAddressARB");
    m_currentDisplay = load<Display* (*)()>(m_gl, "glXGetCurrentDisplay");
    m_currentDrawable = load<Drawable (*)()>(m_gl, "glXGetCurrentDrawable");
    m_queryDrawable = load<void (*)(Display*, Drawable, int, unsigned int*)>(m_gl, "glXQueryDrawable");
    SDL_ClearError();
    if (!currentContext || !queryContext || !extensions || !procAddress || !m_currentDisplay || !m_currentDrawable ||
        !m_queryDrawable)
        return;
    Display* display = m_currentDisplay();
    if (!display || !currentContext() || currentContext() != SDL_GL_GetCurrentContext()) return;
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

int BackBuffer::age() const {
    switch (m_kind) {
        case Kind::Unknown: return 0;
        case Kind::Kept: return m_keptAge;
        case Kind::Aged: {
            unsigned int age = 0;
            m_queryDrawable(m_currentDisplay(), m_currentDrawable(), kGlxBackBufferAge, &age);
            return static_cast<int>(age);
        }
    }
    return 0;
}

void BackBuffer::present(const SDL_Rect* changed) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    if (m_kind == Kind::Kept && changed && static_cast<long>(changed->w) * changed->h * 2 <= static_cast<long>(w) * h) {
        // SDL queues its drawing until a present: hand it to GL first. GL counts rows from the bottom.
        SDL_RenderFlush(m_renderer);
        m_copySubBuffer(m_currentDisplay(), m_currentDrawable(), changed->x, h - changed->y - changed->h, changed->w,
                        changed->h);
        m_keptAge = 1;
        return;
    }
    SDL_RenderPresent(m_renderer);
    m_keptAge = 0;
}

}  // namespace sdl
