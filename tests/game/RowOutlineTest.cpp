// An already-found word differs from a new one and a wrong one by shape too: an outline flashes round
// its row for a second; a new word or a wrong one shows none.
#include <gtest/gtest.h>

#include <string>

#include "GameSession.h"
#include "Scripts/RowOutline.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectSize.h"

namespace {

TEST(RowOutline, FlashesRoundTheRowOfAWordFoundAgainForASecond) {
    for (const bool still : {false, true}) {
        SCOPED_TRACE(still ? "less motion" : "full motion");
        GameSession s("TAS: AS AT SAT\nCAT: ACT CAT\n");
        s.run(std::string("set tutorialDone 1\nset reduceMotion ") + (still ? "1" : "0") + "\nopen 1\ntrace SAT\nwait 1\ntrace TSA");
        eng::Scene& scene = s.game().runtime().scene();
        RowOutline* outline = RowOutline::in(scene);
        ASSERT_NE(outline, nullptr);
        EXPECT_FALSE(outline->showing()) << "not for a new word or a wrong one";
        s.run("wait 1\ntrace SAT\nframes 1");
        EXPECT_TRUE(outline->showing());
        // Round SAT's three slots, past each edge.
        const eng::GameObject& first = *scene.find("slot.2.0");
        const eng::GameObject& last = *scene.find("slot.2.2");
        const eng::Vec3 at = outline->gameObject().position();
        const eng::Vec2 size = outline->gameObject().get<eng::RectSize>()->size;
        const float slot = first.get<eng::RectSize>()->size.x;
        EXPECT_FLOAT_EQ(at.x, (first.position().x + last.position().x) / 2);
        EXPECT_FLOAT_EQ(at.y, first.position().y);
        EXPECT_FLOAT_EQ(size.x, last.position().x - first.position().x + slot + 2 * RowOutline::kMargin);
        s.run("wait 0.9");
        EXPECT_TRUE(outline->showing());
        s.run("wait 0.2");
        EXPECT_FALSE(outline->showing());
    }
}

}  // namespace
