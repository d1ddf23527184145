#include "platform/openal/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
// OpenAL Soft's extensions: loopback rendering and pausing the device. The web's OpenAL (emscripten's,
// on WebAudio) has neither; the browser's audio context rests by itself.
#include <AL/alext.h>
#define QUILLORN_AL_EXTENSIONS 1
#endif
#if __has_include(<AL/efx.h>)
#include <AL/efx.h>
#endif

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/io/Log.h"

namespace openal {

namespace {

// Enough voices for a fast trace plus a chime and a swish on top.
constexpr int kSources = 16;
// How long the device keeps mixing after the last sound has ended, before it is paused.
constexpr std::chrono::milliseconds kQuietAfter{300};
// The mixer keeps a voice ready for every source it allows (256 unless told) and effect sends for
// each: megabytes. The game plays at most kSources mono sounds at once, dry.
constexpr ALCint kContextAttributes[] = {ALC_MONO_SOURCES, kSources, ALC_STEREO_SOURCES, 0,
#ifdef ALC_MAX_AUXILIARY_SENDS
                                         ALC_MAX_AUXILIARY_SENDS, 0,
#endif
                                         0};

// The OpenAL functions the game calls. On the desktop the library is loaded when the sound device is
// first opened, not with the program: a game nobody has touched keeps none of it in memory, and a
// machine without the library plays silently like one without a sound card.
#define QUILLORN_AL_FUNCTIONS(X)                                                                          \
    X(alcOpenDevice) X(alcCloseDevice) X(alcCreateContext) X(alcDestroyContext) X(alcMakeContextCurrent) \
    X(alcIsExtensionPresent) X(alcGetProcAddress) X(alGenSources) X(alDeleteSources) X(alSourcei)        \
    X(alSource3f) X(alSourcef) X(alGetSourcei) X(alSourcePlay) X(alSourceStop) X(alGenBuffers)           \
    X(alDeleteBuffers) X(alBufferData)

struct OpenAl {
#define QUILLORN_AL_MEMBER(name) decltype(&::name) name = nullptr;
    QUILLORN_AL_FUNCTIONS(QUILLORN_AL_MEMBER)
#undef QUILLORN_AL_MEMBER
};

// The library's functions, or nullptr when it cannot be loaded (logged by the caller).
const OpenAl* openAl() {
    static const OpenAl* const loaded = []() -> const OpenAl* {
        static OpenAl al;
#ifdef __EMSCRIPTEN__
#define QUILLORN_AL_LINKED(name) al.name = &::name;
        QUILLORN_AL_FUNCTIONS(QUILLORN_AL_LINKED)
#undef QUILLORN_AL_LINKED
#else
        // Kept loaded for the program's life: the library's mixer threads and exit handlers live in it.
        void* lib = ::dlopen("libopenal.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return nullptr;
        bool complete = true;
#define QUILLORN_AL_LOOKUP(name)                                             \
    al.name = reinterpret_cast<decltype(&::name)>(::dlsym(lib, #name)); \
    complete = complete && al.name != nullptr;
        QUILLORN_AL_FUNCTIONS(QUILLORN_AL_LOOKUP)
#undef QUILLORN_AL_LOOKUP
        if (!complete) return nullptr;
#endif
        return &al;
    }();
    return loaded;
}

// Only once a device is open, which means the library was loaded.
const OpenAl& al() { return *openAl(); }

#ifdef QUILLORN_AL_EXTENSIONS
// OpenAL Soft's extension functions, looked up once the library is loaded: their addresses belong to
// the library, the same for every device (a device only says whether it offers them), so they never
// change after the lookup. Null where the library lacks one.
struct Extensions {
    LPALCRENDERSAMPLESSOFT renderSamples;
    LPALCDEVICEPAUSESOFT pauseDevice;
    LPALCDEVICERESUMESOFT resumeDevice;
};

const Extensions& extensions() {
    static const Extensions found{
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(al().alcGetProcAddress(nullptr, "alcRenderSamplesSOFT")),
        reinterpret_cast<LPALCDEVICEPAUSESOFT>(al().alcGetProcAddress(nullptr, "alcDevicePauseSOFT")),
        reinterpret_cast<LPALCDEVICERESUMESOFT>(al().alcGetProcAddress(nullptr, "alcDeviceResumeSOFT"))};
    return found;
}
#endif

ALCdevice* asDevice(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* asContext(void* c) { return static_cast<ALCcontext*>(c); }

}  // namespace

namespace {

// The sound libraries report a missing device on stderr in many lines of their own (OpenAL's
// "AL lib: (EE)", ALSA's "ALSA lib ..."); the game says it in one. OpenAL is told to keep quiet
// unless the player asked for its log, and whatever the libraries print while the device opens is
// dropped. Only the main thread opens a device, and no other thread of ours logs meanwhile.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (m_saved < 0) return;
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved = -1;
};

}  // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::openDevice(const eng::Log& log) {
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    if (!openAl()) {
        log.write("No sound device: playing without sound");
        return nullptr;
    }
    ALCdevice* device = nullptr;
    {
        QuietStderr quiet;
        device = al().alcOpenDevice(nullptr);
    }
    if (!device) {
        log.write("No sound device: playing without sound");
        return nullptr;
    }
    ALCcontext* context = nullptr;
    {
        QuietStderr quiet;
        context = al().alcCreateContext(device, kContextAttributes);
    }
    if (!context || !al().alcMakeContextCurrent(context)) {
        log.write("No sound device: playing without sound");
        if (context) al().alcDestroyContext(context);
        al().alcCloseDevice(device);
        return nullptr;
    }
    auto audio = std::unique_ptr<OpenAlAudio>(new OpenAlAudio(device, context, false));
#ifdef QUILLORN_AL_EXTENSIONS
    if (al().alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
        if (extensions().pauseDevice && extensions().resumeDevice) {
            audio->m_quietAt = Clock::now();
            audio->m_watcher = std::thread([a = audio.get()] { a->watchForSilence(); });
        }
    }
#endif
    return audio;
}

void OpenAlAudio::watchForSilence() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
        if (m_paused) {
            m_wake.wait(lock);
        } else if (Clock::now() < m_quietAt + kQuietAfter) {
            m_wake.wait_until(lock, m_quietAt + kQuietAfter);
        } else {
#ifdef QUILLORN_AL_EXTENSIONS
            extensions().pauseDevice(asDevice(m_device));
#endif
            m_paused = true;
        }
    }
}

bool OpenAlAudio::paused() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_paused;
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::openLoopback([[maybe_unused]] int sampleRate) {
#ifndef QUILLORN_AL_EXTENSIONS
    return nullptr;
#else
    if (!openAl() || !al().alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto openLoop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(al().alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(al().alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    if (!openLoop || !supported || !extensions().renderSamples) return nullptr;
    ALCdevice* device = openLoop(nullptr);
    if (!device) return nullptr;
    if (!supported(device, sampleRate, ALC_MONO_SOFT, ALC_FLOAT_SOFT)) {
        al().alcCloseDevice(device);
        return nullptr;
    }
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, sampleRate, 0};
    ALCcontext* context = al().alcCreateContext(device, attrs);
    if (!context || !al().alcMakeContextCurrent(context)) {
        if (context) al().alcDestroyContext(context);
        al().alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(device, context, true));
#endif
}

OpenAlAudio::OpenAlAudio(void* device, void* context, bool loopback)
    : m_device(device), m_context(context), m_loopback(loopback) {
    m_sources.resize(kSources);
    al().alGenSources(kSources, m_sources.data());
    for (ALuint s : m_sources) {
        // Every sound plays in the middle, unaffected by any listener placement.
        al().alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        al().alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
}

OpenAlAudio::~OpenAlAudio() {
    if (m_watcher.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_watcher.join();
    }
    al().alcMakeContextCurrent(asContext(m_context));
    for (ALuint s : m_sources) al().alSourceStop(s);
    al().alDeleteSources(static_cast<ALsizei>(m_sources.size()), m_sources.data());
    for (auto& [clip, b] : m_buffers) al().alDeleteBuffers(1, &b.buffer);
    al().alcMakeContextCurrent(nullptr);
    al().alcDestroyContext(asContext(m_context));
    al().alcCloseDevice(asDevice(m_device));
}

unsigned OpenAlAudio::bufferFor(const eng::AudioClip& clip) {
    auto it = m_buffers.find(&clip);
    if (it != m_buffers.end() && it->second.samples == clip.samples.size()) return it->second.buffer;
    std::vector<std::int16_t> pcm(clip.samples.size());
    std::transform(clip.samples.begin(), clip.samples.end(), pcm.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    ALuint buffer = 0;
    if (it != m_buffers.end()) {
        buffer = it->second.buffer;
        // The buffer may still be attached to a playing source; detach it everywhere first.
        for (ALuint s : m_sources) {
            ALint attached = 0;
            al().alGetSourcei(s, AL_BUFFER, &attached);
            if (static_cast<ALuint>(attached) == buffer) {
                al().alSourceStop(s);
                al().alSourcei(s, AL_BUFFER, 0);
            }
        }
    } else {
        al().alGenBuffers(1, &buffer);
    }
    al().alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.sampleRate);
    m_buffers[&clip] = {buffer, clip.samples.size()};
    return buffer;
}

unsigned OpenAlAudio::freeSource() {
    for (std::size_t i = 0; i < m_sources.size(); ++i) {
        const std::size_t at = (m_nextSource + i) % m_sources.size();
        ALint state = 0;
        al().alGetSourcei(m_sources[at], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            m_nextSource = (at + 1) % m_sources.size();
            return m_sources[at];
        }
    }
    // All busy: the oldest voice gives way.
    const ALuint s = m_sources[m_nextSource];
    m_nextSource = (m_nextSource + 1) % m_sources.size();
    al().alSourceStop(s);
    return s;
}

void OpenAlAudio::play(const eng::AudioClip& clip, float pitch, float volume) {
    if (clip.samples.empty() || clip.sampleRate <= 0) return;
    if (m_watcher.joinable()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_paused) {
#ifdef QUILLORN_AL_EXTENSIONS
            extensions().resumeDevice(asDevice(m_device));
#endif
            m_paused = false;
        }
        const float playSec = clip.durationSec() / std::clamp(pitch, 0.05f, 8.0f);
        m_quietAt = std::max(m_quietAt, Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(playSec)));
        m_wake.notify_all();
    }
    al().alcMakeContextCurrent(asContext(m_context));
    const ALuint buffer = bufferFor(clip);
    const ALuint source = freeSource();
    al().alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    al().alSourcef(source, AL_PITCH, std::clamp(pitch, 0.05f, 8.0f));
    al().alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    al().alSourcePlay(source);
}

std::vector<float> OpenAlAudio::render(int frames) {
    std::vector<float> out(static_cast<std::size_t>(std::max(0, frames)), 0.0f);
#ifdef QUILLORN_AL_EXTENSIONS
    if (!m_loopback || !extensions().renderSamples || out.empty()) return out;
    al().alcMakeContextCurrent(asContext(m_context));
    extensions().renderSamples(asDevice(m_device), out.data(), static_cast<ALCsizei>(out.size()));
#endif
    return out;
}

void DeferredAudio::prepare() {
    if (m_tried) return;
    m_tried = true;
    if (m_open) m_device = m_open();
}

void DeferredAudio::play(const eng::AudioClip& clip, float pitch, float volume) {
    prepare();
    if (m_device) m_device->play(clip, pitch, volume);
}

}  // namespace openal
