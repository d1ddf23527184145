// Crash safety of the save path, measured: a child process saves the settings store and a level's
// progress file over and over through the same code the game uses (SettingsStore::flush, SaveQueue,
// atomic writes with real flushes), and is killed with SIGKILL at a random instant. Afterwards each
// file must be a complete, loadable copy of either the version it held before the last finished save
// or the one after it — nothing older, nothing torn. The next child starts the way the game does:
// the folder's lock taken (the killed child's is gone with it), stale temp files cleared, both files
// loaded without a damage note.
//
//   quillorn-crashcheck [--kills N] [--seed S] [--dir FOLDER]
//
// FOLDER must be a real disk (never /dev/shm) for the flushes to mean anything; by default a fresh
// folder under /var/tmp is made and removed afterwards. Exit 0 when every check held.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/GameFiles.h"
#include "Scripts/ProgressFile.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FolderLock.h"
#include "engine/io/Log.h"
#include "engine/io/ObjectStream.h"
#include "engine/io/SaveQueue.h"
#include "engine/io/SettingsStore.h"

namespace {

constexpr std::string_view kBoard = "Letters5";
constexpr std::size_t kFlags = 20;

// The progress record of version v: its flags spell v in binary, its score counts them, so two
// versions never share bytes and a torn file can never pass for a whole one.
progress::Record recordOf(std::uint32_t v) {
    progress::Record r;
    r.bools.resize(kFlags);
    for (std::size_t i = 0; i < kFlags; ++i) {
        r.bools[i] = ((v >> i) & 1u) != 0;
        r.score += r.bools[i] ? 1 : 0;
    }
    return r;
}

struct Files {
    std::filesystem::path settings, progress;
    std::filesystem::path previousSettings;  // the settings one save back
};

// The version a settings file holds, or nullopt when it is not a whole, intact settings file of ours.
std::optional<std::uint32_t> settingsVersion(const std::filesystem::path& file) {
    auto bytes = eng::readWholeFile(file, eng::SettingsStore::kMaxFileBytes);
    if (!bytes) return std::nullopt;
    eng::SettingsStore::Values values;
    if (eng::SettingsStore::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                  values))
        return std::nullopt;
    auto version = values.find("version");
    auto coins = values.find("coins");
    if (version == values.end() || coins == values.end() || coins->second != version->second % 1000)
        return std::nullopt;
    return static_cast<std::uint32_t>(version->second);
}

// The version a progress file holds: it must be exactly the bytes written for some version.
std::optional<std::uint32_t> progressVersion(const std::filesystem::path& file) {
    auto bytes = eng::readWholeFile(file, 1 << 16);
    if (!bytes) return std::nullopt;
    eng::nrbf::ReadResult read = eng::nrbf::read(*bytes);
    if (!read.record || read.record->members.size() != 2) return std::nullopt;
    const auto* bools = std::get_if<std::vector<bool>>(&read.record->members[0].value);
    if (!bools || bools->size() != kFlags) return std::nullopt;
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < kFlags; ++i) v |= (*bools)[i] ? (1u << i) : 0u;
    if (*bytes != progress::encode(kBoard, recordOf(v))) return std::nullopt;
    return v;
}

// The child: start as the game does, then save versions from+1, from+2, … until killed, writing each
// finished version to the pipe. Never returns.
[[noreturn]] void saveUntilKilled(const Files& files, std::uint32_t from, int ready, int done) {
    bool damaged = false;
    const eng::Log log([&damaged](std::string_view line) {
        if (line.find("damaged") != std::string_view::npos) damaged = true;
        ::write(STDERR_FILENO, line.data(), line.size());
        ::write(STDERR_FILENO, "\n", 1);
    });
    // The previous child was killed holding the folder's lock: the kernel must have dropped it.
    const eng::FolderLock lock = eng::FolderLock::take(files.settings.parent_path() / gamefiles::kLock);
    if (lock.state() != eng::FolderLock::State::Held) {
        const char stuck = 'L';
        ::write(ready, &stuck, 1);
        ::_exit(4);
    }
    eng::clearStaleTemps(files.settings.parent_path(), gamefiles::isOwnFile);
    eng::SettingsStore settings(files.settings, log, true, files.previousSettings);
    const eng::Storage storage{.log = &log};
    eng::SaveQueue saves;
    const char go = damaged ? 'D' : 'R';
    ::write(ready, &go, 1);
    for (std::uint32_t v = from + 1;; ++v) {
        settings.setInt("version", static_cast<int>(v));
        settings.setInt("coins", static_cast<int>(v % 1000));
        saves.put(files.progress, progress::encode(kBoard, recordOf(v)));
        // As the runtime does at the end of a frame: both files, then their folder flushed once.
        eng::FolderFlushes folders;
        if (!settings.flush(storage, &folders) || !saves.flush(storage, &folders)) ::_exit(3);
        eng::flushFolders(folders, storage);
        ::write(done, &v, sizeof v);
    }
}

struct Options {
    int kills = 1000;
    unsigned seed = 1;
    std::filesystem::path dir;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        char* end = nullptr;
        if (arg == "--kills" || arg == "--seed") {
            errno = 0;
            const long n = std::strtol(value, &end, 10);
            if (*value == '\0' || *end != '\0' || errno != 0 || n < 1 || n > 100'000'000) return false;
            if (arg == "--kills")
                options.kills = static_cast<int>(n);
            else
                options.seed = static_cast<unsigned>(n);
        } else if (arg == "--dir") {
            options.dir = value;
        } else {
            return false;
        }
    }
    return true;
}

long long micros(std::chrono::steady_clock::duration d) {
    return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: quillorn-crashcheck [--kills N] [--seed S] [--dir FOLDER]\n");
        return 2;
    }
    bool ownDir = options.dir.empty();
    if (ownDir) {
        std::string pattern = "/var/tmp/quillorn-crashcheck-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            return 2;
        }
        options.dir = pattern;
    }
    std::filesystem::create_directories(options.dir);
    const Files files{options.dir / gamefiles::kSettings, options.dir / "player3.fun",
                      options.dir / gamefiles::kSettingsPrevious};
    std::filesystem::remove(files.settings);
    std::filesystem::remove(files.progress);
    std::filesystem::remove(files.previousSettings);

    std::mt19937 random(options.seed);
    std::optional<std::uint32_t> onDisk[2];  // settings, progress: the versions the files hold now
    std::uint32_t next = 0;                  // the last version any child started after
    int failures = 0, tempsLeft = 0, saves = 0;
    // Kills land anywhere in a save: the delay spans a few save cycles, measured as the run goes.
    long long cycleMicros = 2000;
    const auto started = std::chrono::steady_clock::now();

    for (int kill = 0; kill < options.kills; ++kill) {
        int ready[2], done[2];
        if (::pipe(ready) != 0 || ::pipe2(done, O_NONBLOCK) != 0) {
            std::perror("pipe");
            return 2;
        }
        const std::uint32_t from = next;
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        if (child == 0) {
            ::close(ready[0]);
            ::close(done[0]);
            saveUntilKilled(files, from, ready[1], done[1]);
        }
        ::close(ready[1]);
        ::close(done[1]);
        char go = 0;
        if (::read(ready[0], &go, 1) != 1 || go != 'R') {
            std::fprintf(stderr, "kill %d: %s\n", kill,
                         go == 'L' ? "the killed child's folder lock was still held"
                                   : "the files did not load cleanly after the last kill");
            ++failures;
        }
        ::close(ready[0]);
        const auto t0 = std::chrono::steady_clock::now();
        std::uniform_int_distribution<long long> delay(0, 3 * cycleMicros);
        const long long wait = delay(random);
        timespec ts{static_cast<time_t>(wait / 1'000'000), static_cast<long>(wait % 1'000'000) * 1000};
        ::nanosleep(&ts, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const auto ran = std::chrono::steady_clock::now() - t0;
        if (!WIFSIGNALED(status)) {
            std::fprintf(stderr, "kill %d: the saving child stopped by itself (status %d)\n", kill, status);
            ++failures;
        }

        std::optional<std::uint32_t> finished;
        int count = 0;
        for (std::uint32_t v; ::read(done[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v); ++count) finished = v;
        ::close(done[0]);
        saves += count;
        // No save finished: a cycle takes longer than thought (a slow or busy disk), so wait longer next time.
        if (count > 0)
            cycleMicros = std::max<long long>(50, micros(ran) / count);
        else
            cycleMicros = std::min<long long>(2 * cycleMicros, 500'000);

        // Each file: the version of the last finished save (or what it held, when none finished), or
        // the one being written when the kill came.
        const std::optional<std::uint32_t> now[2] = {settingsVersion(files.settings), progressVersion(files.progress)};
        const char* names[2] = {"settings", "progress"};
        for (int f = 0; f < 2; ++f) {
            const std::optional<std::uint32_t> before = finished ? finished : onDisk[f];
            const std::uint32_t writing = (finished ? *finished : from) + 1;
            const bool ok = now[f] && (now[f] == before || *now[f] == writing);
            const bool untouched = !now[f] && !before && !std::filesystem::exists(f ? files.progress : files.settings);
            if (!ok && !untouched) {
                std::fprintf(stderr, "kill %d: the %s file is neither version %s nor %u\n", kill, names[f],
                             before ? std::to_string(*before).c_str() : "(none)", writing);
                ++failures;
            }
            onDisk[f] = now[f];
        }
        // The previous generation is a whole settings file too, never newer than the current one.
        if (std::filesystem::exists(files.previousSettings)) {
            const std::optional<std::uint32_t> previous = settingsVersion(files.previousSettings);
            if (!previous || (now[0] && *previous > *now[0])) {
                std::fprintf(stderr, "kill %d: the previous settings file is %s\n", kill,
                             previous ? "newer than the current one" : "not a whole settings file");
                ++failures;
            }
        }
        next = std::max(onDisk[0].value_or(0), onDisk[1].value_or(0));
        for (const auto& entry : std::filesystem::directory_iterator(options.dir))
            if (entry.path().extension() == ".tmp") ++tempsLeft;
    }

    const double seconds = micros(std::chrono::steady_clock::now() - started) / 1e6;
    std::printf("%d kills, %d saves finished, %d temp files left behind and cleared at the next start, "
                "%d bad files, %.1f s\n",
                options.kills, saves, tempsLeft, failures, seconds);
    if (ownDir) std::filesystem::remove_all(options.dir);
    return failures == 0 ? 0 : 1;
}
