// The point window: bounded to its capacity, the value under a time, and the decimation that
// keeps the shape (first, lowest, highest, last of each pixel column) of many points.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kiv.chart/fieldunit.h"
#include "kiv.chart/pointwindow.h"

namespace {

using kiv::chart::PointWindow;

PointWindow sine(std::size_t count) {
    PointWindow window(count);
    for (std::size_t i = 0; i < count; ++i) window.append(i, std::sin(i / 500.0) * 10);
    return window;
}

TEST(PointWindowTest, DropsTheOldestBeyondItsCapacity) {
    PointWindow window(3);
    for (int i = 0; i < 5; ++i) window.append(i, 10 * i);
    ASSERT_EQ(window.size(), 3u);
    EXPECT_EQ(window.at(0).x(), 2);
    window.setCapacity(1);  // at least two stay
    ASSERT_EQ(window.size(), 2u);
    EXPECT_EQ(window.at(0).x(), 3);
    window.replaceLast(4, -1);
    EXPECT_EQ(window.last().y(), -1);
}

// Past the newest point the value holds until the next point is due (one sampling step on);
// after that there is none: the series stopped there (others may go on).
TEST(PointWindowTest, ValueUnderATimeIsTheNewestPointAtOrBeforeIt) {
    PointWindow window(10);
    window.append(100, 1);
    window.append(200, 2);
    struct Case {
        double x;
        bool found;
        double y;
    } cases[] = {{99, false, 0}, {100, true, 1}, {150, true, 1},  {200, true, 2},
                 {201, true, 2}, {300, true, 2}, {301, false, 0}, {1e9, false, 0}};
    for (const Case& c : cases) {
        double y = 0;
        EXPECT_EQ(window.valueAt(c.x, y), c.found) << c.x;
        if (c.found) {
            EXPECT_EQ(y, c.y) << c.x;
        }
    }
}

// A run, a stop of a minute, a lone point, another, a run: between the point before a stop and
// the one after it there is no value; at either point, its own.
TEST(PointWindowTest, NoValueIsUnderATimeInsideAGap) {
    PointWindow window(100);
    for (int i = 0; i < 8; ++i) window.append(200 * i, i);  // up to 1400
    window.append(61400, 50);                               // alone
    window.append(121400, 60);
    for (int i = 1; i < 8; ++i) window.append(121400 + 200 * i, 60 + i);  // up to 122800
    ASSERT_EQ(window.lineStarts(window.decimated(0, 122800, 1000)).size(), 2u);
    const struct {
        double x;
        bool found;
        double y;
    } cases[] = {{1300, true, 6},    {1400, true, 7},    {1401, false, 0},   {61399, false, 0},
                 {61400, true, 50},  {61401, false, 0},  {121399, false, 0}, {121400, true, 60},
                 {121500, true, 60}, {122800, true, 67}, {123000, true, 67}, {123001, false, 0}};
    for (const auto& c : cases) {
        double y = -1;
        EXPECT_EQ(window.valueAt(c.x, y), c.found) << c.x;
        if (c.found) {
            EXPECT_EQ(y, c.y) << c.x;
        }
    }
    // The newest point moved a minute on, then back close to the one before.
    double y = 0;
    window.replaceLast(182800, 99);
    EXPECT_FALSE(window.valueAt(150000, y));
    window.replaceLast(122700, 99);
    EXPECT_TRUE(window.valueAt(122650, y));
    EXPECT_EQ(y, 66);
    // Once the gap's first point is the oldest, the times before it have no value as before.
    window.setCapacity(9);
    ASSERT_EQ(window.at(0).x(), 61400);
    EXPECT_FALSE(window.valueAt(61399, y));
    EXPECT_FALSE(window.valueAt(61401, y)) << "the lone point's stop after it stays";
}

// The sampling step at the newest point is the median of the few spacings before it: a stop,
// a held value's long spacing or a late point among them does not move it; a lone point has
// none, so nothing after it holds.
TEST(PointWindowTest, TheNewestValueHoldsForTheTypicalSpacingBeforeIt) {
    const struct {
        const char* name;
        std::vector<double> times;
        double step;
    } cases[] = {
        {"lone", {1000}, 0},
        {"two", {1000, 1500}, 500},
        {"steady", {0, 200, 400, 600, 800, 1000, 1200}, 200},
        {"after a stop", {0, 200, 400, 600, 60600, 60800}, 200},
        {"one late", {0, 200, 400, 600, 800, 1700}, 200},
        {"repeated times", {0, 200, 200, 400, 400, 600}, 200},
        {"slowed down", {0, 200, 400, 1400, 2400, 3400}, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PointWindow window(100);
        for (std::size_t i = 0; i < c.times.size(); ++i)
            window.append(c.times[i], static_cast<double>(i));
        EXPECT_EQ(window.samplingStep(), c.step);
        const double newest = c.times.back();
        double y = -1;
        EXPECT_TRUE(window.valueAt(newest + c.step, y));
        EXPECT_EQ(y, static_cast<double>(c.times.size() - 1));
        EXPECT_FALSE(window.valueAt(newest + c.step + 1, y));
    }
    // Only the points the window keeps count.
    PointWindow window(3);
    for (double x : {0, 5000, 10000, 10100, 10200}) window.append(x, x);
    EXPECT_EQ(window.samplingStep(), 100);
}

TEST(PointWindowTest, FewPointsAreDrawnAsTheyAreWithTheirNeighboursOutsideTheRange) {
    PointWindow window(10);
    for (int i = 0; i < 6; ++i) window.append(i * 10, i);
    const QVector<QPointF> drawn = window.decimated(15, 35, 100);
    // 20 and 30 inside, 10 and 40 so the line reaches both edges.
    ASSERT_EQ(drawn.size(), 4);
    EXPECT_EQ(drawn.front().x(), 10);
    EXPECT_EQ(drawn.back().x(), 40);
}

TEST(PointWindowTest, ManyPointsKeepTheirExtremesInAFewPointsPerColumn) {
    const PointWindow window = sine(86400);
    for (int columns : {1, 7, 640}) {
        const QVector<QPointF> drawn = window.decimated(0, 86399, columns);
        EXPECT_LE(drawn.size(), 4 * columns + 2) << columns;
        EXPECT_EQ(drawn.front().x(), 0) << columns;
        EXPECT_EQ(drawn.back().x(), 86399) << columns;
        double low = window.at(0).y();
        double high = low;
        for (std::size_t i = 0; i < window.size(); ++i) {
            low = std::min(low, window.at(i).y());
            high = std::max(high, window.at(i).y());
        }
        const PointWindow::Range range = window.valueRange(0, 86399);
        ASSERT_TRUE(range.ranged);
        EXPECT_EQ(range.low, low) << columns;
        EXPECT_EQ(range.high, high) << columns;
        double drawnLow = drawn.front().y();
        double drawnHigh = drawn.front().y();
        for (int i = 1; i < drawn.size(); ++i) {
            EXPECT_LT(drawn[i - 1].x(), drawn[i].x()) << columns;
            drawnLow = std::min(drawnLow, drawn[i].y());
            drawnHigh = std::max(drawnHigh, drawn[i].y());
        }
        EXPECT_EQ(drawnLow, low) << columns;
        EXPECT_EQ(drawnHigh, high) << columns;
    }
}

TEST(PointWindowTest, ANaNLeadingAColumnDoesNotHideItsExtremes) {
    PointWindow window(100);
    for (int i = 0; i < 40; ++i) window.append(i, i % 10 == 0 ? NAN : (i % 10) * (i % 2 ? 1 : -1));
    // Four columns of ten points each, each led by a NaN.
    const QVector<QPointF> drawn = window.decimated(0, 39.99, 4);
    double low = 0;
    double high = 0;
    for (const QPointF& point : drawn) {
        if (std::isnan(point.y())) continue;
        low = std::min(low, point.y());
        high = std::max(high, point.y());
    }
    EXPECT_EQ(low, -8);
    EXPECT_EQ(high, 9);
}

TEST(PointWindowTest, ValueRangeIsOfThePointsInsideSkipsNaNAndFailsWithoutPoints) {
    PointWindow window(10);
    EXPECT_FALSE(window.valueRange(0, 10).ranged);
    window.append(1, NAN);
    window.append(2, 4);
    window.append(3, -2);
    window.append(20, 100);  // drawn as the neighbour after the range, not counted in it
    EXPECT_EQ(window.decimated(0, 10, 100).size(), 4);
    const PointWindow::Range range = window.valueRange(0, 10);
    ASSERT_TRUE(range.ranged);
    EXPECT_EQ(range.low, -2);
    EXPECT_EQ(range.high, 4);
    EXPECT_FALSE(window.valueRange(1, 1.5).ranged);  // the NaN alone
    EXPECT_FALSE(window.valueRange(10, 0).ranged);

    // Infinities of one sign alone are both ends.
    PointWindow infinite(4);
    infinite.append(1, INFINITY);
    infinite.append(2, NAN);
    const PointWindow::Range up = infinite.valueRange(0, 10);
    ASSERT_TRUE(up.ranged);
    EXPECT_EQ(up.low, INFINITY);
    EXPECT_EQ(up.high, INFINITY);
}

// The picks of one column found by looking at each of its points: first, first lowest, first
// highest, last (a NaN is never an extreme; a column without one gives its first point).
std::vector<double> scannedColumnPicks(const PointWindow& window, std::size_t begin,
                                       std::size_t end) {
    std::size_t low = end;
    std::size_t high = end;
    for (std::size_t k = begin; k < end; ++k) {
        const double y = window.at(k).y();
        if (y < (low == end ? INFINITY : window.at(low).y())) low = k;
        if (y > (high == end ? -INFINITY : window.at(high).y())) high = k;
    }
    if (low == end) low = high;
    if (high == end) high = low;
    if (low == end) low = high = begin;
    std::vector<double> xs;
    for (std::size_t pick : {begin, std::min(low, high), std::max(low, high), end - 1}) {
        if (xs.empty() || xs.back() != window.at(pick).x()) xs.push_back(window.at(pick).x());
    }
    return xs;
}

// Decimation from the pyramid of extremes picks what looking at every point picks, whatever the
// columns' edges against the blocks of each level, after appends, a replaced newest point (also
// one that completes blocks of several levels) and the oldest points dropped (NaN, infinities
// and many equal values among them), the capacity raised or lowered half way.
TEST(PointWindowTest, DecimationFromBlocksPicksWhatEveryPointWouldGive) {
    struct Case {
        std::size_t capacity;
        int appended;
        int columns;
        double from;
        double to;
        int spread;  // 0: x = i; 1: a gap of 2,000 in the middle; 2: x = i * i / 1,000
        int replaceEvery = 50;
        std::size_t halfwayCapacity = 0;  // 0: unchanged
    } cases[] = {
        {5000, 3000, 37, 0, 2999, 0},
        {5000, 3000, 640, 10.5, 2990, 0},
        {1000, 4321, 50, 3321, 4320, 0},
        {1000, 4321, 9, 3500, 4000, 0},
        {700, 700, 3, 0, 699, 0},
        {256, 3000, 11, 2800, 2999, 0},
        {5000, 3000, 200, 0, 4999, 1},
        {5000, 3000, 100, 0, 8999, 2},
        // Columns of thousands of points, the window cut off and its blocks made again.
        {120000, 300000, 7, 190000.5, 299999, 0, 4096},
        {70000, 70000, 5, 0, 4899.3, 2, 1024},
        {65536, 65536, 1, 0, 65535, 0, 16384},
        {700, 6000, 40, 2000, 5999, 0, 50, 2500},
        {3000, 6000, 40, 4000, 5999, 0, 50, 900},
    };
    for (const Case& c : cases) {
        PointWindow window(c.capacity);
        unsigned seed = 7;
        for (int i = 0; i < c.appended; ++i) {
            seed = seed * 1103515245u + 12345u;
            const unsigned r = (seed >> 16) % 1000;
            const double y = r == 0 ? NAN : r == 1 ? INFINITY : r == 2 ? -INFINITY : r % 97 - 48.0;
            const double x = c.spread == 0   ? i
                             : c.spread == 1 ? i + (i >= c.appended / 2 ? 2000 : 0)
                                             : i * static_cast<double>(i) / 1000;
            window.append(x, y);
            if (i % c.replaceEvery == c.replaceEvery - 1) window.replaceLast(x, -y);
            if (c.halfwayCapacity != 0 && i == c.appended / 2) {
                window.setCapacity(c.halfwayCapacity);
            }
        }
        ASSERT_EQ(
            window.size(),
            std::min<std::size_t>(c.appended, c.halfwayCapacity ? c.halfwayCapacity : c.capacity));
        const std::string name = std::to_string(c.capacity) + "/" + std::to_string(c.columns) +
                                 "/" + std::to_string(c.spread);
        std::vector<double> expected;
        std::size_t inside = 0;
        while (inside < window.size() && window.at(inside).x() < c.from) ++inside;
        std::size_t after = inside;
        while (after < window.size() && window.at(after).x() <= c.to) ++after;
        ASSERT_GT(after - inside, 2u * c.columns) << name;
        if (inside > 0) expected.push_back(window.at(inside - 1).x());
        const double width = (c.to - c.from) / c.columns;
        std::size_t begin = inside;
        for (int column = 0; column < c.columns && begin < after; ++column) {
            std::size_t end = begin;
            const double edge = column + 1 < c.columns ? c.from + (column + 1) * width : INFINITY;
            while (end < after && window.at(end).x() < edge) ++end;
            if (end == begin) continue;
            for (double x : scannedColumnPicks(window, begin, end)) expected.push_back(x);
            begin = end;
        }
        if (after < window.size()) expected.push_back(window.at(after).x());
        std::vector<double> drawn;
        for (const QPointF& p : window.decimated(c.from, c.to, c.columns)) drawn.push_back(p.x());
        EXPECT_EQ(drawn, expected) << name;
        // The range from the blocks alone is that of every number inside.
        double low = INFINITY;
        double high = -INFINITY;
        for (std::size_t k = inside; k < after; ++k) {
            low = std::min(low, window.at(k).y());  // a NaN loses both comparisons
            high = std::max(high, window.at(k).y());
        }
        const PointWindow::Range range = window.valueRange(c.from, c.to);
        ASSERT_TRUE(range.ranged) << name;
        EXPECT_EQ(range.low, low) << name;
        EXPECT_EQ(range.high, high) << name;
    }
}

// Few points, none or one, all outside the range or on its edges, a range between points or
// reversed, the oldest dropped: the points drawn and the range are those of a scan.
TEST(PointWindowTest, SmallAndEdgeRangesDrawAndRangeWhatAScanGives) {
    struct Case {
        const char* name;
        std::size_t capacity;
        int appended;  // x = 10 * i, y = i % 5 - 2, every 7th a NaN
        double from;
        double to;
        int columns;
    } cases[] = {
        {"empty", 10, 0, 0, 100, 5},
        {"one inside", 10, 1, -5, 5, 5},
        {"one on from", 10, 1, 0, 5, 5},
        {"one on to", 10, 1, -5, 0, 5},
        {"one before", 10, 1, 5, 15, 5},
        {"one after", 10, 1, -15, -5, 5},
        {"from == to on a point", 10, 5, 20, 20, 3},
        {"from == to between", 10, 5, 25, 25, 3},
        {"all before", 10, 5, 100, 200, 3},
        {"all after", 10, 5, -200, -100, 3},
        {"ends between", 10, 8, 5, 35, 1},
        {"edges exact", 10, 8, 10, 60, 2},
        {"reversed", 10, 8, 60, 10, 2},
        {"trimmed", 7, 40, 250, 355, 2},
        {"trimmed, before all kept", 7, 40, 0, 100, 2},
        {"trimmed, many", 50, 333, 1000, 3000, 4},
    };
    for (const Case& c : cases) {
        PointWindow window(c.capacity);
        for (int i = 0; i < c.appended; ++i) window.append(10.0 * i, i % 7 == 3 ? NAN : i % 5 - 2);
        std::size_t inside = 0;
        while (inside < window.size() && window.at(inside).x() < c.from) ++inside;
        std::size_t after = inside;
        while (after < window.size() && window.at(after).x() <= c.to) ++after;
        const bool any = window.size() > 0 && !(c.to < c.from);
        bool ranged = false;
        double low = 0, high = 0;
        if (any) {
            for (std::size_t k = inside; k < after; ++k) {
                const double y = window.at(k).y();
                if (std::isnan(y)) continue;
                if (!ranged || y < low) low = y;
                if (!ranged || y > high) high = y;
                ranged = true;
            }
        }
        const PointWindow::Range range = window.valueRange(c.from, c.to);
        EXPECT_EQ(range.ranged, ranged) << c.name;
        if (ranged && range.ranged) {
            EXPECT_EQ(range.low, low) << c.name;
            EXPECT_EQ(range.high, high) << c.name;
        }
        const QVector<QPointF> drawn = window.decimated(c.from, c.to, c.columns);
        std::vector<double> xs;
        for (const QPointF& p : drawn) xs.push_back(p.x());
        if (any && after - inside <= 2u * c.columns) {
            std::vector<double> expected;
            if (inside > 0) expected.push_back(window.at(inside - 1).x());
            for (std::size_t k = inside; k < after; ++k) expected.push_back(window.at(k).x());
            if (after < window.size()) expected.push_back(window.at(after).x());
            EXPECT_EQ(xs, expected) << c.name;
        }
        if (!any) {
            EXPECT_TRUE(xs.empty()) << c.name;
        }
    }
}

// The window's points from their spacings (the first at 0), all drawn as they are.
struct Spaced {
    explicit Spaced(const std::vector<double>& spacings, std::size_t capacity = 1000)
        : window(capacity) {
        double x = 0;
        window.append(x, 0);
        double y = 0;
        for (double spacing : spacings) window.append(x += spacing, ++y);
    }
    QVector<QPointF> drawn() const {
        return window.decimated(window.at(0).x(), window.last().x(), 100000);
    }
    std::vector<int> starts() const { return window.lineStarts(drawn()); }
    PointWindow window;
};

std::vector<double> repeated(double spacing, int count) {
    return std::vector<double>(static_cast<std::size_t>(count), spacing);
}

std::vector<double> joined(std::vector<std::vector<double>> parts) {
    std::vector<double> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(PointWindowTest, ALineBreaksWhereTheSourceStoppedAndNeverInASteadySeries) {
    const struct {
        const char* name;
        std::vector<double> spacings;
        std::vector<int> starts;  // the indexes of the points after a gap
    } cases[] = {
        {"steady", repeated(200, 50), {}},
        {"jittery",
         joined({repeated(200, 5), {120, 380, 90, 950, 200, 60, 340}, repeated(200, 5)}),
         {}},
        {"a stop of minutes", joined({repeated(200, 10), {180000}, repeated(200, 10)}), {11}},
        {"a restart after 3 s", joined({repeated(200, 10), {3000}, repeated(200, 10)}), {11}},
        {"two stops",
         joined({repeated(200, 6), {60000}, repeated(200, 6), {9000}, repeated(200, 3)}),
         {7, 14}},
        // Repeated times are no spacing; slower sampling is no stop.
        {"repeated times", joined({repeated(200, 4), repeated(0, 8), {200, 200}}), {}},
        {"sampling slows down", joined({repeated(200, 8), repeated(1000, 8)}), {}},
        {"no spacing before", {100000}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Spaced spaced(c.spacings);
        EXPECT_EQ(spaced.starts(), c.starts);
        EXPECT_EQ(spaced.window.hasGaps(), !c.starts.empty());
    }
}

TEST(PointWindowTest, AGapFollowsTheNewestPointsReplacementAndTheWindowsTrim) {
    Spaced spaced(repeated(200, 24), 14);
    spaced.window.replaceLast(60000, 1);
    EXPECT_EQ(spaced.starts(), std::vector<int>{13});  // of the newest 14
    spaced.window.replaceLast(5000, 1);
    EXPECT_TRUE(spaced.starts().empty());
    spaced.window.replaceLast(60000, 1);
    // Trimmed (the dropped points cut off and the blocks rebuilt), the gap stays at its point.
    for (int i = 1; i <= 4; ++i) spaced.window.append(60000 + 200 * i, 1);
    ASSERT_EQ(spaced.window.size(), 14u);
    EXPECT_EQ(spaced.window.at(0).x(), 3000);
    EXPECT_EQ(spaced.starts(), std::vector<int>{9});
    // Once its point is the oldest, no line starts there.
    for (int i = 5; i <= 14; ++i) spaced.window.append(60000 + 200 * i, 1);
    EXPECT_EQ(spaced.window.at(0).x(), 60200);
    EXPECT_FALSE(spaced.window.hasGaps());
    EXPECT_TRUE(spaced.starts().empty());
    spaced.window.clear();
    EXPECT_FALSE(spaced.window.hasGaps());
}

// The points from the eleventh on read into a window alone (as from a source that dropped the
// older ones): it takes the gaps a window of every point decided, and none from a window that
// decided them from no more points before them.
TEST(PointWindowTest, AWindowReadAgainTakesTheGapsDecidedFromMorePointsBefore) {
    const struct {
        const char* name;
        std::vector<double> spacings;
        std::vector<int> alone;  // the line starts of the window read alone
        std::vector<int> taken;  // once it took those of the window of every point
    } cases[] = {
        {"a stop after the first point",
         joined({repeated(200, 10), {60000}, repeated(200, 10)}),
         {},
         {1}},
        {"a quick point among slow ones",
         joined({repeated(2500, 10), {200}, repeated(2500, 10)}),
         {2},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Spaced every(c.spacings);
        const auto readFrom = [&](std::size_t first) {
            PointWindow window(1000);
            for (std::size_t i = first; i < every.window.size(); ++i) {
                window.append(every.window.at(i).x(), every.window.at(i).y());
            }
            return window;
        };
        const auto starts = [](const PointWindow& window) {
            return window.lineStarts(window.decimated(window.at(0).x(), window.last().x(), 100000));
        };
        PointWindow alone = readFrom(10);
        ASSERT_EQ(starts(alone), c.alone);
        PointWindow::Lead lead;
        readFrom(11).leadFrom(alone.at(0).x(), lead);
        alone.takeGapsOf(lead);
        EXPECT_EQ(starts(alone), c.alone) << "from fewer points before";
        const std::uint64_t revision = alone.revision();
        every.window.leadFrom(alone.at(0).x(), lead);
        alone.takeGapsOf(lead);
        EXPECT_EQ(starts(alone), c.taken);
        EXPECT_NE(alone.revision(), revision);
    }
}

TEST(PointWindowTest, DecimatedPointsStartANewLineAfterAGap) {
    // Two runs of 4,000 points 200 ms apart, an hour apart; some columns and a range that
    // starts inside the first run.
    PointWindow window(10000);
    for (int i = 0; i < 8000; ++i) window.append(200.0 * i + (i >= 4000 ? 3.6e6 : 0), i % 7);
    const double gapStart = 200.0 * 3999;
    const double gapEnd = 200.0 * 4000 + 3.6e6;
    for (const double from : {0.0, 500000.0}) {
        const QVector<QPointF> drawn = window.decimated(from, window.last().x(), 300);
        ASSERT_LT(drawn.size(), 4000);
        const std::vector<int> starts = window.lineStarts(drawn);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(drawn[starts[0] - 1].x(), gapStart);
        EXPECT_EQ(drawn[starts[0]].x(), gapEnd);
    }
    // A range inside one run crosses no gap; one from the gap's end starts its line at the
    // first point inside, after the neighbour before the range.
    EXPECT_TRUE(window.lineStarts(window.decimated(gapEnd + 1000, window.last().x(), 300)).empty());
    EXPECT_EQ(window.lineStarts(window.decimated(gapEnd, window.last().x(), 300)),
              std::vector<int>{1});
}

TEST(PointWindowTest, AHeldValueStretchedToTheNewestTimeIsNoGap) {
    // As the chart reads a slice: a repeated value is appended once, then its time moves on
    // with every frame (replaceLast), the value held for 10 s of 200 ms frames.
    PointWindow window(1000);
    double x = 0;
    for (int i = 0; i < 10; ++i) window.append(x += 200, i);
    window.append(x += 200, 9);  // the repeat
    for (int i = 0; i < 50; ++i) window.replaceLast(x += 200, 9);
    window.append(x += 200, 3);
    const QVector<QPointF> drawn = window.decimated(window.at(0).x(), window.last().x(), 100000);
    EXPECT_TRUE(window.lineStarts(drawn).empty());
}

TEST(FieldUnitTest, UnitIsTheTextInTheLabelsTrailingParenthesesAndTheNameWhatIsBefore) {
    struct Case {
        const wchar_t* label;
        const wchar_t* unit;
        const wchar_t* name;
    } cases[] = {
        {L"进水流量 (m³/h)", L"m³/h", L"进水流量"},
        {L"清水池液位（m）", L"m", L"清水池液位"},
        {L"温度 ( °C ) ", L"°C", L"温度"},
        {L"泵 1 运行", L"", L"泵 1 运行"},
        {L"(m) 液位", L"", L"(m) 液位"},
        {L"", L"", L""},
        {L"a (b) (c)", L"c", L"a (b)"},
        {L")", L"", L")"},
        {L"(m)", L"m", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kiv::chart::unitOfLabel(c.label), c.unit);
        EXPECT_EQ(kiv::chart::nameOfLabel(c.label), c.name);
    }
}

}  // namespace
