// The sheet's cell grid: placing, removing, spans and lookups keep the index and the cell set
// in step under random sequences; the removed signals come in the order positions are met;
// handles of freed or made-up cells find nothing.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/sheet/gsheet.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kivtest/callrecorder.h"

namespace {

// Every placed cell covers exactly its positions in the index, the index names no other cell,
// no row entry is empty, each row's columns ascend and the hover cell is placed or null.
void expectConsistentGrid(const GSheet& sheet) {
    // Totals the positions that the cells claim; a 2x2 cell adds 4. The loop proves that each
    // claimed position is indexed to its own cell, so two overlapping cells would fail here, since
    // one position can name just one of them.
    long long covered = 0;
    for (const auto& entry : sheet.cells()) {
        const GSheetCell& cell = *entry.second;
        ASSERT_EQ(entry.first, cell.serial());
        for (int r = cell.gy; r < cell.gy + cell.gh; ++r) {
            for (int c = cell.gx; c < cell.gx + cell.gw; ++c) {
                ASSERT_EQ(sheet.cellIndex().at(c, r), &cell) << c << "," << r;
            }
        }
        covered += static_cast<long long>(cell.gw) * cell.gh;
    }
    // Counts the positions from the index side. With every claimed position already found above,
    // equal totals mean that the index holds nothing beyond them, such as an entry left behind by
    // a removed cell.
    long long indexed = 0;
    for (const auto& row : sheet.cellIndex().rows()) {
        ASSERT_FALSE(row.second.empty()) << "empty row " << row.first;
        for (std::size_t i = 1; i < row.second.size(); ++i) {
            // The comparison is strict, so it rules out a column listed twice in a row as well as
            // a wrong order. Without that, a duplicate could make up for a missing entry in the
            // totals.
            ASSERT_LT(row.second[i - 1].column, row.second[i].column) << "row " << row.first;
        }
        indexed += static_cast<long long>(row.second.size());
    }
    EXPECT_EQ(indexed, covered);
    // The lookup goes through the handle, so a hover cell that has left the cell set yields null
    // or another cell and fails.
    if (sheet.hoverCell() != nullptr) {
        EXPECT_EQ(sheet.cell(sheet.hoverCell()->serial()), sheet.hoverCell());
    }
}

// A sheet that sends through a recorder, with a listener of the removed signal.
struct SignalledSheet {
    // The slots are added to the listener before the connections name them. The checks are EXPECT,
    // because gtest's ASSERT macros return from the function and cannot be used in a constructor.
    SignalledSheet() {
        listener.addSignalSlot("onRemoved", removedId);
        listener.addSignalSlot("onBlockCreated", createdId);
        listener.addSignalSlot("onBlockSelected", selectedId);
        EXPECT_TRUE(kiv::connectSignal(&sender, removedId, &listener, "onRemoved", false));
        EXPECT_TRUE(kiv::connectSignal(&sender, createdId, &listener, "onBlockCreated", false));
        EXPECT_TRUE(kiv::connectSignal(&sender, selectedId, &listener, "onBlockSelected", false));
        sheet.setComponent(&sender);
    }
    // The body runs before any member is destroyed, so the sheet lets go of the sender while both
    // still exist.
    ~SignalledSheet() { sheet.setComponent(nullptr); }

    // The four arguments arrive as column, row, width and height: a 2x1 cell at column 4, row 3 is
    // recorded as "onRemoved(4,3,2,1)".
    const kiv::EventId removedId{"kiv.grid3.signal.cell.removed", "!l !l !l !l"};
    const kiv::EventId createdId{"kiv.grid3.signal.sheetblock.created", "#B"};
    const kiv::EventId selectedId{"kiv.grid3.signal.sheetblock.selected", "#B"};
    kivtest::CallRecorder sender;
    kivtest::CallRecorder listener;
    // Declared last, so it is destroyed first, ahead of the recorders it has been sending through.
    GSheet sheet;
};

TEST(GSheetGrid, RandomSequencesKeepTheIndexAndTheCellsInStep) {
    grid3test::application();
    // Fixed seeds make a failing run repeatable, and the trace names the seed that failed.
    for (unsigned seed : {1u, 7u, 42u, 2024u}) {
        SCOPED_TRACE(seed);
        SignalledSheet fixture;
        GSheet& sheet = fixture.sheet;
        std::mt19937 random(seed);
        auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        for (int step = 0; step < 400; ++step) {
            const int x = pick(1, 12);
            const int y = pick(1, 12);
            std::vector<std::uint64_t> handles;
            // Collects the handle of each placed cell afresh in every step, as the step before may
            // have removed some. The area is large enough: positions start at 12 at most and spans
            // reach 4, so no cell goes past column or row 15.
            sheet.cellsIn(1, 1, 20, 20, handles);
            switch (pick(0, 4)) {
                case 0:
                case 1:
                    // A new cell may land on occupied positions; it displaces what is there, so
                    // creation has to succeed whatever the grid holds.
                    ASSERT_NE(sheet.createCell(x, y, pick(1, 3), pick(1, 3)), nullptr);
                    break;
                case 2:
                    if (!handles.empty()) {
                        // The result is not checked, because the random span may equal the present
                        // one, which the sheet refuses.
                        sheet.setCellSpan(handles[pick(0, int(handles.size()) - 1)], pick(1, 4),
                                          pick(1, 4));
                    }
                    break;
                case 3:
                    sheet.removeCellsIn(x, y, pick(1, 3), pick(1, 3));
                    break;
                default: {
                    if (handles.empty()) break;
                    GSheetCell* cell = sheet.cell(handles[pick(0, int(handles.size()) - 1)]);
                    // Writes the cell out, changes only its column and reads it back, which moves
                    // the cell along its row, possibly onto others. The handle must keep working
                    // for the moved cell.
                    kiv::data::Record record("cell");
                    cell->write(record);
                    record.setValueByName("gx", pick(1, 12));
                    ASSERT_TRUE(sheet.readCellRecord(cell->serial(), record));
                    break;
                }
            }
            // The range takes in 0, which lies outside the grid, and positions without a cell, so
            // the hover cell is set and reset in turn.
            sheet.setHover(pick(0, 14), pick(0, 14));
            expectConsistentGrid(sheet);
            // An ASSERT inside the helper returns only from the helper, so the test has to stop
            // itself here; otherwise the later steps would run on a broken grid.
            if (HasFatalFailure()) return;
        }
    }
}

TEST(GSheetGrid, ANewCellOverTwoRemovesBothRowByRow) {
    grid3test::application();
    SignalledSheet fixture;
    GSheet& sheet = fixture.sheet;
    // Row 3 is met first at column 4, then row 4 at column 2.
    auto lower = sheet.createCell(2, 4, 1, 1);
    auto upper = sheet.createCell(4, 3, 2, 1);
    // Covers columns 1 to 5 of rows 3 and 4. The cell in row 4 was made first and has the smaller
    // serial, yet it is reported second, so position and not age sets the order here.
    auto cover = sheet.createCell(1, 3, 5, 2);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(fixture.listener.callsOf("onRemoved"),
              (std::vector<std::string>{"onRemoved(4,3,2,1)", "onRemoved(2,4,1,1)"}));
    EXPECT_EQ(sheet.cells().size(), 1u);
    EXPECT_EQ(sheet.findCell(1, 1, 9, 9).get(), cover.get());
    // The reference held by the test keeps the removed cell readable, so its serial can still be
    // asked for.
    EXPECT_EQ(sheet.cell(lower->serial()), nullptr);
    expectConsistentGrid(sheet);
}

TEST(GSheetGrid, SpansAndPositionsOutsideTheGridAreRefused) {
    grid3test::application();
    GSheet sheet;
    // The cases sit on both sides of the limits. A span of 256x256 is 65536 positions and is
    // taken, 257x256 is 65792 and is refused. Column 1048576 is usable, but a width of 2 there
    // would end at 1048577, as would 8 rows from 1048570. The last span has 10,000,000,000
    // positions, more than a 32-bit int can hold.
    const struct {
        long long gx, gy, gw, gh;
        bool taken;
    } cases[] = {{0, 1, 1, 1, false},          {1, 0, 1, 1, false},       {1, 1, 0, 1, false},
                 {1, 1, 1, 0, false},          {1, 1, 256, 256, true},    {1, 1, 257, 256, false},
                 {1048576, 1, 1, 1, true},     {1048576, 1, 2, 1, false}, {1, 1048570, 1, 8, false},
                 {1, 1, 100000, 100000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.gx) + "," + std::to_string(c.gy) + " " +
                     std::to_string(c.gw) + "x" + std::to_string(c.gh));
        EXPECT_EQ(sheet.createCell(int(c.gx), int(c.gy), int(c.gw), int(c.gh)) != nullptr, c.taken);
        // Empties the grid so that a cell taken in one case cannot affect the next.
        sheet.clear();
    }
    auto cell = sheet.createCell(2, 2, 1, 1);
    EXPECT_FALSE(sheet.setCellSpan(cell->serial(), 0, 1));
    EXPECT_FALSE(sheet.setCellSpan(cell->serial(), 1, 1)) << "unchanged";
    // 300x300 is 90000 positions, above the 65536 accepted earlier. The check below shows that a
    // refused span leaves the cell as it was.
    EXPECT_FALSE(sheet.setCellSpan(cell->serial(), 300, 300));
    EXPECT_EQ(cell->gw, 1);
    expectConsistentGrid(sheet);
}

TEST(GSheetGrid, ASpanChangeSignalsTheCellItselfAndKeepsItPlaced) {
    grid3test::application();
    SignalledSheet fixture;
    GSheet& sheet = fixture.sheet;
    auto cell = sheet.createCell(2, 2, 1, 1);
    auto right = sheet.createCell(3, 2, 1, 1);
    // The 2x2 span reaches columns 2 and 3 of rows 2 and 3, so it runs over the neighbour at
    // column 3, row 2, which is removed.
    ASSERT_TRUE(sheet.setCellSpan(cell->serial(), 2, 2));
    const auto removed = fixture.listener.callsOf("onRemoved");
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0], "onRemoved(2,2,2,2)") << "the cell itself, with its new span";
    EXPECT_EQ(removed[1], "onRemoved(3,2,1,1)");
    EXPECT_EQ(sheet.cell(cell->serial()), cell.get());
    EXPECT_EQ(sheet.findCell(3, 3, 1, 1).get(), cell.get());
    EXPECT_EQ(sheet.cell(right->serial()), nullptr);
    expectConsistentGrid(sheet);
}

// Growing and shrinking: the cell is reported with its new span, stands at exactly the
// positions of that span, and an unchanged span is refused.
TEST(GSheetGrid, ASpanChangeReportsTheNewSpanAndLeavesNoStalePositions) {
    grid3test::application();
    struct Case {
        int gw, gh;          // the cell's first span at (2, 2)
        int newW, newH;      // the span set
        const char* signal;  // the cell's own removal
    };
    // One case grows, one shrinks and one does both: going from 3x1 to 1x3 gives up columns 3 and
    // 4 of row 2 and takes rows 3 and 4 of column 2.
    const Case cases[] = {
        {1, 1, 2, 1, "onRemoved(2,2,2,1)"},
        {2, 2, 1, 1, "onRemoved(2,2,1,1)"},
        {3, 1, 1, 3, "onRemoved(2,2,1,3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        SignalledSheet fixture;
        GSheet& sheet = fixture.sheet;
        auto cell = sheet.createCell(2, 2, c.gw, c.gh);
        ASSERT_TRUE(sheet.setCellSpan(cell->serial(), c.newW, c.newH));
        EXPECT_EQ(fixture.listener.callsOf("onRemoved"), std::vector<std::string>{c.signal});
        EXPECT_FALSE(sheet.setCellSpan(cell->serial(), c.newW, c.newH)) << "unchanged";
        // The largest reach is 2 + 3 - 1 = 4, so scanning 1 to 5 looks at a full ring of positions
        // around the cell, where a stale or surplus entry would show.
        for (int y = 1; y <= 5; ++y) {
            for (int x = 1; x <= 5; ++x) {
                const bool covered = x >= 2 && x < 2 + c.newW && y >= 2 && y < 2 + c.newH;
                EXPECT_EQ(sheet.findCell(x, y, 1, 1).get(), covered ? cell.get() : nullptr)
                    << x << "," << y;
            }
        }
        expectConsistentGrid(sheet);
    }
}

TEST(GSheetGrid, LookupsMeetCellsRowByRowAndRightOfAMergedCell) {
    grid3test::application();
    GSheet sheet;
    auto merged = sheet.createCell(2, 2, 2, 1);
    EXPECT_EQ(sheet.findCell(1, 1, 3, 3).get(), merged.get());
    EXPECT_EQ(sheet.findCell(5, 5, 3, 3), nullptr);
    auto right = sheet.createCell(4, 2, 1, 1);
    auto below = sheet.createCell(1, 3, 1, 1);
    // The vector starts with a value of its own to show that the lookup appends to it and does not
    // clear it.
    std::vector<std::uint64_t> met{999};
    // The area is columns 3 to 5 of rows 2 and 3. It begins at the second column of the merged
    // cell, which is still found, and listed once. The cell at column 1 lies outside.
    EXPECT_TRUE(sheet.cellsIn(3, 2, 3, 2, met));
    EXPECT_EQ(met, (std::vector<std::uint64_t>{999, merged->serial(), right->serial()}));
    std::vector<std::uint64_t> none;
    EXPECT_FALSE(sheet.cellsIn(7, 7, 2, 2, none));
    // Columns 1 to 3 take in the merged cell and the one below, while the cell at column 4 stays.
    // The same call at the end finds nothing left and answers false.
    EXPECT_TRUE(sheet.removeCellsIn(1, 1, 3, 3));
    EXPECT_EQ(sheet.cells().size(), 1u);
    EXPECT_NE(sheet.cell(right->serial()), nullptr);
    EXPECT_EQ(sheet.cell(below->serial()), nullptr);
    EXPECT_FALSE(sheet.removeCellsIn(1, 1, 3, 3));
}

TEST(GSheetGrid, FreedAndMadeUpHandlesFindNothing) {
    grid3test::application();
    GSheet sheet;
    auto cell = sheet.createCell(1, 1, 1, 1);
    GSheetBind::Part* part = sheet.addPart(cell->serial(), GSheetBindPart::Text, 3);
    ASSERT_NE(part, nullptr);
    // Both handles are copied as plain numbers now, because the cell and its part must not be
    // touched once they are removed.
    const std::uint64_t cellHandle = cell->serial();
    const std::uint64_t partHandle = part->serial();
    EXPECT_NE(cellHandle, partHandle) << "one counter for cells and parts";
    EXPECT_EQ(sheet.part(partHandle), part);
    // Gives up the test's own reference first, so that it does not keep the cell alive through the
    // removal.
    cell.reset();
    sheet.removeCellsIn(1, 1, 1, 1);
    auto next = sheet.createCell(1, 1, 1, 1);
    EXPECT_GT(next->serial(), partHandle) << "serials are never reused";
    // Cell and part handles go to both kinds of lookup, along with zero, an invented number and
    // the largest possible value.
    for (std::uint64_t handle :
         {std::uint64_t{0}, cellHandle, partHandle, std::uint64_t{0xdeadbeef}, ~std::uint64_t{0}}) {
        EXPECT_EQ(sheet.cell(handle), nullptr) << handle;
        EXPECT_EQ(sheet.part(handle), nullptr) << handle;
        EXPECT_FALSE(sheet.setCellSpan(handle, 2, 2));
        // Handle 0 is replaced by 1 for this call, so the check says nothing about how a fill
        // treats 0.
        EXPECT_FALSE(sheet.setCellFill(handle == 0 ? 1 : handle, 0xff0000ff));
        EXPECT_EQ(sheet.addPart(handle, GSheetBindPart::Text, 3), nullptr);
        kiv::data::Record record;
        EXPECT_FALSE(sheet.writeCellRecord(handle, record));
    }
}

TEST(GSheetGrid, RowsRemovedAtOnceLeaveEveryOtherHandleFindingItsCell) {
    grid3test::application();
    SignalledSheet fixture;
    GSheet& sheet = fixture.sheet;
    // Parts take serials too, so the cells' handles have gaps. The cell at 1,3 spans two
    // columns and two rows.
    std::vector<GSheetCellRef> made;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 10; ++column) {
            // Skips the three other positions of the 2x2 cell, (2,3), (1,4) and (2,4); a cell
            // created there would remove it. That leaves 80 - 3 = 77 cells.
            const bool spanned = (row == 3 && column == 2) || (row == 4 && column <= 2);
            if (spanned) continue;
            const int span = row == 3 && column == 1 ? 2 : 1;
            made.push_back(sheet.createCell(column, row, span, span));
            if ((row + column) % 3 == 0) {
                sheet.addPart(made.back()->serial(), GSheetBindPart::Text, 3);
            }
        }
    }
    expectConsistentGrid(sheet);
    fixture.listener.clear();
    // Row 3 has ten positions but nine cells: the spanning one and those at columns 3 to 10.
    ASSERT_TRUE(sheet.removeCellsIn(1, 3, 10, 1));
    const std::vector<std::string> removed = fixture.listener.callsOf("onRemoved");
    ASSERT_EQ(removed.size(), 9u);
    EXPECT_EQ(removed.front(), "onRemoved(1,3,2,2)") << "announced in handle order";
    EXPECT_EQ(removed.back(), "onRemoved(10,3,1,1)");
    ASSERT_TRUE(sheet.removeCellsIn(1, 5, 10, 1));
    ASSERT_TRUE(sheet.removeCellsIn(1, 7, 10, 1));
    expectConsistentGrid(sheet);
    for (const GSheetCellRef& cell : made) {
        // The spanning cell counts by its top row, 3. The references in the list keep removed
        // cells readable, and these keep their position.
        const bool gone = cell->gy == 3 || cell->gy == 5 || cell->gy == 7;
        EXPECT_EQ(sheet.cell(cell->serial()), gone ? nullptr : cell.get())
            << cell->gx << "," << cell->gy;
    }
    // Only row 3 was removed, but the cell also stood in row 4, so its positions there have to be
    // cleared while its neighbour at column 3 stays.
    EXPECT_EQ(sheet.cellIndex().at(2, 4), nullptr) << "the spanning cell's lower half";
    EXPECT_NE(sheet.cellIndex().at(3, 4), nullptr);
}

// Runs `act` once, on the first removal it hears of.
class ActingListener : public kiv::BasicComponent {
public:
    ActingListener()
        : meta_(new kiv::MetaObject(nullptr, "gsheettest.Acting", "gsheettest.IActing", nullptr,
                                    false)) {
        // Takes a reference that the destructor gives back.
        meta_->incRef();
        runtimeData().create(meta_, this, nullptr, false);
        meta_->registerKpcCallBack("onRemoved", "!l !l !l !l", &ActingListener::onRemoved);
        meta_->addSignalSlot("onRemoved", removedId);
    }
    ~ActingListener() override {
        // The runtime data was created on the meta object, so it is released before the reference
        // to that object is dropped.
        runtimeData().release();
        meta_->decRef();
    }

    const kiv::EventId removedId{"kiv.grid3.signal.cell.removed", "!l !l !l !l"};
    std::function<void()> act;

private:
    static kiv::RESULT onRemoved(kiv::IComponent* self, void**) {
        auto& listener = *static_cast<ActingListener*>(self);
        // The function is taken out of the listener before it runs, because it may cause further
        // removals that call this slot again; the nested call then finds nothing to run. A
        // moved-from std::function has an unspecified value, hence the explicit reset.
        std::function<void()> once = std::move(listener.act);
        listener.act = nullptr;
        if (once) once();
        return kiv::RESULT_OK;
    }

    kiv::MetaObject* meta_;
};

// A listener told of the first removal spans the second cell of the same removal, which puts
// it back in the grid: it still leaves the grid with the set.
TEST(GSheetGrid, ACellPlacedAgainByAListenerDuringItsRemovalLeavesTheGridToo) {
    grid3test::application();
    kivtest::CallRecorder sender;
    ActingListener listener;
    ASSERT_TRUE(kiv::connectSignal(&sender, listener.removedId, &listener, "onRemoved", false));
    GSheet sheet;
    sheet.setComponent(&sender);
    const std::uint64_t first = sheet.createCell(1, 1, 1, 1)->serial();
    const std::uint64_t second = sheet.createCell(2, 1, 1, 1)->serial();
    // The listener acts on the first signal, and the removal goes by handle order, so the second
    // cell must have the larger handle to be still waiting at that moment.
    ASSERT_LT(first, second);
    // Runs in the middle of the removal below and stretches the second cell over (2,1) and (2,2).
    listener.act = [&] { EXPECT_TRUE(sheet.setCellSpan(second, 1, 2)); };
    ASSERT_TRUE(sheet.removeCellsIn(1, 1, 2, 1));
    EXPECT_EQ(sheet.cell(second), nullptr);
    EXPECT_EQ(sheet.cellIndex().at(2, 1), nullptr);
    // This position lies outside the removed area and was taken only by the listener's span
    // change, yet it must be empty as well.
    EXPECT_EQ(sheet.cellIndex().at(2, 2), nullptr);
    expectConsistentGrid(sheet);
    sheet.setComponent(nullptr);
}

TEST(GSheetGrid, RemovingTheHoverCellResetsItAndClearKeepsTheSettings) {
    grid3test::application();
    GSheet sheet;
    auto cell = sheet.createCell(2, 2, 2, 2);
    // Column 3, row 3 is the lower right corner of the 2x2 cell, so hovering works from any
    // position it covers, not just its origin.
    sheet.setHover(3, 3);
    EXPECT_EQ(sheet.hoverCell(), cell.get());
    sheet.removeCell(cell->serial());
    EXPECT_EQ(sheet.hoverCell(), nullptr);
    // Zoom and dictionary are set before the clear, to tell settings, which survive it, from the
    // grid contents and the used extent, which do not.
    ASSERT_TRUE(sheet.setZoom(2));
    ASSERT_TRUE(sheet.setDictText("a", L"x"));
    sheet.createCell(1, 1, 1, 1);
    sheet.clear();
    EXPECT_TRUE(sheet.cells().empty());
    EXPECT_TRUE(sheet.cellIndex().empty());
    EXPECT_FLOAT_EQ(sheet.zoom, 2);
    EXPECT_EQ(sheet.dictionary().size(), 1u);
    EXPECT_EQ(sheet.usedExtent, QSize(0, 0));
}

TEST(GSheetGrid, AFailedCellReadLeavesTheCellWhereItWas) {
    grid3test::application();
    GSheet sheet;
    auto cell = sheet.createCell(2, 2, 1, 1);
    // The part carries text so that a failed read that had already emptied or replaced the parts
    // would be noticed.
    sheet.addPart(cell->serial(), GSheetBindPart::Text, 3)->data = L"kept";
    // Gives a column but no row, so the record does not describe a full position and is refused.
    kiv::data::Record noRow("cell");
    noRow.setValueByName("gx", 5);
    EXPECT_FALSE(sheet.readCellRecord(cell->serial(), noRow));
    // Position and span are all present here and the position is valid; the span alone, far above
    // the limit, makes the read fail.
    kiv::data::Record huge("cell");
    huge.setValueByName("gx", 1);
    huge.setValueByName("gy", 1);
    huge.setValueByName("gw", 100000);
    huge.setValueByName("gh", 100000);
    EXPECT_FALSE(sheet.readCellRecord(cell->serial(), huge));
    // Neither the 5 nor the 1 of the refused records may have reached the cell, so a read has to
    // check everything before it changes anything, or put it back.
    EXPECT_EQ(cell->gx, 2);
    EXPECT_EQ(cell->gw, 1);
    ASSERT_EQ(cell->bind.partCount(), 1);
    EXPECT_EQ(cell->bind.part(0)->data, L"kept");
    expectConsistentGrid(sheet);
}

}  // namespace
