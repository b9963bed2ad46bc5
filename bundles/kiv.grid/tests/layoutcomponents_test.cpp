// The layouts made by id: the vertical stack and its share of the spare height, the fixed
// layout's extent and duplicate ids, the horizontal stub, over grids of a test core.

#include <string>

#include "enginedoubles.h"
#include "gridtesting.h"
#include "kiv.grid/cellevents.h"
#include "kiv.grid/engine/corelookup.h"
#include "kiv.grid/engine/grid.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/ilayout.h"
#include "kiv.grid/ilayoutitem.h"
#include "kiv.grid/layout/layoutimpls.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kivtest::call;

namespace {

// A procedure of a layout or grid called by name with its arguments as values.
template <class... Args>
kiv::RESULT callLayout(kiv::IComponent* component, const std::string& name, Args... args) {
    // The arguments are copies with names of their own, which lets tests pass literals. Whatever
    // the callee writes into them is lost with the copies, so tests that need an output use call
    // directly.
    return call(component, name, args...);
}

class LayoutComponents : public gridtest::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        viewModel = make("kiv.grid.Canvas");
        // The core is registered under the view model, which is the key a layout is given in
        // setViewModel. That has to happen before a layout asks for a grid.
        kiv::grid::registerCore(viewModel, &core);
    }
    void TearDown() override {
        // Taken out while the core member still exists, since the table was given its address and
        // the fixture is destroyed right after TearDown.
        kiv::grid::unregisterCore(viewModel);
        GridTest::TearDown();
    }

    // Answers a layout that already has the view model. Without one, createGrid makes nothing, as
    // the last test shows for a vertical layout.
    kiv::IComponent* layoutOf(const char* classId) {
        kiv::IComponent* layout = make(classId);
        kiv::IComponent* none = nullptr;
        EXPECT_EQ(callLayout(layout, "setViewModel", viewModel, none), RESULT_OK);
        return layout;
    }

    // Answers null when the layout refuses. The id is taken by value so that call gets a named
    // string.
    kiv::IComponent* createGrid(kiv::IComponent* layout, std::string id) {
        kiv::IComponent* grid = nullptr;
        if (call(layout, "createGrid", id, grid) != RESULT_OK) return nullptr;
        return grid;
    }

    // The engine's grid is reached through the component's owner pointer by an unchecked cast, so
    // this is only for non-null components that createGrid answered.
    static kiv::grid::Grid& engine(kiv::IComponent* grid) {
        return *reinterpret_cast<kiv::grid::Grid*>(grid->owner());
    }

    gridtest::TestGridOwner core;
    kiv::IComponent* viewModel = nullptr;
};

TEST_F(LayoutComponents, AVerticalLayoutSharesTheSpareHeight) {
    struct Case {
        const char* title;
        int count;
        int minimumHeights[3];
        int heights[3];
        int tops[3];
    };
    // The area 0 to 99 is inclusive, so 100 is shared out. Three flexible grids get 33 each and
    // the first takes the one left over: 34, 33, 33, with tops at 0, 0 + 34 and 34 + 33 = 67. In
    // the second case -40 fixes the first grid at 40, which leaves 60 for the other.
    const Case cases[] = {
        {"three flexible", 3, {10, 10, 10}, {34, 33, 33}, {0, 34, 67}},
        {"fixed and flexible", 2, {-40, 10}, {40, 60}, {0, 40}},
    };
    for (const Case& c : cases) {
        // A new layout per case, so that the grids of the case before take no share of this one's
        // height.
        kiv::IComponent* layout = layoutOf("kiv.grid.VLayout");
        kiv::IComponent* grids[3];
        for (int i = 0; i < c.count; ++i) {
            grids[i] = createGrid(layout, std::string(1, static_cast<char>('a' + i)));
            // Checked before use, because engine() goes through the pointer without a test of its
            // own.
            ASSERT_NE(grids[i], nullptr) << c.title;
            EXPECT_EQ(callLayout(grids[i], "setSizeHints", 0, 0, 0, c.minimumHeights[i], 0),
                      RESULT_OK);
        }
        ASSERT_EQ(callLayout(layout, "layout", 0, 0, 99, 99), RESULT_OK) << c.title;
        for (int i = 0; i < c.count; ++i) {
            const kiv::grid::Grid& g = engine(grids[i]);
            EXPECT_EQ(g.height(), c.heights[i]) << c.title << " " << i;
            EXPECT_EQ(g.rect().top, c.tops[i]) << c.title << " " << i;
            // The width is not shared: each grid gets the full 99 - 0 + 1.
            EXPECT_EQ(g.width(), 100) << c.title << " " << i;
        }
    }
}

TEST_F(LayoutComponents, AVerticalLayoutThatOverflowsMovesNothing) {
    kiv::IComponent* layout = layoutOf("kiv.grid.VLayout");
    // Asked before any grid exists: an empty vertical layout is not of fixed height and paints
    // nothing.
    EXPECT_EQ(kiv::grid::IVLayout::cast(layout)->isFixedHeight(), RESULT_NONE);
    kiv::grid::DrawContext context;
    EXPECT_EQ(kiv::grid::IVLayout::cast(layout)->paint(context), RESULT_NONE);
    kiv::IComponent* a = createGrid(layout, "a");
    kiv::IComponent* b = createGrid(layout, "b");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(callLayout(layout, "layout", 0, 0, 99, 99), RESULT_OK);
    // The place from a layout that succeeded, to compare with after the one that fails.
    const int top = engine(b).rect().top;
    // A negative minimum is a fixed height, so this grid alone wants 120 of the 100 there are.
    EXPECT_EQ(callLayout(a, "setSizeHints", 0, 0, 0, -120, 0), RESULT_OK);
    // The layout answers that it did nothing, and b keeps its earlier top instead of being pushed
    // below the area.
    EXPECT_EQ(callLayout(layout, "layout", 0, 0, 99, 99), RESULT_NONE);
    EXPECT_EQ(engine(b).rect().top, top);
}

TEST_F(LayoutComponents, AFixedLayoutCoversItsGridsAndKeepsTheFirstOfAnId) {
    kiv::IComponent* layout = layoutOf("kiv.grid.FixedLayout");
    kiv::IComponent* a = createGrid(layout, "a");
    kiv::IComponent* b = createGrid(layout, "b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(callLayout(a, "setSizeHints", 100, 50, 0, 0, 0), RESULT_OK);
    EXPECT_EQ(callLayout(b, "setSizeHints", 30, 30, 0, 0, 0), RESULT_OK);
    // A grid's place in a fixed layout comes from its Position property, given as a record with
    // the left and top values.
    kiv::data::Record at;
    at.setValueByName("_left", 120);
    at.setValueByName("_top", 0);
    EXPECT_EQ(b->setProperty("Position", at, kiv::Order()), RESULT_OK);
    // The area passed is a single pixel, yet the extent checked next is larger: it comes from the
    // grids' places and sizes.
    ASSERT_EQ(callLayout(layout, "layout", 0, 0, 0, 0), RESULT_OK);
    int width = 0;
    int height = 0;
    ASSERT_EQ(kiv::grid::IFixedLayout::cast(layout)->size(width, height), RESULT_OK);
    // The right edge of b decides the width, 120 + 30 = 150, and the taller grid a decides the
    // height, 50 against 30.
    EXPECT_EQ(width, 150);
    EXPECT_EQ(height, 50);
    EXPECT_EQ(engine(b).rect().left, 120);
    EXPECT_EQ(engine(b).rect().width(), 30);

    // The layout's own minimum width of -200 raises the extent from 150 to 200. The height has no
    // such hint and stays at 50.
    EXPECT_EQ(callLayout(layout, "setSizeHints", 0, 0, -200, 0, 0), RESULT_OK);
    ASSERT_EQ(callLayout(layout, "layout", 0, 0, 0, 0), RESULT_OK);
    kiv::grid::IFixedLayout::cast(layout)->size(width, height);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 50);
    int minimumWidth = 0;
    kiv::grid::IFixedLayout::cast(layout)->minimumSize(minimumWidth, height);
    // minimumSize hands back the hint with its sign, while size gives the resulting 200.
    EXPECT_EQ(minimumWidth, -200);

    // The refusal leaves the first grid in place, still reachable under its id.
    EXPECT_EQ(createGrid(layout, "a"), nullptr);
    EXPECT_EQ(engine(a).id(), "a");
}

// Built here, the layout finds the test core in this binary's table of cores.
TEST_F(LayoutComponents, ASecondGridOfAnIdIsNeitherKeptNorLeftWithTheCore) {
    kiv::grid::FixedLayoutImpl layout;
    kiv::IComponent* none = nullptr;
    ASSERT_EQ(layout.setViewModel(viewModel, none), RESULT_OK);
    kiv::IComponent* first = nullptr;
    ASSERT_EQ(layout.createGrid("a", first), RESULT_OK);
    ASSERT_NE(first, nullptr);
    // The grid belongs to the core and not to the layout, which is why the number of grids is
    // checked at the core below.
    EXPECT_EQ(engine(first).owner(), &core);
    kiv::IComponent* second = nullptr;
    EXPECT_EQ(layout.createGrid("a", second), RESULT_NONE);
    EXPECT_EQ(second, nullptr);
    // Had the refused grid been left with the core, there would be 2 here.
    EXPECT_EQ(core.grids.size(), 1u);
    // Clearing the layout also takes its grids from the core, so none of them outlives the layout
    // built on this stack.
    EXPECT_EQ(layout.clear(), RESULT_OK);
    EXPECT_TRUE(core.grids.empty());
}

TEST_F(LayoutComponents, WithoutViewModelOrInAHorizontalLayoutNoGridIsMade) {
    kiv::IComponent* bare = make("kiv.grid.VLayout");
    EXPECT_EQ(createGrid(bare, "a"), nullptr);

    kiv::IComponent* horizontal = layoutOf("kiv.grid.HLayout");
    // Starts as a non-null pointer, so that the null checked below shows that the refused call
    // wrote its output.
    kiv::IComponent* out = viewModel;
    std::string id = "a";
    EXPECT_EQ(call(horizontal, "createGrid", id, out), RESULT_NONE);
    EXPECT_EQ(out, nullptr);
    // The horizontal layout still answers OK to these two, although it makes no grids to lay out.
    EXPECT_EQ(callLayout(horizontal, "isFixedWidth"), RESULT_OK);
    EXPECT_EQ(callLayout(horizontal, "layout", 0, 0, 9, 9), RESULT_OK);
    EXPECT_TRUE(core.grids.empty());

    // A vertical layout without grids has nothing to paint.
    kiv::grid::DrawContext context;
    EXPECT_EQ(kiv::grid::ILayoutItem::cast(layoutOf("kiv.grid.VLayout"))->paint(context),
              RESULT_NONE);
}

}  // namespace
