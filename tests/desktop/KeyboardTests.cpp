// Keyboard play goes through the same pointer path as a finger: the wheel buttons' press, enter and
// release handlers run in trace order, used letters are skipped, and the other keys press the screen's
// own buttons (shuffle, home, speaker).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "Scripts/LettersBoard.h"
#include "app/game/Keyboard.h"
#include "engine/io/Log.h"
#include "game/GameSession.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"
#include "scenes/SoundToggle.h"

namespace {

using quillorn::KeyPress;
using Key = KeyPress::Key;

KeyPress letter(char c, bool ctrl = false) { return {Key::Letter, c, ctrl}; }
KeyPress key(Key k) { return {k, 0, false}; }

// A wheel of letter buttons that log their handler calls, plus shuffle, home and speaker buttons.
class KeyboardTest : public testing::Test {
protected:
    void start(const std::string& letters) {
        dir = std::filesystem::temp_directory_path() / ("quillorn-keys-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        settings = std::make_unique<eng::SettingsStore>(dir / "settings.txt");
        eng::SceneManager scenes;
        scenes.add({"Level", [this, letters](eng::Scene& scene) { build(scene, letters); }});
        runtime = std::make_unique<eng::Runtime>(std::move(scenes), eng::Runtime::Services{.settings = settings.get(), .appDataDir = dir});
        runtime->setScreenSize({540.0f, 960.0f});
        runtime->boot();
        runtime->step(1.0f / 60.0f);
        keyboard = std::make_unique<quillorn::Keyboard>(*runtime);
    }
    void TearDown() override {
        keyboard.reset();
        runtime.reset();
        std::filesystem::remove_all(dir);
    }

    void build(eng::Scene& scene, const std::string& letters) {
        eng::GameObject& wheel = scene.createObject("wheel");
        for (std::size_t i = 0; i < letters.size(); ++i) {
            eng::GameObject& b = scene.createObject("button" + std::to_string(i + 1), &wheel);
            b.setPosition({200.0f + 150.0f * static_cast<float>(i), 1400.0f, 0.0f});
            b.add<eng::RectSize>(120.0f, 120.0f);
            b.add<eng::Image>();
            eng::Button& button = b.add<eng::Button>();
            const std::string name(1, letters[i]);
            button.onPointerDown = [this, name] { calls.push_back("down " + name); };
            button.onPointerEnter = [this, name] { calls.push_back("enter " + name); };
            button.onPointerUp = [this, name] { calls.push_back("up " + name); };
            eng::GameObject& label = scene.createObject("text", &b);
            label.add<eng::Text>().text = name;
        }
        auto plain = [&](const char* name, eng::Vec3 at) {
            eng::GameObject& o = scene.createObject(name);
            o.setPosition(at);
            o.add<eng::RectSize>(120.0f, 120.0f);
            o.add<eng::Button>().addClickListener([this, name] { calls.push_back(std::string("click ") + name); });
        };
        plain("mixButtons", {100.0f, 1700.0f, 0.0f});
        plain("Home", {90.0f, 95.0f, 0.0f});
        addSoundToggle(scene, nullptr, {980.0f, 95.0f, 0.0f});
    }

    std::vector<std::string> type(std::initializer_list<KeyPress> keys) {
        calls.clear();
        for (const KeyPress& k : keys) keyboard->handle(k);
        runtime->step(1.0f / 60.0f);
        return calls;
    }

    std::filesystem::path dir;
    std::unique_ptr<eng::SettingsStore> settings;
    std::unique_ptr<eng::Runtime> runtime;
    std::unique_ptr<quillorn::Keyboard> keyboard;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(KeyboardTest, letters_trace_the_wheel_in_order_and_enter_releases_on_the_first_button) {
    start("TEAT");
    EXPECT_EQ(type({letter('t'), letter('E'), letter('a'), letter('t'), key(Key::Enter)}),
              (Calls{"down T", "enter E", "enter A", "enter T", "up T"}));
    EXPECT_FALSE(keyboard->tracing());
    EXPECT_FALSE(runtime->pointer().held());
}

TEST_F(KeyboardTest, a_letter_already_traced_or_not_on_the_wheel_does_nothing) {
    start("CAT");
    EXPECT_EQ(type({letter('c'), letter('c'), letter('x'), letter('a')}), (Calls{"down C", "enter A"}));
    EXPECT_TRUE(runtime->pointer().held()) << "the trace stays held between keys";
    EXPECT_EQ(type({key(Key::Backspace)}), (Calls{"enter C"}))
        << "Backspace takes back A: the held press steps back onto C, and the trace is not pressed again";
    EXPECT_TRUE(runtime->pointer().held());
    EXPECT_EQ(type({key(Key::Backspace)}), Calls{}) << "the last letter goes with no release";
    EXPECT_FALSE(runtime->pointer().held());
    EXPECT_EQ(type({key(Key::Enter)}), Calls{}) << "nothing left to release";
    EXPECT_EQ(type({letter('a'), key(Key::Enter)}), (Calls{"down A", "up A"})) << "a new trace starts afresh";
}

TEST_F(KeyboardTest, space_shuffles_escape_drops_a_trace_and_then_goes_home) {
    start("DOG");
    EXPECT_EQ(type({key(Key::Space)}), (Calls{"click mixButtons"}));
    EXPECT_EQ(type({letter('d'), letter('o'), key(Key::Space)}), (Calls{"down D", "enter O"}));
    EXPECT_EQ(type({key(Key::Escape)}), Calls{}) << "the word is dropped unchecked, and the level stays";
    EXPECT_FALSE(runtime->pointer().held());
    EXPECT_EQ(type({key(Key::Escape)}), (Calls{"click Home"}));
}

TEST_F(KeyboardTest, m_mutes_through_the_speaker_button_unless_the_wheel_shows_an_m) {
    start("MOP");
    EXPECT_EQ(type({letter('m')}), (Calls{"down M"}));
    EXPECT_FALSE(runtime->platform().audio.muted);
    type({key(Key::Enter)});
    type({letter('m', true)});
    EXPECT_TRUE(runtime->platform().audio.muted);
    EXPECT_EQ(settings->getInt("sound", 7), 0);
    const eng::Image* icon = runtime->scene().find("sound")->get<eng::Image>();
    EXPECT_EQ(icon->sprite->name, "speakerOffIcon");
    type({letter('m', true)});
    EXPECT_FALSE(runtime->platform().audio.muted);
    EXPECT_EQ(settings->getInt("sound", 7), 1);
    EXPECT_EQ(icon->sprite->name, "speakerOnIcon");
}

TEST_F(KeyboardTest, a_held_mouse_keeps_the_keyboard_out_of_its_trace) {
    start("SUN");
    const eng::Vec2 u = runtime->camera().worldToScreen(runtime->scene().find("button2")->position());
    runtime->pointer().push({eng::PointerDispatcher::Event::Kind::Down, u, 0});
    runtime->step(1.0f / 60.0f);
    EXPECT_EQ(type({letter('s')}), Calls{});
}

// On a real level Escape, or Backspace once per letter, drops the trace unread: the strip empties,
// the track line and the wheel clear, no word is checked (nothing logged, nothing found), and the
// next trace plays normally. The letters may still be queued when the key comes (typed within one
// frame).
TEST(KeyboardLevel, escape_or_backspace_per_letter_drops_the_trace_on_the_board_without_checking_it) {
    struct Case {
        const char* name;
        std::vector<KeyPress> drop;
    };
    const std::vector<Case> cases = {{"Escape", {key(Key::Escape)}}, {"Backspace twice", {key(Key::Backspace), key(Key::Backspace)}}};
    for (const Case& c : cases)
    for (const bool sameFrame : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + (sameFrame ? ", letters and keys in one frame" : ", a frame after each key"));
        GameSession session("CAT: ACT CAT\n");
        session.run("open 1");
        eng::Runtime& rt = session.game().runtime();
        quillorn::Keyboard keyboard(rt);
        std::vector<std::string> log;
        rt.setLog([&log](std::string_view line) { log.emplace_back(line); });
        for (char ch : std::string("CA")) {
            keyboard.handle(letter(ch));
            if (!sameFrame) rt.step(1.0f / 60.0f);
        }
        if (!sameFrame) {
            EXPECT_EQ(session.state()["strip"], "CA");
        }
        for (const KeyPress& k : c.drop) {
            EXPECT_TRUE(keyboard.handle(k));
            if (!sameFrame) rt.step(1.0f / 60.0f);
        }
        rt.step(1.0f / 60.0f);
        EXPECT_FALSE(keyboard.handle(key(Key::Enter))) << "nothing left to release";
        rt.step(1.0f / 60.0f);
        rt.setLog({});
        EXPECT_EQ(log, std::vector<std::string>{}) << "the board checked the dropped trace";
        EXPECT_FALSE(rt.pointer().held());

        nlohmann::json state = session.state();
        EXPECT_EQ(state["scene"], 1) << "dropping the word does not leave the level";
        EXPECT_EQ(state["strip"], "");
        EXPECT_EQ(state["trackPoints"], 0);
        EXPECT_EQ(state["pitch"], 1.0);
        EXPECT_EQ(state["found"][0], false);
        EXPECT_EQ(state["found"][1], false);

        for (KeyPress k : {letter('c'), letter('a'), letter('t'), key(Key::Enter)}) keyboard.handle(k);
        session.run("wait 2");
        state = session.state();
        EXPECT_EQ(state["found"][1], true) << "CAT is found after the dropped trace";
        EXPECT_EQ(state["strip"], "");
    }
}

// Backspace takes back only the last letter, in the board itself: the letter leaves the strip, its
// button is empty again, the line loses its point and ends on the letter before, the pitch steps back,
// and no tone plays (the trace is not replayed). The word typed on from there is the one checked.
TEST(KeyboardLevel, backspace_takes_back_the_last_letter) {
    GameSession session("CATS: ACT CAT\n");
    session.run("open 1\nkey C\nkey A\nkey T\nkey S");
    ASSERT_EQ(session.state()["strip"], "CATS");
    eng::Runtime& rt = session.game().runtime();
    LettersBoard* board = LettersBoard::in(rt.scene());
    ASSERT_NE(board, nullptr);
    const eng::AudioSource& tone = *board->gameObject().get<eng::AudioSource>();
    const eng::LineRenderer& line = *board->gameObject().get<eng::LineRenderer>();
    auto button = [&](char c) -> const eng::GameObject& {
        for (const eng::Button* b : board->wheelButtons())
            if (b->gameObject().getInChildren<eng::Text>()->text == std::string(1, c)) return b->gameObject();
        throw std::runtime_error("no wheel button shows " + std::string(1, c));
    };
    auto full = [&](char c) { return button(c).get<eng::Image>()->sprite == board->fullButtonSprite; };
    // The loose end follows the pointer through the camera and back: equal within a fraction of a unit.
    auto on = [&](int point, char c) {
        const eng::Vec3 p = line.getPosition(point), b = button(c).position();
        return std::abs(p.x - b.x) < 0.5f && std::abs(p.y - b.y) < 0.5f;
    };

    struct Step {
        const char* strip;
        int points;  // every traced letter's, and the loose end while the wheel has letters left
        double pitch;
    };
    const Step steps[] = {{"CAT", 4, 1.4}, {"CA", 3, 1.2}, {"C", 2, 1.0}};
    const int tones = tone.playCount();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.strip);
        session.run("key Backspace");
        const nlohmann::json state = session.state();
        EXPECT_EQ(state["strip"], step.strip);
        EXPECT_EQ(state["trackPoints"], step.points);
        EXPECT_EQ(state["pitch"], step.pitch);
        EXPECT_EQ(tone.playCount(), tones) << "a tone replayed";
        const std::string kept = step.strip;
        for (char c : std::string("CATS")) EXPECT_EQ(full(c), kept.find(c) != std::string::npos) << c;
        for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(on(static_cast<int>(i), kept[i])) << "point " << i;
        EXPECT_TRUE(on(step.points - 1, kept.back())) << "the loose end rests on the letter now last";
    }
    session.run("key T");
    EXPECT_EQ(tone.playCount(), tones + 1);
    EXPECT_FLOAT_EQ(tone.lastPlayedPitch(), 1.2f) << "the letter after a take-back sounds as the second letter";
    EXPECT_TRUE(full('T'));
    session.run("key Backspace\nkey Backspace");
    nlohmann::json state = session.state();
    EXPECT_EQ(state["strip"], "");
    EXPECT_EQ(state["trackPoints"], 0);
    EXPECT_FALSE(rt.pointer().held()) << "the last letter takes the press with it";
    session.run("key A\nkey C\nkey T\nkey Backspace\nkey T\nkey Return\nwait 2");
    state = session.state();
    EXPECT_EQ(state["rows"], nlohmann::json({"0", "Untagged"})) << "ACT, not ACTT, was checked";
    EXPECT_EQ(state["coins"], 3);
}

// A scene that loads while the keyboard traces takes the trace with it: the pointer is free again,
// and the mouse (or the keyboard) plays the new scene at once, with nothing left of the old word.
TEST(KeyboardLevel, a_scene_change_drops_the_keyboards_trace) {
    struct Case {
        const char* load;
        const char* play;
    };
    const Case cases[] = {
        {"open 1", "trace CAT"},
        {"open 0\nopen 1", "trace CAT"},
        {"open 1", "key C\nkey A\nkey T\nkey Return"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.load) + " then " + c.play);
        GameSession session("CAT: ACT CAT\n");
        session.run("open 1\nkey C\nkey A");
        ASSERT_EQ(session.state()["strip"], "CA");
        session.run(c.load);
        EXPECT_FALSE(session.game().runtime().pointer().held());
        EXPECT_FALSE(session.game().keyboard().tracing());
        EXPECT_EQ(session.state()["strip"], "");
        session.run(std::string(c.play) + "\nwait 2");
        const nlohmann::json state = session.state();
        EXPECT_EQ(state["found"][1], true) << state.dump();
        EXPECT_EQ(state["strip"], "");
    }
}

// The level's message lies over Home and Back: Escape takes the message away first, as a press on
// it does, and the next Escape leaves the level.
TEST(KeyboardLevel, escape_takes_the_message_over_home_away_and_then_goes_home) {
    for (const char* coins : {"100", "0"}) {  // the hint question, and "Not enough coins"
        SCOPED_TRACE(std::string(coins) + " coins");
        GameSession session("CAT: ACT CAT\n");
        session.run(std::string("set tutorialDone 1\nset coins ") + coins + "\nopen 1\nclick help1");
        ASSERT_EQ(session.state()["shown"], nlohmann::json({"message"}));
        session.run("key Escape\nframes 1");
        nlohmann::json state = session.state();
        EXPECT_EQ(state["scene"], 1);
        EXPECT_EQ(state["shown"], nlohmann::json::array());
        session.run("key Escape\nframes 1");
        EXPECT_EQ(session.state()["scene"], 0);
    }
}

// The message is no card: the mute key still reaches the speaker under it, and the message stays.
TEST(KeyboardLevel, ctrl_m_mutes_under_the_message) {
    GameSession session("CAT: ACT CAT\n");
    session.run("set tutorialDone 1\nset coins 0\nopen 1\nclick help1\nkey Ctrl+M\nframes 1");
    EXPECT_EQ(session.settings()["sound"], 0);
    EXPECT_TRUE(session.game().runtime().platform().audio.muted);
    EXPECT_EQ(session.state()["shown"], nlohmann::json({"message"}));
}

// Keys reach only what a finger could: over the win card's shade, Escape finds no Home button and
// Space no shuffle button, and letters trace nothing; the card's own button still takes a click.
TEST(KeyboardLevel, the_win_cards_shade_blocks_the_keys_of_the_buttons_under_it) {
    GameSession session("CATS: ACT CAT SAT\n", 3);
    session.run("open 1\ntrace CAT\ntrace ACT\ntrace SAT\nwait 3");
    nlohmann::json state = session.state();
    ASSERT_EQ(state["shown"][0], "winCanvas") << state.dump();
    const nlohmann::json shown = state["shown"];
    const std::string letters = state["letters"];
    session.run("key Escape\nkey Space\nwait 1\nkey C\nkey A\nkey T\nwait 1");
    state = session.state();
    EXPECT_EQ(state["scene"], 1) << "Escape did not leave through the Home button under the card";
    EXPECT_EQ(state["letters"], letters) << "Space did not shuffle under the card";
    EXPECT_EQ(state["strip"], "");
    EXPECT_EQ(state["shown"], shown);
    // Return is the card's own: it presses Continue, the card's main button.
    session.run("key Return");
    EXPECT_EQ(session.state()["scene"], 0);
}

}  // namespace

// Keys reach only what a finger could: while the mouse or a finger traces a word, Space moves no
// letter under it and Escape drops the word instead of leaving the level; lifting the finger
// afterwards checks nothing.
TEST(KeyboardLevel, keys_during_a_mouse_trace_leave_the_wheel_and_the_level_alone) {
    struct Case {
        const char* key;
        const char* strip;  // after the key
        int trackPoints;
    };
    const Case cases[] = {
        {"Space", "CA", 3},
        {"Escape", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        GameSession session("CAT: ACT CAT\n");
        session.run("open 1");
        const std::string letters = session.state()["letters"];
        auto wheelPlaces = [&session] {
            std::vector<eng::Vec3> places;
            for (int i = 1; i <= 3; ++i)
                places.push_back(session.game().runtime().scene().find("button" + std::to_string(i))->position());
            return places;
        };
        const std::vector<eng::Vec3> places = wheelPlaces();
        const int c0 = static_cast<int>(letters.find('C')) + 1, a0 = static_cast<int>(letters.find('A')) + 1;
        session.run("press button" + std::to_string(c0) + "\nenter button" + std::to_string(a0));
        ASSERT_EQ(session.state()["strip"], "CA");
        session.run(std::string("key ") + c.key + "\nwait 1");
        nlohmann::json state = session.state();
        ASSERT_EQ(state["scene"], 1) << "the key left the level under the trace";
        EXPECT_EQ(wheelPlaces(), places) << "the wheel moved under the trace";
        EXPECT_EQ(state["strip"], c.strip);
        EXPECT_EQ(state["trackPoints"], c.trackPoints);
        session.run("enter button" + std::to_string(static_cast<int>(letters.find('T')) + 1) + "\nrelease\nwait 2");
        state = session.state();
        EXPECT_EQ(state["found"][1], std::string(c.key) == "Space") << "CAT is found only from a trace still held";
        EXPECT_EQ(state["strip"], "");
    }
}
