// A long list's lines are made as they come into view: each made line shows the record at its
// place and starts where the layout says, after scrolling, value changes out of view, inserts
// and removals above the view, a line size changed out of view, a selection made out of view
// and appends at the end.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/data/recorddatasource.h"
#include "kiv.grid3/engine/ggrid.h"
#include "kiv.grid3/engine/gridlayout.h"

namespace {

using kiv::data::Record;

// Loads a grid with numbered rows and compares the GLine objects made for the view with the
// section's list and with the records. The fixture's setRecords gives row i the value i in "no",
// so a line's expected record follows from its index alone. scrollToLine moves the view, shown
// collects the lines from the view's segments, and expectShown checks them against a formula for
// the index. The source and the layout change separately: after an insert or removal the tests
// call relayout(true), and after changed ids syncLines with true, before they expect the lines to
// match. Reading a line by index or key can itself make it, so the order of checks matters
// wherever made lines are counted.
constexpr float kLine = 9;  // the default line size

class LinesInViewTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        // The tests change the records through this source and look at the result through the
        // grid. If the cast fails, the fatal assertion in SetUp keeps the test body from running
        // with a null source.
        local = dynamic_cast<G3::RecordDataSource*>(&grid.localSource());
        ASSERT_NE(local, nullptr);
    }

    // The place and the value are given separately, so a test can mark its row: insertRow(10, -1)
    // puts a row showing -1 at index 10, and the row that showed 10 moves to index 11.
    bool insertRow(int position, int no) {
        Record record("row");
        record.setValueByName("no", no);
        return local->insertRecord("", position, record);
    }

    // Replaces whatever was loaded before, so a test can call it once per case. At a height of 200
    // and the default line size of 9, about 22 lines fill the view; the tests rely on that number
    // being small beside the record count. A failed assertion here ends this helper only, not the
    // test that called it.
    void setRecords(int count) {
        Record data("data");
        for (int i = 0; i < count; ++i) data.push("row").setValueByName("no", i);
        ASSERT_TRUE(local->setData(data, false));
        grid.resize(QSize(400, 200));
    }

    // Scrolls so that the line of the index is the first in view.
    void scrollToLine(int index) { layout().scrollTo(0, float(index) * kLine); }

    // Gives -1 for a null line and for a line without an object, so tests can compare a missing
    // record with a plain number and need no pointer check first.
    static int noOf(GLine* line) {
        int no = -1;
        if (line != nullptr && line->object != nullptr) line->object->tree().getValue(L"no", no);
        return no;
    }

    // The record lines in view, in order.
    std::vector<GLine*> shown() {
        // Neighbouring segments can belong to the same line, so a line is added only when it
        // differs from the last one added. Segments of another kind and segments without a line
        // are passed over.
        std::vector<GLine*> out;
        for (const GLineSegment& segment : layout().lineView.segments) {
            if (segment.kind != GLineSegment::Scrolling || segment.line == nullptr) continue;
            if (out.empty() || out.back() != segment.line) out.push_back(segment.line);
        }
        return out;
    }

    // Every line in view sits at its place in the section and shows `expected(index)`.
    template <typename Expected>
    void expectShown(Expected expected, const std::string& title) {
        const std::vector<GLine*> lines = shown();
        // Without this check an empty view would pass, since the loop below would compare nothing.
        ASSERT_FALSE(lines.empty()) << title;
        const GLineSection& section = layout().lines.scrolling;
        for (GLine* line : lines) {
            // The cast turns a negative index into a huge number, so the range check below catches
            // it as well as one past the end. That check must stay fatal, because the next line
            // subscripts with the index.
            const auto index = std::size_t(line->index);
            ASSERT_LT(index, section.lines.size()) << title;
            // Compares pointers: the list has to hand out the line the view already shows, not a
            // second line for the same record.
            EXPECT_EQ(section.lines[index], line) << title;
            EXPECT_EQ(noOf(line), expected(line->index)) << title << ", line " << index;
        }
    }

    std::size_t madeLines() const {
        const GLineList& lines = grid.layout.lines.scrolling.lines;
        std::size_t made = 0;
        // Asks through made(i), which leaves an unmade line unmade. Subscripting the list makes
        // the line at that index, so a count through lines[i] would change what it counts.
        for (std::size_t i = 0; i < lines.size(); ++i) made += lines.made(i) != nullptr ? 1 : 0;
        return made;
    }

    GGridLayout& layout() { return grid.layout; }

    GGrid grid{nullptr};
    // Borrowed from the grid and set in SetUp; it is valid as long as the grid is.
    G3::RecordDataSource* local = nullptr;
};

TEST_F(LinesInViewTest, OnlyTheLinesInViewAreMadeWhereverTheViewIs) {
    constexpr int kRecords = 10000;
    setRecords(kRecords);
    const GLineSection& section = layout().lines.scrolling;
    ASSERT_EQ(section.lines.size(), std::size_t(kRecords));
    // The extent is known before the lines are made: 10000 lines of 9 give 90000.
    EXPECT_FLOAT_EQ(section.extent, kRecords * kLine);
    const struct {
        // "past the end" scrolls to 10050 * 9 = 90450, beyond the extent of 90000, and the view
        // must still show lines. Ending at the top again checks that lines made earlier still
        // stand at their places.
        const char* title;
        int first;
    } cases[] = {{"top", 0}, {"middle", 5000}, {"past the end", kRecords + 50}, {"top again", 0}};
    for (const auto& c : cases) {
        scrollToLine(c.first);
        expectShown([](int index) { return index; }, c.title);
        for (GLine* line : shown()) {
            EXPECT_FLOAT_EQ(layout().lines.startOf(*line), float(line->index) * kLine);
        }
    }
    EXPECT_EQ(shown().front()->index, 0);
    // Each view made a screenful; lines scrolled out stay as they were.
    EXPECT_LT(madeLines(), std::size_t(200));
    // Looked up only after the count above, because finding a line by key can make it. The last
    // line has no next one, and its neighbour above shows 9998.
    GLine* last = section.lineForKey(std::to_string(kRecords - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->index, kRecords - 1);
    EXPECT_EQ(layout().lines.nextLine(last), nullptr);
    EXPECT_EQ(noOf(layout().lines.previousLine(last)), kRecords - 2);
}

TEST_F(LinesInViewTest, LinesAreFoundByRecordIdNearTheTopAndFarDown) {
    setRecords(3000);
    // Moves records 0 and 1 into the locked section. A key is then found only in the section that
    // holds its record, which is why the table asks for "0" and "2999" in both sections. "3000" is
    // one past the last id.
    layout().setVertLock(2);
    const GRepeatLayout& lines = layout().lines;
    ASSERT_EQ(lines.locked.lines.size(), 2u);
    const struct {
        const char* key;
        bool inLocked;
        int no;  // -1: no line
    } cases[] = {{"0", true, 0},        {"1", true, 1},        {"0", false, -1},
                 {"2", false, 2},       {"1023", false, 1023}, {"1500", false, 1500},
                 {"2999", false, 2999}, {"2999", true, -1},    {"3000", false, -1},
                 {"3000", true, -1}};
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            const GLineSection& section = c.inLocked ? lines.locked : lines.scrolling;
            GLine* line = section.lineForKey(c.key);
            const std::string title = std::string(c.key) + (c.inLocked ? " locked" : "");
            if (c.no < 0) {
                EXPECT_EQ(line, nullptr) << title;
                continue;
            }
            ASSERT_NE(line, nullptr) << title;
            EXPECT_EQ(line->recordId(), c.key) << title;
            EXPECT_EQ(noOf(line), c.no) << title;
            // The index counts within the line's own section, so it is looked up in the list of
            // the section that was asked.
            EXPECT_EQ(section.lines[std::size_t(line->index)], line) << title;
        }
        layout().lines.syncLines(layout(), true);  // again on lines built anew
    }
}

TEST_F(LinesInViewTest, ARepeatedIdKeepsItsLineOnceLookupsGoThroughTheKeyTable) {
    setRecords(3000);
    // Records 5 and 2500, then 7 and 8, share an id.
    local->root().at(2500).setId("5");
    local->root().at(8).setId("7");
    // Changing an id does not itself replace the lines, so they are built anew before the lookups.
    layout().lines.syncLines(layout(), true);
    const GLineSection& section = layout().lines.scrolling;
    const kiv::BTree& data = layout().context->dataTree();
    std::map<std::string, GLine*> first;
    for (const char* key : {"5", "7"}) {
        first[key] = section.lineForKey(key);
        ASSERT_NE(first[key], nullptr) << key;
        // Of two records with one id, the line must stand for the one the data tree's own find
        // gives, so that both ways of looking up agree.
        EXPECT_TRUE(first[key]->object->tree().is(data.find(key))) << key;
    }
    ASSERT_NE(section.lineForKey("2999"), nullptr);  // far down: the key table is made
    // The lookup far down switches to the key table. A table in which a later record replaced an
    // earlier one would now answer "5" with record 2500 and "7" with record 8, instead of the
    // lines found before.
    for (const char* key : {"5", "7"}) EXPECT_EQ(section.lineForKey(key), first[key]) << key;
}

TEST_F(LinesInViewTest, RecordsOfATreeAreFoundWhereTheyShowAndNotWhenFolded) {
    Record data("data");
    for (int t = 0; t < 4; ++t) {
        Record& top = data.push("row");
        // The number spells the place: 242 is the second grandchild under child 4 of top 2. All
        // numbers differ, so the folding loop below picks exactly one line for 100 and one for
        // 240.
        top.setValueByName("no", t * 100);
        for (int c = 1; c <= 5; ++c) {
            Record& child = top.push("row");
            child.setValueByName("no", t * 100 + c * 10);
            for (int g = 1; g <= 2; ++g)
                child.push("row").setValueByName("no", t * 100 + c * 10 + g);
        }
    }
    ASSERT_TRUE(local->setData(data, false));
    grid.resize(QSize(400, 200));
    const GLineSection& section = layout().lines.scrolling;
    // The second top and the third top's fourth child folded.
    for (int no : {100, 240}) {
        for (GLine* line : section.lines) {
            if (noOf(line) == no) line->collapse();
        }
    }
    grid.relayout(true);
    // The list starts with an id that no record has, so the null answer is also checked for a key
    // unknown to the tree.
    std::vector<std::string> ids{"no such record"};
    std::vector<const kiv::BTree*> pending{&local->root()};
    while (!pending.empty()) {
        // Walks the source's tree, not the lines, so the ids of records hidden by a fold are
        // collected too. Order does not matter here, and a stack saves recursion.
        const kiv::BTree* node = pending.back();
        pending.pop_back();
        for (unsigned i = 0; i < node->count(); ++i) {
            ids.push_back(node->at(i).id());
            pending.push_back(&node->at(i));
        }
    }
    // One unknown id and 4 tops with 5 children and 10 grandchildren each: 1 + 4 * 16 = 65.
    ASSERT_EQ(ids.size(), 1u + 4 * (1 + 5 * 3));
    for (int round = 0; round < 2; ++round) {
        layout().lines.syncLines(layout(), true);
        std::map<std::string, GLine*> shownById;
        for (GLine* line : section.lines) shownById[line->recordId()] = line;
        // Top 1 shows only itself and top 2 lacks the two grandchildren of its fourth child: 4 +
        // 15 + 13 + 15 = 47 of the 64 records. The folds must also survive the forced rebuild just
        // above.
        ASSERT_EQ(shownById.size(), std::size_t(4 + 15 + (15 - 2) + 15));  // tops, unfolded parts
        for (const std::string& id : ids) {
            const auto found = shownById.find(id);
            EXPECT_EQ(section.lineForKey(id), found != shownById.end() ? found->second : nullptr)
                << id << ", round " << round;
        }
    }
}

TEST_F(LinesInViewTest, AValueChangedOutOfViewShowsOnceScrolledIn) {
    setRecords(2000);
    kiv::BTree node;
    ASSERT_EQ(grid.getRecord("1500", node), kiv::RESULT_OK);
    // Writes to the record while its line is out of view; the scroll below must then bring in a
    // line that stands on this same node and shows -7.
    ASSERT_TRUE(node.setValue(L"no", -7));
    EXPECT_EQ(layout().lines.syncLines(layout(), false), 0) << "a value change keeps the lines";
    scrollToLine(1500);
    const std::vector<GLine*> lines = shown();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()->index, 1500);
    EXPECT_TRUE(lines.front()->object->tree().is(node));
    EXPECT_EQ(noOf(lines.front()), -7);
}

TEST_F(LinesInViewTest, InsertsAndRemovalsAboveTheViewShiftTheLinesBelow) {
    const struct {
        const char* title;
        bool insert;
        int records;
    } cases[] = {{"removal", false, 299}, {"insert", true, 301}};
    for (const auto& c : cases) {
        setRecords(300);
        scrollToLine(200);
        expectShown([](int index) { return index; }, c.title);
        if (c.insert) {
            ASSERT_TRUE(insertRow(10, -1));
        } else {
            ASSERT_TRUE(local->removeRecord("10"));
        }
        grid.relayout(true);
        ASSERT_EQ(layout().lines.scrolling.lines.size(), std::size_t(c.records)) << c.title;
        scrollToLine(200);
        if (c.insert) {
            // At index 200 the insert case expects 199 and the removal case below expects 201,
            // since every record past index 10 has moved by one. Index 10 itself shows the new
            // row's -1.
            expectShown([](int i) { return i < 10 ? i : i == 10 ? -1 : i - 1; }, c.title);
        } else {
            expectShown([](int i) { return i < 10 ? i : i + 1; }, c.title);
        }
        EXPECT_EQ(shown().front()->index, 200) << c.title;
    }
}

TEST_F(LinesInViewTest, ARemovalNotYetLaidOutMakesNoLineOfAShiftedRecord) {
    setRecords(300);
    scrollToLine(200);
    ASSERT_TRUE(local->removeRecord("10"));
    const GLineSection& section = layout().lines.scrolling;
    ASSERT_EQ(section.lines.made(250), nullptr);
    // Until the lines are built anew, a line first reached shows no record rather than the one
    // that moved into its place; the lines made before keep theirs.
    EXPECT_EQ(noOf(section.lines[250]), -1);
    EXPECT_EQ(section.lineForKey("260"), nullptr);
    for (GLine* line : shown()) EXPECT_EQ(noOf(line), line->index);
    // An export, which reaches every line, builds them anew first.
    Record out("out");
    ASSERT_TRUE(layout().exportLayout(Record("options"), out));
    EXPECT_EQ(out.at("data").at("repeat").count(), 299u);
    // After the rebuild the records behind the removed one have moved up by one, so index 250
    // shows 251, and id "260" is found again.
    EXPECT_EQ(noOf(section.lines[250]), 251);
    EXPECT_EQ(noOf(section.lineForKey("260")), 261);
}

TEST_F(LinesInViewTest, ALineSizeChangedOutOfViewMovesTheLinesBelowIt) {
    setRecords(1000);
    GRepeatLayout& lines = layout().lines;
    // Line numbers count from one here, while indexes count from zero.
    ASSERT_TRUE(lines.setLineSize(501, 30));  // the line of index 500
    layout().relayout();
    scrollToLine(600);
    expectShown([](int index) { return index; }, "after the taller line");
    GLine* line = lines.scrolling.lineForKey("600");
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(lines.startOf(*line), 600 * kLine + 30 - kLine);
    // The lines above index 500 kept their size, so its start is still 500 * 9 = 4500.
    layout().scrollTo(0, 500 * kLine);
    const std::vector<GLineSegment>& segments = layout().lineView.segments;
    ASSERT_GT(segments.size(), 2u);
    EXPECT_EQ(noOf(segments[1].line), 500);
    EXPECT_FLOAT_EQ(segments[1].size, 30);
    EXPECT_EQ(noOf(segments[2].line), 501);
}

TEST_F(LinesInViewTest, ASelectionOutOfViewHoldsWhenScrolledInAndAfterARebuild) {
    setRecords(1000);
    GRowSelection& selection = grid.view.selection;
    GLine* far = layout().lines.scrolling.lineForKey("900");
    GLine* near = layout().lines.scrolling.lineForKey("1");
    ASSERT_NE(far, nullptr);
    ASSERT_NE(near, nullptr);
    ASSERT_TRUE(selection.select(near, true));
    // With false the earlier selection stays, so both lines are selected; the ids read below show
    // it.
    ASSERT_TRUE(selection.select(far, false));
    scrollToLine(895);
    bool farShown = false;
    for (GLine* line : shown()) {
        EXPECT_EQ(selection.isSelected(line), line == far) << line->index;
        // Remembers that the selected line was really met; otherwise the loop would pass with
        // nothing but unselected lines in view.
        farShown = farShown || line == far;
    }
    EXPECT_TRUE(farShown);
    // The lines are made anew here, so from this point on the test goes by id and by index and no
    // longer uses the pointers near and far.
    layout().lines.syncLines(layout(), true);
    std::vector<std::string> ids;
    selection.selectedIds(ids);
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "900"}));
    scrollToLine(0);
    EXPECT_TRUE(selection.isSelected(layout().lines.scrolling.lines[1]));
    EXPECT_FALSE(selection.isSelected(layout().lines.scrolling.lines[2]));
}

TEST_F(LinesInViewTest, TheLastLineShowsAfterAppends) {
    setRecords(100);
    // 100 * 9 = 900 is the whole extent, one line past the last start, yet the view must still end
    // on record 99.
    scrollToLine(100);
    EXPECT_EQ(noOf(shown().back()), 99);
    // The position equals the current number of records, so each row goes to the end.
    for (int i = 100; i < 150; ++i) ASSERT_TRUE(insertRow(i, i));
    grid.relayout(true);
    scrollToLine(150);
    const std::vector<GLine*> lines = shown();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()->index, 149);
    EXPECT_EQ(noOf(lines.back()), 149);
    expectShown([](int index) { return index; }, "after the appends");
}

}  // namespace
