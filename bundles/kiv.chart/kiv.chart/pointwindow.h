#pragma once
// PointWindow: one series' newest points (x ascending), bounded to a capacity, and the
// min/max decimation that draws any number of them in a few points per pixel column. The
// lowest and highest point of every block of kBlock points are kept as points come, so a
// column of many points is decimated from its blocks instead of from every point.

#include <QPointF>
#include <QVector>
#include <cstddef>
#include <vector>

namespace kiv::chart {

class PointWindow {
public:
    explicit PointWindow(std::size_t capacity);

    // At least 2; the oldest points beyond it go at once.
    void setCapacity(std::size_t capacity);
    std::size_t capacity() const { return capacity_; }
    void clear() {
        store_.clear();
        blocks_.clear();
        head_ = 0;
    }
    // Appends as the newest point, then drops the oldest beyond the capacity.
    void append(double x, double y);
    // Replaces the newest point; appends when there is none.
    void replaceLast(double x, double y);

    std::size_t size() const { return store_.size() - head_; }
    bool empty() const { return size() == 0; }
    const QPointF& at(std::size_t index) const { return store_[head_ + index]; }
    const QPointF& last() const { return store_.back(); }

    // The newest point at or before x; false when every point is later.
    bool valueAt(double x, double& y) const;
    // What decimated gives: the points to draw and the smallest and largest y of the points
    // with x in [from, to] (NaN skipped; `ranged` false when there is none).
    struct Drawing {
        QVector<QPointF> points;
        bool ranged = false;
        double low = 0;
        double high = 0;
    };
    // The points with x in [from, to] plus their neighbours outside it, so the line reaches the
    // edges. When they are more than 2 * columns, each of `columns` equal slices of [from, to]
    // gives its first, lowest, highest and last point in x order (each once).
    Drawing decimated(double from, double to, int columns) const;

    // Points a block of extremes covers.
    static constexpr std::size_t kBlock = 32;

private:
    // The first lowest and first highest number of a block (indexes into store_; kNone when
    // the block holds no number below +inf, or above -inf).
    struct Extremes {
        std::size_t low;
        std::size_t high;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    const QPointF* begin() const { return store_.data() + head_; }
    const QPointF* end() const { return store_.data() + store_.size(); }
    std::size_t firstAtOrAfter(double x) const;
    // The same among the points [from, to), searched outwards from a guess.
    std::size_t firstAtOrAfterNear(std::size_t from, std::size_t to, std::size_t guess,
                                   double x) const;
    void trim();
    // The block of the point at store_ index i takes it into account.
    void note(std::size_t i);
    void rebuildBlocks();
    // The first lowest and highest number among store_[from, to) (kNone as for a block).
    void extremes(std::size_t from, std::size_t to, std::size_t& low, std::size_t& high) const;

    std::size_t capacity_;
    // The points from head_ on, contiguous so that a day of them is scanned fast; the dropped
    // ones before head_ are cut off once they are as many as the capacity.
    std::vector<QPointF> store_;
    std::vector<Extremes> blocks_;  // block k covers store_[k * kBlock, (k + 1) * kBlock)
    std::size_t head_ = 0;
};

}  // namespace kiv::chart
