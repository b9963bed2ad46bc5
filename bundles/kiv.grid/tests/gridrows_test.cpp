// The rows of a grid against a data model of records: after every change the row items, their
// child indexes and the objects found from the top agree with the model.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "kiv.grid/engine/grid.h"
#include "kiv.grid/engine/rowaxis.h"
#include "kiv.grid/engine/rowitem.h"
#include "rowsgrid.h"

using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::grid::Grid;
using kiv::grid::RowAxis;
using kiv::grid::RowItem;

namespace {

class GridRows : public ::testing::Test, public gridtest::RowsGrid {
protected:
    void SetUp() override { makeGrid(5, 400); }

    // Every loaded row against the model, walking both trees (a top-level row not made yet is
    // an empty slot).
    void expectAgrees(const char* step) {
        SCOPED_TRACE(step);
        std::function<void(RowItem&, Record&)> walk = [&](RowItem& row, Record& record) {
            ASSERT_EQ(row.childCount(), static_cast<int>(record.count()));
            for (int i = 0; i < row.childCount(); ++i) {
                RowItem* child = row.child(i);
                if (child == nullptr && &row == &axis().root()) continue;
                ASSERT_NE(child, nullptr) << i;
                EXPECT_EQ(child->childIndex, i);
                RecordRef found;
                ASSERT_TRUE(axis().findRowObject(child, found)) << i;
                EXPECT_TRUE(found.record().is(record.at(i))) << "object of row " << i;
                EXPECT_TRUE(child->object.record().is(record.at(i))) << "kept object " << i;
                EXPECT_EQ(axis().rowByObject(child->object), child);
                EXPECT_EQ(axis().rowBySerial(child->serial()), child);
                if (child->children) walk(*child, record.at(i));
            }
        };
        walk(axis().root(), model.rows());
        // The display list is the open rows depth first.
        axis().rebuildLists();
        EXPECT_EQ(listed(), openRows());
    }

    // The open rows depth first, every one made.
    std::vector<RowItem*> openRows() {
        std::vector<RowItem*> rows;
        std::function<void(RowItem*)> collect = [&](RowItem* row) {
            for (int i = 0; i < (row != nullptr ? row->childCount() : axis().root().childCount());
                 ++i) {
                RowItem* child = axis().childRow(row, i);
                rows.push_back(child);
                if (child != nullptr && child->open) collect(child);
            }
        };
        collect(nullptr);
        return rows;
    }

    // The scrolling list's rows, every one made.
    std::vector<RowItem*> listed() {
        std::vector<RowItem*> rows;
        const kiv::grid::RowList& list = axis().scrollingRows();
        for (int k = 0; k < list.size(); ++k) rows.push_back(axis().rowAt(list, k));
        return rows;
    }

    std::vector<unsigned long long> serials(RowItem& parent) {
        std::vector<unsigned long long> out;
        for (int i = 0; i < parent.childCount(); ++i) out.push_back(parent.child(i)->serial());
        return out;
    }

    // Moves the model's children into the given order of old positions.
    static void reorder(Record& parent, const std::vector<int>& order) {
        std::vector<Record*> old;
        while (parent.count() > 0) old.push_back(&parent.takeout(0));
        for (int from : order) parent.pushWithoutClone(*old[from]);
    }
};

TEST_F(GridRows, LayoutMakesOneRowPerModelRow) {
    EXPECT_EQ(axis().root().childCount(), 5);
    expectAgrees("first layout");
    EXPECT_EQ(owner.grids.count(grid.get()), 1u);
    grid.reset();
    EXPECT_TRUE(owner.grids.empty());
}

TEST_F(GridRows, TopLevelChangesFollowTheModel) {
    model.rows().push("r5");
    ASSERT_TRUE(axis().appendChild(nullptr));
    expectAgrees("append");

    model.rows().insert(2, "inserted");
    ASSERT_TRUE(axis().insertChild(nullptr, 2));
    expectAgrees("insert");

    const unsigned long long removed = axis().topRow(1)->serial();
    model.rows().remove(1u);
    ASSERT_TRUE(axis().removeChild(nullptr, 1));
    expectAgrees("remove");
    EXPECT_EQ(axis().rowBySerial(removed), nullptr);
    EXPECT_EQ(owner.freedRows.back(), removed);
    EXPECT_FALSE(axis().removeChild(nullptr, axis().root().childCount()));

    reorder(model.rows(), {1, 0, 2, 3, 4, 5});
    ASSERT_TRUE(axis().moveChild(nullptr, 0, 1));
    expectAgrees("move");
    EXPECT_FALSE(axis().moveChild(nullptr, 2, 2));
    EXPECT_FALSE(axis().moveChild(nullptr, 0, 6));

    reorder(model.rows(), {4, 1, 2, 3, 0, 5});
    ASSERT_TRUE(axis().swapChildren(nullptr, 0, 4));
    expectAgrees("swap");

    reorder(model.rows(), {5, 4, 3, 2, 1, 0});
    const auto before = serials(axis().root());
    axis().reorderChildren(nullptr, {5, 4, 3, 2, 1, 0});
    expectAgrees("reorder");
    EXPECT_EQ(serials(axis().root()),
              std::vector<unsigned long long>(before.rbegin(), before.rend()));

    model.rows().remove(5u);
    model.rows().remove(4u);
    model.rows().push("late");
    axis().refreshRow(nullptr);
    expectAgrees("refresh");
    grid->relayout();
    expectAgrees("relayout");
}

TEST_F(GridRows, ChildChangesFollowTheModel) {
    Record& parent = model.rows().at(0u);
    for (int i = 0; i < 3; ++i) parent.push("c" + std::to_string(i));
    RowItem* row = axis().topRow(0);
    ASSERT_TRUE(grid->expandRow(row));
    EXPECT_TRUE(row->open);
    ASSERT_EQ(row->childCount(), 3);
    expectAgrees("expand");

    parent.push("c3");
    ASSERT_TRUE(axis().appendChild(row));
    parent.insert(0, "c-first");
    ASSERT_TRUE(axis().insertChild(row, 0));
    expectAgrees("append and insert");

    reorder(parent, {4, 3, 2, 1, 0});
    EXPECT_TRUE(axis().reorderChildren(row, {4, 3, 2, 1, 0}));
    expectAgrees("reorder");

    reorder(parent, {0, 3, 2, 1, 4});
    ASSERT_TRUE(axis().swapChildren(row, 1, 3));
    expectAgrees("swap");

    while (parent.count() > 1) parent.remove(parent.count() - 1);
    EXPECT_TRUE(axis().refreshRow(row));
    expectAgrees("refresh");

    ASSERT_TRUE(axis().removeChild(row, 0));
    parent.remove(0u);
    EXPECT_EQ(row->children, nullptr);
    expectAgrees("last child removed");
}

// An append of the bound object's child asks the model for a child of the object the row holds,
// wherever the model now has it, while a plain append asks the model for the row's object from
// the top; a row whose object is gone takes no bound child.
TEST_F(GridRows, AnAppendOfTheBoundObjectsChildAsksTheRowsOwnObject) {
    Record& first = model.rows().at(0u);
    Record& second = model.rows().at(1u);
    RowItem* row = axis().topRow(0);
    ASSERT_TRUE(grid->expandRow(row));
    // Unseen by the grid, the model's first two rows trade places: from the top, row 0 is "r1".
    reorder(model.rows(), {1, 0, 2, 3, 4});
    first.push("c0");
    second.push("other0");
    second.push("other1");
    ASSERT_TRUE(axis().appendChildOfBound(row));
    ASSERT_EQ(row->childCount(), 1);
    EXPECT_TRUE(row->child(0)->object.record().is(first.at(0u)));
    EXPECT_EQ(row->child(0)->childIndex, 0);
    EXPECT_EQ(axis().rowByObject(row->child(0)->object), row->child(0));
    EXPECT_EQ(axis().rowBySerial(row->child(0)->serial()), row->child(0));
    ASSERT_TRUE(axis().appendChild(row));
    ASSERT_EQ(row->childCount(), 2);
    EXPECT_TRUE(row->child(1)->object.record().is(second.at(1u)));

    model.rows().push("r5");
    ASSERT_TRUE(axis().appendChildOfBound(nullptr));
    ASSERT_EQ(axis().root().childCount(), 6);
    EXPECT_TRUE(axis().topRow(5)->object.record().is(model.rows().at(5u)));

    RowItem* gone = axis().topRow(4);
    model.rows().remove(4u);
    EXPECT_FALSE(axis().appendChildOfBound(gone));
    EXPECT_EQ(gone->childCount(), 0);
}

// A closed row whose children were never loaded makes no rows for a new child list; they load
// from the model, in its order, when the row opens.
TEST_F(GridRows, AReorderUnderAnUnloadedClosedRowWaitsForItToOpen) {
    Record& parent = model.rows().at(0u);
    for (int i = 0; i < 3; ++i) parent.push("c" + std::to_string(i));
    RowItem* row = axis().topRow(0);
    ASSERT_FALSE(row->open);
    ASSERT_EQ(row->children, nullptr);
    EXPECT_FALSE(axis().reorderChildren(row, {-1, -1, -1}));
    EXPECT_EQ(row->children, nullptr) << "no row made";
    ASSERT_TRUE(axis().expand(row));
    ASSERT_EQ(row->childCount(), 3);
    expectAgrees("opened after the reorder");
}

TEST_F(GridRows, CollapsingAClosedRowClosesEveryRow) {
    model.rows().at(0u).push("a");
    model.rows().at(1u).push("b");
    ASSERT_TRUE(axis().expand(axis().topRow(0)));
    ASSERT_TRUE(axis().expand(axis().topRow(1)));
    EXPECT_TRUE(axis().topRow(0)->open);
    EXPECT_TRUE(axis().topRow(1)->open);
    RowItem* closed = axis().topRow(0)->child(0);
    ASSERT_NE(closed, nullptr);
    ASSERT_FALSE(closed->open);
    EXPECT_TRUE(axis().collapse(closed));
    EXPECT_FALSE(axis().topRow(0)->open);
    EXPECT_FALSE(axis().topRow(1)->open);
    EXPECT_EQ(axis().scrollingRows().size(), 5);
}

TEST_F(GridRows, CollapseWaitsForTheEditToEnd) {
    model.rows().at(0u).push("a");
    RowItem* row = axis().topRow(0);
    ASSERT_TRUE(grid->expandRow(row));
    owner.editEnds = false;
    EXPECT_FALSE(grid->collapseRow(row));
    EXPECT_TRUE(row->open);
    owner.editEnds = true;
    EXPECT_TRUE(grid->toggleRow(row));
    EXPECT_FALSE(row->open);
}

TEST_F(GridRows, ATopRowOutOfRangeChangesNothing) {
    const auto before = serials(axis().root());
    EXPECT_EQ(axis().topRow(5), nullptr);
    EXPECT_EQ(axis().topRow(-1), nullptr);
    EXPECT_EQ(serials(axis().root()), before);
    EXPECT_TRUE(owner.freedRows.empty());
}

TEST_F(GridRows, AChildPastTheLoadedOnesIsLoadedFromTheModel) {
    Record& parent = model.rows().at(2u);
    for (int i = 0; i < 3; ++i) parent.push("c" + std::to_string(i));
    RowItem* row = axis().topRow(2);
    ASSERT_TRUE(axis().expand(row));
    const auto three = serials(*row);
    parent.push("c3");
    RowItem* fourth = axis().childRow(row, 3);
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(fourth->object.record().is(parent.at(3u)));
    auto now = serials(*row);
    now.pop_back();
    EXPECT_EQ(now, three);
    EXPECT_EQ(axis().childRow(row, 4), nullptr);
    expectAgrees("fourth child");
}

// A selection reaches a child of a closed row never opened: the row opens with every child.
TEST_F(GridRows, AChildReachedUnderAClosedRowBringsItsSiblingsForTheOpenRow) {
    Record& parent = model.rows().at(1u);
    for (int i = 0; i < 5; ++i) parent.push("c" + std::to_string(i));
    RowItem* row = axis().topRow(1);
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->open);
    RowItem* second = axis().childRow(row, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->object.record().is(parent.at(1u)));
    EXPECT_TRUE(axis().openChain(second));
    EXPECT_TRUE(row->open);
    EXPECT_EQ(row->childCount(), 5);
    expectAgrees("opened by its second child");
}

// A closed row made its first children only (a selection or a refresh reached one of them); a
// move or swap in the model reaching past them still shows every child once, in the model's
// order, when the row opens, and a made row going past the others is kept.
TEST_F(GridRows, AMoveOrSwapPastTheMadeChildrenKeepsTheModelsOrder) {
    const struct {
        const char* name;
        bool swap;
        int a;
        int b;
        std::vector<int> order;  // the model's new order, by old positions
        bool changes;
        int keptAt;  // where the made row at a (the lower index for a swap) goes, -1 for none
    } cases[] = {
        {"swap past", true, 0, 3, {3, 1, 2, 0, 4}, true, 3},
        {"swap past, far index first", true, 4, 1, {0, 4, 2, 3, 1}, true, 4},
        {"made row moved past", false, 0, 3, {1, 2, 3, 0, 4}, true, 3},
        {"child moved in among the made", false, 4, 1, {0, 4, 1, 2, 3}, true, -1},
        {"both past", false, 3, 4, {0, 1, 2, 4, 3}, false, -1},
    };
    int top = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record& parent = model.rows().at(static_cast<unsigned>(top));
        for (int i = 0; i < 5; ++i) parent.push("c" + std::to_string(i));
        RowItem* row = axis().topRow(top++);
        ASSERT_NE(axis().childRow(row, 1), nullptr);
        ASSERT_EQ(row->childCount(), 2);
        const int from = c.swap ? std::min(c.a, c.b) : c.a;
        const unsigned long long kept = c.keptAt >= 0 ? row->child(from)->serial() : 0;
        reorder(parent, c.order);
        EXPECT_EQ(c.swap ? axis().swapChildren(row, c.a, c.b) : axis().moveChild(row, c.a, c.b),
                  c.changes);
        ASSERT_TRUE(axis().expand(row));
        expectAgrees(c.name);
        if (c.keptAt >= 0) EXPECT_EQ(row->child(c.keptAt)->serial(), kept);
    }
}

TEST_F(GridRows, ANotReadyModelShowsOnlyFillers) {
    model.ready = false;
    Grid other("other", &owner);
    other.setSizeHints(100, 100, 0, 0, 0);
    other.place({0, 0, 99, 99});
    EXPECT_EQ(other.rowAxis().root().childCount(), 0);
    ASSERT_FALSE(other.rowTrack().empty());
    for (const auto& segment : other.rowTrack().segments()) EXPECT_EQ(segment.row, nullptr);
}

TEST_F(GridRows, RowsTileTheRowTrackBelowTheHeader) {
    // Header 18, then 22 per row, fillers after the five rows.
    const auto& s = grid->rowTrack().segments();
    ASSERT_GE(s.size(), 6u);
    EXPECT_EQ(s[0].part, kiv::grid::TrackPart::Header);
    EXPECT_EQ(s[0].end, 18);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(s[i].start, 18 + 22 * (i - 1));
        EXPECT_EQ(s[i].row, axis().topRow(i - 1));
        EXPECT_EQ(s[i].parity, i % 2 == 1 ? 1 : 2);
    }
    EXPECT_EQ(s[6].row, nullptr);
    EXPECT_GE(s.back().end, 400);

    // Locked rows stay on top while scrolling.
    for (int i = 0; i < 40; ++i) model.rows().push("more");
    axis().setLockedCount(1);
    grid->setScrollPos(-1, 50);
    const auto& scrolled = grid->rowTrack().segments();
    EXPECT_EQ(scrolled[1].row, axis().topRow(0));
    EXPECT_EQ(scrolled[1].part, kiv::grid::TrackPart::Locked);
    EXPECT_EQ(scrolled[2].part, kiv::grid::TrackPart::Scrolling);
    EXPECT_EQ(grid->rowTrack().firstVisibleRow(), 2);
    // Scrolled 50 into rows of 22: the third scrolling row shows its last 16 pixels.
    EXPECT_EQ(scrolled[2].end - scrolled[2].start, 16);
}

}  // namespace

namespace {

// Rows that fit are laid out unscrolled whatever offset was asked for; a header of height 0
// leaves no header segment.
TEST_F(GridRows, RowsThatFitAreNeverScrolledAndAHeaderOfZeroIsNotShown) {
    struct Step {
        const char* title;
        int added;
        int header;
        int offset;
        kiv::grid::TrackPart firstPart;
        int firstStart;
    };
    const Step steps[] = {
        {"five rows fit", 0, 18, 0, kiv::grid::TrackPart::Header, 0},
        {"no header", 0, 0, 0, kiv::grid::TrackPart::Scrolling, 0},
        {"forty more rows", 40, 18, 50, kiv::grid::TrackPart::Header, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.title);
        for (int i = 0; i < step.added; ++i) model.rows().push("more");
        axis().setHeaderHeight(step.header);
        grid->setScrollPos(-1, 50);
        EXPECT_EQ(grid->rowTrack().scrollOffset(), step.offset);
        const auto& s = grid->rowTrack().segments();
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s[0].part, step.firstPart);
        EXPECT_EQ(s[0].start, step.firstStart);
        if (step.header == 0) {
            EXPECT_EQ(s[0].row, axis().topRow(0));
        }
    }
}

TEST_F(GridRows, RemovingTheLastChildDropsTheChildList) {
    Record& parent = model.rows().at(0u);
    parent.push("only");
    RowItem* row = axis().topRow(0);
    ASSERT_TRUE(axis().expand(row));
    ASSERT_EQ(row->childCount(), 1);
    parent.remove(0u);
    ASSERT_TRUE(axis().removeChild(row, 0));
    EXPECT_EQ(row->children, nullptr);
    EXPECT_EQ(row->childCount(), 0);
    EXPECT_FALSE(axis().removeChild(row, 0));
    expectAgrees("after the last child went");
}

// A snapshot that counts the live ones.
class CountedSnapshot : public kiv::ComponentData {
public:
    CountedSnapshot() : kiv::ComponentData(nullptr) { ++live; }
    ~CountedSnapshot() override { --live; }
    static int live;
};
int CountedSnapshot::live = 0;

TEST_F(GridRows, AFreedRowTakesItsSnapshotsAndAnimationsAlong) {
    model.rows().at(1u).push("child");
    RowItem* row = axis().topRow(1);
    ASSERT_TRUE(axis().expand(row));
    RowItem* child = row->child(0);
    row->setSnapshot(0, new CountedSnapshot);
    child->setSnapshot(3, new CountedSnapshot);
    grid->registerAnimatedCell("spin", row, "name");
    grid->registerAnimatedCell("spin", axis().topRow(0), "name");
    grid->registerAnimatedCell("blink", child, "name");
    EXPECT_EQ(CountedSnapshot::live, 2);
    grid->relayout();

    model.rows().remove(1u);
    ASSERT_TRUE(axis().removeChild(nullptr, 1));
    EXPECT_EQ(CountedSnapshot::live, 0);
    ASSERT_EQ(grid->animatedCells().size(), 1u);
    EXPECT_EQ(grid->animatedCells().at("spin").count(axis().topRow(0)), 1u);
    EXPECT_EQ(owner.freedRows.size(), 2u);
    // The row track named the row: it is empty until the next layout.
    EXPECT_TRUE(grid->rowTrack().empty());
    grid->relayout();
    for (const auto& segment : grid->rowTrack().segments()) EXPECT_NE(segment.row, row);
    expectAgrees("after the removal");
}

TEST_F(GridRows, RefreshingACellOrTheRendersReleasesSnapshots) {
    RowItem* row = axis().topRow(0);
    row->setSnapshot(0, new CountedSnapshot);
    row->cachedWidth = 40;
    axis().refreshCell(row, "nothing");
    EXPECT_EQ(CountedSnapshot::live, 1);
    axis().refreshCell(row, "name");
    EXPECT_EQ(CountedSnapshot::live, 0);
    EXPECT_EQ(row->cachedWidth, -1);  // "name" is the last field

    row->setSnapshot(0, new CountedSnapshot);
    axis().topRow(2)->setSnapshot(0, new CountedSnapshot);
    axis().resetRenders(nullptr, true);
    EXPECT_EQ(CountedSnapshot::live, 0);

    row->setSnapshot(0, new CountedSnapshot);
    EXPECT_FALSE(axis().refreshRow(nullptr));  // nothing changed
    EXPECT_EQ(CountedSnapshot::live, 1);
    axis().refreshRow(nullptr, true);
    EXPECT_EQ(CountedSnapshot::live, 0);
}

}  // namespace

namespace {

TEST_F(GridRows, RowNumbersAreLiveSerialsNeverReused) {
    RowItem* row = axis().topRow(3);
    const unsigned long long serial = row->serial();
    EXPECT_EQ(grid->row(serial), row);
    EXPECT_EQ(grid->row(0), nullptr);
    EXPECT_EQ(grid->row(serial + 1000000), nullptr);
    const kiv::grid::TemplateField& name = *owner.templates["t"]->field("name");
    EXPECT_EQ(kiv::grid::ownerRenderKey(name, *row), std::to_string(serial) + ":name");
    EXPECT_EQ(kiv::grid::sharedRenderKey(name), "t:name");

    model.rows().remove(3u);
    ASSERT_TRUE(axis().removeChild(nullptr, 3));
    EXPECT_EQ(grid->row(serial), nullptr);
    model.rows().push("new");
    ASSERT_TRUE(axis().appendChild(nullptr));
    RowItem* made = axis().topRow(axis().root().childCount() - 1);
    EXPECT_GT(made->serial(), serial);
    EXPECT_EQ(grid->row(serial), nullptr);
}

}  // namespace

namespace {

TEST_F(GridRows, OpeningTheChainOfARowLoadsAndOpensItsAncestors) {
    Record& top = model.rows().at(0u);
    top.push("middle").push("leaf").push("below");
    ASSERT_TRUE(axis().expand(axis().topRow(0)));
    RowItem* middle = axis().topRow(0)->child(0);
    ASSERT_TRUE(axis().expand(middle));
    RowItem* leaf = middle->child(0);
    ASSERT_TRUE(axis().collapse(axis().topRow(0)));
    ASSERT_FALSE(axis().topRow(0)->open);

    EXPECT_TRUE(axis().openChain(leaf));
    EXPECT_TRUE(axis().topRow(0)->open);
    EXPECT_TRUE(middle->open);
    EXPECT_TRUE(leaf->open);
    EXPECT_EQ(leaf->childCount(), 1);  // loaded on the way
    EXPECT_TRUE(axis().listsDirty());
    EXPECT_FALSE(axis().openChain(leaf));
    expectAgrees("chain open");
}

}  // namespace
