#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/io/Log.h"

namespace openal {

/// Plays clips through OpenAL Soft, one pooled source per sound, with the letter's rise set through
/// AL_PITCH. Each clip becomes an OpenAL buffer on its first play and stays for the backend's life.
/// The OpenAL library is loaded with the first device, not with the program. With no sound device (or
/// no OpenAL library) the factory logs one line and returns nullptr: the game then plays silently.
/// A real device is paused while nothing plays (where OpenAL offers that), so a silent game costs no
/// mixing: a watcher thread pauses it a moment after the last sound ends, and a play resumes it.
class OpenAlAudio final : public eng::AudioBackend {
public:
    /// The default output device, or nullptr (logged to `log`) when there is none.
    static std::unique_ptr<OpenAlAudio> openDevice(const eng::Log& log = {});
    /// A device that renders into memory at `sampleRate`, mono float, for tests; nullptr when the
    /// OpenAL library lacks the ALC_SOFT_loopback extension.
    static std::unique_ptr<OpenAlAudio> openLoopback(int sampleRate = 44100);

    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    void play(const eng::AudioClip& clip, float pitch, float volume) override;
    /// Loopback only: mixes the next `frames` samples of everything playing.
    std::vector<float> render(int frames);
    bool loopback() const { return m_loopback; }
    /// True while the device is paused for silence.
    bool paused() const;

private:
    // OpenAL's device and context, kept opaque so this header needs no OpenAL include.
    OpenAlAudio(void* device, void* context, bool loopback);
    unsigned bufferFor(const eng::AudioClip& clip);
    unsigned freeSource();

    void* m_device;
    void* m_context;
    bool m_loopback;
    struct Buffered {
        unsigned buffer = 0;
        std::size_t samples = 0;
    };
    std::map<const eng::AudioClip*, Buffered> m_buffers;
    std::vector<unsigned> m_sources;
    std::size_t m_nextSource = 0;

    void watchForSilence();
    using Clock = std::chrono::steady_clock;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    Clock::time_point m_quietAt{};  // when the last sound started so far has ended
    bool m_paused = false;
    bool m_stop = false;
    std::thread m_watcher;
};

/// The sound device, opened when it is first needed: at the player's first press or key (`prepare`),
/// or at the first sound asked for, whichever comes first. A game nobody touches holds no device and
/// no mixer. The device is tried once: a missing one says its one line and the game plays silently.
class DeferredAudio final : public eng::AudioBackend {
public:
    using Opener = std::function<std::unique_ptr<OpenAlAudio>()>;
    /// Opens the default output device, saying a missing one to `log`.
    explicit DeferredAudio(eng::Log log = {})
        : m_open([log = std::move(log)] { return OpenAlAudio::openDevice(log); }) {}
    explicit DeferredAudio(Opener open) : m_open(std::move(open)) {}

    /// Opens the device now, unless that was tried already.
    void prepare();
    void play(const eng::AudioClip& clip, float pitch, float volume) override;
    bool tried() const { return m_tried; }
    /// The open device, or nullptr before `prepare` or when there is none.
    OpenAlAudio* device() const { return m_device.get(); }

private:
    Opener m_open;
    std::unique_ptr<OpenAlAudio> m_device;
    bool m_tried = false;
};

}  // namespace openal
