#include "engine/ui/VirtualList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../EngineTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scrollbar.h"

namespace {

// 1000 items in rows of 4, each row 100 units apart (cells 80 high), in a window of 500 units:
// about six rows show at a time, of 250.
struct ListRig {
    enginetest::TestRuntime engine;
    eng::GameObject& window = engine.scene().createObject("window");
    eng::GameObject& content = window.createChild("content");
    eng::Scrollbar& bar = window.add<eng::Scrollbar>();
    eng::ScrollView& view = window.add<eng::ScrollView>();
    eng::VirtualList& list = content.add<eng::VirtualList>();
    int made = 0;
    std::vector<std::pair<int, bool>> heard;  // (index, given an item) as the listener heard them

    ListRig() {
        list.count = 1000;
        list.columns = 4;
        list.cell = {80.0f, 80.0f};
        list.spacing = {20.0f, 20.0f};
        list.make = [this](eng::GameObject& parent) -> eng::GameObject& {
            ++made;
            eng::GameObject& item = parent.createChild("blank");
            item.add<eng::Button>();
            return item;
        };
        list.bind = [](int index, eng::GameObject& item) { item.setName("item" + std::to_string(index)); };
        list.addListener([this](int index, eng::GameObject* item) { heard.emplace_back(index, item != nullptr); });
        view.content = &content;
        view.bar = &bar;
        view.viewHeight = 500.0f;
        view.contentHeight = list.contentHeight();
        view.apply();
    }
    // The indices of the items made and active now, checked against their names and places, and
    // the children in index order with the spares after them.
    std::set<int> shown() {
        std::set<int> indices;
        bool spareSeen = false;
        for (std::size_t i = 0; i < content.childCount(); ++i) {
            const eng::GameObject& item = *content.child(i);
            if (!item.activeSelf()) {
                spareSeen = true;
                continue;
            }
            const int index = list.indexOf(item);
            EXPECT_FALSE(spareSeen) << "item " << index << " lies after a spare";
            EXPECT_TRUE(indices.empty() || index > *indices.rbegin()) << "item " << index << " is out of order";
            EXPECT_EQ(item.name(), "item" + std::to_string(index));
            EXPECT_EQ(item.localPosition(), list.itemPosition(index));
            indices.insert(index);
        }
        return indices;
    }
};

std::set<int> range(int first, int last) {
    std::set<int> out;
    for (int i = first; i <= last; ++i) out.insert(i);
    return out;
}

// The list makes the rows the window meets and one more each side, whatever its length; scrolled,
// it reuses the objects that left, so the number made stays that of one window.
TEST(VirtualListTest, MakesOnlyTheRowsNearTheWindowAndReusesThemAsItScrolls) {
    ListRig rig;
    EXPECT_FLOAT_EQ(rig.list.contentHeight(), 250 * 80.0f + 249 * 20.0f);
    EXPECT_EQ(rig.list.itemPosition(5), (eng::Vec3{-50.0f, 140.0f, 0.0f}));
    EXPECT_EQ(rig.shown(), range(0, 4 * 6 - 1)) << "rows 0 to 4 meet the window, row 5 is the margin";
    const int atTop = rig.made;
    EXPECT_EQ(atTop, 24);

    struct Stop {
        float value;  // the scroll bar
        int firstRow, lastRow;
    };
    // The window at offset o shows units o to o + 500 of 24 980; rows r cover r * 100 to r * 100 + 80.
    const Stop stops[] = {{1.0f, 244, 249}, {0.5f, 121, 128}, {0.0f, 0, 5}, {200.0f / 24480.0f, 1, 7}, {0.25f, 60, 67}};
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.value);
        rig.bar.setValue(s.value);
        rig.engine.frames(1);
        EXPECT_EQ(rig.shown(), range(4 * s.firstRow, 4 * s.lastRow + 3));
        EXPECT_LE(rig.made, atTop + 8) << "objects are reused, not made anew";
        EXPECT_EQ(rig.list.item(4 * s.firstRow)->name(), "item" + std::to_string(4 * s.firstRow));
        EXPECT_EQ(rig.list.item(4 * s.firstRow + 40), nullptr) << "ten rows on is not made";
    }
    EXPECT_LE(rig.content.childCount(), static_cast<std::size_t>(atTop + 8));
}

// A reused object is a new one to whoever held it: its Weak references empty, and the listeners
// hear the old item lose it before the new one gets it.
TEST(VirtualListTest, AReusedItemDropsItsHoldersAndTellsTheListeners) {
    ListRig rig;
    eng::GameObject& first = *rig.list.item(0);
    const eng::Weak<eng::Button> held = first.get<eng::Button>()->weakAs<eng::Button>();
    rig.heard.clear();
    rig.bar.setValue(1.0f);
    rig.engine.frames(1);
    EXPECT_FALSE(held) << "a press on item 0 must not click what the object shows now";
    const int now = rig.list.indexOf(first);
    EXPECT_GE(now, 4 * 244) << "the object was reused near the end";
    auto at = [&rig](std::pair<int, bool> event) {
        return std::find(rig.heard.begin(), rig.heard.end(), event) - rig.heard.begin();
    };
    ASSERT_LT(at({0, false}), static_cast<long>(rig.heard.size()));
    ASSERT_LT(at({now, true}), static_cast<long>(rig.heard.size()));
    EXPECT_LT(at({0, false}), at({now, true}));
    EXPECT_EQ(rig.heard.size(), 48u) << "the 24 items at the top lost their objects to the 24 at the end";
}

// An item far from the window can be made on demand, in its place; the next scroll reuses it.
// A list shortened below its made items lets them go.
TEST(VirtualListTest, RealisesAFarItemOnDemandAndForgetsItemsPastTheCount) {
    ListRig rig;
    EXPECT_EQ(rig.list.realise(-1), nullptr);
    EXPECT_EQ(rig.list.realise(1000), nullptr);
    eng::GameObject* far = rig.list.realise(777);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->name(), "item777");
    EXPECT_EQ(far->localPosition(), rig.list.itemPosition(777));
    EXPECT_EQ(rig.list.realise(777), far) << "made once";
    rig.engine.frames(1);
    EXPECT_EQ(rig.list.item(777), far) << "kept while the window stays";
    rig.bar.setValue(0.1f);
    rig.engine.frames(1);
    EXPECT_EQ(rig.list.item(777), nullptr);

    rig.list.count = 10;
    rig.view.contentHeight = rig.list.contentHeight();
    rig.engine.frames(1);
    EXPECT_EQ(rig.shown(), range(0, 9));
}

}  // namespace
