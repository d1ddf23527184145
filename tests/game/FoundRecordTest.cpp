#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSession.h"
#include "Scripts/Letters3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace {

// Level 1's wheel reads C, A, T; its rows are ACT (row 0) and CAT (row 1).
const char* kPack = "CAT: ACT CAT\nTEN: NET TEN\n";

Letters3& board(GameSession& s) {
    eng::GameObject* controller = s.game().runtime().scene().find("LettersController");
    EXPECT_NE(controller, nullptr);
    return *controller->get<Letters3>();
}

// What each of the board's three views says is found: the flags, the named fields founded1 … founded10
// and the rows' tags (a row's index when its word is found).
struct Views {
    std::vector<bool> flags, fields, tags;
};
Views views(GameSession& s) {
    Letters3& b = board(s);
    Views v{b.foundFlags(), {}, {}};
    for (bool* field : b.foundedFlags()) v.fields.push_back(*field);
    for (std::size_t i = 0; i < v.fields.size(); ++i)
        v.tags.push_back(i < b.rows().size() && b.rows()[i]->tag() == std::to_string(i));
    return v;
}
std::vector<bool> only(std::vector<std::size_t> found) {
    std::vector<bool> f(10, false);
    for (std::size_t i : found) f[i] = true;
    return f;
}

TEST(FoundRecord, TheFlagsTheNamedFieldsAndTheRowTagsAgreeAfterEveryChange) {
    GameSession s(kPack);
    struct Step {
        const char* script;
        std::vector<bool> found;
    };
    const Step steps[] = {
        {"open 1", only({})},
        {"trace CAT\nwait 1", only({1})},
        {"click Home\nopen 1", only({1})},  // read back from the progress file
        {"trace ACT\nwait 2", only({0, 1})},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.script);
        s.run(step.script);
        const Views v = views(s);
        EXPECT_EQ(v.flags, step.found);
        EXPECT_EQ(v.fields, step.found);
        EXPECT_EQ(v.tags, step.found);
    }
    // A won level left through its Continue forgets its words in all three.
    s.waitForWinCard();
    board(s).leaveWon();
    const Views left = views(s);
    EXPECT_EQ(left.flags, only({}));
    EXPECT_EQ(left.fields, only({}));
    EXPECT_EQ(left.tags, only({}));
}

// The check reads the word the trace spelled, not the strip's labels, which only show it: relabelled to
// read CAT, the strip of a trace A-T-C still checks ATC.
TEST(FoundRecord, TheCheckedWordIsTheTracesNotTheStripsText) {
    GameSession s(kPack);
    s.run("open 1\npress button2\nenter button3\nenter button1");
    eng::GameObject* strip = s.game().runtime().scene().find("newLettersParent");
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->childCount(), 3u);
    const char* shown[] = {"C", "A", "T"};
    for (std::size_t i = 0; i < 3; ++i) strip->child(i)->getInChildren<eng::Text>(true)->text = shown[i];
    s.run("release\nwait 1");
    EXPECT_EQ(views(s).flags, only({}));
    EXPECT_EQ(s.state()["coins"], 0);
}

}  // namespace
