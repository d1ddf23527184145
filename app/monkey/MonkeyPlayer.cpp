#include "app/monkey/MonkeyPlayer.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <random>
#include <string_view>

#include "Scripts/LettersBoard.h"
#include "Scripts/BoardVariants.h"
#include "Scripts/SceneList.h"
#include "Scripts/SettingsKeys.h"
#include "app/game/Game.h"
#include "app/game/Keyboard.h"
#include "engine/Runtime.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"
#include "engine/io/ObjectStream.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessDevices.h"
#include "platform/simulated/Simulated.h"
#include "platform/simulated/SimulatedAds.h"
#include "scenes/AdViews.h"
#include "scenes/levelpack/LevelPack.h"

namespace quillorn {

namespace {

using Kind = eng::PointerDispatcher::Event::Kind;
constexpr float kFrameSec = 1.0f / 60.0f;

LettersBoard* boardIn(eng::Scene& scene) {
    LettersBoard* board = nullptr;
    scene.forEach([&](eng::GameObject& o) {
        if (!board && o.activeInHierarchy()) board = o.get<LettersBoard>();
    });
    return board;
}

char letterOf(const eng::Button& b) {
    const eng::Text* t = b.gameObject().getInChildren<eng::Text>(true);
    return t && !t->text.empty() ? t->text[0] : '?';
}

class Monkey {
public:
    explicit Monkey(const MonkeyOptions& options) : m_options(options), m_random(options.seed) {
        const std::filesystem::path pack =
            options.levelPack.empty() ? std::filesystem::path(QUILLORN_CONTENT_DIR) / "levels.txt" : options.levelPack;
        m_levels = levelpack::loadFile(pack).levels;
        // Level numbers by wheel size, so every board is reached however long the pack is.
        for (std::size_t i = 0; i < m_levels.size(); ++i) m_bySize[m_levels[i].letters.size()].push_back(int(i) + 1);
        startGame();
    }

    MonkeyReport run() {
        for (m_frame = 0; m_frame < m_options.frames && m_report.failures.size() < m_options.maxFailures; ++m_frame) {
            act();
            m_game->step(kFrameSec);
            ++m_report.frames;
            check();
        }
        m_game.reset();  // its exit saves too; the files must still load
        checkFiles(nullptr);
        return m_report;
    }

private:
    void startGame() {
        m_game.reset();
        GameOptions options;
        options.dataDir = m_options.dataDir;
        options.seed = m_random();
        options.levelPack = m_options.levelPack;
        Devices devices = quillorn::headlessDevices(adviews::simulated());
        // The game's log lines (a word not found, a hint bought) are noise for thousands of frames.
        devices.platform.log = eng::Log([](std::string_view) {});
        m_game = std::make_unique<Game>(options, std::move(devices));
        m_game->boot();
        m_down = false;
        m_clickUp.reset();
        m_plan.clear();
    }

    int chance(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    template <class T>
    const T& pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(chance(static_cast<int>(from.size())))];
    }
    void count(const std::string& what) { ++m_report.actions[what]; }

    eng::Runtime& rt() { return m_game->runtime(); }
    eng::Vec2 randomPoint() {
        const eng::Vec2 screen = rt().screenSize();
        return {std::uniform_real_distribution<float>(0, screen.x)(m_random),
                std::uniform_real_distribution<float>(0, screen.y)(m_random)};
    }
    std::vector<eng::Button*> visibleButtons() {
        std::vector<eng::Button*> out;
        rt().scene().forEach([&](eng::GameObject& o) {
            if (o.activeInHierarchy())
                if (eng::Button* b = o.get<eng::Button>()) out.push_back(b);
        });
        return out;
    }
    eng::Vec2 screenOf(const eng::Button& b) { return rt().camera().worldToScreen(b.gameObject().position()); }
    // A target for a press or a move: a wheel button most often in a level, else any visible button or
    // any point.
    eng::Vec2 target() {
        LettersBoard* board = boardIn(rt().scene());
        const int roll = chance(10);
        if (board && board->started() && roll < 6 && !board->wheelButtons().empty())
            return screenOf(*pick(board->wheelButtons()));
        if (roll < 8) {
            const std::vector<eng::Button*> buttons = visibleButtons();
            if (!buttons.empty()) return screenOf(*pick(buttons));
        }
        return randomPoint();
    }
    void pointer(Kind kind, eng::Vec2 at) { rt().pointer().push({kind, at, 0}); }

    // Plans a trace of one of the level's words (or, now and then, of letters that are no word): a
    // press on its first letter's button, a move into each next one, a release, one per frame.
    void planWord(const LettersBoard& board) {
        std::vector<eng::Button*> unused(board.wheelButtons().begin(), board.wheelButtons().end());
        std::string word = board.words.empty() || chance(5) == 0 ? std::string() : pick(board.words);
        if (word.empty())
            for (int i = 0, n = 2 + chance(static_cast<int>(unused.size()) - 1); i < n; ++i)
                word += letterOf(*pick(unused));
        for (std::size_t i = 0; i < word.size(); ++i) {
            auto it = std::find_if(unused.begin(), unused.end(),
                                   [&](eng::Button* b) { return b && letterOf(*b) == word[i]; });
            if (it == unused.end()) break;
            m_plan.push_back({i == 0 ? Kind::Down : Kind::Move, screenOf(**it), 0});
            unused.erase(it);
        }
        if (!m_plan.empty()) m_plan.push_back({Kind::Up, m_plan.back().screen, 0});
    }

    void act() {
        if (!m_plan.empty()) {
            const eng::PointerDispatcher::Event next = m_plan.front();
            m_plan.pop_front();
            pointer(next.kind, next.screen);
            m_down = next.kind != Kind::Up;
            return;
        }
        if (m_clickUp) {  // the second half of a click
            pointer(Kind::Up, *m_clickUp);
            m_clickUp.reset();
            m_down = false;
            return;
        }
        int roll = chance(1000);
        // One pointer, as a mouse or a finger gives it: no second press before the release.
        if (m_down && roll < 200) roll += 250;
        if (m_down && roll >= 570 && roll < 650) roll -= 120;
        if (roll < 200) {
            count("press");
            pointer(Kind::Down, target());
            m_down = true;
        } else if (roll < 450) {
            count(m_down ? "drag" : "move");
            pointer(Kind::Move, target());
        } else if (roll < 570) {
            count("release");
            pointer(Kind::Up, chance(2) ? rt().pointer().screenPosition() : target());
            m_down = false;
        } else if (roll < 650) {
            count("click");
            const eng::Vec2 at = target();
            pointer(Kind::Down, at);
            m_clickUp = at;
        } else if (roll < 760) {
            count("type");
            type();
        } else if (roll < 800) {
            LettersBoard* board = boardIn(rt().scene());
            if (!m_down && board && board->started() && !board->wheelButtons().empty()) {
                count("word");
                planWord(*board);
            } else {
                count("idle");
            }
        } else if (roll < 960) {
            count("idle");
        } else if (roll < 975) {
            count("open");
            open();
        } else if (roll < 985) {
            count("ads");
            SimulatedAds& ads = *simulatedDevices(rt().platform()).ads;
            switch (chance(5)) {
                case 0: ads.setFill(!ads.fill()); break;
                case 1: ads.reward(); break;
                case 2: ads.initialize(); break;
                case 3: m_game->settings().setInt(keys::kNoAds, chance(2)); break;  // ads bought off, or back
                default: ads.setFill(true); break;
            }
        } else if (roll < 995) {
            count("focus");
            rt().setFocus(!rt().hasFocus());
        } else if (roll < 997) {
            count("coins");
            // Enough for a few hints now and then, as a player who bought coins would have.
            m_game->settings().setInt(keys::kCoins, chance(400));
        } else if (chance(10) == 0) {
            count("restart");
            startGame();  // quit and start again: everything must come back from the files
        }
    }

    void type() {
        static const char* const kKeys[] = {"Return", "Backspace", "Escape", "Space", "PageUp", "PageDown",
                                            "Up",     "Down",      "Home",   "End"};
        std::optional<KeyPress> press;
        LettersBoard* board = boardIn(rt().scene());
        const int roll = chance(10);
        if (roll < 6 && board && board->started() && !board->wheelButtons().empty())
            press = keyNamed(std::string(1, letterOf(*pick(board->wheelButtons()))));
        else if (roll < 7)
            press = keyNamed(std::string(1, static_cast<char>('A' + chance(26))));
        else
            press = keyNamed(kKeys[chance(static_cast<int>(std::size(kKeys)))]);
        if (press) m_game->keyboard().handle(*press);
    }

    // Opens another scene directly, as the level list or a link would, after letting go of the pointer
    // and the keyboard's trace the way a player leaving would.
    void open() {
        if (!rt().hasFocus()) rt().setFocus(true);
        // Escape drops the keyboard's word (a first one may only close a meaning card).
        for (int i = 0; i < 2 && m_game->keyboard().tracing(); ++i) m_game->keyboard().handle(*keyNamed("Escape"));
        if (m_down) pointer(Kind::Up, rt().pointer().screenPosition());
        m_down = false;
        if (chance(5) == 0 || m_bySize.empty()) {
            rt().scenes().loadScene(scenelist::kMenuScene);
            return;
        }
        auto size = m_bySize.begin();
        std::advance(size, chance(static_cast<int>(m_bySize.size())));
        scenelist::loadLevel(rt().scenes(), pick(size->second));
    }

    void fail(const std::string& what) {
        if (m_report.failures.size() < m_options.maxFailures)
            m_report.failures.push_back("frame " + std::to_string(m_frame) + ": " + what);
    }

    void check() {
        LettersBoard* board = boardIn(rt().scene());
        if (board && board->started()) {
            ++m_report.sceneFrames[std::string(board->definition().fileClass)];
            if (board->helpCanvas && board->helpCanvas->activeInHierarchy()) ++m_report.sceneFrames["hint offer"];
            if (board->winCanvas && board->winCanvas->activeInHierarchy()) ++m_report.sceneFrames["win screen"];
            checkBoard(*board);
        } else if (rt().scenes().activeIndex() == scenelist::kMenuScene) {
            ++m_report.sceneFrames["menu"];
        }
        if (!simulatedDevices(rt().platform()).ads->fill()) ++m_report.sceneFrames["no ads to fill"];
        if (m_game->settings().getInt(keys::kNoAds, 0) == 1) ++m_report.sceneFrames["ads bought off"];
        const int coins = m_game->settings().getInt(keys::kCoins, 0);
        if (coins < 0) fail("the stored coins are " + std::to_string(coins));
        checkFiles(board && board->started() ? board : nullptr);
    }

    void checkBoard(const LettersBoard& board) {
        const BoardDefinition& def = board.definition();
        const std::vector<eng::Button*>& wheel = board.wheelButtons();
        const int n = def.letters;
        if (static_cast<int>(wheel.size()) != n) fail("the wheel has " + std::to_string(wheel.size()) + " buttons");
        if (static_cast<int>(board.foundFlags().size()) != def.rows)
            fail("there are " + std::to_string(board.foundFlags().size()) + " found flags");
        if (board.rows().size() != board.words.size()) fail("word rows and words differ in number");
        const int found = static_cast<int>(std::count(board.foundFlags().begin(), board.foundFlags().end(), true));
        if (board.currentScore() != found)
            fail("score " + std::to_string(board.currentScore()) + " with " + std::to_string(found) + " found flags");
        if (board.coinCount() < 0) fail("the board shows " + std::to_string(board.coinCount()) + " coins");
        if (found > m_lastFound && m_lastScene == rt().scenes().activeIndex()) m_report.wordsFound += found - m_lastFound;
        m_lastFound = found;
        m_lastScene = rt().scenes().activeIndex();

        std::string full;
        int k = 0;
        for (const eng::Button* b : wheel) {
            const eng::Image* image = b ? b->gameObject().get<eng::Image>() : nullptr;
            if (!image) continue;
            if (image->sprite == board.fullButtonSprite) {
                ++k;
                full += letterOf(*b);
            } else if (image->sprite != board.emptyButtonSprite) {
                fail("a wheel button shows neither the empty nor the full sprite");
            }
        }
        if (!board.tracing()) {
            if (k != 0) fail(std::to_string(k) + " wheel buttons full with no trace");
            if (board.tracePointCount() != 0)
                fail("the track line has " + std::to_string(board.tracePointCount()) + " points with no trace");
            return;
        }
        if (k < 1 || k > n) fail("a trace with " + std::to_string(k) + " full wheel buttons");
        if (board.tracePointCount() != std::min(k + 1, n))
            fail("a trace of " + std::to_string(k) + " letters has " + std::to_string(board.tracePointCount()) +
                 " line points");
        std::string strip = board.stripText();
        std::sort(strip.begin(), strip.end());
        std::sort(full.begin(), full.end());
        if (strip != full) fail("the strip holds \"" + board.stripText() + "\" for the traced letters \"" + full + "\"");
    }

    // Every file in the data folder loads, and what the game holds is already on disk. The settings
    // and the running level's file are read every frame, the whole folder once a second of play.
    void checkFiles(const LettersBoard* running) {
        std::error_code ec;
        bool sawSettings = false, sawRunning = false;
        const std::string runningName =
            running ? "player" + std::to_string(rt().scenes().activeIndex()) + ".fun" : std::string();
        std::vector<std::filesystem::path> files;
        if (!m_game || m_frame % 60 == 0) {
            for (const auto& entry : std::filesystem::directory_iterator(m_options.dataDir, ec))
                files.push_back(entry.path());
        } else {
            for (const std::string& name : {std::string("settings.txt"), runningName})
                if (!name.empty() && std::filesystem::exists(m_options.dataDir / name, ec))
                    files.push_back(m_options.dataDir / name);
        }
        for (const std::filesystem::path& path : files) {
            const std::string name = path.filename().string();
            ++m_report.filesChecked;
            if (name.find(".damaged") != std::string::npos) {
                fail(name + " was kept aside as damaged");
                continue;
            }
            if (name.size() > 4 && name.ends_with(".tmp")) {
                fail(name + " is left after the frame's saves");
                continue;
            }
            const auto bytes = eng::readWholeFile(path, eng::SettingsStore::kMaxFileBytes);
            if (!bytes) {
                fail(name + " cannot be read");
                continue;
            }
            if (name == "settings.txt") {
                sawSettings = true;
                eng::SettingsStore::Values values;
                if (auto why = eng::SettingsStore::parse(
                        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), values)) {
                    fail("settings.txt does not load: " + *why);
                } else if (m_game && values != m_game->settings().all()) {
                    fail("settings.txt differs from the settings in memory after the frame");
                }
            } else if (name.starts_with("player") && name.ends_with(".fun")) {
                checkProgress(name, *bytes, name == runningName ? running : nullptr);
                sawRunning = sawRunning || name == runningName;
            }
        }
        if (m_game && !sawSettings && !m_game->settings().all().empty()) fail("settings.txt is missing after the frame");
        if (running && !sawRunning &&
            std::find(running->foundFlags().begin(), running->foundFlags().end(), true) != running->foundFlags().end())
            fail(runningName + " is missing though words are found");
    }

    void checkProgress(const std::string& name, const std::vector<std::uint8_t>& bytes, const LettersBoard* running) {
        const eng::nrbf::ReadResult read = eng::nrbf::read(bytes);
        if (!read.record) return fail(name + " does not load: " + read.error);
        const eng::nrbf::ClassRecord& r = *read.record;
        const auto* flags = r.members.size() == 2 ? std::get_if<std::vector<bool>>(&r.members[0].value) : nullptr;
        const auto* score = r.members.size() == 2 ? std::get_if<std::int32_t>(&r.members[1].value) : nullptr;
        if (!flags || !score) return fail(name + " is not a progress record");
        const int level = std::atoi(name.c_str() + 6);
        if (level >= 1 && level <= static_cast<int>(m_levels.size())) {
            const std::string expected =
                "Letters" + std::to_string(m_levels[std::size_t(level) - 1].letters.size()) + "+PlayerData";
            if (r.className != expected) fail(name + " holds a " + r.className + " record");
        }
        if (*score != std::count(flags->begin(), flags->end(), true))
            fail(name + " has score " + std::to_string(*score) + " for its flags");
        if (running && (*flags != running->foundFlags() || *score != running->currentScore()))
            fail(name + " differs from the running board after the frame");
    }

    MonkeyOptions m_options;
    std::mt19937_64 m_random;
    std::vector<levelpack::Level> m_levels;
    std::map<std::size_t, std::vector<int>> m_bySize;
    std::unique_ptr<Game> m_game;
    MonkeyReport m_report;
    long long m_frame = 0;
    bool m_down = false;
    std::optional<eng::Vec2> m_clickUp;
    std::deque<eng::PointerDispatcher::Event> m_plan;
    int m_lastFound = 0;
    int m_lastScene = -1;
};

}  // namespace

std::string fewShippedLevels(int perSize) {
    const levelpack::Pack shipped = levelpack::loadFile(std::filesystem::path(QUILLORN_CONTENT_DIR) / "levels.txt");
    std::vector<levelpack::Level> levels;
    for (std::size_t letters = boards::kFewestLetters; letters <= boards::kMostLetters; ++letters) {
        int taken = 0;
        for (const levelpack::Level& level : shipped.levels)
            if (level.letters.size() == letters && taken++ < perSize) levels.push_back(level);
    }
    return levelpack::format(levels);
}

MonkeyReport playMonkey(const MonkeyOptions& options) {
    MonkeyReport report;
    try {
        report = Monkey(options).run();
    } catch (const std::exception& e) {
        report.failures.push_back(std::string("the game threw: ") + e.what());
    }
    return report;
}

}  // namespace quillorn
