/*
 * Checks what a copy of an object tree takes from its template and what stays behind. SetUp builds
 * a tile with one of each component under test, two children and two scripts, of which only one is
 * copyable, plus a board to serve as the new parent. The tests copy the tile with instantiate, or
 * with cloneTree for a copy that never joins the scene, and then compare values, identities and
 * positions. Callbacks and scripts on both template and copy write to the same journal, so its
 * lines show which of them ran.
 */
#include <gtest/gtest.h>

#include "../EngineTestSupport.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectSize.h"
#include "engine/ui/Text.h"

namespace {

using enginetest::Journal;
using enginetest::Recorder;
using enginetest::TestRuntime;

/// A script that must come along when its template is copied: its fields are copied, it wakes at once.
class Carried : public eng::CopyableScript<Carried> {
public:
    // Inside the parentheses the names mean the parameters, so the member pointer takes the
    // address of the caller's journal.
    Carried(Journal& journal, int value) : journal(&journal), value(value) {}
    void awake() override { journal->push_back("carried:awake:" + std::to_string(value)); }
    void start() override { journal->push_back("carried:start:" + std::to_string(value)); }
    // Copying the script copies this pointer, so a copy reports into the same journal as its
    // template.
    Journal* journal;
    int value;
};

// Images hold only its address, so it lives at namespace scope; the copy test compares that
// address to show that the sprite is shared, not duplicated.
const eng::Sprite kTileSprite{"tile", {}};

class TemplateCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        board = &scene.createObject("board");
        // The offset makes local and world positions differ once the tile is copied under the
        // board; at the origin the position checks could not tell them apart.
        board->setLocalPosition({100.0f, 200.0f, 0.0f});
        tile = &scene.createObject("tile");
        tile->setTag("tile");
        tile->setLocalPosition({10.0f, 20.0f, 0.0f});
        auto& button = tile->add<eng::Button>();
        // The second argument is the listener's key, here the journal's address. The next listener
        // is added without one, so the button test can replace or remove each separately.
        button.addClickListener([this] { journal.push_back("click"); }, &journal);
        button.addClickListener([this] { journal.push_back("click2"); });
        button.onPointerDown = [this] { journal.push_back("down"); };
        button.onPointerEnter = [this] { journal.push_back("enter"); };
        button.onPointerUp = [this] { journal.push_back("up"); };
        button.setInteractable(false);
        auto& text = tile->add<eng::Text>();
        text.text = "Q";
        text.fontSize = 90.0f;
        auto& image = tile->add<eng::Image>();
        image.sprite = &kTileSprite;
        image.tint = eng::Color::hex(0x336699);
        image.raycastTarget = true;
        tile->add<eng::RectSize>(158.0f, 160.0f);
        auto& overlay = tile->add<eng::Overlay>();
        overlay.overrideSorting = true;
        overlay.sortingOrder = 7;
        auto& animator = tile->add<eng::Animator>();
        // Template and copy are both named "tile", so the callback also logs the parent's name to
        // show which object the clip ended on.
        animator.addClip({"fly", 0.5f, false, eng::Animator::Effect::Pop,
                          [this](eng::GameObject& o) { journal.push_back("end:" + o.name() + ":" + o.parent()->name()); }});
        // Recorder is the script that must not be copied; its "plain" lines can therefore come
        // only from the template.
        tile->add<Recorder>(journal, "plain");
        tile->add<Carried>(journal, 42);
        eng::GameObject& label = tile->createChild("label");
        label.add<eng::Text>().text = "inner";
        label.setLocalPosition({1.0f, 2.0f, 0.0f});
        eng::GameObject& hidden = tile->createChild("hidden");
        // An inactive child, to show that copying neither skips it nor switches it on.
        hidden.setActive(false);
        hidden.add<eng::RectSize>(5.0f, 6.0f);
        tile->setActive(true);
        // Lets the template's scripts wake and start, and the journal is then cleared, so each
        // test sees only what happens after this point.
        engine.frames(1);
        journal.clear();
    }

    TestRuntime engine;
    eng::Scene& scene = engine.scene();
    Journal journal;
    eng::GameObject* board = nullptr;
    eng::GameObject* tile = nullptr;
};

TEST_F(TemplateCopyTest, InstantiateDeepCopiesTheSubtreeWithItsCopyableComponents) {
    // With false the copy keeps the template's local position, so under the board it moves in
    // world space: 100 + 10 and 200 + 20 give (110, 220).
    eng::GameObject& copy = scene.instantiate(*tile, board, false);

    // Tree: same names, tags, flags and local positions, under the new parent as its last child.
    EXPECT_EQ(copy.parent(), board);
    EXPECT_EQ(board->child(board->childCount() - 1), &copy);
    EXPECT_EQ(copy.name(), "tile");
    EXPECT_EQ(copy.tag(), "tile");
    EXPECT_EQ(copy.localPosition(), (eng::Vec3{10.0f, 20.0f, 0.0f}));
    EXPECT_EQ(copy.position(), (eng::Vec3{110.0f, 220.0f, 0.0f}));
    ASSERT_EQ(copy.childCount(), 2u);
    EXPECT_EQ(copy.child(0)->name(), "label");
    EXPECT_EQ(copy.child(0)->localPosition(), (eng::Vec3{1.0f, 2.0f, 0.0f}));
    ASSERT_NE(copy.child(0)->get<eng::Text>(), nullptr);
    EXPECT_EQ(copy.child(0)->get<eng::Text>()->text, "inner");
    EXPECT_FALSE(copy.child(1)->activeSelf());
    ASSERT_NE(copy.child(1)->get<eng::RectSize>(), nullptr);
    EXPECT_EQ(copy.child(1)->get<eng::RectSize>()->size, (eng::Vec2{5.0f, 6.0f}));

    // Components: new objects with the template's values.
    auto* text = copy.get<eng::Text>();
    auto* image = copy.get<eng::Image>();
    auto* rect = copy.get<eng::RectSize>();
    auto* overlay = copy.get<eng::Overlay>();
    ASSERT_TRUE(text && image && rect && overlay);
    EXPECT_NE(text, tile->get<eng::Text>());
    // The copied component has to point back to its new owner, not to the template.
    EXPECT_EQ(&text->gameObject(), &copy);
    EXPECT_EQ(text->text, "Q");
    EXPECT_EQ(text->fontSize, 90.0f);
    EXPECT_EQ(image->sprite, &kTileSprite);
    EXPECT_EQ(image->tint, eng::Color::hex(0x336699));
    EXPECT_TRUE(image->raycastTarget);
    EXPECT_EQ(rect->size, (eng::Vec2{158.0f, 160.0f}));
    EXPECT_TRUE(overlay->overrideSorting);
    EXPECT_EQ(overlay->sortingOrder, 7);

    // Editing the copy leaves the template alone.
    text->text = "Z";
    rect->size = {1.0f, 1.0f};
    copy.child(0)->setName("changed");
    EXPECT_EQ(tile->get<eng::Text>()->text, "Q");
    EXPECT_EQ(tile->get<eng::RectSize>()->size, (eng::Vec2{158.0f, 160.0f}));
    EXPECT_EQ(tile->child(0)->name(), "label");
}

TEST_F(TemplateCopyTest, CopiedButtonKeepsListenersHandlersAndFlags) {
    eng::GameObject& copy = scene.instantiate(*tile, nullptr);
    // Removes the awake line that Carried wrote during instantiate, leaving only the button's
    // calls to compare.
    journal.clear();
    auto* button = copy.get<eng::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button, tile->get<eng::Button>());
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(button->clickListenerCount(), 2u);
    // click() runs the listeners although the copy is not interactable, in the order they were
    // added.
    button->click();
    button->onPointerDown();
    button->onPointerEnter();
    button->onPointerUp();
    EXPECT_EQ(journal, (Journal{"click", "click2", "down", "enter", "up"}));

    // The keyed listener is still keyed in the copy: binding it again replaces it, and removal works.
    journal.clear();
    button->addClickListener([this] { journal.push_back("rebound"); }, &journal);
    // Still two: the same key replaced the first listener instead of adding a third.
    EXPECT_EQ(button->clickListenerCount(), 2u);
    // nullptr removes the listener that was added without a key, "click2", so the next click logs
    // only "rebound".
    button->removeClickListener(nullptr);
    button->click();
    EXPECT_EQ(journal, (Journal{"rebound"}));
    EXPECT_EQ(tile->get<eng::Button>()->clickListenerCount(), 2u);
}

TEST_F(TemplateCopyTest, CopiedAnimatorPlaysItsClipsAndEndsOnTheCopy) {
    eng::GameObject& copy = scene.instantiate(*tile, board);
    auto* animator = copy.get<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    animator->setBool("fly", true);
    // The flag belongs to each animator, so setting it on the copy must not start the template's
    // clip.
    EXPECT_FALSE(tile->get<eng::Animator>()->getBool("fly"));
    // Four frames of 0.25 s make 1 s, enough for the clip to end; the single line expected below
    // also shows that it ends only once.
    engine.frames(4);
    Journal ends;
    // rfind from position 0 matches only at the start of the line, which leaves out the script
    // lines logged in the same frames.
    for (const auto& line : journal)
        if (line.rfind("end:", 0) == 0) ends.push_back(line);
    EXPECT_EQ(ends, (Journal{"end:tile:board"}));
    EXPECT_FALSE(tile->get<eng::Animator>()->animating());
}

TEST_F(TemplateCopyTest, OnlyCopyableScriptsComeAlongAndTheyWakeAtOnce) {
    eng::GameObject& copy = scene.instantiate(*tile, board);
    EXPECT_EQ(copy.get<Recorder>(), nullptr);
    auto* carried = copy.get<Carried>();
    ASSERT_NE(carried, nullptr);
    EXPECT_NE(carried, tile->get<Carried>());
    EXPECT_EQ(carried->value, 42);
    // Awake ran inside instantiate; start waits for the next frame, and only the copy's hooks run.
    EXPECT_EQ(journal, (Journal{"carried:awake:42"}));
    EXPECT_TRUE(carried->awoken());
    EXPECT_FALSE(carried->started());
    engine.frames(1);
    // The update line comes from the template's Recorder. The template's Carried adds nothing, as
    // it had already started in SetUp and has no update hook.
    EXPECT_EQ(journal, (Journal{"carried:awake:42", "carried:start:42", "plain:update"}));
    EXPECT_TRUE(carried->started());
}

TEST_F(TemplateCopyTest, WorldPositionStaysKeepsTheCopyWhereTheTemplateIs) {
    struct Case {
        bool worldPositionStays;
        eng::Vec3 local;
    };
    // When the world position stays, the local one is what remains after taking off the board's:
    // 10 - 100 = -90 and 20 - 200 = -180.
    const Case cases[] = {{false, {10.0f, 20.0f, 0.0f}}, {true, {-90.0f, -180.0f, 0.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldPositionStays);
        eng::GameObject& copy = scene.instantiate(*tile, board, c.worldPositionStays);
        EXPECT_EQ(copy.localPosition(), c.local);
    }
}

// A copy that is made and dropped without entering the tree must leave no trace in the scene.
TEST_F(TemplateCopyTest, DroppedCloneLeavesNoScriptBehind) {
    const std::size_t before = scene.scripts().size();
    {
        // The caller owns this clone, and it is freed at the end of the block without ever being
        // given a parent or a place in the scene.
        std::unique_ptr<eng::GameObject> loose = tile->cloneTree();
        ASSERT_NE(loose->get<Carried>(), nullptr);
    }
    engine.frames(2);  // would run hooks of the freed copy if it were still listed
    std::size_t live = 0;
    // The list can hold null entries, so only the non-null ones are counted as live.
    for (eng::Script* s : scene.scripts()) live += s ? 1 : 0;
    EXPECT_EQ(live, before);
    // Only the template's two updates appear; there is no "carried:awake" line, so cloneTree alone
    // does not wake the copied script.
    EXPECT_EQ(journal, (Journal{"plain:update", "plain:update"}));
}

}  // namespace
