// High contrast, measured on the frames the software renderer draws: every label's letters against
// what lies behind them at least 4.5:1, and the slots, the wheel's rim, the trace line and the focus
// ring at least 3:1 against their surroundings. The same measure passes nothing of the usual look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "desktop/ScreenBox.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"
#include "game/GameSession.h"
#include "platform/sdl/Desktop.h"
#include "scenes/ContrastPalette.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

eng::Color colourAt(const png::Image& image, int x, int y) {
    const std::uint32_t p = image.pixel(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
    return eng::Color{static_cast<float>(p >> 24) / 255.0f, static_cast<float>((p >> 16) & 0xff) / 255.0f,
                      static_cast<float>((p >> 8) & 0xff) / 255.0f, 1.0f};
}

using testsupport::screenBox;

// The contrast of a label's letters: drawn with and without it, the pixel where the two frames are
// most unlike, as its letters' colour against what lies behind them.
float labelContrast(eng::Runtime& rt, eng::Text& label) {
    const png::Image with = sdl::renderFrame(rt, kWidth, kHeight);
    label.setEnabled(false);
    const png::Image without = sdl::renderFrame(rt, kWidth, kHeight);
    label.setEnabled(true);
    float best = 1.0f;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                best = std::max(best, contrast::contrastRatio(colourAt(with, x, y), colourAt(without, x, y)));
    return best;
}

// Every label that shows now, with its text (on the card, when one is named).
std::vector<eng::Text*> shownLabels(eng::Runtime& rt, const char* card) {
    std::vector<eng::Text*> labels;
    const eng::GameObject* root = card ? rt.scene().find(card) : nullptr;
    rt.scene().forEach([&](eng::GameObject& o) {
        bool inside = !root;
        for (const eng::GameObject* p = &o; p && !inside; p = p->parent()) inside = p == root;
        if (!inside) return;
        eng::Text* t = o.get<eng::Text>();
        if (t && t->enabled() && o.activeInHierarchy() && !t->text.empty() && t->color.a > 0.5f) labels.push_back(t);
    });
    return labels;
}

// The contrast between a point of an object (a fraction of its rectangle from its centre) and a point
// `out` pixels past its edge along x or y.
float edgeContrast(eng::Runtime& rt, const png::Image& frame, const eng::GameObject& o, eng::Vec2 inside, eng::Vec2 outside) {
    const eng::Box box = screenBox(rt, o);
    const float cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    const float hx = (box.right - box.left) / 2, hy = (box.bottom - box.top) / 2;
    return contrast::contrastRatio(colourAt(frame, static_cast<int>(cx + inside.x * hx), static_cast<int>(cy + inside.y * hy)),
                                   colourAt(frame, static_cast<int>(cx + outside.x * hx), static_cast<int>(cy + outside.y * hy)));
}

struct Screen {
    const char* what;
    const char* script;
    const char* card;  // where a card is up, its labels; what lies under its shade is meant to be dim
};

const Screen kScreens[] = {
    {"a level with a word found and one traced", "set tutorialDone 1\nset tipBulb 1\nset coins 120\nopen 2\ntrace ACT\nwait 2\npress button1\nenter button2\n", nullptr},
    {"the settings card", "frames 1\nclick gpdrYes\nclick settingsButton\nwait 1\n", "settingsCanvas"},
    {"the win card", "set tutorialDone 1\nopen 2\ntrace ACT\ntrace CAT\nwait 3\n", "winCanvas"},
};

const char* kPack = "TAS: AS AT SAT\nCAT: ACT CAT\n";

TEST(Contrast, EveryLabelReadsAtFourAndAHalfToOneInHighContrast) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.what);
        GameSession session(kPack);
        session.run(std::string("set highContrast 1\n") + screen.script);
        eng::Runtime& rt = session.game().runtime();
        sdl::renderFrame(rt, kWidth, kHeight);  // the screen's size, so the rectangles below are in its pixels
        const std::vector<eng::Text*> labels = shownLabels(rt, screen.card);
        ASSERT_GT(labels.size(), 3u);
        for (eng::Text* label : labels) {
            const eng::Box box = screenBox(rt, label->gameObject());
            if (box.right < 0 || box.left > kWidth || box.bottom < 0 || box.top > kHeight) continue;
            EXPECT_GE(labelContrast(rt, *label), 4.5f) << label->gameObject().name() << " \"" << label->text << "\"";
        }
    }
}

TEST(Contrast, SlotsTheWheelsRimTheTraceLineAndTheFocusRingStandOutAtThreeToOne) {
    for (const bool high : {true, false}) {
        SCOPED_TRACE(high ? "high contrast" : "the usual look");
        GameSession session(kPack);
        session.run(std::string("set highContrast ") + (high ? "1" : "0") + "\n" + kScreens[0].script);
        eng::Runtime& rt = session.game().runtime();
        const png::Image frame = sdl::renderFrame(rt, kWidth, kHeight);
        eng::Scene& scene = rt.scene();
        std::vector<float> ratios;
        // An empty slot of the second row against the backdrop left of it.
        ratios.push_back(edgeContrast(rt, frame, *scene.find("slot.1.0"), {0.0f, 0.0f}, {-1.3f, 0.0f}));
        // The wheel's rim against the screen above it, and the disc's face inside it.
        const eng::GameObject& disc = *scene.find("wheelDisc");
        const float rim = 1.0f - 2.0f / (screenBox(rt, disc).bottom - screenBox(rt, disc).top);
        ratios.push_back(edgeContrast(rt, frame, disc, {0.0f, -rim}, {0.0f, -1.06f}));
        ratios.push_back(edgeContrast(rt, frame, disc, {0.0f, -rim}, {0.0f, -0.95f}));
        // The trace line halfway between the two letters traced, against the disc with no line.
        const eng::Vec2 a = rt.camera().worldToScreen(scene.find("button1")->position());
        const eng::Vec2 b = rt.camera().worldToScreen(scene.find("button2")->position());
        const int mx = static_cast<int>((a.x + b.x) / 2), my = static_cast<int>((a.y + b.y) / 2);
        session.run("release\nframes 1");
        const png::Image noLine = sdl::renderFrame(rt, kWidth, kHeight);
        ratios.push_back(contrast::contrastRatio(colourAt(frame, mx, my), colourAt(noLine, mx, my)));
        for (float r : ratios) SCOPED_TRACE(r);
        if (high) {
            for (std::size_t i = 0; i < ratios.size(); ++i) EXPECT_GE(ratios[i], 3.0f) << "measure " << i;
        } else {
            EXPECT_LT(*std::min_element(ratios.begin(), ratios.end()), 3.0f) << "the measure finds nothing wanting in the usual look";
        }
    }
    // The focus ring on a card: its dark line against the card's face beside it.
    GameSession session(kPack);
    session.run("set highContrast 1\nframes 1\nclick gpdrYes\nclick settingsButton\nwait 1\nkey Up\nframes 1");
    eng::Runtime& rt = session.game().runtime();
    const png::Image frame = sdl::renderFrame(rt, kWidth, kHeight);
    const eng::GameObject& ring = *rt.scene().find("focusRing");
    const eng::Box box = screenBox(rt, ring);
    const int x = static_cast<int>((box.left + box.right) / 2);
    float best = 1.0f;
    for (int y = static_cast<int>(box.top) - 3; y <= static_cast<int>(box.top) + 3; ++y)
        best = std::max(best, contrast::contrastRatio(colourAt(frame, x, y), colourAt(frame, x, static_cast<int>(box.top) - 8)));
    EXPECT_GE(best, 3.0f);
}

}  // namespace
