#include "platform/headless/Runner.h"

#include <chrono>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <istream>
#include <optional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Script.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectSize.h"
#include "platform/simulated/SimulatedAds.h"
#include "platform/simulated/FakeAndroid.h"
#include "platform/simulated/RecordingUrlOpener.h"

namespace quillorn {

namespace {

using Json = nlohmann::ordered_json;
constexpr float kFrameSec = 1.0f / 60.0f;
// The most one `frames` or `wait` runs: an hour of play. A script that wants more says so in steps.
constexpr long long kMaxFramesAtOnce = 60LL * 60 * 60;
constexpr double kMaxWaitSec = 60.0 * 60;

// Script text in an error line, in quotes, its control bytes escaped: a line break or a terminal
// control sequence in a bad line cannot forge a line of the run's output.
std::string echoed(std::string_view text) { return eng::Log::quoted(text, 80); }
// `pointer` takes points of a 540 x 960 picture, the size `--screenshot` saves.
constexpr eng::Vec2 kPictureSize{540.0f, 960.0f};

class Runner {
public:
    Runner(const RunnerTarget& target, std::ostream& out)
        : m_target(target), m_rt(target.runtime), m_out(out), m_framesLeft(target.maxFrames) {}

    void run(const std::string& line) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        std::vector<std::string> args;
        for (std::string a; in >> a;) args.push_back(a);

        if (command == "open") return open(intArg(args, 0, "a scene number"));
        if (command == "frames") return frames(frameCount(intArg(args, 0, "a frame count")));
        if (command == "wait") return wait(args);
        if (command == "press") return pointer(eng::PointerDispatcher::Event::Kind::Down, centerOf(nameArg(args)));
        if (command == "enter") return pointer(eng::PointerDispatcher::Event::Kind::Move, centerOf(nameArg(args)));
        if (command == "release") {
            expectAtMost(args, 1);
            return pointer(eng::PointerDispatcher::Event::Kind::Up,
                           args.empty() ? m_rt.pointer().screenPosition() : centerOf(args[0]));
        }
        if (command == "click") {
            const eng::Vec2 at = centerOf(nameArg(args));
            pointer(eng::PointerDispatcher::Event::Kind::Down, at);
            return pointer(eng::PointerDispatcher::Event::Kind::Up, at);
        }
        if (command == "trace") return trace(nameArg(args));
        if (command == "key") return key(nameArg(args));
        if (command == "pointer") return pointerAt(args);
        if (command == "ads") return ads(args);
        if (command == "focus") {
            const bool on = onOff(args);
            m_rt.setFocus(on);
            return;
        }
        if (command == "installed") return installed(args);
        if (command == "set") return set(args);
        if (command == "date") return date(args);
        if (command == "state") {
            expectAtMost(args, 0);
            m_out << "> state " << state().dump() << "\n";
            return;
        }
        if (command == "settings") {
            expectAtMost(args, 0);
            Json all = Json::object();
            for (const auto& [key, value] : m_target.settings.all()) all[key] = value;
            m_out << "> settings " << all.dump() << "\n";
            return;
        }
        throw ScriptError("unknown command " + echoed(command));
    }

private:
    static void expectAtMost(const std::vector<std::string>& args, std::size_t n) {
        if (args.size() > n) throw ScriptError("unexpected " + echoed(args[n]));
    }
    static const std::string& nameArg(const std::vector<std::string>& args) {
        if (args.empty()) throw ScriptError("missing name");
        expectAtMost(args, 1);
        return args[0];
    }
    static long long intArg(const std::vector<std::string>& args, std::size_t i, const char* what) {
        if (args.size() <= i) throw ScriptError(std::string("missing ") + what);
        expectAtMost(args, i + 1);
        try {
            std::size_t used = 0;
            const long long value = std::stoll(args[i], &used);
            if (used != args[i].size()) throw std::invalid_argument("trailing");
            return value;
        } catch (const std::exception&) {
            throw ScriptError(std::string("expected ") + what + ", got " + echoed(args[i]));
        }
    }
    static int frameCount(long long n) {
        if (n < 0 || n > kMaxFramesAtOnce)
            throw ScriptError("a frame count must be between 0 and " + std::to_string(kMaxFramesAtOnce) +
                              " (an hour of play)");
        return static_cast<int>(n);
    }
    static bool onOff(const std::vector<std::string>& args) {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) throw ScriptError("expected on or off");
        return args[0] == "on";
    }

    // The whole count is checked before any frame runs: with 10 left, `frames 4` leaves 6, and
    // `frames 7` then fails without stepping. As n never exceeds what is left, the budget stops at
    // 0 and cannot turn negative, which would mean no bound.
    void frames(int n) {
        if (m_framesLeft >= 0) {
            if (n > m_framesLeft) throw ScriptError("the run would go past its " + std::to_string(m_framesLeft) + " frames left");
            m_framesLeft -= n;
        }
        for (int i = 0; i < n; ++i) m_rt.step(kFrameSec);
    }

    void wait(const std::vector<std::string>& args) {
        if (args.size() != 1) throw ScriptError("expected seconds");
        double seconds = 0;
        try {
            std::size_t used = 0;
            seconds = std::stod(args[0], &used);
            if (used != args[0].size() || !(seconds >= 0)) throw std::invalid_argument("bad");
        } catch (const std::exception&) {
            throw ScriptError("expected seconds, got " + echoed(args[0]));
        }
        if (seconds > kMaxWaitSec)
            throw ScriptError("a wait must be at most " + std::to_string(static_cast<int>(kMaxWaitSec)) +
                              " seconds (an hour of play)");
        frames(static_cast<int>(std::llround(seconds * 60.0)));
    }

    // Takes one frame for the load and up to ten more for start steps, all charged to the frame
    // budget. If the scene has still not started after those, the script carries on without an
    // error.
    void open(long long index) {
        if (index < 0 || index >= static_cast<long long>(m_rt.scenes().count()))
            throw ScriptError("no scene " + std::to_string(index) + " (the build has scenes 0 to " +
                              std::to_string(m_rt.scenes().count() - 1) + ")");
        m_rt.scenes().loadScene(static_cast<int>(index));
        frames(1);  // the load takes effect at the end of this frame
        for (int guard = 0; guard < 10 && !allStarted(); ++guard) frames(1);  // then the scene starts
    }

    // Scripts on inactive objects are left out, since waiting for them could use up every guard
    // frame. A pending load counts as not started, because the scripts seen here would belong to
    // the scene about to go.
    bool allStarted() const {
        for (const eng::Script* s : m_rt.scene().scripts())
            if (s && s->gameObject().activeInHierarchy() && !s->started()) return false;
        return !m_rt.scenes().loadPending();
    }

    eng::Vec2 centerOf(const std::string& name) {
        const std::optional<eng::Vec2> at = runnerCenter(m_target, name);
        if (!at) throw ScriptError("no visible object named " + echoed(name));
        return *at;
    }

    // Each event gets at least one frame of its own, so the down and up of a click are handled in
    // separate frames.
    void pointer(eng::PointerDispatcher::Event::Kind kind, eng::Vec2 at) {
        m_rt.pointer().push({kind, at, 0});
        frameThenSettle();
    }

    // One frame; when it opened another scene, frames until that scene has started, so the next line
    // sees it on screen.
    void frameThenSettle() {
        // Read before the frame, because the frame itself may switch scenes and a later reading
        // would have nothing to differ from.
        const int scene = m_rt.scenes().activeIndex();
        frames(1);
        if (m_rt.scenes().activeIndex() != scene || m_rt.scenes().loadPending())
            for (int guard = 0; guard < 10 && !allStarted(); ++guard) frames(1);
    }

    // "pointer down|move|up X Y": a point of the picture, scaled to the game's screen.
    void pointerAt(const std::vector<std::string>& args) {
        using Kind = eng::PointerDispatcher::Event::Kind;
        if (args.size() != 3 || (args[0] != "down" && args[0] != "move" && args[0] != "up"))
            throw ScriptError("expected pointer down|move|up X Y");
        // Both coordinates are checked before anything is pushed, so a bad Y leaves the pointer
        // untouched.
        const float x = coordinate(args[1], kPictureSize.x);
        const float y = coordinate(args[2], kPictureSize.y);
        const Kind kind = args[0] == "down" ? Kind::Down : (args[0] == "move" ? Kind::Move : Kind::Up);
        const eng::Vec2 screen = m_rt.screenSize();
        // On a 1080 x 1920 screen the picture point 270 480 becomes 540, 960. The axes scale
        // separately, so another aspect ratio still maps edge to edge.
        pointer(kind, {x * screen.x / kPictureSize.x, y * screen.y / kPictureSize.y});
    }

    static float coordinate(const std::string& text, float limit) {
        float value = 0.0f;
        try {
            std::size_t used = 0;
            value = std::stof(text, &used);
            if (used != text.size()) throw std::invalid_argument("trailing");
        } catch (const std::exception&) {
            throw ScriptError("expected a coordinate, got " + echoed(text));
        }
        if (!(value >= 0.0f && value <= limit))
            throw ScriptError("the point " + text + " lies outside the 540 x 960 picture");
        return value;
    }

    // "key NAME", optionally "key Ctrl+M" or "key Alt+Return": as the window's keyboard gives it.
    void key(const std::string& pressed) {
        std::string_view name = pressed;
        bool ctrl = false, alt = false;
        for (bool more = true; more;) {
            more = false;
            if (name.rfind("Ctrl+", 0) == 0 && name.size() > 5) ctrl = more = true, name.remove_prefix(5);
            if (name.rfind("Alt+", 0) == 0 && name.size() > 4) alt = more = true, name.remove_prefix(4);
        }
        if (!m_target.game.key(name, ctrl, alt)) throw ScriptError("unknown key " + echoed(pressed));
        frameThenSettle();
    }

    // Plays the word as one drag. Four letters give one down, three moves and one up, so at least
    // five frames; a single letter gives just down and up.
    void trace(const std::string& word) {
        const std::vector<eng::GameObject*> path = m_target.game.tracePath(word);
        if (path.empty()) throw ScriptError("missing word");
        // Positions are read as each event is sent, not up front, because frames run in between
        // and the buttons may move.
        auto at = [&](eng::GameObject* o) { return m_rt.camera().worldToScreen(o->position()); };
        pointer(eng::PointerDispatcher::Event::Kind::Down, at(path.front()));
        for (std::size_t i = 1; i < path.size(); ++i) pointer(eng::PointerDispatcher::Event::Kind::Move, at(path[i]));
        pointer(eng::PointerDispatcher::Event::Kind::Up, at(path.back()));
    }

    void ads(const std::vector<std::string>& args) {
        if (args.empty()) throw ScriptError("expected init, reward or fill");
        SimulatedAds& ads = m_target.ads;
        if (args[0] == "init" && args.size() == 1) return ads.initialize();
        if (args[0] == "reward" && args.size() == 1) {
            // The result is dropped, so asking for a reward with no rewarded ad waiting is not a
            // script error.
            ads.reward();
            return;
        }
        // Hands over everything after "fill", so onOff also rejects a missing or surplus word.
        if (args[0] == "fill") return ads.setFill(onOff({args.begin() + 1, args.end()}));
        throw ScriptError("expected ads init, ads reward or ads fill on|off");
    }

    void installed(const std::vector<std::string>& args) {
        if (!m_target.android) throw ScriptError("this run has no simulated device");
        // Replaces rather than adds: the arguments are passed as the full list, and none at all
        // passes an empty one.
        m_target.android->setInstalled(args);
    }

    void set(const std::vector<std::string>& args) {
        if (args.size() != 2) throw ScriptError("expected a key and a value");
        long long value = 0;
        try {
            std::size_t used = 0;
            value = std::stoll(args[1], &used);
            if (used != args[1].size()) throw std::invalid_argument("trailing");
        } catch (const std::exception&) {
            throw ScriptError("expected an integer value, got " + echoed(args[1]));
        }
        if (value < INT32_MIN || value > INT32_MAX) throw ScriptError("the value does not fit in 32 bits");
        m_target.settings.setInt(args[0], static_cast<int>(value));
    }

    // The device's calendar date from now on: what the daily puzzle takes as today.
    void date(const std::vector<std::string>& args) {
        if (args.size() != 1) throw ScriptError("expected a date, YYYY-MM-DD");
        const std::string& text = args[0];
        bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-';
        for (std::size_t i = 0; shaped && i < text.size(); ++i)
            if (i != 4 && i != 7) shaped = text[i] >= '0' && text[i] <= '9';
        if (!shaped) throw ScriptError("expected a date as YYYY-MM-DD, got " + echoed(text));
        const std::chrono::year_month_day day{std::chrono::year{std::stoi(text.substr(0, 4))},
                                              std::chrono::month{static_cast<unsigned>(std::stoi(text.substr(5, 2)))},
                                              std::chrono::day{static_cast<unsigned>(std::stoi(text.substr(8, 2)))}};
        if (!day.ok() || day.year() < std::chrono::year{1900})
            throw ScriptError("no such date: " + echoed(text) + " (a day of a month, from year 1900)");
        m_rt.platform().calendar.fix(std::chrono::sys_days{day}.time_since_epoch().count());
    }

    Json state() { return runnerState(m_target); }

    const RunnerTarget& m_target;
    eng::Runtime& m_rt;
    std::ostream& m_out;
    long long m_framesLeft;  // negative: no bound
};

// A script line longer than this is no command: an endless stream without line breaks stops here.
constexpr std::size_t kMaxLineChars = 4096;

enum class Read { Line, End, TooLong };

// Reads the stream buffer directly, so the stream's state flags play no part and the return value
// alone tells how reading ended. An empty line gives Line with empty text, not End.
Read readLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
        if (c == '\n') return Read::Line;
        // Tested before the character is stored: 4096 characters and a line break still pass, and
        // the 4097th character ends the read.
        if (line.size() >= kMaxLineChars) return Read::TooLong;
        line.push_back(static_cast<char>(c));
    }
    // A last line without a line break still counts; the call after it returns End.
    return line.empty() ? Read::End : Read::Line;
}

// A carriage return counts as blank, so empty lines of a file with CRLF endings are skipped too.
bool ignorable(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

}  // namespace

Json runnerState(const RunnerTarget& target) {
    Json s;
    s["scene"] = target.runtime.scenes().activeIndex();
    s["levels"] = target.game.levelCount();
    target.game.describe(s);
    SimulatedAds& ads = target.ads;
    s["ads"] = {{"initialized", ads.initialized()},
                {"banner", ads.bannerShown()},
                {"interstitials", ads.interstitialsShown()},
                {"rewarded", ads.rewardedShown()},
                {"personalized", ads.personalised()}};
    s["urls"] = target.urls ? Json(target.urls->urls()) : Json::array();
    Json shares = Json::array();
    if (target.android)
        for (const auto& share : target.android->shares())
            shares.push_back({{"package", share.package},
                              {"subject", share.subject},
                              {"text", share.text},
                              {"title", share.title}});
    s["shares"] = shares;
    return s;
}

namespace {

eng::GameObject* visibleNamed(const RunnerTarget& target, std::string_view name) {
    eng::GameObject* object = nullptr;
    target.runtime.scene().forEach([&](eng::GameObject& o) {
        if (!object && o.name() == name && o.activeInHierarchy()) object = &o;
    });
    if (!object) object = target.game.makeNamed(name);
    if (object) target.game.reveal(*object);
    return object;
}

}  // namespace

std::optional<eng::Vec2> runnerCenter(const RunnerTarget& target, std::string_view name) {
    const eng::GameObject* object = visibleNamed(target, name);
    if (!object) return std::nullopt;
    return target.runtime.camera().worldToScreen(object->position());
}

std::optional<ScreenRect> runnerRect(const RunnerTarget& target, std::string_view name) {
    const eng::GameObject* object = visibleNamed(target, name);
    const std::optional<eng::HitArea> area = object ? eng::hitArea(*object) : std::nullopt;
    if (!area) return std::nullopt;
    const eng::Camera& camera = target.runtime.camera();
    const eng::Vec2 a = camera.worldToScreen({area->min.x, area->min.y, 0.0f});
    const eng::Vec2 b = camera.worldToScreen({area->max.x, area->max.y, 0.0f});
    return ScreenRect{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

int runScript(const RunnerTarget& target, std::istream& script, std::ostream& out) {
    // The game's log lines go to the script's output while it runs; the log it had comes back after,
    // also when a command throws.
    struct LogToOutput {
        eng::Platform& platform;
        eng::Log before;
        // Putting the old log back also drops the lambda that refers to `out`, which the caller
        // may destroy after runScript returns.
        ~LogToOutput() { platform.log = std::move(before); }
    } restore{
        target.runtime.platform(),
        std::exchange(target.runtime.platform().log, eng::Log([&out](std::string_view line) { out << line << "\n"; }))};
    Runner runner(target, out);
    // The game is on screen when the script begins: the first scene has run its start steps.
    if (target.runtime.clock().frame == 0) target.runtime.step(kFrameSec);
    std::string line;
    int number = 0;
    int status = 0;
    for (Read read = readLine(script, line); read != Read::End; read = readLine(script, line)) {
        ++number;
        if (read == Read::TooLong) {
            out << "> error: line " << number << ": longer than " << kMaxLineChars << " characters\n";
            status = 1;
            break;
        }
        if (ignorable(line)) continue;
        try {
            // Only ScriptError becomes a reported line; other exceptions leave runScript. What
            // earlier lines did to the game stays done either way.
            runner.run(line);
        } catch (const ScriptError& e) {
            out << "> error: line " << number << ": " << e.what() << "\n";
            status = 1;
            break;
        }
    }
    out.flush();
    return status;
}

}  // namespace quillorn
