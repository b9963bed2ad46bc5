#include "kiv.chart/pointwindow.h"

#include <algorithm>
#include <cmath>

namespace kiv::chart {

PointWindow::PointWindow(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 2)) {}

void PointWindow::setCapacity(std::size_t capacity) {
    capacity_ = std::max<std::size_t>(capacity, 2);
    trim();
}

void PointWindow::append(double x, double y) {
    points_.emplace_back(x, y);
    trim();
}

void PointWindow::replaceLast(double x, double y) {
    if (points_.empty()) {
        append(x, y);
        return;
    }
    points_.back() = QPointF(x, y);
}

void PointWindow::trim() {
    while (points_.size() > capacity_) points_.pop_front();
}

std::size_t PointWindow::firstAtOrAfter(double x) const {
    const auto found = std::lower_bound(points_.begin(), points_.end(), x,
                                        [](const QPointF& p, double at) { return p.x() < at; });
    return static_cast<std::size_t>(found - points_.begin());
}

bool PointWindow::valueAt(double x, double& y) const {
    const auto after = std::upper_bound(points_.begin(), points_.end(), x,
                                        [](double at, const QPointF& p) { return at < p.x(); });
    if (after == points_.begin()) return false;
    y = std::prev(after)->y();
    return true;
}

bool PointWindow::yRange(double from, double to, double& low, double& high) const {
    bool found = false;
    for (std::size_t i = firstAtOrAfter(from); i < points_.size() && points_[i].x() <= to; ++i) {
        const double y = points_[i].y();
        if (std::isnan(y)) continue;
        if (!found || y < low) low = y;
        if (!found || y > high) high = y;
        found = true;
    }
    return found;
}

QVector<QPointF> PointWindow::decimated(double from, double to, int columns) const {
    QVector<QPointF> out;
    if (points_.empty() || to < from) return out;
    std::size_t first = firstAtOrAfter(from);
    std::size_t end = first;
    while (end < points_.size() && points_[end].x() <= to) ++end;
    if (first > 0) --first;
    if (end < points_.size()) ++end;
    const std::size_t count = end - first;
    columns = std::max(columns, 1);
    if (count <= 2 * static_cast<std::size_t>(columns) || to == from) {
        out.reserve(static_cast<int>(count));
        for (std::size_t i = first; i < end; ++i) out.push_back(points_[i]);
        return out;
    }
    out.reserve(4 * columns + 2);
    const double width = (to - from) / columns;
    std::size_t i = first;
    while (i < end) {
        // The slice of point i; the neighbours outside [from, to] are slices of their own.
        const double x = points_[i].x();
        const double slice =
            x < from || x > to ? x : std::min<double>(std::floor((x - from) / width), columns - 1);
        std::size_t sliceEnd = i + 1;
        auto sameSlice = [&](const QPointF& p) {
            if (x < from || x > to) return false;
            if (p.x() > to) return false;
            return std::min<double>(std::floor((p.x() - from) / width), columns - 1) == slice;
        };
        while (sliceEnd < end && sameSlice(points_[sliceEnd])) ++sliceEnd;
        // The extremes among the numbers of the slice (a NaN is never one).
        std::size_t low = end;
        std::size_t high = end;
        for (std::size_t k = i; k < sliceEnd; ++k) {
            const double y = points_[k].y();
            if (std::isnan(y)) continue;
            if (low == end || y < points_[low].y()) low = k;
            if (high == end || y > points_[high].y()) high = k;
        }
        if (low == end) low = high = i;
        std::size_t picks[] = {i, std::min(low, high), std::max(low, high), sliceEnd - 1};
        std::size_t previous = end;
        for (std::size_t pick : picks) {
            if (pick == previous) continue;
            out.push_back(points_[pick]);
            previous = pick;
        }
        i = sliceEnd;
    }
    return out;
}

}  // namespace kiv::chart
