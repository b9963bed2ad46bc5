#pragma once
// PointWindow: one series' newest points (x ascending), bounded to a capacity, and the
// min/max decimation that draws any number of them in a few points per pixel column.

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

private:
    const QPointF* begin() const { return store_.data() + head_; }
    const QPointF* end() const { return store_.data() + store_.size(); }
    std::size_t firstAtOrAfter(double x) const;
    void trim();

    std::size_t capacity_;
    // The points from head_ on, contiguous so that a day of them is scanned fast; the dropped
    // ones before head_ are cut off once they are as many as the capacity.
    std::vector<QPointF> store_;
    std::size_t head_ = 0;
};

}  // namespace kiv::chart
