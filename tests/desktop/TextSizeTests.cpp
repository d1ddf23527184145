// Larger text: at every size every label grows as far as its rectangle lets it, and a label that paints
// inside its rectangle as laid out still does when larger, checked on a phone screen of 360 x 740 on
// the screens with the most text.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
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

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 740;

using testsupport::screenBox;

// Where a label paints: the pixels that change when only its colour does.
eng::Box paintedBox(eng::Runtime& rt, eng::Text& label) {
    const eng::Color colour = label.color;
    label.color = eng::Color::hex(0xff0000);
    const png::Image red = sdl::renderFrame(rt, kWidth, kHeight);
    label.color = eng::Color::hex(0x00ff00);
    const png::Image green = sdl::renderFrame(rt, kWidth, kHeight);
    label.color = colour;
    eng::Box painted{1e9f, 1e9f, -1e9f, -1e9f};
    for (int y = 0; y < red.height; ++y)
        for (int x = 0; x < red.width; ++x)
            if (red.pixel(x, y) != green.pixel(x, y))
                painted = {std::min(painted.left, static_cast<float>(x)), std::min(painted.top, static_cast<float>(y)),
                           std::max(painted.right, x + 1.0f), std::max(painted.bottom, y + 1.0f)};
    return painted;
}

struct Screen {
    const char* what;
    const char* script;
    const char* card;  // the card whose labels are checked; nullptr: every label
};

const Screen kScreens[] = {
    {"a level", "set tutorialDone 1\nset tipBulb 1\nset coins 1200\nopen 1\ntrace SAT\nwait 2\n", nullptr},
    {"the settings card", "frames 1\nclick gpdrYes\nclick settingsButton\nwait 1\n", "settingsCanvas"},
    {"the win card", "set tutorialDone 1\nopen 1\ntrace SAT\ntrace AT\ntrace AS\nwait 3\n", "winCanvas"},
    {"the hint card", "set tutorialDone 1\nopen 1\nads init\nclick helpButton\nwait 1\n", "helpCanvas"},
    {"the all-done card", "set whichLevel 3\nset firstTime 1\nopen 0\nwait 1\n", "allDone"},
};

std::vector<eng::Text*> labelsOf(eng::Runtime& rt, const char* card) {
    std::vector<eng::Text*> labels;
    const eng::GameObject* root = card ? rt.scene().find(card) : nullptr;
    rt.scene().forEach([&](eng::GameObject& o) {
        bool inside = !root;
        for (const eng::GameObject* p = &o; p && !inside; p = p->parent()) inside = p == root;
        eng::Text* t = o.get<eng::Text>();
        if (inside && t && t->enabled() && o.activeInHierarchy() && !t->text.empty() && t->color.a > 0.5f && o.get<eng::RectSize>())
            labels.push_back(t);
    });
    return labels;
}

TEST(TextSize, EveryLabelGrowsInsideItsRectangleOnA360By740Screen) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.what);
        // Per label (its name and text), whether it paints inside its rectangle and how tall, at each size.
        std::map<std::string, std::array<std::optional<float>, 3>> fits;
        std::map<std::string, std::array<float, 3>> heights;
        for (int size = 0; size <= 2; ++size) {
            GameSession session("TAS: AS AT SAT\nCAT: ACT CAT\n");
            session.run("set textSize " + std::to_string(size) + "\n" + screen.script);
            eng::Runtime& rt = session.game().runtime();
            sdl::renderFrame(rt, kWidth, kHeight);  // the screen's size, so the rectangles below are in its pixels
            const std::vector<eng::Text*> labels = labelsOf(rt, screen.card);
            ASSERT_GT(labels.size(), 1u) << "textSize " << size;
            const auto* sizeButton = rt.scene().find("textSize");
            if (sizeButton) sizeButton->getInChildren<eng::Text>()->text = "Normal";  // one text at every size
            constexpr float kSlack = 1.0f;  // a pixel of soft rim
            for (eng::Text* label : labels) {
                const eng::Box box = screenBox(rt, label->gameObject());
                if (box.right < 0 || box.left > kWidth || box.bottom < 0 || box.top > kHeight) continue;
                const eng::Box painted = paintedBox(rt, *label);
                if (painted.right < painted.left) continue;  // covered by something over it
                // By place, not text: the text size button's own caption changes with the size.
                const eng::GameObject& o = label->gameObject();
                const std::string key = (o.parent() ? o.parent()->name() + "/" : std::string()) + o.name() + " \"" + label->text +
                                        "\" at " + std::to_string(static_cast<int>(o.position().x)) + "," +
                                        std::to_string(static_cast<int>(o.position().y));
                const bool inside = painted.left >= box.left - kSlack && painted.right <= box.right + kSlack &&
                                    painted.top >= box.top - kSlack && painted.bottom <= box.bottom + kSlack;
                fits[key][static_cast<std::size_t>(size)] = inside ? 1.0f : 0.0f;
                heights[key][static_cast<std::size_t>(size)] = painted.bottom - painted.top;
            }
        }
        // What fits as laid out fits at every size, and the labels together stand taller at each step.
        float sums[3] = {};
        int grown = 0;
        for (const auto& [key, at] : fits) {
            if (!at[0] || *at[0] < 1.0f) continue;
            for (std::size_t size = 1; size <= 2; ++size) {
                ASSERT_TRUE(at[size]) << key << " is gone at textSize " << size;
                EXPECT_EQ(*at[size], 1.0f) << key << " paints outside its rectangle at textSize " << size;
            }
            for (std::size_t size = 0; size <= 2; ++size) sums[size] += heights[key][size];
            grown += heights[key][2] > heights[key][0] ? 1 : 0;
        }
        EXPECT_GT(grown, 0);
        EXPECT_GT(sums[1], sums[0] * 1.05f);
        EXPECT_GE(sums[2], sums[1]) << "a label held by its rectangle may grow no further";
        EXPECT_GT(sums[2], sums[0] * 1.1f);
    }
}

}  // namespace
