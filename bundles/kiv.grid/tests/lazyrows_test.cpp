// A long grid makes its top-level rows as they are reached: the first layout makes the rows in
// view, and a scroll, a step or a row asked by index or by object makes that row, bound to the
// model's record at its place, also after inserts, removals and reorders. When the templates'
// heights differ, every row is made at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.grid/engine/rowaxis.h"
#include "kiv.grid/engine/rowitem.h"
#include "rowsgrid.h"

using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::grid::RowAxis;
using kiv::grid::RowItem;

namespace {

constexpr int kRows = 500;
constexpr int kHeight = 400;
// The rows of 22 from the offset within the grid's height: those the auto width measures (the
// track shows one fewer under the header).
constexpr int kInView = kHeight / 22 + 1;

class LazyRows : public ::testing::Test, public gridtest::RowsGrid {
public:
    void SetUp() override { makeGrid(kRows, kHeight); }

    // The model rows the row track shows, by their names.
    std::vector<std::string> shown() {
        std::vector<std::string> names;
        for (const auto& segment : grid->rowTrack().segments()) {
            if (segment.row != nullptr) names.push_back(segment.row->object.record().keyword());
        }
        return names;
    }
    std::vector<std::string> names(int from, int count) {
        std::vector<std::string> out;
        for (int i = from; i < from + count && i < static_cast<int>(model.rows().count()); ++i)
            out.push_back(model.rows().at(static_cast<unsigned int>(i)).keyword());
        return out;
    }
    void scrollToIndex(int index) { grid->setScrollPos(-1, index * 22); }
    // Every row let go and laid out again at the top.
    void fresh() {
        axis().clearRows();
        grid->setScrollPos(0, 0);
    }

    // The row is the model's row at index: its object, its index, found by serial and object.
    void expectBound(RowItem* row, int index) {
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->childIndex, index);
        EXPECT_TRUE(row->object.record().is(model.rows().at(static_cast<unsigned int>(index))));
        EXPECT_EQ(axis().rowBySerial(row->serial()), row);
        EXPECT_EQ(axis().rowByObject(row->object), row);
        RecordRef found;
        ASSERT_TRUE(axis().findRowObject(row, found));
        EXPECT_TRUE(found.record().is(row->object.record()));
    }
};

TEST_F(LazyRows, TheFirstLayoutMakesTheRowsInView) {
    EXPECT_EQ(axis().root().childCount(), kRows);
    EXPECT_EQ(axis().madeTopRows(), kInView);
    EXPECT_EQ(shown(), names(0, kInView - 1));
    EXPECT_EQ(axis().scrollingRows().size(), kRows);
    EXPECT_EQ(axis().scrollingRows().totalHeight, kRows * 22);
}

TEST_F(LazyRows, AReachedRowIsTheModelsRowAtItsPlace) {
    struct Case {
        const char* name;
        int index;
        // Reaches the row at index and answers it.
        RowItem* (*reach)(LazyRows& test, int index);
        int made;  // rows made by the reach
    };
    const Case cases[] = {
        {"asked by index", 300, [](LazyRows& t, int i) { return t.axis().topRow(i); }, 1},
        {"child row of the top level", 77,
         [](LazyRows& t, int i) { return t.axis().childRow(nullptr, i); }, 1},
        {"stepped to from the last row in view", kInView,
         [](LazyRows& t, int i) {
             RowItem* next = nullptr;
             std::string field;
             return t.axis().cellAfter(t.axis().topRow(i - 1), "name", next, field) &&
                            field == "name"
                        ? next
                        : nullptr;
         },
         1},
        {"scrolled to", 250,
         [](LazyRows& t, int i) {
             t.scrollToIndex(i);
             return t.grid->rowTrack().segments().at(1).row;
         },
         kInView},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        ASSERT_EQ(axis().madeTopRows(), kInView);
        const int before = axis().madeTopRows();
        RowItem* row = c.reach(*this, c.index);
        expectBound(row, c.index);
        EXPECT_EQ(axis().madeTopRows(), before + c.made);
    }
}

// A row asked for by its object is found once every top-level row is bound: the first such
// question makes them all, a made row's object is found without; the open state of an unmade
// row needs none made.
TEST_F(LazyRows, RowsByObjectAreFoundOnceBound) {
    RowItem* shownRow = axis().topRow(3);
    EXPECT_EQ(axis().rowByObject(shownRow->object), shownRow);
    EXPECT_EQ(axis().madeTopRows(), kInView);
    const RecordRef far(model.rows().at(420u));
    EXPECT_EQ(axis().madeRowByObject(far), nullptr);
    EXPECT_EQ(axis().madeTopRows(), kInView);
    RowItem* row = axis().rowByObject(far);
    expectBound(row, 420);
    EXPECT_EQ(axis().madeTopRows(), kRows);
    Record stranger("stranger");
    EXPECT_EQ(axis().rowByObject(RecordRef(stranger)), nullptr);
}

// Rows made before and after a change each stand for the model's row at their place; rows not
// reached stay unmade.
TEST_F(LazyRows, InsertsRemovalsAndReordersKeepTheRowsBound) {
    RowItem* far = axis().topRow(300);
    const unsigned long long farSerial = far->serial();

    model.rows().insert(250, "inserted");
    ASSERT_TRUE(axis().insertChild(nullptr, 250));
    model.rows().remove(10u);
    ASSERT_TRUE(axis().removeChild(nullptr, 10));
    grid->relayout();
    EXPECT_EQ(far->childIndex, 300) << "one row in above it, one out";
    expectBound(far, 300);
    expectBound(axis().topRow(249), 249);
    EXPECT_EQ(axis().topRow(249)->object.record().keyword(), "inserted");
    scrollToIndex(245);
    EXPECT_EQ(shown(), names(245, kInView - 1));

    // A row not made yet, alone.
    model.rows().remove(450u);
    ASSERT_TRUE(axis().removeChild(nullptr, 450));
    grid->relayout();
    EXPECT_EQ(axis().scrollingRows().size(), kRows - 1);
    scrollToIndex(440);
    EXPECT_EQ(shown(), names(440, kInView - 1));

    // Reversed, as a sort does: the rows made keep their serials at their new places.
    std::vector<int> order;
    for (int i = kRows - 2; i >= 0; --i) order.push_back(i);
    std::vector<Record*> old;
    while (model.rows().count() > 0) old.push_back(&model.rows().takeout(0));
    for (int from : order) model.rows().pushWithoutClone(*old[static_cast<std::size_t>(from)]);
    const int made = axis().madeTopRows();
    axis().reorderChildren(nullptr, order);
    EXPECT_EQ(axis().madeTopRows(), made);
    EXPECT_EQ(axis().rowBySerial(farSerial), far);
    expectBound(far, kRows - 2 - 300);
    grid->relayout();
    for (int index : {0, 123, kRows - 2}) {
        SCOPED_TRACE(index);
        scrollToIndex(index);
        EXPECT_EQ(shown(), names(index, kInView - 1));
    }
}

// An open row's children show in their place among rows not made yet, and go when it closes;
// locked rows stay on top of the rows scrolled below them.
TEST_F(LazyRows, OpenAndLockedRowsShowAmongRowsNotMadeYet) {
    Record& parent = model.rows().at(300u);
    parent.push("c0");
    parent.push("c1");
    RowItem* row = axis().topRow(300);
    ASSERT_TRUE(axis().expand(row));
    grid->relayout();
    EXPECT_EQ(axis().scrollingRows().size(), kRows + 2);
    EXPECT_EQ(axis().scrollingRows().totalHeight, (kRows + 2) * 22);
    scrollToIndex(299);
    std::vector<std::string> expected{"r299", "r300", "c0", "c1"};
    for (const std::string& name : names(301, kInView - 5)) expected.push_back(name);
    EXPECT_EQ(shown(), expected);
    int position = 0;
    ASSERT_TRUE(axis().scrollingPosition(axis().topRow(301), position));
    EXPECT_EQ(position, 303 * 22);
    EXPECT_LT(axis().madeTopRows(), 3 * kInView);

    ASSERT_TRUE(axis().collapse(row));
    grid->relayout();
    EXPECT_EQ(axis().scrollingRows().size(), kRows);
    EXPECT_EQ(shown(), names(299, kInView - 1));

    axis().setLockedCount(3);
    scrollToIndex(100);
    EXPECT_EQ(axis().lockedRows().size(), 3);
    expected = names(0, 3);
    for (const std::string& name : names(103, kInView - 4)) expected.push_back(name);
    EXPECT_EQ(shown(), expected);
    RowItem* next = nullptr;
    std::string field;
    ASSERT_TRUE(axis().cellAfter(axis().topRow(2), "name", next, field));
    expectBound(next, 3);
}

TEST_F(LazyRows, TemplatesOfDifferentHeightsMakeEveryRow) {
    auto& tall = owner.addTemplate("tall");
    tall.setDefaultSize(40);
    tall.setField("name", 0, 0, 1, 1, nullptr, "", false);
    tall.update();
    model.rows().at(400u).setValueByName("t_id", std::string("tall"));
    axis().markListsDirty();
    grid->relayout();
    EXPECT_EQ(axis().madeTopRows(), kRows);
    EXPECT_EQ(axis().scrollingRows().totalHeight, (kRows - 1) * 22 + 40);
    int position = 0;
    ASSERT_TRUE(axis().scrollingPosition(axis().topRow(401), position));
    EXPECT_EQ(position, 400 * 22 + 40);
}

// A row whose template is unknown has the default height, not the templates' shared one: once
// it is made, the rows below it move.
TEST_F(LazyRows, ARowMadeAtAnotherHeightMovesTheRowsBelowIt) {
    auto& t = *owner.templates.at("t");
    t.setDefaultSize(30);
    t.update();
    model.rows().at(200u).setValueByName("t_id", std::string("unknown"));
    axis().clearRows();
    grid->relayout();
    EXPECT_EQ(axis().scrollingRows().totalHeight, kRows * 30);
    axis().topRow(200);
    grid->relayout();
    EXPECT_EQ(axis().scrollingRows().totalHeight, (kRows - 1) * 30 + RowAxis::kDefaultRowHeight);
    int position = 0;
    ASSERT_TRUE(axis().scrollingPosition(axis().topRow(201), position));
    EXPECT_EQ(position, 200 * 30 + RowAxis::kDefaultRowHeight);
    EXPECT_LT(axis().madeTopRows(), 2 * kInView);
}

// A template as high as the others but with more columns sets the stretched column before any
// of its rows is reached, so that scrolling to one does not move it.
TEST_F(LazyRows, AWiderTemplateOfTheSameHeightStretchesItsColumnFromTheStart) {
    auto& wide = owner.addTemplate("wide");
    for (int c = 0; c < 3; ++c)
        wide.setField("f" + std::to_string(c), c, 0, 1, 1, nullptr, "", false);
    wide.update();
    model.rows().at(420u).setValueByName("t_id", std::string("wide"));
    fresh();
    EXPECT_EQ(axis().widest(), 3);
    const int stretched = grid->columnAxis().stretchIndex();
    scrollToIndex(415);
    EXPECT_EQ(grid->columnAxis().stretchIndex(), stretched);
}

// A row the model counts but has no object for is left out, as when every row was made: the
// rows around it show and step over it, and objects not shown are looked for once.
TEST_F(LazyRows, ARowTheModelRefusesIsLeftOut) {
    model.refusedRow = 5;
    fresh();
    std::vector<std::string> expected = names(0, 5);
    for (const std::string& name : names(6, kInView - 6)) expected.push_back(name);
    EXPECT_EQ(shown(), expected);
    RowItem* next = nullptr;
    std::string field;
    ASSERT_TRUE(axis().cellAfter(axis().topRow(4), "name", next, field));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->object.record().keyword(), "r6");
    Record stranger("stranger");
    EXPECT_EQ(axis().rowByObject(RecordRef(stranger)), nullptr);
    model.rowObjects = 0;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(axis().rowByObject(RecordRef(stranger)), nullptr);
    EXPECT_EQ(model.rowObjects, 0);
}

}  // namespace
