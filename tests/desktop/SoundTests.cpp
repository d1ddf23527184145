// The synthesised sounds and their playback through OpenAL's loopback device: the letter tone's pitch
// really rises with AL_PITCH, the mute switch silences everything, and the sound device waits for the
// player's first press or the first sound.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <numeric>

#include "engine/EngineTestSupport.h"
#include "engine/Platform.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/SettingsStore.h"
#include "platform/openal/OpenAlAudio.h"
#include "scenes/SoundBank.h"
#include "support/TempDir.h"

namespace {

using sounds::Sound;

constexpr Sound kAll[] = {Sound::Letter, Sound::NewWord, Sound::Found, Sound::Error, Sound::Win, Sound::Shuffle, Sound::Click};

// The strongest period between minHz and maxHz, by autocorrelation; returns the frequency.
double dominantHz(const std::vector<float>& s, int rate, double minHz, double maxHz) {
    const int minLag = static_cast<int>(rate / maxHz), maxLag = static_cast<int>(rate / minHz) + 1;
    const std::size_t n = std::min<std::size_t>(s.size(), static_cast<std::size_t>(rate / 10));
    double best = -1e30;
    int bestLag = minLag;
    std::vector<double> r(static_cast<std::size_t>(maxLag + 2), 0.0);
    for (int lag = minLag - 1; lag <= maxLag + 1; ++lag) {
        double sum = 0.0;
        for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < n; ++i) sum += s[i] * s[i + static_cast<std::size_t>(lag)];
        r[static_cast<std::size_t>(lag)] = sum;
    }
    for (int lag = minLag; lag <= maxLag; ++lag)
        if (r[static_cast<std::size_t>(lag)] > best) {
            best = r[static_cast<std::size_t>(lag)];
            bestLag = lag;
        }
    // A parabola through the peak and its neighbours gives the period between samples.
    const double a = r[static_cast<std::size_t>(bestLag - 1)], b = r[static_cast<std::size_t>(bestLag)], c = r[static_cast<std::size_t>(bestLag + 1)];
    const double shift = (a - 2 * b + c) != 0.0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0.0;
    return rate / (bestLag + shift);
}

double rms(const std::vector<float>& s) {
    if (s.empty()) return 0.0;
    return std::sqrt(std::inner_product(s.begin(), s.end(), s.begin(), 0.0) / static_cast<double>(s.size()));
}

TEST(SoundBankTest, every_sound_is_a_distinct_audible_clip_within_full_scale) {
    std::vector<std::string> names;
    for (Sound sound : kAll) {
        const auto clip = sounds::clip(sound);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip, sounds::clip(sound)) << "made once";
        EXPECT_GT(clip->durationSec(), 0.02f) << clip->name;
        EXPECT_LT(clip->durationSec(), 2.0f) << clip->name;
        const auto [lo, hi] = std::minmax_element(clip->samples.begin(), clip->samples.end());
        EXPECT_GE(*lo, -1.0f);
        EXPECT_LE(*hi, 1.0f);
        EXPECT_GT(rms(clip->samples), 0.01) << clip->name;
        EXPECT_LT(std::fabs(clip->samples.back()), 0.01f) << clip->name << " ends on a click";
        names.push_back(clip->name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
}

TEST(SoundBankTest, the_letter_is_a_c5_pluck_and_the_error_a_low_buzz) {
    const auto letter = sounds::clip(Sound::Letter);
    EXPECT_NEAR(dominantHz(letter->samples, letter->sampleRate, 200, 2000), 523.25, 5.0);
    const auto error = sounds::clip(Sound::Error);
    EXPECT_NEAR(dominantHz(error->samples, error->sampleRate, 60, 400), 110.0, 6.0);
}

class SoundSettingTest : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("quillorn-sound-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(SoundSettingTest, absent_or_one_is_on_zero_is_off_and_the_choice_is_kept) {
    {
        eng::SettingsStore store(dir / "settings");
        EXPECT_TRUE(sounds::soundOn(store));
        sounds::setSoundOn(store, false);
        EXPECT_EQ(store.getInt("sound", 7), 0);
    }
    eng::SettingsStore reopened(dir / "settings");
    EXPECT_FALSE(sounds::soundOn(reopened));
    eng::Platform platform;
    sounds::applyStoredChoice(platform, reopened);
    EXPECT_TRUE(platform.audio.muted);
    sounds::setSoundOn(reopened, true);
    EXPECT_EQ(reopened.getInt("sound", 7), 1);
    sounds::applyStoredChoice(platform, reopened);
    EXPECT_FALSE(platform.audio.muted);
    EXPECT_EQ(reopened.all().size(), 1u) << "the sound choice writes only its own key";
}

class LoopbackTest : public testing::Test {
protected:
    void SetUp() override {
        audio = openal::OpenAlAudio::openLoopback(kRate);
        if (!audio) GTEST_SKIP() << "this OpenAL has no loopback device";
        eng::Platform platform;
        platform.audio.backend = audio.get();
        engine = std::make_unique<enginetest::TestRuntime>(std::vector<eng::SceneManager::Entry>{}, std::move(platform));
    }
    void TearDown() override { engine.reset(); }
    /// A sound source on an object of the running scene, which plays through the loopback device.
    eng::AudioSource& source() { return engine->scene().createObject("speaker").add<eng::AudioSource>(); }
    void mute(bool muted) { engine->rt().platform().audio.muted = muted; }
    static constexpr int kRate = 44100;
    std::unique_ptr<openal::OpenAlAudio> audio;
    std::unique_ptr<enginetest::TestRuntime> engine;
};

TEST_F(LoopbackTest, a_trace_climbs_in_pitch_as_the_letter_source_plays_higher) {
    eng::AudioSource& source = this->source();
    source.clip = sounds::clip(Sound::Letter);
    for (float pitch : {1.0f, 1.2f, 1.4f, 1.6f, 2.0f}) {
        source.pitch = pitch;
        source.play();
        const std::vector<float> out = audio->render(kRate / 5);
        EXPECT_GT(rms(out), 0.01) << "pitch " << pitch;
        EXPECT_NEAR(dominantHz(out, kRate, 300, 1400) / 523.25, pitch, 0.02) << "pitch " << pitch;
        audio->render(kRate / 2);  // let the pluck die away before the next one
    }
}

TEST_F(LoopbackTest, muted_sources_render_silence_and_unmuting_brings_sound_back) {
    eng::AudioSource& source = this->source();
    source.clip = sounds::clip(Sound::NewWord);
    mute(true);
    source.play();
    EXPECT_EQ(source.playCount(), 1);
    EXPECT_LT(rms(audio->render(kRate / 5)), 1e-4);
    mute(false);
    source.play();
    EXPECT_GT(rms(audio->render(kRate / 5)), 0.01);
}

TEST_F(LoopbackTest, many_overlapping_sounds_all_play_without_running_out_of_voices) {
    eng::AudioSource& source = this->source();
    for (int i = 0; i < 40; ++i) {
        source.clip = sounds::clip(kAll[i % 7]);
        source.play();
    }
    EXPECT_GT(rms(audio->render(kRate / 10)), 0.01);
}

// A real device mixes only while something plays: it is paused a moment after the last sound ends and
// playing resumes it. The null backend stands in for a sound card.
TEST(SoundDeviceTest, the_device_pauses_in_silence_and_a_play_resumes_it) {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    std::unique_ptr<openal::OpenAlAudio> audio = openal::OpenAlAudio::openDevice();
    ::unsetenv("ALSOFT_DRIVERS");
    if (!audio) GTEST_SKIP() << "no OpenAL device, not even the null one";
    const auto waitForPause = [&] {
        for (int i = 0; i < 300 && !audio->paused(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return audio->paused();
    };
    if (!waitForPause()) GTEST_SKIP() << "this OpenAL cannot pause its device";
    const auto clip = sounds::clip(Sound::Click);
    audio->play(*clip, 1.0f, 1.0f);
    EXPECT_FALSE(audio->paused()) << "a play resumes the device";
    EXPECT_TRUE(waitForPause()) << "and it pauses again once the sound is over";
}

// Runs `openSound` in a child process whose stderr is kept, with ALSA as the only backend (a real
// card's, loud when there is none). The child exits 1 when a device opened, 0 when none did.
struct Printed {
    int status = -1;
    std::string text;
};
Printed printedWhileOpening(const std::function<bool()>& openSound) {
    testsupport::TempDir dir;
    const std::filesystem::path printed = dir / "stderr.txt";
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0) return {};
    if (child == 0) {
        if (!std::freopen(printed.c_str(), "w", stderr)) ::_exit(3);
        ::unsetenv("ALSOFT_LOGLEVEL");
        ::setenv("ALSOFT_DRIVERS", "alsa", 1);
        const bool opened = openSound();
        std::fflush(stderr);
        ::_exit(opened ? 1 : 0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return {};
    std::ifstream in(printed);
    return {WEXITSTATUS(status), std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
}

// A missing device says the game's one line; where a card answered, nothing is printed.
void expectOneLineUnlessACardAnswered(const Printed& printed) {
    if (printed.status == 1) {
        EXPECT_EQ(printed.text, "") << "a sound card answered; nothing to say";
    } else {
        ASSERT_EQ(printed.status, 0);
        EXPECT_EQ(printed.text, "No sound device: playing without sound\n");
    }
}

// Without a sound card the console shows the game's one line and none of the sound libraries' own
// (OpenAL's and ALSA's complaints about the missing device). Where a card answers, nothing is printed.
TEST(SoundDeviceTest, a_missing_device_prints_one_line_and_no_library_noise) {
    const Printed printed = printedWhileOpening([] { return openal::OpenAlAudio::openDevice() != nullptr; });
    expectOneLineUnlessACardAnswered(printed);
}

// The device that waits for the player is tried once: a missing one is reported once however many
// presses and sounds ask for it afterwards, and the game goes on silently.
TEST(SoundDeviceTest, a_deferred_device_that_is_missing_is_tried_and_reported_once) {
    const Printed printed = printedWhileOpening([] {
        openal::DeferredAudio audio;
        audio.prepare();
        const auto clip = sounds::clip(Sound::Letter);
        for (int i = 0; i < 3; ++i) audio.play(*clip, 1.0f, 1.0f);
        audio.prepare();
        return audio.device() != nullptr;
    });
    expectOneLineUnlessACardAnswered(printed);
}

bool openAlMapped() {
    std::ifstream maps("/proc/self/maps");
    const std::string text{std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
    return text.find("libopenal") != std::string::npos;
}

// The game carries no sound library until it needs one: OpenAL is loaded with the first device. Run in
// a fresh process of this program, where no other test has opened a device before.
TEST(DeferredAudioTest, the_openal_library_is_loaded_with_the_device_not_with_the_program) {
    constexpr const char* kChildFlag = "QUILLORN_OPENAL_CHILD";
    if (!std::getenv(kChildFlag)) {
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string cmd = "env " + std::string(kChildFlag) + "=1 ALSOFT_DRIVERS=null " + self +
                                " --gtest_filter=DeferredAudioTest.the_openal_library_is_loaded_with_the_device_not_with_the_program"
                                " --gtest_brief=1";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the check in a fresh process failed (output above)";
        return;
    }
    ASSERT_FALSE(openAlMapped()) << "OpenAL is loaded with the program";
    openal::DeferredAudio audio;
    EXPECT_FALSE(openAlMapped()) << "a device that waits loads nothing yet";
    audio.prepare();
    if (!audio.device()) GTEST_SKIP() << "no OpenAL library or device here";
    EXPECT_TRUE(openAlMapped());
}

// Nothing opens before the player's first press or the first sound; whichever comes first opens the
// device, once, and the sound that opened it is heard. A muted game asks for nothing.
TEST(DeferredAudioTest, the_first_press_or_sound_opens_the_device_once_and_that_sound_plays) {
    for (const bool pressFirst : {true, false}) {
        SCOPED_TRACE(pressFirst ? "press, then the letter tone" : "the letter tone with no press before");
        int opens = 0;
        openal::OpenAlAudio* opened = nullptr;
        openal::DeferredAudio audio([&] {
            ++opens;
            std::unique_ptr<openal::OpenAlAudio> loopback = openal::OpenAlAudio::openLoopback(44100);
            opened = loopback.get();
            return loopback;
        });
        eng::Platform platform;
        platform.audio.backend = &audio;
        enginetest::TestRuntime engine(std::vector<eng::SceneManager::Entry>{}, std::move(platform));
        eng::AudioSource& source = engine.scene().createObject("speaker").add<eng::AudioSource>();
        source.clip = sounds::clip(Sound::Letter);
        engine.rt().platform().audio.muted = true;
        source.play();
        engine.rt().platform().audio.muted = false;
        EXPECT_EQ(opens, 0) << "nothing asked for a device yet";
        EXPECT_FALSE(audio.tried());
        if (pressFirst) {
            audio.prepare();
            EXPECT_EQ(opens, 1);
        }
        source.play();
        audio.prepare();
        source.play();
        EXPECT_EQ(opens, 1) << "opened once";
        if (!opened) GTEST_SKIP() << "this OpenAL has no loopback device";
        EXPECT_EQ(audio.device(), opened);
        EXPECT_GT(rms(opened->render(44100 / 5)), 0.01) << "the sound that opened the device is heard";
    }
}

}  // namespace
