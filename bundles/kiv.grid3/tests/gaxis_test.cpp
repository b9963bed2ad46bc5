/*
 * Checks the sizes, layout and stored forms of GAxis, the model of one grid direction, and the
 * column letters made by columnLetters. Index 0 of an axis is its header, followed by the locked
 * items and then by the scrolling ones. Tests set sizes on an axis, let layout fill a GAxisView
 * for a given length and scroll offset, and compare the segments with sums worked out by hand.
 * Items without a size of their own count with the default, 40 on a fresh axis.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "kiv.grid3/engine/gaxis.h"
#include "kiv.grid3/value/columnletters.h"
#include "kiv/data/record.h"
#include "kivtest/commalocale.h"

namespace {

using kiv::data::Record;

// Length and offset are inputs that must be in the view before layout runs, which then fills in
// the segments and totals.
GAxisView viewOf(const GAxis& axis, float length, float offset = 0) {
    GAxisView view;
    view.viewLength = length;
    view.scrollOffset = offset;
    axis.layout(view);
    return view;
}

// Runs the work on a thread and ends the test program when it does not finish: a loop that
// never ends must fail, not hang the suite.
template <typename Work>
void finishesInTime(Work work) {
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // Returning from here would not help: the destructor of a future from std::async waits for
        // its task, so an endless loop would still block. Hence the direct exit of the process.
        ADD_FAILURE() << "the layout did not finish";
        std::_Exit(1);
    }
    // Passes on an exception thrown by the work, which would otherwise be lost with the future.
    done.get();
}

// Three states to keep apart: a fresh axis has a header of 40, reading a record without entries
// falls back to a default size of 4, and reading the nil record leaves a frozen extent of 0.
TEST(GAxis, AFreshAxisFreezesItsHeaderAtTheDefaultSizeAndAReadOneAtFour) {
    GAxis axis;
    EXPECT_FLOAT_EQ(axis.frozenExtent, 40);
    Record empty("axis");
    axis.read(empty);
    EXPECT_FLOAT_EQ(axis.frozenExtent, 4);
    EXPECT_FLOAT_EQ(axis.defaultSize, 4);
    EXPECT_FLOAT_EQ(axis.minSize, 1);
    axis.read(Record::nil());
    EXPECT_FLOAT_EQ(axis.frozenExtent, 0);
}

// The minimum is exclusive, so 1.0 is refused with minSize 1, while the highest index is
// inclusive. Infinity and NaN must be kept out because each later sum of sizes would be spoiled by
// them.
TEST(GAxis, SetSizeTakesOnlySizesAboveTheMinimumAndIndexesInRange) {
    struct Case {
        int index;
        float size;
        bool taken;
    };
    const std::vector<Case> cases = {
        {5, 0.5f, false},
        {5, 1.0f, false},
        {5, 33, true},
        {-1, 33, false},
        {GAxis::kMaxAxisIndex, 33, true},
        {GAxis::kMaxAxisIndex + 1, 33, false},
        {5, std::numeric_limits<float>::infinity(), false},
        {5, std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const Case& c : cases) {
        GAxis axis;
        EXPECT_EQ(axis.setSize(c.index, c.size), c.taken) << c.index << " " << c.size;
        // A refused size leaves no trace in either map; an accepted one is stored both as the
        // current and as the preferred size.
        EXPECT_EQ(axis.currentSizes.count(c.index), c.taken ? 1u : 0u);
        EXPECT_EQ(axis.preferSizes.count(c.index), c.taken ? 1u : 0u);
        if (c.taken) {
            EXPECT_FLOAT_EQ(axis.currentSizes[c.index], c.size);
        }
    }
}

// Header 10, item 1 at the default 40 and item 2 at 15 make a frozen extent of 65, as locked = 2
// covers items 1 and 2. Items 3 to 5 scroll, giving 120. A range whose end lies before its start
// has extent 0.
TEST(GAxis, ExtentsSumOwnSizesAndDefaults) {
    GAxis axis;
    axis.locked = 2;
    axis.count = 5;
    axis.setSize(0, 10);
    axis.setSize(2, 15);
    EXPECT_FLOAT_EQ(axis.frozenExtent, 10 + 40 + 15);
    EXPECT_FLOAT_EQ(axis.extent(1, 3), 40 + 15 + 40);
    EXPECT_FLOAT_EQ(axis.extent(3, 2), 0);
    EXPECT_FLOAT_EQ(axis.scrollExtent(), 3 * 40);
    // A million items, 0 to 999999, of which two have their own size and 999998 count with the
    // default.
    EXPECT_FLOAT_EQ(axis.extent(0, 999999), 10 + 15 + 999998.0f * 40);
}

// The locked items are left out too when the view has no length, but the header segment is still
// produced with its full size.
TEST(GAxis, AViewOfLengthZeroHoldsTheHeaderOnly) {
    GAxis axis;
    axis.locked = 2;
    const GAxisView view = viewOf(axis, 0);
    ASSERT_EQ(view.segments.size(), 1u);
    EXPECT_EQ(view.segments[0].kind, GAxisSegment::Header);
    EXPECT_FLOAT_EQ(view.segments[0].end, 40);
    EXPECT_FLOAT_EQ(view.headerSize, 40);
}

// The segments follow one another: header 0 to 10, locked item 1 to 50, item 2 to 90, item 3 with
// its own 20 to 110, item 4 to 150, where the view is full. The fixed part ends at 50, which
// leaves 100 for scrolling.
TEST(GAxis, LayoutPlacesHeaderFrozenAndScrollingItemsAndFillsTheView) {
    GAxis axis;
    axis.setHeaderSize(10);
    axis.locked = 1;
    axis.setSize(3, 20);
    axis.recompute();
    const GAxisView view = viewOf(axis, 150);
    std::vector<int> indexes;
    for (const GAxisSegment& s : view.segments) indexes.push_back(s.index);
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(view.segments[2].kind, GAxisSegment::Scrolling);
    EXPECT_FLOAT_EQ(view.segments[3].start, 90);
    EXPECT_FLOAT_EQ(view.segments[3].end, 110);
    EXPECT_FLOAT_EQ(view.segments[4].end, 150);
    EXPECT_EQ(view.firstScrolling, 2);
    EXPECT_EQ(view.lastIndex, 4);
    EXPECT_EQ(view.fixedCount, 2);
    EXPECT_FLOAT_EQ(view.fixedEnd, 50);
    EXPECT_FLOAT_EQ(view.scrollLength, 100);

    GAxis bare;
    // Without fillView the layout ends at the last item that has a size of its own, here 2,
    // although the view has room for more.
    bare.fillView = false;
    bare.setSize(2, 20);
    const GAxisView unfilled = viewOf(bare, 1000);
    EXPECT_EQ(unfilled.segments.back().index, 2);
}

// An offset of 50 hides item 1 completely and 10 of item 2. Its segment therefore begins at the
// header's end, 40, and ends at 70, while size keeps the full 40; end minus start must not be
// taken for the item's size.
TEST(GAxis, AnItemStraddlingTheScrollOffsetShowsItsVisiblePart) {
    GAxis axis;
    const GAxisView view = viewOf(axis, 200, 50);
    ASSERT_GE(view.segments.size(), 2u);
    const GAxisSegment& straddling = view.segments[1];
    EXPECT_EQ(straddling.index, 2);
    EXPECT_FLOAT_EQ(straddling.size, 40);
    EXPECT_FLOAT_EQ(straddling.start, 40);
    EXPECT_FLOAT_EQ(straddling.end, 70);
    EXPECT_EQ(view.firstScrolling, 2);
}

// Item 1 ends at 80 and item 2 starts there. A hit within the tolerance of 2 belongs to the item
// that ends, since that is the one resized by dragging the edge; 85 is too far away and hits item
// 2 itself. Beyond the view the answer is null.
TEST(GAxis, HitTestReportsTheEdgeOfTheSegmentItEnds) {
    GAxis axis;
    const GAxisView view = viewOf(axis, 200);
    bool onEdge = false;
    const GAxisSegment* hit = axis.hitTest(view, 80, 2, onEdge);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->index, 1);
    EXPECT_TRUE(onEdge);
    hit = axis.hitTest(view, 85, 2, onEdge);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->index, 2);
    EXPECT_FALSE(onEdge);
    EXPECT_EQ(axis.hitTest(view, 10000, 2, onEdge), nullptr);
}

// Header and item 1 take 80, and the last item gets the rest: 30 of 110. When the rest is too
// small, the item takes its preferred size or, without one, fillerSize. The answer tells whether
// something changed, so the same length twice gives false.
TEST(GAxis, StretchingTheFillerFollowsTheRestAndThePreferredSize) {
    GAxis axis;
    axis.stretchLast = true;
    axis.count = 2;
    EXPECT_TRUE(axis.stretchLastTo(80 + 1000));
    // The stretched size is not one the user set, so it is kept out of currentSizes.
    EXPECT_TRUE(axis.currentSizes.empty());
    EXPECT_TRUE(axis.stretchLastTo(80 + 30));
    EXPECT_FLOAT_EQ(axis.size(2), 30);
    EXPECT_TRUE(axis.stretchLastTo(50));
    EXPECT_FLOAT_EQ(axis.size(2), axis.fillerSize);
    EXPECT_FALSE(axis.stretchLastTo(50));
    axis.setSize(2, 25);
    EXPECT_TRUE(axis.stretchLastTo(80 + 10));
    EXPECT_FLOAT_EQ(axis.size(2), 25);
    GAxis plain;
    EXPECT_FALSE(plain.stretchLastTo(100));
}

// Stretching switched off: the filler has the size asked for it again, or the default size.
TEST(GAxis, AnUnstretchedFillerTakesItsPreferredOrDefaultSize) {
    GAxis axis;
    axis.stretchLast = true;
    axis.count = 2;
    ASSERT_TRUE(axis.stretchLastTo(80 + 300));
    ASSERT_FLOAT_EQ(axis.size(2), 300);
    axis.unstretchLast();
    EXPECT_FLOAT_EQ(axis.size(2), axis.defaultSize);
    EXPECT_FLOAT_EQ(axis.extent(0, 2), 40 + 40 + axis.defaultSize);
    // The preferred 25 survives the stretching to 300 and is what unstretchLast returns to.
    axis.setSize(2, 25);
    ASSERT_TRUE(axis.stretchLastTo(80 + 300));
    ASSERT_FLOAT_EQ(axis.size(2), 300);
    axis.unstretchLast();
    EXPECT_FLOAT_EQ(axis.size(2), 25);
}

// The last item changes with the lines shown (a tree's folded rows): the one stretched before
// goes back to its own size, the new last one takes the rest.
TEST(GAxis, AFillerNoLongerLastGoesBackToItsOwnSize) {
    // The view leaves 200 beside the header of 40. With one item it takes all 200; with two, item
    // 1 returns to 56 and item 2 gets 144; with three, item 2 returns to the default 40 and item 3
    // gets 104.
    GAxis axis;
    axis.stretchLast = true;
    axis.setSize(1, 56);
    axis.count = 1;
    ASSERT_TRUE(axis.stretchLastTo(40 + 200));
    ASSERT_FLOAT_EQ(axis.size(1), 200);
    axis.count = 2;
    EXPECT_TRUE(axis.stretchLastTo(40 + 200));
    EXPECT_FLOAT_EQ(axis.size(1), 56);
    EXPECT_FLOAT_EQ(axis.size(2), 200 - 56);
    axis.count = 3;
    EXPECT_TRUE(axis.stretchLastTo(40 + 200));
    EXPECT_FLOAT_EQ(axis.size(2), axis.defaultSize);
    EXPECT_FLOAT_EQ(axis.size(3), 200 - 56 - axis.defaultSize);
    // Only the last one: shrinking the view does not move it.
    EXPECT_TRUE(axis.stretchLastTo(40 + 56));
    EXPECT_FALSE(axis.stretchLastTo(40 + 56));
    axis.unstretchLast();
    EXPECT_FLOAT_EQ(axis.size(3), axis.defaultSize);
    EXPECT_FLOAT_EQ(axis.size(1), 56);
}

// Of a repeated index the first size, 5, counts. Lists of unequal length are refused and change
// nothing.
TEST(GAxis, SizeListsKeepTheFirstSizeOfARepeatedIndex) {
    GAxis axis;
    ASSERT_TRUE(axis.setSizeLists({2, 2}, {5, 7}));
    EXPECT_FLOAT_EQ(axis.size(2), 5);
    EXPECT_FLOAT_EQ(axis.preferSizes[2], 5);
    EXPECT_FALSE(axis.setSizeLists({1, 2}, {5}));
    EXPECT_FLOAT_EQ(axis.size(2), 5);
    EXPECT_EQ(axis.currentSizes.size(), 1u);
    std::vector<int> indexes;
    std::vector<float> sizes;
    // An accepted list replaces the earlier sizes, so index 2 is gone. It also takes the size 1,
    // which setSize refuses. Reading the lists back gives them sorted by index.
    axis.setSizeLists({9, 3}, {1, 2});
    axis.sizeLists(indexes, sizes);
    EXPECT_EQ(indexes, (std::vector<int>{3, 9}));
    EXPECT_EQ(sizes, (std::vector<float>{2, 1}));
}

// With a header of 10 and an offset of 20, item 1 starts at -10 and item 2 ends at 70. The start
// is not clipped; clipStart tells from where the range is visible. Note that end comes before
// start among the output arguments. Items outside the view give false.
TEST(GAxis, RangeGivesTheViewCoordinatesOfItemsInView) {
    GAxis axis;
    axis.setHeaderSize(10);
    const GAxisView view = viewOf(axis, 200, 20);
    float clipStart = 0;
    float end = 0;
    float start = 0;
    ASSERT_TRUE(axis.range(view, 1, 2, clipStart, end, start));
    EXPECT_FLOAT_EQ(clipStart, 10);
    EXPECT_FLOAT_EQ(start, -10);
    EXPECT_FLOAT_EQ(end, 70);
    ASSERT_TRUE(axis.range(view, 3, 3, clipStart, end, start));
    EXPECT_FLOAT_EQ(start, 70);
    EXPECT_FLOAT_EQ(end, 110);
    EXPECT_FALSE(axis.range(view, 50, 60, clipStart, end, start));
    EXPECT_FALSE(axis.range(viewOf(axis, 0), 1, 1, clipStart, end, start));
}

TEST(GAxis, TheAxisRecordRoundTripsAndSkipsUnsoundEntries) {
    GAxis axis;
    axis.locked = 3;
    axis.setSize(0, 12);
    axis.setSize(4, 25.5f);
    // Set past setSize, so index 7 has a current size but no preferred one. The round trip has to
    // keep the two maps apart.
    axis.currentSizes[7] = 9;
    Record record("axis");
    axis.write(record);
    GAxis copy;
    copy.read(record);
    EXPECT_EQ(copy.locked, 3);
    EXPECT_FLOAT_EQ(copy.defaultSize, 40);
    EXPECT_EQ(copy.preferSizes, axis.preferSizes);
    EXPECT_EQ(copy.currentSizes, axis.currentSizes);
    EXPECT_FLOAT_EQ(copy.frozenExtent, 12 + 3 * 40);

    // The default of 0 falls back to 4 and the negative lock count to 0. Of the four sizes the
    // first is below the minimum, the second has too high an index and the third has no size, so 5
    // alone remains. The sizes from the earlier read are gone as well.
    Record bad("axis");
    bad.setValueByName("default_size", 0.0);
    bad.setValueByName("locked", -4);
    Record& list = bad.push("current_sizes");
    list.push(std::string()).setValueByName("index", 3).setValueByName("size", 0.5);
    list.push(std::string()).setValueByName("index", 2000000).setValueByName("size", 20.0);
    list.push(std::string()).setValueByName("index", 4);
    list.push(std::string()).setValueByName("index", 5).setValueByName("size", 20.0);
    copy.read(bad);
    EXPECT_FLOAT_EQ(copy.defaultSize, 4);
    EXPECT_EQ(copy.locked, 0);
    EXPECT_EQ(copy.currentSizes, (std::map<int, float>{{5, 20}}));
}

// The comma separates entries, so a decimal comma from the locale would turn 25.5 into two
// entries. The locale object stays in force until the test ends, which covers both writing and
// reading.
TEST(GAxis, SizesTextIsWrittenAndReadInTheCLocale) {
    kivtest::CommaLocale comma;
    GAxis axis;
    axis.setSize(0, 12);
    axis.setSize(3, 25.5f);
    std::string text;
    EXPECT_EQ(axis.writeSizesText(text), 2);
    EXPECT_EQ(text, "0:12.0,3:25.5");
    GAxis copy;
    copy.readSizesText(text);
    EXPECT_EQ(copy.currentSizes, axis.currentSizes);
    // With stretching on, the last sized item is left out of the text, as its size follows from
    // the view.
    axis.stretchLast = true;
    axis.writeSizesText(text);
    EXPECT_EQ(text, "0:12.0");
    GAxis empty;
    EXPECT_EQ(empty.writeSizesText(text), 0);
    EXPECT_EQ(text, "");
}

// An entry without an index sizes the item at its position in the list, counted from 1. Skipped
// entries still count: 12 goes to item 1 and 33, the eighth entry, to item 8. An entry with an
// index, 9:30, uses it as it stands. 1e9999 overflows and is refused like inf and nan.
TEST(GAxis, SizesTextWithoutIndexesSizesItemsByPositionAndSkipsBadSizes) {
    GAxis axis;
    axis.readSizesText("12,0.5,x,7:nan,8:inf,9:30,1e9999, 33");
    EXPECT_EQ(axis.currentSizes, (std::map<int, float>{{1, 12}, {8 + 1, 30}, {8, 33}}));
}

// Guards against walking forever over items that have no extent. The first axis is scrolled past
// its last item and must still end within the highest index.
TEST(GAxis, LayoutsFarOutFinishQuickly) {
    finishesInTime([] {
        GAxis axis;
        Record record("axis");
        record.setValueByName("default_size", 0.0);
        axis.read(record);
        axis.setSize(1000000, 20);
        const GAxisView view = viewOf(axis, 500, 1e7f);
        EXPECT_FALSE(view.segments.empty());
        EXPECT_LE(view.segments.back().index, GAxis::kMaxAxisIndex);
        GAxis tiny;
        // Assigned directly, so the zero is not corrected as read would do. Unsized items then
        // take no room: at offset 0 the header alone is laid out, at offset 5 the layout must jump
        // to item 1000000, the one with a size.
        tiny.defaultSize = 0;
        tiny.setSize(1000000, 20);
        const GAxisView zero = viewOf(tiny, 500, 0);
        ASSERT_EQ(zero.segments.size(), 1u);
        EXPECT_EQ(viewOf(tiny, 500, 5).segments.back().index, 1000000);
        GAxis far;
        const GAxisView scrolled = viewOf(far, 100, 40.0f * 1000);
        // An offset of 40000 covers exactly 1000 items of 40, so the first one shown is 1001.
        EXPECT_EQ(scrolled.firstScrolling, 1001);
    });
}

// The numbering has no digit for zero: 26 is Z and 27 is AA. 702 is 26 * 26 + 26, hence ZZ, and
// 703 needs a third letter. Zero and negative numbers give an empty text.
TEST(ColumnLetters, NumbersBecomeBijectiveBase26) {
    const std::vector<std::pair<int, const char*>> cases = {
        {1, "A"},    {26, "Z"},   {27, "AA"},   {52, "AZ"}, {53, "BA"},
        {677, "ZA"}, {702, "ZZ"}, {703, "AAA"}, {0, ""},    {-3, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(columnLetters(c.first), QString(c.second)) << c.first;
}

}  // namespace
