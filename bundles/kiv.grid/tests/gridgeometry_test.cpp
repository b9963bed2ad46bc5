// The grid engine's geometry without a view: placement, column widths and constraints,
// stretching, the column track and its point queries.

#include <gtest/gtest.h>

#include <limits>

#include "kiv.grid/engine/columnaxis.h"
#include "kiv.grid/engine/grid.h"
#include "kiv.grid/engine/layoutitem.h"
#include "kiv.grid/engine/track.h"

using kiv::grid::ColumnAxis;
using kiv::grid::ItemRect;
using kiv::grid::LayoutItem;
using kiv::grid::Track;
using kiv::grid::TrackPart;

namespace {

struct PlacementCase {
    const char* title;
    int width;
    int minimumWidth;
    int left;
    int right;
};

TEST(GridGeometry, PlacesAFixedSizeCentredAndOthersAtTheLeft) {
    const PlacementCase cases[] = {
        {"fixed 200 in 500 is centred", 0, -200, 150, 349},
        {"requested 120", 120, 0, 0, 119},
        {"minimum raises the request", 30, 60, 0, 59},
        {"fixed wider than the room", 0, -600, -50, 549},
    };
    for (const PlacementCase& c : cases) {
        LayoutItem item;
        item.setSizeHints(c.width, 10, c.minimumWidth, 0, 0);
        item.place({0, 0, 499, 99});
        EXPECT_EQ(item.rect().left, c.left) << c.title;
        EXPECT_EQ(item.rect().right, c.right) << c.title;
    }
}

TEST(GridGeometry, SizesAndMinimumsStayWithinAMillionPixels) {
    LayoutItem item;
    item.setSizeHints(0, 0, std::numeric_limits<int>::min(), 0, 0);
    EXPECT_EQ(item.minimumWidth(), -kiv::grid::kMaxPixels);
    EXPECT_EQ(item.width(), kiv::grid::kMaxPixels);
    item.setSizeHints(std::numeric_limits<int>::max(), 0, 0, 0, 0);
    EXPECT_EQ(item.width(), kiv::grid::kMaxPixels);
}

struct ConstraintCase {
    const char* title;
    int minimum;
    int maximum;
    bool fixed;
    int requested;
    int width;
};

TEST(GridGeometry, ConstrainedColumnsTakeTheirBounds) {
    const ConstraintCase cases[] = {
        {"below the minimum", 50, 100, false, 30, 50},
        {"above the maximum", 50, 100, false, 150, 100},
        {"inside", 50, 100, false, 70, 70},
        {"fixed below", 60, 0, true, 10, 60},
        {"fixed above", 60, 0, true, 500, 60},
        {"no maximum", 50, 0, false, 5000, 5000},
    };
    for (const ConstraintCase& c : cases) {
        ColumnAxis axis;
        axis.setConstraint(2, c.minimum, c.maximum, c.fixed);
        EXPECT_TRUE(axis.setSize(2, c.requested)) << c.title;
        EXPECT_EQ(axis.width(2), c.width) << c.title;
    }
    ColumnAxis axis;
    EXPECT_FALSE(axis.setSize(-1, 10));
    EXPECT_FALSE(axis.setSize(1, -1));
    EXPECT_EQ(axis.width(1), ColumnAxis::kDefaultWidth);
}

TEST(GridGeometry, AConstraintBringsExistingWidthsIntoItsBounds) {
    ColumnAxis axis;
    axis.setSize(1, 300);
    axis.setConstraint(1, 50, 100, false);
    EXPECT_EQ(axis.width(1), 100);
    EXPECT_EQ(axis.declaredWidth(1), 100);
    axis.setConstraint(1, 120, 0, false);
    EXPECT_EQ(axis.width(1), 120);
}

TEST(GridGeometry, StretchStopsAtAThousandPixelRemainder) {
    struct Case {
        int extent;
        int width;
    } cases[] = {
        {32 + 80 + 999, 999},  // columns 0 and 1 before the stretch column 2
        {32 + 80 + 1000, 80},
        {32 + 80 + 5, 20},  // the minimum stretch width
        {32 + 80, 80},      // no remainder
    };
    for (const Case& c : cases) {
        ColumnAxis axis;
        axis.setStretchIndex(2);
        axis.stretch(c.extent);
        EXPECT_EQ(axis.width(2), c.width) << c.extent;
    }
}

Track columnsOf(const ColumnAxis& axis, int extent, int scroll = 0) {
    Track track(Track::Horizontal);
    track.setExtent(extent);
    track.setScrollOffset(scroll);
    axis.fill(track);
    track.summarize();
    return track;
}

TEST(GridGeometry, ANewAxisShowsAHeaderColumnAndDefaultColumns) {
    ColumnAxis axis;
    Track track = columnsOf(axis, 300);
    ASSERT_GE(track.segments().size(), 4u);
    EXPECT_EQ(track.segments()[0].part, TrackPart::Header);
    EXPECT_EQ(track.segments()[0].end, 32);
    EXPECT_EQ(track.segments()[1].start, 32);
    EXPECT_EQ(track.segments()[1].size, 80);
    EXPECT_GE(track.segments().back().end, 300);
    EXPECT_EQ(track.headerEnd(), 32);
    EXPECT_EQ(track.frozenEnd(), 32);
    EXPECT_EQ(track.scrollLength(), 300 - 32);

    axis.setSize(0, 0);
    track = columnsOf(axis, 300);
    EXPECT_EQ(track.segments()[0].index, 1);
    EXPECT_EQ(track.segments()[0].start, 0);
    EXPECT_EQ(track.headerEnd(), 0);
    EXPECT_EQ(track.scrollLength(), 300);
}

TEST(GridGeometry, APartlyScrolledColumnKeepsItsFullSize) {
    ColumnAxis axis;
    axis.setLockedCount(1);
    Track track = columnsOf(axis, 400, 10);
    // Header 0..32, locked column 1 32..112, then column 2 scrolled by 10.
    const auto& s = track.segments();
    ASSERT_GE(s.size(), 3u);
    EXPECT_EQ(s[1].part, TrackPart::Locked);
    EXPECT_EQ(s[2].index, 2);
    EXPECT_EQ(s[2].start, 112);
    EXPECT_EQ(s[2].end - s[2].start, 70);
    EXPECT_EQ(s[2].size, 80);
    EXPECT_EQ(track.frozenEnd(), 112);
    EXPECT_EQ(track.firstScrollingIndex(), 2);

    // Scrolled past a whole column, the next one comes first.
    track = columnsOf(axis, 400, 85);
    EXPECT_EQ(track.segments()[2].index, 3);
    EXPECT_EQ(track.segments()[2].end - track.segments()[2].start, 75);
}

TEST(GridGeometry, ASeparatorLiesWithinThreePixelsOfAColumnEdge) {
    ColumnAxis axis;
    Track track = columnsOf(axis, 300);  // edges at 32, 112, 192
    struct Case {
        int p;
        bool found;
        int index;
    } cases[] = {{112, true, 1},  {109, true, 1}, {115, true, 1}, {116, false, 0},
                 {108, false, 0}, {2, false, 0},  {31, true, 0}};
    for (const Case& c : cases) {
        kiv::grid::TrackSeparator separator;
        EXPECT_GE(track.separatorAt(c.p, 3, separator), 0) << c.p;
        EXPECT_EQ(separator.found, c.found) << c.p;
        if (c.found) {
            EXPECT_EQ(separator.index, c.index) << c.p;
        }
    }
    EXPECT_EQ(track.segmentAt(100000), -1);
}

}  // namespace
