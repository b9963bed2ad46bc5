#include "kiv.chart/pointwindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kiv::chart {

PointWindow::PointWindow(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 2)) {}

void PointWindow::setCapacity(std::size_t capacity) {
    capacity_ = std::max<std::size_t>(capacity, 2);
    trim();
}

void PointWindow::append(double x, double y) {
    store_.emplace_back(x, y);
    trim();
}

void PointWindow::replaceLast(double x, double y) {
    if (empty()) {
        append(x, y);
        return;
    }
    store_.back() = QPointF(x, y);
}

void PointWindow::trim() {
    if (size() > capacity_) head_ = store_.size() - capacity_;
    if (head_ >= capacity_) {
        store_.erase(store_.begin(), store_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
}

std::size_t PointWindow::firstAtOrAfter(double x) const {
    const QPointF* found =
        std::lower_bound(begin(), end(), x, [](const QPointF& p, double at) { return p.x() < at; });
    return static_cast<std::size_t>(found - begin());
}

bool PointWindow::valueAt(double x, double& y) const {
    const QPointF* after =
        std::upper_bound(begin(), end(), x, [](double at, const QPointF& p) { return at < p.x(); });
    if (after == begin()) return false;
    y = std::prev(after)->y();
    return true;
}

namespace {

void widen(PointWindow::Drawing& drawing, double y) {
    if (std::isnan(y)) return;
    if (!drawing.ranged || y < drawing.low) drawing.low = y;
    if (!drawing.ranged || y > drawing.high) drawing.high = y;
    drawing.ranged = true;
}

}  // namespace

PointWindow::Drawing PointWindow::decimated(double from, double to, int columns) const {
    Drawing out;
    const QPointF* p = begin();
    const std::size_t n = size();
    if (n == 0 || to < from) return out;
    // [inside, after): the points with x in [from, to].
    const std::size_t inside = firstAtOrAfter(from);
    const auto past = std::upper_bound(p + static_cast<std::ptrdiff_t>(inside), p + n, to,
                                       [](double at, const QPointF& p) { return at < p.x(); });
    const std::size_t after = static_cast<std::size_t>(past - p);
    columns = std::max(columns, 1);
    out.points.reserve(static_cast<int>(std::min<std::size_t>(after - inside, 4 * columns)) + 2);
    if (inside > 0) out.points.push_back(p[inside - 1]);
    if (after - inside <= 2 * static_cast<std::size_t>(columns)) {
        for (std::size_t i = inside; i < after; ++i) {
            out.points.push_back(p[i]);
            widen(out, p[i].y());
        }
    } else {
        const double width = (to - from) / columns;
        std::size_t columnBegin = inside;
        for (int column = 0; column < columns && columnBegin < after; ++column) {
            std::size_t columnEnd = after;
            if (column + 1 < columns) {
                const double edge = from + (column + 1) * width;
                columnEnd = static_cast<std::size_t>(
                    std::lower_bound(p + static_cast<std::ptrdiff_t>(columnBegin), past, edge,
                                     [](const QPointF& p, double at) { return p.x() < at; }) -
                    p);
            }
            if (columnEnd == columnBegin) continue;
            // The extremes among the numbers of the column (a NaN compares false: never one).
            std::size_t low = columnEnd;
            std::size_t high = columnEnd;
            double lowY = std::numeric_limits<double>::infinity();
            double highY = -lowY;
            for (std::size_t k = columnBegin; k < columnEnd; ++k) {
                const double y = p[k].y();
                if (y < lowY) {
                    lowY = y;
                    low = k;
                }
                if (y > highY) {
                    highY = y;
                    high = k;
                }
            }
            // A column of infinities alone: its first one stands for both.
            if (low == columnEnd) low = high;
            if (high == columnEnd) high = low;
            if (low == columnEnd) {
                low = columnBegin;
                high = columnBegin;
            } else {
                widen(out, p[low].y());
                widen(out, p[high].y());
            }
            const std::size_t picks[] = {columnBegin, std::min(low, high), std::max(low, high),
                                         columnEnd - 1};
            std::size_t previous = columnEnd;
            for (std::size_t pick : picks) {
                if (pick == previous) continue;
                out.points.push_back(p[pick]);
                previous = pick;
            }
            columnBegin = columnEnd;
        }
    }
    if (after < n) out.points.push_back(p[after]);
    return out;
}

}  // namespace kiv::chart
