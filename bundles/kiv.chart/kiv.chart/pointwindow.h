#pragma once
// PointWindow: one series' newest points (x ascending), bounded to a capacity, and the
// min/max decimation that draws any number of them in a few points per pixel column.

#include <QPointF>
#include <QVector>
#include <cstddef>
#include <deque>

namespace kiv::chart {

class PointWindow {
public:
    explicit PointWindow(std::size_t capacity);

    // At least 2; the oldest points beyond it go at once.
    void setCapacity(std::size_t capacity);
    std::size_t capacity() const { return capacity_; }
    void clear() { points_.clear(); }
    // Appends as the newest point, then drops the oldest beyond the capacity.
    void append(double x, double y);
    // Replaces the newest point; appends when there is none.
    void replaceLast(double x, double y);

    std::size_t size() const { return points_.size(); }
    bool empty() const { return points_.empty(); }
    const QPointF& at(std::size_t index) const { return points_[index]; }
    const QPointF& last() const { return points_.back(); }

    // The newest point at or before x; false when every point is later.
    bool valueAt(double x, double& y) const;
    // The smallest and largest y of the points with x in [from, to]; false when there is none.
    bool yRange(double from, double to, double& low, double& high) const;
    // The points with x in [from, to] plus their neighbours outside it, so the line reaches the
    // edges. When they are more than 2 * columns, each of `columns` equal slices of [from, to]
    // gives its first, lowest, highest and last point in x order (each once).
    QVector<QPointF> decimated(double from, double to, int columns) const;

private:
    std::size_t firstAtOrAfter(double x) const;
    void trim();

    std::size_t capacity_;
    std::deque<QPointF> points_;
};

}  // namespace kiv::chart
