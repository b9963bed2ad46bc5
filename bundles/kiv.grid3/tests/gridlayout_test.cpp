/*
 * Drives a grid engine and its layout without showing a window, feeding it records from the grid's
 * own local data source. Most tests follow one path: define areas, set records, sync or scroll the
 * layout, then read back the lines, segments or exported records it built. The fixture holds one
 * grid per test, and its helpers reach the layout through that grid, so a size or lock set early
 * in a test still holds later in it. Bar arithmetic is tested on its own state object, with no
 * grid involved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/data/recorddatasource.h"
#include "kiv.grid3/engine/ggrid.h"
#include "kiv.grid3/engine/gridlayout.h"

namespace {

using kiv::data::Record;

// An area definition of one cell showing the text.
Record& addTextArea(Record& list, const std::string& name, const std::wstring& text) {
    // The nesting is what the layout reads: area, then cell, then an empty position and a parts
    // list whose single part holds the text. The returned reference points into the caller's list,
    // so it is good only while that list lives.
    Record& area = list.push(name);
    Record& cell = area.push("cell");
    cell.push("position");
    cell.push("parts").push("part").setValueByName("text", text);
    return area;
}

// A fresh grid per test, with a pointer to its local data source. The source belongs to the grid,
// so the pointer must not outlive it.
class GridLayoutTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        // The tests need setData, which is called on the concrete source type, hence the cast. A
        // null result ends the set-up here rather than failing later inside a helper.
        local = dynamic_cast<G3::RecordDataSource*>(&grid.localSource());
        ASSERT_NE(local, nullptr);
    }

    // count local records with "no" and "name".
    void setRecords(int count, int base = 0) {
        // Values start at base, so setRecords(5, 100) gives no 100 to 104 and names r100 to r104.
        // A call replaces the earlier rows: five records followed by six leave six.
        Record data("data");
        for (int i = 0; i < count; ++i) {
            Record& row = data.push("row");
            row.setValueByName("no", base + i);
            row.setValueByName("name", std::wstring(L"r") + std::to_wstring(base + i));
        }
        // An ASSERT in a helper leaves only the helper. The calling test runs on after a failure
        // here.
        ASSERT_TRUE(local->setData(data, false));
    }

    // A header and two custom lines.
    void defineHeaderAndCustoms() {
        // The header sits under its own key and the custom lines under areas, which is how the
        // layout tells the two apart. With the records set, the lines run header, c1, c2, then the
        // records.
        Record def("define");
        addTextArea(def.push("header"), "head", L"表头");
        Record& areas = def.push("areas");
        addTextArea(areas, "c1", L"一");
        addTextArea(areas, "c2", L"二");
        ASSERT_TRUE(layout().lines.setDefine(def, layout()));
    }

    std::vector<std::uint64_t> serials() {
        // Locked lines come first, then scrolling ones, as they stand in the grid. A serial
        // identifies one built line, so comparing two of these lists shows whether lines were kept
        // or built again.
        std::vector<std::uint64_t> out;
        for (GLine* line : layout().lines.locked.lines) out.push_back(line->serial);
        for (GLine* line : layout().lines.scrolling.lines) out.push_back(line->serial);
        return out;
    }

    GGridLayout& layout() { return grid.layout; }

    GGrid grid{nullptr};
    G3::RecordDataSource* local = nullptr;
};

TEST(GScrollState, BarsAndOffsetsFitTheContent) {
    struct Case {
        const char* title;
        float a, b, c, d, x, y;
        bool horizontalBar, verticalBar;
        float horizontal, vertical, contentWidth, contentHeight;
        bool changed;
    };
    // Inputs are page width and height, content width and height, then the wanted offsets. With
    // thickness 5, content 200 by 100 on a page of 100 by 50 needs both bars and grows to 205 by
    // 105, so the horizontal offset may reach 205 - 100 = 105 and 150 is cut to that. In the last
    // case the vertical bar widens 90 to 95, which still fits in 100, so no horizontal bar appears
    // and the offset 20 falls to 0.
    const std::vector<Case> cases = {
        {"everything fits", 100, 50, 80, 40, 7, 9, false, false, 0, 0, 80, 40, true},
        {"both bars, offsets kept", 100, 50, 200, 100, 10, 10, true, true, 10, 10, 205, 105, false},
        {"a horizontal offset past the end is clamped", 100, 50, 200, 100, 150, 10, true, true, 105,
         10, 205, 105, true},
        {"only the vertical bar", 100, 50, 90, 100, 20, 0, false, true, 0, 0, 95, 100, true},
    };
    for (const Case& c : cases) {
        GScrollState state;
        state.thickness = 5;
        // The result says whether fit had to alter a wanted offset, not whether bars appeared: the
        // second case shows two bars and returns false.
        EXPECT_EQ(state.fit(c.a, c.b, c.c, c.d, c.x, c.y), c.changed) << c.title;
        EXPECT_EQ(state.horizontalBar, c.horizontalBar) << c.title;
        EXPECT_EQ(state.verticalBar, c.verticalBar) << c.title;
        EXPECT_FLOAT_EQ(state.horizontal, c.horizontal) << c.title;
        EXPECT_FLOAT_EQ(state.vertical, c.vertical) << c.title;
        EXPECT_FLOAT_EQ(state.contentWidth, c.contentWidth) << c.title;
        EXPECT_FLOAT_EQ(state.contentHeight, c.contentHeight) << c.title;
        EXPECT_FLOAT_EQ(state.pageWidth, c.a) << c.title;
    }
}

TEST_F(GridLayoutTest, AFreshLayoutHasTheDefaultSizes) {
    // Along the lines the header takes 9, while index 0 of the cross axis takes 12. The two are
    // kept in different places, which matters when the orientation swaps them.
    EXPECT_FLOAT_EQ(layout().lines.headerLineSize, 9);
    EXPECT_FLOAT_EQ(layout().crossAxis.size(0), 12);
    EXPECT_FLOAT_EQ(layout().crossAxis.defaultSize, 40);
    EXPECT_FLOAT_EQ(layout().lines.defaultLineSize, 9);
    EXPECT_EQ(layout().orientation(), 2);
    EXPECT_EQ(layout().spareLines, 1);
}

TEST_F(GridLayoutTest, LinesAreRebuiltWhenTheDataIsRegeneratedNotWhenAValueChanges) {
    defineHeaderAndCustoms();
    setRecords(5);
    GRepeatLayout& lines = layout().lines;
    EXPECT_GT(lines.syncLines(layout(), false), 0);
    // One header, two custom lines and five records make 8. Their serials must all differ, which
    // the set shows by keeping all eight.
    EXPECT_EQ(lines.topLevelLineCount(), 8);
    const auto first = serials();
    EXPECT_EQ(std::set<std::uint64_t>(first.begin(), first.end()).size(), 8u);
    // Nothing has changed since the last sync, so the second call must build no line and return 0.
    EXPECT_EQ(lines.syncLines(layout(), false), 0);

    kiv::BTree node;
    ASSERT_EQ(grid.getRecord("2", node), kiv::RESULT_OK);
    // The value is written straight into the record's node. The set of records is the same, so the
    // existing lines stay valid and keep their serials.
    node.setValue(L"name", std::wstring(L"changed"));
    EXPECT_EQ(lines.syncLines(layout(), false), 0);
    EXPECT_EQ(serials(), first);

    setRecords(5, 100);  // re-sorted or filtered: the same count, other records
    EXPECT_GT(lines.syncLines(layout(), false), 0);
    const auto resorted = serials();
    EXPECT_EQ(resorted.size(), 8u);
    EXPECT_NE(resorted, first);
    // Equal counts must not make the layout reuse lines of the old records, and no serial may come
    // back, not even for the header or the custom lines.
    for (std::uint64_t serial : resorted) {
        EXPECT_EQ(std::count(first.begin(), first.end(), serial), 0);
    }

    setRecords(6);
    EXPECT_GT(lines.syncLines(layout(), false), 0);
    EXPECT_EQ(lines.topLevelLineCount(), 9);
    ASSERT_NE(lines.scrolling.lineForKey("5"), nullptr);
    EXPECT_EQ(lines.scrolling.lineForKey(""), lines.scrolling.lines.front());
}

TEST_F(GridLayoutTest, LockedLinesComeFirst) {
    defineHeaderAndCustoms();
    setRecords(3);
    GRepeatLayout& lines = layout().lines;
    // The count includes the fixed lines: 2 locks the header and the first custom line, leaving
    // one custom line and three records to scroll.
    lines.lockedLines = 2;
    lines.syncLines(layout(), true);
    ASSERT_EQ(lines.locked.lines.size(), 2u);
    EXPECT_NE(dynamic_cast<GHeadObject*>(lines.locked.lines[0]->object.get()), nullptr);
    EXPECT_NE(dynamic_cast<GCustomObject*>(lines.locked.lines[1]->object.get()), nullptr);
    EXPECT_EQ(lines.scrolling.lines.size(), 4u);
    // The low three bits of flags hold the section a line belongs to; the mask keeps other flags
    // out of the comparison.
    EXPECT_EQ(lines.locked.lines[1]->flags & 7, GLine::Locked);
    EXPECT_EQ(lines.scrolling.lines[0]->flags & 7, GLine::Scrolling);
    // Stepping does not cross or walk the locked lines here: the locked header has no next line
    // although another locked line follows, and the first scrolling line has no previous one
    // although locked lines stand above it.
    EXPECT_EQ(lines.nextLine(lines.locked.lines[0]), nullptr);
    EXPECT_EQ(lines.nextLine(lines.scrolling.lines[0]), lines.scrolling.lines[1]);
    EXPECT_EQ(lines.previousLine(lines.scrolling.lines[0]), nullptr);
    // Line numbers start at 1 and count the locked units first, so the second scrolling line is
    // locked.units + 2.
    EXPECT_EQ(lines.lineNumber(lines.scrolling.lines[1]), lines.locked.units + 2);
    EXPECT_TRUE(lines.locked.lines[0]->isExpanded());
}

// Past the fixed lines the locked section takes the first records while it has room; the
// others scroll, in their order.
TEST_F(GridLayoutTest, LockedLinesTakeTheFirstRecordsWhileTheyHaveRoom) {
    defineHeaderAndCustoms();
    setRecords(3);
    GRepeatLayout& lines = layout().lines;
    const struct {
        int locked;
        std::size_t inLocked;
        const char* firstScrolling;
    } cases[] = {{3, 3, "0"}, {4, 4, "1"}, {9, 6, nullptr}};
    // There are six lines, three fixed and three records. Locking 3 leaves all records scrolling
    // from key 0, locking 4 moves record 0 up so that key 1 leads, and asking for 9 locks the six
    // there are and leaves nothing to scroll.
    for (const auto& c : cases) {
        lines.lockedLines = c.locked;
        lines.syncLines(layout(), true);
        ASSERT_EQ(lines.locked.lines.size(), c.inLocked) << c.locked;
        ASSERT_EQ(lines.scrolling.lines.size(), 6 - c.inLocked) << c.locked;
        // Indexes 0 to 2 are the header and custom lines, so the record at locked index i has key
        // i - 3.
        for (std::size_t i = 3; i < c.inLocked; ++i) {
            EXPECT_EQ(lines.locked.lineForKey(std::to_string(i - 3)), lines.locked.lines[i])
                << c.locked;
        }
        if (c.firstScrolling != nullptr) {
            EXPECT_EQ(lines.scrolling.lineForKey(c.firstScrolling), lines.scrolling.lines.front())
                << c.locked;
        }
        EXPECT_EQ(lines.topLevelLineCount(), 6) << c.locked;
    }
}

TEST_F(GridLayoutTest, TheOrientationSwapsTheDefaultsAndBack) {
    GGridLayout& l = layout();
    // One size of its own is set on each axis, at different indexes, so that a swap which lost or
    // mixed them would show.
    l.crossAxis.setSize(2, 55);
    l.lines.lineSizes[3] = 14;
    ASSERT_TRUE(l.setOrientation(1));
    // Setting the orientation it already has returns false and must not swap the sizes a second
    // time.
    EXPECT_FALSE(l.setOrientation(1));
    EXPECT_FLOAT_EQ(l.crossAxis.defaultSize, 9);
    EXPECT_FLOAT_EQ(l.lines.defaultLineSize, 40);
    EXPECT_FLOAT_EQ(l.lines.headerLineSize, 12);
    EXPECT_FLOAT_EQ(l.crossAxis.size(0), 9);
    EXPECT_FLOAT_EQ(l.crossAxis.size(3), 14);
    EXPECT_FLOAT_EQ(l.lines.lineSize(2), 55);
    EXPECT_FLOAT_EQ(l.lines.minLineSize, 10);
    ASSERT_TRUE(l.setOrientation(2));
    EXPECT_FLOAT_EQ(l.crossAxis.defaultSize, 40);
    EXPECT_FLOAT_EQ(l.lines.defaultLineSize, 9);
    EXPECT_FLOAT_EQ(l.lines.headerLineSize, 9);
    EXPECT_FLOAT_EQ(l.crossAxis.size(0), 12);
    EXPECT_FLOAT_EQ(l.crossAxis.size(2), 55);
    EXPECT_FLOAT_EQ(l.lines.lineSize(3), 14);
}

TEST_F(GridLayoutTest, HeadersTurnOnAndOffWithTheirSizes) {
    GGridLayout& l = layout();
    ASSERT_TRUE(l.setHeaders(false, false));
    EXPECT_FLOAT_EQ(l.lines.headerLineSize, 0);
    EXPECT_FLOAT_EQ(l.crossAxis.size(0), 0);
    // Both start as true so that a call which failed to write them would be noticed.
    bool first = true;
    bool second = true;
    l.headers(first, second);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(l.setHeaders(false, false));
    ASSERT_TRUE(l.setHeaders(true, true));
    EXPECT_FLOAT_EQ(l.lines.headerLineSize, 12);
    EXPECT_FLOAT_EQ(l.crossAxis.size(0), 9);
}

TEST_F(GridLayoutTest, ScrollingClampsAtTheTopAndFillersFillTheView) {
    setRecords(3);
    grid.resize(QSize(400, 300));
    GGridLayout& l = layout();
    // A negative offset is pulled back to 0, so the view starts with its first record.
    l.scrollTo(0, -20);
    EXPECT_FLOAT_EQ(l.lineOffset(), 0);
    const std::vector<GLineSegment>& segments = l.lineView.segments;
    ASSERT_FALSE(segments.empty());
    EXPECT_EQ(segments[0].kind, GLineSegment::Header);
    int records = 0;
    int fillers = 0;
    std::vector<int> stripes;
    for (const GLineSegment& segment : segments) {
        if (segment.content == GLineSegment::Filler) {
            ++fillers;
            EXPECT_FLOAT_EQ(segment.size, 9);
            EXPECT_EQ(segment.line, nullptr);
        } else if (segment.kind == GLineSegment::Scrolling) {
            ++records;
            stripes.push_back(segment.stripe);
        }
    }
    EXPECT_EQ(records, 3);
    // Stripes alternate 1 and 2 from the first record, and fillers are left out of this list.
    EXPECT_EQ(stripes, (std::vector<int>{1, 2, 1}));
    EXPECT_GT(fillers, 0);
    // The view length is cut to whole pixels before the comparison, so a fraction left below the
    // last filler does not count as a gap.
    EXPECT_GE(segments.back().end, float(int(l.lineView.viewLength)));
    // With filling off, the last segment must be a real line again. The flag alone changes nothing
    // already laid out, so the lines are laid out once more.
    l.lines.fillView = false;
    l.lines.layoutLines(l.lineView, l);
    EXPECT_EQ(l.lineView.segments.back().content, GLineSegment::AreaUnit);
}

TEST_F(GridLayoutTest, AScrolledViewStartsInsideTheStraddlingLine) {
    setRecords(50);
    grid.resize(QSize(400, 200));
    GGridLayout& l = layout();
    l.scrollTo(0, 9 * 10 + 4);
    ASSERT_FLOAT_EQ(l.lineOffset(), 94);
    const GLineSegment& first = l.lineView.segments.at(1);
    EXPECT_EQ(l.lineView.firstLine, 10);
    EXPECT_FLOAT_EQ(first.start, 9);
    EXPECT_FLOAT_EQ(first.end, 9 + 5);
    EXPECT_EQ(first.stripe, 1);
    EXPECT_EQ(l.lineView.segments.at(2).stripe, 2);
}

TEST_F(GridLayoutTest, EnsuringACellVisibleScrollsItsLineIntoView) {
    setRecords(50);
    grid.resize(QSize(400, 200));
    GGridLayout& l = layout();
    GLine* line = l.lines.scrolling.lineForKey("40");
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(l.ensureCellVisible(line, L"no"));
    // The room for lines is the view length less the header and a further 9. The line must start
    // at or after the offset and end within that room.
    const float length = float(int(l.lineView.viewLength)) - l.lines.headerLineSize - 9;
    EXPECT_LE(l.lineOffset(), l.lines.startOf(*line));
    EXPECT_LE(l.lines.startOf(*line) + 9, l.lineOffset() + length);
    EXPECT_FLOAT_EQ(l.crossOffset(), 0);
    // The cell is already in view, so a second call has nothing to scroll and returns false.
    EXPECT_FALSE(l.ensureCellVisible(line, L"no"));
    GLine* first = l.lines.scrolling.lineForKey("0");
    ASSERT_TRUE(l.ensureCellVisible(first, L"missing"));  // no cell: the line to the top
    EXPECT_FLOAT_EQ(l.lineOffset(), 0);
}

TEST_F(GridLayoutTest, AnAutomaticHeaderFollowsTheViewsKeptColumns) {
    GRepeatLayout& lines = layout().lines;
    EXPECT_FALSE(lines.buildAutoHeader(layout()));  // no data
    // Each step supplies one more thing the automatic header needs: first a bound view, then kept
    // columns. Until both are there the call returns false.
    kiv::IComponent* view = bindToItems(grid);
    kiv::BTree root;
    kiv::mvc3::IDBView::cast(view)->getTree(root);
    root.setAttrMetaDefine(grid3test::itemMeta());
    EXPECT_FALSE(lines.buildAutoHeader(layout()));  // no kept columns
    grid3test::call(view, "setColumns", std::vector<std::wstring>{L"no", L"name"});
    ASSERT_TRUE(lines.buildAutoHeader(layout()));
    EXPECT_EQ(lines.headerArea.binds.size(), 2u);
    EXPECT_FLOAT_EQ(layout().crossAxis.size(1), 30);  // the kept width
    EXPECT_FALSE(lines.buildAutoHeader(layout()));    // the header matches the columns
    layout().reload();
    std::vector<std::string> ids;
    grid.view.selection.selectedIds(ids);
    EXPECT_EQ(ids, (std::vector<std::string>{"r1"}));  // the cursor's record
}

TEST_F(GridLayoutTest, SizeSettingsSkipUnsoundEntriesAndRoundTrip) {
    GGridLayout& l = layout();
    Record settings("sizes");
    settings.setValueByName("defaultrepeatsize", 0.5);
    // Only 4:11.5 survives. The entry for index 0, the size 0.5 and the bare x are dropped without
    // failing the read, and the default of 0.5 is refused too, so it stays 9.
    settings.setValueByName("repeatsize", std::string("0:20,3:0.5,4:11.5,x"));
    EXPECT_TRUE(l.lines.readSizes(settings, true, l.crossAxis));
    EXPECT_FLOAT_EQ(l.lines.defaultLineSize, 9);
    EXPECT_EQ(l.lines.lineSizes, (std::map<int, float>{{4, 11.5f}}));
    l.crossAxis.setSize(2, 33);
    Record written("sizes");
    l.lines.writeSizes(written, l.crossAxis);
    EXPECT_EQ(written.getValueByName("repeatsize").toString(), "4:11.5");
    // Sizes are written with one decimal. Index 0 is written for the cross axis although the
    // reader passes over index 0 of the repeat sizes.
    EXPECT_EQ(written.getValueByName("sizes").toString(), "0:12.0,2:33.0");
    GGrid other(nullptr);
    Record settingsRecord("sizes");
    // Without index prefixes an entry's place is its index: 99 stands for 0, 20 for 1 and 30 for
    // 2.
    settingsRecord.setValueByName("sizes", std::string("99,20,30"));
    other.layout.lines.readSizes(settingsRecord, false, other.layout.crossAxis);
    EXPECT_FLOAT_EQ(other.layout.crossAxis.size(1), 20);  // the header entry skipped
    EXPECT_FLOAT_EQ(other.layout.crossAxis.size(2), 30);
    EXPECT_TRUE(other.layout.lines.readSizes(written, true, other.layout.crossAxis));
    EXPECT_EQ(other.layout.lines.lineSizes, l.lines.lineSizes);
    // The later read replaces the 30 set for column 2 just above.
    EXPECT_FLOAT_EQ(other.layout.crossAxis.size(2), 33);
}

TEST_F(GridLayoutTest, TheExportAlternatesTemplatesAndSkipsCustomLines) {
    defineHeaderAndCustoms();
    setRecords(3);
    GGridLayout& l = layout();
    l.lines.lockedLines = 2;
    l.lines.syncLines(l, true);
    Record options("options");
    Record out("out");
    ASSERT_TRUE(l.exportLayout(options, out));
    EXPECT_EQ(out.getValueByName("orientation").toWString(), L"垂直");
    EXPECT_TRUE(out.at("axis").isValid());
    EXPECT_TRUE(out.at("repeat_axis").isValid());
    const Record& repeat = out.at("data").at("repeat");
    // The custom lines take part in the layout but not in the export, so only the three records
    // are counted, whether or not some lines are locked.
    ASSERT_EQ(repeat.count(), 3u);
    EXPECT_EQ(repeat.at(0u).keyword(), "0");
    // Positions count from 1 while the keys count from 0.
    EXPECT_EQ(repeat.at(0u).getValueByName("position").toInt32(), 1);
    EXPECT_EQ(repeat.at(1u).getValueByName("position").toInt32(), 2);
    EXPECT_EQ(repeat.at(0u).getValueByName("tid").toString(), "");
    EXPECT_EQ(out.at("data").at("header").count(), 1u);

    l.alternate1 = QColor(250, 250, 250);
    l.alternate2 = QColor(240, 240, 255);
    ASSERT_TRUE(l.exportLayout(options, out));
    // Looked up again after the export has filled out anew; the count is still 3, so rows do not
    // pile up over repeated exports.
    const Record& colours = out.at("data").at("repeat");
    ASSERT_EQ(colours.count(), 3u);
    EXPECT_EQ(colours.at(0u).getValueByName("tid").toString(), "_color1");
    EXPECT_EQ(colours.at(1u).getValueByName("tid").toString(), "_color2");
    EXPECT_EQ(colours.at(2u).getValueByName("tid").toString(), "_color1");
    // One template is written per colour, not per record, and the records name theirs through tid:
    // 1, 2, 1.
    EXPECT_EQ(out.at("template").at("repeat").count(), 2u);

    // With exportall off only the listed records go out. An empty selection gives no repeat entry
    // at all, not an empty one, while the header is still written.
    options.setValueByName("exportall", false);
    options.push("selection");
    ASSERT_TRUE(l.exportLayout(options, out));
    EXPECT_FALSE(out.at("data").at("repeat").isValid());
    EXPECT_EQ(out.at("data").at("header").count(), 1u);
    options.at("selection").push("1");
    ASSERT_TRUE(l.exportLayout(options, out));
    ASSERT_EQ(out.at("data").at("repeat").count(), 1u);
    EXPECT_EQ(out.at("data").at("repeat").at(0u).keyword(), "1");
    options.setValueByName("exportheader", false);
    ASSERT_TRUE(l.exportLayout(options, out));
    EXPECT_FALSE(out.at("data").at("header").isValid());
}

}  // namespace
