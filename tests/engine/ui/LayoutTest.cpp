#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include "../EngineTestSupport.h"

namespace {

// A grid of five visible cells (and one hidden) laid out for several column counts: positions go
// row by row, the hidden child keeps its place untouched, and a count below one acts as one column.
TEST(GridLayoutTest, LaysOutVisibleChildrenRowByRowForAnyColumnCount) {
    enginetest::TestRuntime engine;
    eng::GameObject& grid = engine.scene().createObject("grid");
    auto& layout = grid.add<eng::GridLayout>();
    layout.cell = {100.0f, 50.0f};
    layout.spacing = {10.0f, 20.0f};
    for (int i = 0; i < 6; ++i) grid.createChild("cell" + std::to_string(i));
    grid.child(2)->setActive(false);
    grid.child(2)->setLocalPosition({-1.0f, -1.0f, 0.0f});
    struct Case {
        int columns;
        float height;
        eng::Vec3 last;  // the fifth visible cell
    };
    const Case cases[] = {
        {5, 50.0f, {220.0f, 25.0f, 0.0f}},
        {2, 190.0f, {-55.0f, 165.0f, 0.0f}},
        {1, 330.0f, {0.0f, 305.0f, 0.0f}},
        {0, 330.0f, {0.0f, 305.0f, 0.0f}},
        {-3, 330.0f, {0.0f, 305.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        layout.columns = c.columns;
        engine.frames(1);
        EXPECT_EQ(grid.child(5)->localPosition(), c.last);
        EXPECT_EQ(layout.contentHeight(), c.height);
        EXPECT_EQ(grid.child(2)->localPosition(), (eng::Vec3{-1.0f, -1.0f, 0.0f}));
    }
}

}  // namespace
