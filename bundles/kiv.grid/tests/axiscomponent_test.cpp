// The axis and repeat-axis components over a grid's axes, unbound ones, and the transform and
// canvas components that keep nothing.

#include <memory>

#include "enginedoubles.h"
#include "gridtesting.h"
#include "kiv.grid/engine/grid.h"
#include "kiv.grid/iaxis.h"
#include "kiv.grid/imatrix2d.h"
#include "kiv.grid/irepeataxis.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

using gridtest::GridTest;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kivtest::call;

namespace {

// A procedure called by name with its arguments as values.
template <class... Args>
kiv::RESULT callWith(kiv::IComponent* component, const std::string& name, Args... args) {
    // The parameters are copies, which lets a caller pass literals where call wants variables. A
    // procedure that answers through an argument must go through call directly, since its output
    // would land in the copy here and be lost.
    return call(component, name, args...);
}

TEST_F(GridTest, AGridsAxisComponentsReachItsAxes) {
    gridtest::TestGridOwner owner;
    auto grid = std::make_unique<kiv::grid::Grid>("g", &owner);
    kiv::IComponent* columns = grid->columnAxisComponent();
    kiv::IComponent* rows = grid->rowAxisComponent();
    ASSERT_NE(kiv::grid::IAxis::cast(columns), nullptr);
    ASSERT_NE(kiv::grid::IRepeatAxis::cast(rows), nullptr);
    // The component identifies what it is bound to by the address of the grid's own axis, held as
    // an integer, so the setters below change that very axis.
    EXPECT_EQ(columns->owner(), reinterpret_cast<uint64_t>(&grid->columnAxis()));

    EXPECT_EQ(callWith(columns, "setLocked", 2), RESULT_OK);
    EXPECT_EQ(grid->columnAxis().lockedCount(), 2);
    // A negative header size is refused and leaves the 32 in place, while 0 is accepted, so the
    // lower bound is inclusive. Item 0 is the header: width(0) follows setHeaderSize.
    EXPECT_EQ(callWith(columns, "setHeaderSize", -1), RESULT_NONE);
    EXPECT_EQ(grid->columnAxis().width(0), 32);
    EXPECT_EQ(callWith(columns, "setHeaderSize", 0), RESULT_OK);
    EXPECT_EQ(grid->columnAxis().width(0), 0);
    int size = -1;
    int item = 4;
    EXPECT_EQ(call(columns, "getSize", item, size), RESULT_OK);
    EXPECT_EQ(size, 80);
    // With the limits 50 and 100 a request for 150 still answers RESULT_OK, but 100 is what gets
    // stored. Success therefore does not mean that the size was taken as given.
    grid->columnAxis().setConstraint(4, 50, 100, false);
    EXPECT_EQ(callWith(columns, "setSize", 4, 150), RESULT_OK);
    EXPECT_EQ(call(columns, "getSize", item, size), RESULT_OK);
    EXPECT_EQ(size, 100);
    EXPECT_EQ(callWith(columns, "setSize", -1, 10), RESULT_NONE);

    // The same settings can be reached as properties, with the value held in a named field of a
    // record. The property is written as "Locked" and read back as "locked".
    kiv::data::Record locked;
    locked.setValueByName("_count", 3);
    EXPECT_EQ(rows->setProperty("Locked", locked, kiv::Order()), RESULT_OK);
    kiv::data::Record header;
    header.setValueByName("_size", 0);
    EXPECT_EQ(rows->setProperty("HeaderSize", header, kiv::Order()), RESULT_OK);
    EXPECT_EQ(grid->rowAxis().lockedCount(), 3);
    EXPECT_EQ(grid->rowAxis().headerHeight(), 0);
    kiv::data::Record out;
    kiv::Order order;
    ASSERT_EQ(rows->getProperty("locked", out, order), RESULT_OK);
    int count = 0;
    EXPECT_TRUE(out.getValueByName("_count", count));
    EXPECT_EQ(count, 3);
}

TEST_F(GridTest, AnUnboundAxisAnswersZeroButForWhatKeepsNothing) {
    for (const char* id : {"kiv.grid.Axis", "kiv.grid.RepeatAxis"}) {
        kiv::IComponent* axis = make(id);
        ASSERT_NE(axis, nullptr) << id;
        EXPECT_EQ(callWith(axis, "setLocked", 1), RESULT_NONE) << id;
        // The -5 is a marker no call here should produce, so finding it again shows that the
        // output was not written.
        int value = -5;
        EXPECT_EQ(call(axis, "getLocked", value), RESULT_NONE) << id;
        EXPECT_EQ(value, -5) << id;
        // These two answer RESULT_OK even without an axis, yet getLastAxisNumber leaves its output
        // alone. A caller has to initialise the variable itself.
        EXPECT_EQ(callWith(axis, "setDefaultSize", 9), RESULT_OK) << id;
        EXPECT_EQ(call(axis, "getLastAxisNumber", value), RESULT_OK) << id;
        EXPECT_EQ(value, -5) << id;
        kiv::data::Record locked;
        locked.setValueByName("_count", 1);
        EXPECT_EQ(axis->setProperty("Locked", locked, kiv::Order()), RESULT_NONE) << id;
        EXPECT_EQ(axis->owner(), 0u) << id;
    }
}

TEST_F(GridTest, TheTransformAndTheCanvasKeepNothing) {
    kiv::IComponent* matrix = make("kiv.grid.Matrix2d");
    ASSERT_NE(kiv::grid::IMatrix2d::cast(matrix), nullptr);
    // The marker differs from the 2.0 set next, so reading 7.5 afterwards shows both that the
    // scale was not stored and that getScale did not write.
    float scale = 7.5f;
    EXPECT_EQ(callWith(matrix, "setScale", 2.0f), RESULT_OK);
    EXPECT_EQ(call(matrix, "getScale", scale), RESULT_OK);
    EXPECT_EQ(scale, 7.5f);
    // Offset needs both coordinates: _ox alone is refused, and _ox with _oy is accepted.
    kiv::data::Record onlyX;
    onlyX.setValueByName("_ox", 1.0f);
    EXPECT_EQ(matrix->setProperty("Offset", onlyX, kiv::Order()), RESULT_NONE);
    kiv::data::Record both;
    both.setValueByName("_ox", 1.0f).setValueByName("_oy", 2.0f);
    EXPECT_EQ(matrix->setProperty("Offset", both, kiv::Order()), RESULT_OK);

    kiv::IComponent* canvas = make("kiv.grid.Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(callWith(canvas, "canvasOperation2"), RESULT_OK);
    EXPECT_EQ(callWith(canvas, "canvasOperation5", 1, 2), RESULT_OK);
    kiv::data::Record any;
    EXPECT_EQ(canvas->setProperty("Anything", any, kiv::Order()), 17);
}

}  // namespace
