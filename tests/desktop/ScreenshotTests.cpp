// Game screens drawn by the software renderer, checked where a player looks: the wheel's letter
// buttons with their letters, a found word's tiles in its row, the locked mark on menu levels not yet
// open, the ad banner strip along the bottom, what the message leaves in sight and the win card of a
// level opened again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/LettersBoard.h"
#include "desktop/ScreenBox.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"
#include "game/GameSession.h"
#include "platform/sdl/Desktop.h"
#include "scenes/Theme.h"
#include "scenes/levelpack/LevelPack.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Rgb {
    int r, g, b;
};

Rgb rgbOf(std::uint32_t rgba) { return {static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xff), static_cast<int>((rgba >> 8) & 0xff)}; }
Rgb rgbOf(eng::Color c) { return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f), static_cast<int>(c.b * 255.0f + 0.5f)}; }
int distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
int luminance(Rgb c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

testing::AssertionResult looksLike(Rgb seen, Rgb wanted, const std::string& where) {
    if (distance(seen, wanted) <= 24) return testing::AssertionSuccess();
    return testing::AssertionFailure() << where << ": saw rgb(" << seen.r << "," << seen.g << "," << seen.b << "), wanted rgb("
                                       << wanted.r << "," << wanted.g << "," << wanted.b << ")";
}

// The current frame at 540 x 960, and where things of the scene land in it.
class Screen {
public:
    explicit Screen(GameSession& session) : m_rt(session.game().runtime()), m_image(sdl::renderFrame(m_rt, kWidth, kHeight)) {}

    eng::GameObject& object(const std::string& name) const {
        eng::GameObject* o = m_rt.scene().find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    // The colour at a point given as a fraction of an object's rectangle from its centre.
    Rgb at(const eng::GameObject& o, float fx = 0.0f, float fy = 0.0f) const {
        const eng::Vec2 size = sizeOf(o);
        const eng::Vec2 p = m_rt.camera().worldToScreen(o.position() + eng::Vec3{fx * size.x, fy * size.y, 0.0f});
        return rgbOf(m_image.pixel(static_cast<int>(p.x), static_cast<int>(p.y)));
    }
    Rgb pixel(int x, int y) const { return rgbOf(m_image.pixel(x, y)); }
    // How many pixels in the middle of an object (a box of ±half of its size) pass a test.
    template <class F>
    int countInMiddle(const eng::GameObject& o, float half, F&& pass) const {
        const eng::Vec2 size = sizeOf(o);
        const eng::Vec2 lo = m_rt.camera().worldToScreen(o.position() - eng::Vec3{half * size.x, half * size.y, 0.0f});
        const eng::Vec2 hi = m_rt.camera().worldToScreen(o.position() + eng::Vec3{half * size.x, half * size.y, 0.0f});
        int n = 0;
        for (int y = static_cast<int>(lo.y); y <= static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x <= static_cast<int>(hi.x); ++x) n += pass(pixel(x, y)) ? 1 : 0;
        return n;
    }
    bool onScreenBelow(const eng::GameObject& o, float topPixels) const {
        const eng::Vec2 p = m_rt.camera().worldToScreen(o.position());
        return p.y > topPixels && p.y < static_cast<float>(kHeight) - 40.0f;
    }

private:
    static eng::Vec2 sizeOf(const eng::GameObject& o) {
        const eng::RectSize* rect = o.get<eng::RectSize>();
        return rect ? rect->size : eng::Vec2{};
    }

    eng::Runtime& m_rt;
    png::Image m_image;
};

const Rgb kInk = rgbOf(theme::color::ink);
const Rgb kWhite = rgbOf(theme::color::inkLight);
auto dark = [](Rgb c) { return luminance(c) < 90; };
auto light = [](Rgb c) { return luminance(c) > 200; };

// Each wheel button is a white disc with its letter in dark ink; the buttons of a trace turn orange
// and keep their letter. Glyph pixels are counted in the middle of the button, where no disc edge is.
TEST(Screenshot, wheel_buttons_show_their_letters_in_dark_ink_and_turn_orange_when_traced) {
    GameSession session("STARE: ART RAT STAR STARE\n");
    session.run("set tutorialDone 1\nopen 1\npress button2\nenter button4\nframes 2");  // no lesson hand over the wheel
    const Screen screen(session);
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "button" + std::to_string(i);
        SCOPED_TRACE(name);
        const eng::GameObject& button = screen.object(name);
        const bool traced = i == 2 || i == 4;
        const Rgb disc = rgbOf(traced ? theme::color::letterTaken : theme::color::letterIdle);
        // Left of and below the glyph, inside the disc.
        EXPECT_TRUE(looksLike(screen.at(button, -0.36f, 0.0f), disc, "left of the letter"));
        EXPECT_TRUE(looksLike(screen.at(button, 0.0f, 0.38f), disc, "below the letter"));
        const int ink = screen.countInMiddle(button, 0.2f, [](Rgb c) { return distance(c, kInk) < 60; });
        const int all = screen.countInMiddle(button, 0.2f, [](Rgb) { return true; });
        EXPECT_GT(ink, all / 12) << "too few ink pixels for a letter";
        EXPECT_LT(ink, all * 2 / 3) << "the middle is ink all over: no glyph shape";
    }
}

// A found word's letters land on their row: every slot of that row is an orange tile with a white
// letter, while the other row keeps its pale empty slots.
TEST(Screenshot, a_found_word_fills_its_row_with_lettered_tiles) {
    GameSession session("CAT: ACT CAT\n");
    const std::string out = session.run("open 1\ntrace CAT\nwait 2\nstate");
    ASSERT_NE(out.find("\"found\":[false,true"), std::string::npos) << out;
    const Screen screen(session);
    const eng::GameObject& found = *screen.object("newTextsImage").child(1);
    const eng::GameObject& empty = *screen.object("newTextsImage").child(0);
    ASSERT_EQ(found.childCount(), 3u);
    const Rgb tile = rgbOf(theme::color::tile);
    for (std::size_t j = 0; j < 3; ++j) {
        SCOPED_TRACE("slot " + std::to_string(j));
        const eng::GameObject& slot = *found.child(j);
        EXPECT_TRUE(looksLike(screen.at(slot, -0.35f, -0.35f), tile, "corner of the found row's slot"));
        EXPECT_TRUE(looksLike(screen.at(slot, 0.0f, 0.4f), tile, "bottom of the found row's slot"));
        EXPECT_GT(screen.countInMiddle(slot, 0.2f, light), 10) << "no white letter on the tile";
        const eng::GameObject& other = *empty.child(j);
        EXPECT_GT(distance(screen.at(other, -0.35f, -0.35f), tile), 120) << "the unfound row shows a tile";
        EXPECT_EQ(screen.countInMiddle(other, 0.2f, light), 0) << "the unfound row shows a letter";
    }
}

// Menu level buttons above whichLevel (and above the first 60) carry the locked mark in their corner
// (a dark badge with a white padlock); open ones have plain card there. Buttons scrolled under the
// title bar are skipped.
TEST(Screenshot, menu_marks_the_levels_above_which_level_as_locked) {
    std::string pack;  // 70 levels, each wheel a letter set of its own
    for (char a = 'A'; a <= 'Z' && pack.size() < 70 * 8; ++a)
        for (char b = static_cast<char>(a + 1); b <= 'Z' && pack.size() < 70 * 8; ++b)
            for (char c = static_cast<char>(b + 1); c <= 'Z' && pack.size() < 70 * 8; ++c)
                pack += std::string{a, b, c} + ": " + std::string{a, b} + "\n";
    GameSession session(pack);
    session.run("frames 1\nclick gpdrYes\nset whichLevel 62\nopen 0\nwait 1");
    const Screen screen(session);
    const Rgb card = rgbOf(theme::color::panel);
    int seenOpen = 0, seenLocked = 0;
    for (int level = 55; level <= 70; ++level) {
        const eng::GameObject& button = screen.object("level" + std::to_string(level));
        if (!screen.onScreenBelow(button, 150.0f)) continue;
        SCOPED_TRACE("level " + std::to_string(level));
        const eng::GameObject& mark = *button.child(1);
        const Rgb padlock = screen.at(mark, 0.0f, 0.12f);
        const Rgb badge = screen.at(mark, -0.38f, 0.38f);
        if (level > 62) {
            ++seenLocked;
            EXPECT_TRUE(looksLike(padlock, kWhite, "padlock body"));
            EXPECT_LT(luminance(badge), luminance(card) - 50) << "the badge does not darken the card";
        } else {
            ++seenOpen;
            EXPECT_TRUE(looksLike(padlock, card, "open level's corner"));
            EXPECT_TRUE(looksLike(badge, card, "open level's corner"));
        }
    }
    EXPECT_GE(seenOpen, 1);
    EXPECT_GE(seenLocked, 2);
}

// The banner strip covers the bottom of a level once the ads package has initialised (a level asks for
// the banner when it opens), and not before.
TEST(Screenshot, banner_strip_runs_along_the_bottom_once_ads_start) {
    GameSession session("CAT: ACT CAT\n");
    session.run("open 1");
    const float stripTop = static_cast<float>(kHeight) * (1.0f - 150.0f / theme::kScreenH);
    const int y = static_cast<int>(stripTop + 0.5f * (static_cast<float>(kHeight) - stripTop));
    const Rgb inner{0x4f, 0x4f, 0x4f};
    const Rgb rim{0x33, 0x33, 0x33};
    {
        const Screen before(session);
        EXPECT_GT(distance(before.pixel(30, y), inner), 40) << "a banner before the ads started";
    }
    const std::string out = session.run("ads init\nwait 1\nopen 1\nwait 1\nstate");
    ASSERT_NE(out.find("\"banner\":true"), std::string::npos) << out;
    const Screen after(session);
    for (int x : {30, 120, kWidth - 30}) EXPECT_TRUE(looksLike(after.pixel(x, y), inner, "strip at x=" + std::to_string(x)));
    EXPECT_TRUE(looksLike(after.pixel(1, y), rim, "strip rim"));
    EXPECT_TRUE(looksLike(after.pixel(kWidth / 2, static_cast<int>(stripTop) + 1), rim, "strip top rim"));
    EXPECT_GT(after.countInMiddle(after.object("adBanner"), 0.3f, light), 20) << "no banner text";
    EXPECT_GT(distance(after.pixel(30, static_cast<int>(stripTop) - 6), rim), 30) << "the strip reaches above its height";
}

using testsupport::screenBox;

// Calls f with the one-pixel box of every pixel that differs between two frames of one size.
template <class F>
void forEachChange(const png::Image& a, const png::Image& b, F&& f) {
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) f(eng::Box{static_cast<float>(x), static_cast<float>(y), x + 1.0f, y + 1.0f});
}

// The message (here the hint question, its longer text) paints only inside its own panel, and nothing
// over what the player needs while it shows: the coin count, the strip, the wheel and the rows a hint
// offers. Checked on the shipped level with the most words of every wheel size, every letter of the
// wheel traced and held, at the window's size and at both ends of portrait: square and very tall.
TEST(Screenshot, the_message_leaves_the_coins_the_strip_the_wheel_and_the_offered_rows_in_sight) {
    const levelpack::Pack shipped = levelpack::loadFile(std::filesystem::path(QUILLORN_SOURCE_DIR) / "content/levels.txt");
    std::vector<levelpack::Level> fullest;
    for (std::size_t letters = 3; letters <= 7; ++letters) {
        const levelpack::Level* best = nullptr;
        for (const levelpack::Level& level : shipped.levels)
            if (level.letters.size() == letters && (!best || level.words.size() > best->words.size())) best = &level;
        ASSERT_NE(best, nullptr) << letters;
        fullest.push_back(*best);
    }
    GameSession session(levelpack::format(fullest));
    eng::Runtime& rt = session.game().runtime();
    const eng::Vec2 before = rt.screenSize();
    for (std::size_t i = 0; i < fullest.size(); ++i) {
        const levelpack::Level& level = fullest[i];
        SCOPED_TRACE(level.letters + ", " + std::to_string(level.words.size()) + " words");
        std::string trace = "press button1\n";
        for (std::size_t b = 2; b <= level.letters.size(); ++b) trace += "enter button" + std::to_string(b) + "\n";
        session.run("set coins 80\nopen " + std::to_string(i + 1) + "\nclick help1\n" + trace + "frames 1");
        LettersBoard* board = LettersBoard::in(rt.scene());
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(session.state()["strip"].get<std::string>().size(), level.letters.size());
        eng::GameObject& message = *board->messagePopup();
        ASSERT_TRUE(message.activeSelf());

        for (const eng::Vec2 size : {eng::Vec2{kWidth, kHeight}, eng::Vec2{600.0f, 600.0f}, eng::Vec2{270.0f, 1200.0f}}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + " x " + std::to_string(static_cast<int>(size.y)));
            const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
            const png::Image shown = sdl::renderFrame(rt, w, h);
            message.setActive(false);
            const png::Image hidden = sdl::renderFrame(rt, w, h);
            message.setActive(true);

            std::vector<std::pair<std::string, eng::Box>> kept = {
                {"coin", screenBox(rt, *rt.scene().find("coin"))},
                {"coin count", screenBox(rt, board->coinsText->gameObject())},
            };
            for (std::size_t k = 0; k < board->newLettersParent->childCount(); ++k)
                kept.emplace_back("strip letter " + std::to_string(k), screenBox(rt, *board->newLettersParent->child(k)));
            for (const eng::Button* b : board->wheelButtons()) kept.emplace_back(b->gameObject().name(), screenBox(rt, b->gameObject()));
            for (const eng::GameObject* row : board->rows())
                for (std::size_t k = 0; k < row->childCount(); ++k) kept.emplace_back(row->child(k)->name(), screenBox(rt, *row->child(k)));
            eng::Box panel = screenBox(rt, message);
            panel = {panel.left - 2.0f, panel.top - 2.0f, panel.right + 2.0f, panel.bottom + 2.0f};  // its soft rim

            int painted = 0, outside = 0;
            std::map<std::string, int> over;
            forEachChange(shown, hidden, [&](const eng::Box& px) {
                ++painted;
                if (!px.overlaps(panel)) ++outside;
                for (const auto& [name, box] : kept)
                    if (px.overlaps(box)) ++over[name];
            });
            EXPECT_GT(painted, 0) << "the message drew nothing";
            EXPECT_EQ(outside, 0) << "pixels painted outside the message's panel (its text runs over)";
            EXPECT_EQ(over, (std::map<std::string, int>{})) << "the message paints over these";
        }
        session.run("release\nopen 0");
    }
    rt.setScreenSize(before);
}

// The coin count, however long, paints right of the coin and keeps a margin from the screen's edge.
TEST(Screenshot, the_coin_count_keeps_clear_of_the_coin_and_inside_the_screen) {
    GameSession session("CAT: ACT CAT\n");
    session.run("open 1");
    eng::Runtime& rt = session.game().runtime();
    LettersBoard* board = LettersBoard::in(rt.scene());
    ASSERT_NE(board, nullptr);
    const eng::Box coin = screenBox(rt, *rt.scene().find("coin"));
    for (const char* count : {"7", "12345", "999999", "2147483647"}) {
        SCOPED_TRACE(count);
        board->coinsText->text.clear();
        session.run("frames 1");
        const png::Image none = sdl::renderFrame(rt, kWidth, kHeight);
        board->coinsText->text = count;
        session.run("frames 1");
        const png::Image shown = sdl::renderFrame(rt, kWidth, kHeight);
        int painted = 0, overCoin = 0, nearEdge = 0;
        forEachChange(shown, none, [&](const eng::Box& px) {
            ++painted;
            if (px.overlaps(coin)) ++overCoin;
            if (px.right > kWidth - 4.0f) ++nearEdge;
        });
        EXPECT_GT(painted, 0);
        EXPECT_EQ(overCoin, 0) << "the count paints over the coin";
        EXPECT_EQ(nearEdge, 0) << "the count runs to the screen's edge";
    }
}

// A won level opened again, from the menu or after the app was closed on its card, shows the very card
// of its win. The frames differ only where the last word's coin badge ("2+") stood: opening the level
// again pays no coins, so it has no badge to show.
TEST(Screenshot, a_won_level_opened_again_shows_the_card_of_its_win) {
    for (const bool relaunch : {false, true}) {
        SCOPED_TRACE(relaunch ? "after a relaunch" : "from the menu");
        GameSession session("TAS: AS AT SAT\n");
        session.run("open 1\ntrace SAT\ntrace AT\ntrace AS\nwait 3");
        ASSERT_EQ(session.state()["shown"], nlohmann::json({"winCanvas", "stars"}));
        const png::Image won = sdl::renderFrame(session.game().runtime(), kWidth, kHeight);
        eng::Box badge = screenBox(session.game().runtime(), *session.game().runtime().scene().find("stars"));
        badge = {badge.left - 2.0f, badge.top - 2.0f, badge.right + 2.0f, badge.bottom + 2.0f};
        if (relaunch) session.reopen();
        session.run("open 0\nopen 1\nwait 3");
        ASSERT_EQ(session.state()["shown"], nlohmann::json({"winCanvas"}));
        const png::Image again = sdl::renderFrame(session.game().runtime(), kWidth, kHeight);
        int inBadge = 0, elsewhere = 0;
        forEachChange(won, again, [&](const eng::Box& px) { ++(px.overlaps(badge) ? inBadge : elsewhere); });
        EXPECT_EQ(elsewhere, 0) << "the card or the board under it looks different";
        EXPECT_GT(inBadge, 0);
    }
}

// Cards and bars keep their parts apart and inside: each part sits inside its card with a margin,
// the parts named side by side show together and do not meet, and each label's text, the longest it shows, paints only
// inside its own rectangle (so its rectangle is where it lies).
TEST(Screenshot, card_and_bar_parts_sit_inside_and_apart) {
    struct Case {
        const char* what;
        const char* script;
        const char* card;                                  // "root/child": what the parts sit in; "" for none
        std::vector<const char*> inside;
        std::vector<std::pair<const char*, const char*>> apart;
        std::vector<std::pair<const char*, const char*>> labels;  // a label and the text it is checked with
    };
    const std::vector<Case> cases = {
        {"the level's top bar", "click gpdrYes\nopen 1\nwait 1", "",
         {},
         {{"levelNumber", "sound"}, {"levelCaption", "sound"}, {"levelNumber", "moreGames"}, {"levelCaption", "moreGames"},
          {"sound", "coin"}},
         {{"levelNumber", "1000"}, {"levelCaption", "LEVEL"}}},
        {"the hint card", "click gpdrYes\nopen 1\nclick helpButton\nwait 1", "helpCanvas",
         {"deactiveCanvas", "question", "question2", "helpYes", "helpNo"},
         {{"deactiveCanvas", "question"}, {"deactiveCanvas", "question2"}, {"helpYes", "helpNo"}},
         {{"question", "Watch a short video"}, {"question2", "to open one letter?"}}},
        {"the settings card", "click gpdrYes\nclick settingsButton\nwait 1", "settingsCanvas/card",
         {"soundLabel", "sound", "consent", "ChangeConsent", "settingsPrivacy", "MakerPage", "settingsDone", "reduceMotionLabel",
          "reduceMotion", "tapToSpellLabel", "tapToSpell", "highContrastLabel", "highContrast", "textSizeLabel", "textSize",
          "hapticsLabel", "haptics"},
         {{"consent", "ChangeConsent"}, {"soundLabel", "sound"}, {"ChangeConsent", "reduceMotion"}, {"reduceMotionLabel", "reduceMotion"},
          {"reduceMotion", "tapToSpell"}, {"tapToSpellLabel", "tapToSpell"}, {"tapToSpell", "highContrast"},
          {"highContrastLabel", "highContrast"}, {"highContrast", "textSize"}, {"textSizeLabel", "textSize"}, {"textSize", "haptics"},
          {"hapticsLabel", "haptics"}, {"haptics", "settingsPrivacy"}},
         {{"consent", "Ads that suit you: yes"}, {"consent", "Ads that suit you: no"}, {"highContrastLabel", "High contrast"},
          {"textSizeLabel", "Text size"}}},
        // Short of coins with a video to watch, the message and the video's card show together.
        {"the message and the video offer", "click gpdrYes\nset coins 0\nopen 1\nads init\nclick help1\nwait 1", "",
         {},
         {{"message", "helpCanvas"}, {"message", "coin"}},
         {{"message/text", "Not enough coins"}, {"message/text", "Which letter do you want to open?"}}},
        // A press on a locked level says under the title which level opens it, the longest such note.
        {"the menu's note", "click gpdrYes\nwait 1", "",
         {},
         {{"subtitle", "settingsButton"}},
         {{"subtitle", "Solve level 999 to open level 1000"}}},
    };
    constexpr float kMargin = 16.0f;  // pixels of the session's 1080-wide screen
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameSession session("CAT: ACT CAT\n");
        session.run(c.script);
        eng::Runtime& rt = session.game().runtime();
        auto named = [&rt](std::string path) -> eng::GameObject& {
            const std::size_t slash = path.find('/');
            eng::GameObject* o = rt.scene().find(path.substr(0, slash));
            if (o && slash != std::string::npos) {
                eng::GameObject* parent = o;
                o = nullptr;
                for (std::size_t i = 0; i < parent->childCount(); ++i)
                    if (parent->child(i)->name() == path.substr(slash + 1)) o = parent->child(i);
            }
            if (!o) throw std::runtime_error("no object " + path);
            return *o;
        };
        auto describe = [](const eng::Box& b) {
            return "(" + std::to_string(static_cast<int>(b.left)) + "," + std::to_string(static_cast<int>(b.top)) + ")-(" +
                   std::to_string(static_cast<int>(b.right)) + "," + std::to_string(static_cast<int>(b.bottom)) + ")";
        };
        if (*c.card) {
            const eng::Box card = screenBox(rt, named(c.card));
            for (const char* part : c.inside) {
                const eng::Box box = screenBox(rt, named(part));
                EXPECT_TRUE(box.left >= card.left + kMargin && box.right <= card.right - kMargin && box.top >= card.top + kMargin &&
                            box.bottom <= card.bottom - kMargin)
                    << part << " " << describe(box) << " is not inside " << c.card << " " << describe(card);
            }
        }
        for (const auto& [a, b] : c.apart) {
            EXPECT_TRUE(named(a).activeInHierarchy() && named(b).activeInHierarchy()) << a << " and " << b << " show together";
            const eng::Box boxA = screenBox(rt, named(a)), boxB = screenBox(rt, named(b));
            EXPECT_FALSE(boxA.overlaps(boxB)) << a << " " << describe(boxA) << " meets " << b << " " << describe(boxB);
        }
        for (const auto& [name, text] : c.labels) {
            eng::Text& label = *named(name).get<eng::Text>();
            // The same text in two colours: only the label's own pixels differ (the glyphs, and so
            // the glyph atlas, stay the same).
            const std::string was = label.text;
            const eng::Color colour = label.color;
            label.text = text;
            label.color = eng::Color::hex(0xff0000);
            const png::Image none = sdl::renderFrame(rt, kWidth, kHeight);
            label.color = eng::Color::hex(0x00ff00);
            const png::Image shown = sdl::renderFrame(rt, kWidth, kHeight);
            label.text = was;
            label.color = colour;
            const eng::Box box = screenBox(rt, label.gameObject());
            int painted = 0, outside = 0;
            eng::Box paintedBox{1e9f, 1e9f, -1e9f, -1e9f};
            forEachChange(shown, none, [&](const eng::Box& px) {
                ++painted;
                paintedBox = {std::min(paintedBox.left, px.left), std::min(paintedBox.top, px.top), std::max(paintedBox.right, px.right),
                              std::max(paintedBox.bottom, px.bottom)};
                if (px.left < box.left || px.right > box.right || px.top < box.top || px.bottom > box.bottom) ++outside;
            });
            EXPECT_GT(painted, 0) << name;
            EXPECT_EQ(outside, 0) << name << " \"" << text << "\" paints outside its rectangle " << describe(box) << ", over " << describe(paintedBox);
        }
    }
}

}  // namespace
