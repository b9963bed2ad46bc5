#pragma once
// PointWindow: one series' newest points (x ascending), bounded to a capacity, and the
// min/max decimation that draws any number of them in a few points per pixel column. A pyramid
// of extremes is kept as points come: the lowest and highest point of every block of
// kFirstBlock points, of every kFan such blocks, and so on up; the extremes of a column come
// from a few blocks of each level, so a column costs about the same whatever number of points
// it spans, and touches only the blocks (they keep their values), not the points.
// A point more than kGapFactor times the typical spacing (the median of the kGapSpacings
// positive spacings before it) after the one before starts a new line: the time between had
// no points (a stop of the source), and the line breaks there; never at a point of the same
// value as the one before (a held value is kept as its first and newest point).

#include <QPointF>
#include <QVector>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace kiv::chart {

class PointWindow {
public:
    explicit PointWindow(std::size_t capacity);

    // At least 2; the oldest points beyond it go at once.
    void setCapacity(std::size_t capacity);
    std::size_t capacity() const { return capacity_; }
    void clear();
    // Appends as the newest point, then drops the oldest beyond the capacity.
    void append(double x, double y);
    // Replaces the newest point; appends when there is none.
    void replaceLast(double x, double y);

    std::size_t size() const { return store_.size() - head_; }
    bool empty() const { return size() == 0; }
    const QPointF& at(std::size_t index) const { return store_[head_ + index]; }
    const QPointF& last() const { return store_.back(); }
    // Changes with every change of the points; no two windows ever share one, so a drawing of
    // a window is still valid while its window and revision are the same.
    std::uint64_t revision() const { return revision_; }

    // The newest point at or before x; false when every point is later, when x is after the
    // time the point after the newest one is due (the newest point's time plus the series'
    // sampling step), or when x lies inside a gap (after the point before it, before the one
    // that starts the next line).
    bool valueAt(double x, double& y) const;
    // The typical spacing at the newest point: the median of the newest kGapSpacings positive
    // spacings up to it (among the kGapLookBack points before it); 0 while there is none.
    double samplingStep() const;
    // The points to draw: those with x in [from, to] plus their neighbours outside it, so the
    // line reaches the edges. When they are more than 2 * columns, each of `columns` equal
    // slices of [from, to] gives its first, lowest, highest and last point in x order (each
    // once).
    QVector<QPointF> decimated(double from, double to, int columns) const;
    // The smallest and largest y of the points with x in [from, to] (NaN skipped; `ranged`
    // false when there is none): from the blocks, whatever the number of points.
    struct Range {
        bool ranged = false;
        double low = 0;
        double high = 0;
    };
    Range valueRange(double from, double to) const;
    // The indexes into `drawn` (points of this window as decimated drew them) of the points
    // that start a new line: a drawn line from the one before would cross a gap. Empty when
    // the window has no gap.
    std::vector<int> lineStarts(const QVector<QPointF>& drawn) const;
    bool hasGaps() const { return !gaps_.empty() && gaps_.back() > head_; }
    // The first points of a window from a time on, with their gap decisions and their places
    // since the window was cleared: what a window read again takes its first gaps from.
    struct Lead {
        std::vector<QPointF> points;
        std::vector<std::size_t> starts;  // the indexes into points of those starting a line
        std::size_t place = 0;            // points[0] came as the (place)th since the clear
        bool empty() const { return points.empty(); }
        void clear() {
            points.clear();
            starts.clear();
        }
    };
    // Into `lead`, the first kGapLookBack + 1 points at or after x.
    void leadFrom(double x, Lead& lead) const;
    // Takes the gap decisions of `earlier` (the lead of the same series as read before) for the
    // points this window decided from fewer than kGapLookBack points before them (its first
    // since it was cleared), where `earlier` holds its first points in turn and decided them
    // from more: read again from a source that dropped its older points, the window breaks its
    // first lines where the points broke them as they came.
    void takeGapsOf(const Lead& earlier);

    static constexpr double kGapFactor = 10;
    static constexpr std::size_t kGapSpacings = 5;
    // The points before a point that decide whether it starts a gap: a window that gets as
    // many points before its first ones decides their gaps as one that got every point did.
    static constexpr std::size_t kGapLookBack = 4 * kGapSpacings;

    // Points a block of the first level covers, blocks of the level below one of a level
    // above covers, and the levels.
    static constexpr std::size_t kFirstBlock = 4;
    static constexpr std::size_t kFan = 4;
    static constexpr std::size_t kLevels = 10;

private:
    // The first lowest and first highest number of a block, with their indexes into store_
    // (kNone and +inf / -inf when the block holds no number below +inf, or above -inf).
    struct Extremes {
        double lowY;
        double highY;
        uint32_t low;
        uint32_t high;
    };
    static constexpr uint32_t kNone = static_cast<uint32_t>(-1);
    static constexpr Extremes kNoExtremes{std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity(), kNone, kNone};
    // Indexes into store_ fit an Extremes: store_ holds at most twice the capacity.
    static constexpr std::size_t kMaxCapacity = std::size_t{1} << 30;

    const QPointF* begin() const { return store_.data() + head_; }
    const QPointF* end() const { return store_.data() + store_.size(); }
    std::size_t firstAtOrAfter(double x) const;
    // [inside, after): the indexes of the points with x in [from, to] (from <= to).
    struct Span {
        std::size_t inside;
        std::size_t after;
    };
    Span spanOf(double from, double to) const;
    // The same among the points [from, to), searched outwards from a guess.
    std::size_t firstAtOrAfterNear(std::size_t from, std::size_t to, std::size_t guess,
                                   double x) const;
    void trim();
    // Whether the point at store_ index i starts a new line.
    bool startsGap(std::size_t i) const;
    // Whether the point at store_ index i was noted as starting a new line.
    bool startsLine(std::size_t i) const;
    void noteGap(std::size_t i) {
        if (startsGap(i)) gaps_.push_back(i);
    }
    // The newest point at store_ index i joins its block of the first level; a block it
    // completes joins the block above, and so on up.
    void note(std::size_t i);
    // The blocks holding the newest point found again after it was replaced.
    void renoteLast();
    void rebuildBlocks();
    void revise() { revision_ = nextRevision(); }
    static std::uint64_t nextRevision();
    // The point at store_ index i as the extremes of a block of its own.
    Extremes pointExtremes(std::size_t i) const;
    // The extremes of `other` join those `into`.
    static void take(Extremes& into, const Extremes& other);
    // Extremes of the points store_[from, to) (kNone as for a block; the first of equal ones).
    Extremes extremes(std::size_t from, std::size_t to) const;

    std::size_t capacity_;
    // The points from head_ on, contiguous so that a day of them is scanned fast; the dropped
    // ones before head_ are cut off once they are as many as the capacity.
    std::vector<QPointF> store_;
    // blocks_[l][k] covers the kFirstBlock * kFan^l points from store_[k * kFirstBlock * kFan^l]
    // on; a block is exact once its points are all there, the newest one of a level holds its
    // complete parts so far.
    std::vector<Extremes> blocks_[kLevels];
    std::size_t head_ = 0;
    // The points cut off store_ since the window was cleared: store_[i] is the point appended
    // (erased_ + i)th since.
    std::size_t erased_ = 0;
    // The store_ indexes of the points that start a new line, ascending.
    std::vector<std::size_t> gaps_;
    std::uint64_t revision_ = nextRevision();
};

}  // namespace kiv::chart
