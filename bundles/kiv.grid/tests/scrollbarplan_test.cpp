// Which scroll bars a grid needs: none when the content fits exactly, the second bar when the
// first one takes its room, the corner only with both.

#include <gtest/gtest.h>

#include <memory>

#include "enginedoubles.h"
#include "kiv.grid/engine/grid.h"
#include "kiv.grid/engine/scrollbarplan.h"

namespace {

struct PlanCase {
    const char* title;
    int columns;  // template columns of 80 after the 32-pixel header
    int rows;     // rows of 22 under an 18-pixel header
    int width;
    int height;
    bool horizontal;
    bool vertical;
};

TEST(ScrollBarPlan, BarsFollowTheContentAndTheRoomTheyLeave) {
    const PlanCase cases[] = {
        {"content equals the room", 3, 4, 32 + 240, 18 + 88, false, false},
        {"one pixel wider", 3, 4, 32 + 239, 18 + 88 + 16, true, false},
        {"one pixel wider takes a row of room", 3, 4, 32 + 239, 18 + 88, true, true},
        {"one row too many", 3, 5, 32 + 240 + 100, 18 + 88, false, true},
        {"the vertical bar leaves too little width", 3, 5, 32 + 250, 18 + 88, true, true},
        {"the horizontal bar leaves too little height", 4, 4, 32 + 240, 18 + 100, true, true},
    };
    for (const PlanCase& c : cases) {
        gridtest::RecordTreeModel model;
        gridtest::TestGridOwner owner;
        owner.model = &model;
        auto& t = owner.addTemplate("t");
        for (int i = 0; i < c.columns; ++i)
            t.setField("f" + std::to_string(i), i, 0, 1, 1, nullptr, "", false);
        t.update();
        for (int i = 0; i < c.rows; ++i) model.rows().push("r");
        kiv::grid::Grid grid("g", &owner);
        grid.setSupportResize(false);
        grid.setSizeHints(c.width, c.height, 0, 0, 0);
        grid.place({0, 0, c.width - 1, c.height - 1});
        grid.relayout();
        const kiv::grid::ScrollBarPlan plan = grid.scrollBarPlan();
        EXPECT_EQ(plan.horizontal, c.horizontal) << c.title;
        EXPECT_EQ(plan.vertical, c.vertical) << c.title;
        EXPECT_EQ(plan.corner(), c.horizontal && c.vertical) << c.title;
        if (plan.vertical) {
            EXPECT_EQ(plan.verticalPage, c.height - 18) << c.title;
            EXPECT_EQ(plan.verticalMaximum,
                      c.rows * 22 + 1 - (c.height - 18) + (plan.horizontal ? 16 : 0))
                << c.title;
        }
    }
}

}  // namespace
