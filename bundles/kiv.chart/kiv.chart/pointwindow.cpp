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
    note(store_.size() - 1);
    trim();
}

void PointWindow::replaceLast(double x, double y) {
    if (empty()) {
        append(x, y);
        return;
    }
    store_.back() = QPointF(x, y);
    // The block of the last point is found again from its points.
    const std::size_t last = store_.size() - 1;
    const std::size_t block = last / kBlock;
    blocks_[block] = Extremes{kNone, kNone};
    for (std::size_t i = block * kBlock; i <= last; ++i) note(i);
}

void PointWindow::note(std::size_t i) {
    const std::size_t block = i / kBlock;
    if (block == blocks_.size()) blocks_.push_back(Extremes{kNone, kNone});
    Extremes& e = blocks_[block];
    const double y = store_[i].y();
    // Strictly below +inf / above -inf and strictly beyond the block's so far: the first one
    // of equal extremes stays, and a NaN is never one (it compares false).
    if (y < (e.low == kNone ? std::numeric_limits<double>::infinity() : store_[e.low].y())) {
        e.low = i;
    }
    if (y > (e.high == kNone ? -std::numeric_limits<double>::infinity() : store_[e.high].y())) {
        e.high = i;
    }
}

void PointWindow::rebuildBlocks() {
    blocks_.clear();
    blocks_.reserve(store_.size() / kBlock + 1);
    for (std::size_t i = 0; i < store_.size(); ++i) note(i);
}

void PointWindow::trim() {
    if (size() > capacity_) head_ = store_.size() - capacity_;
    if (head_ >= capacity_) {
        store_.erase(store_.begin(), store_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
        rebuildBlocks();
    }
}

void PointWindow::extremes(std::size_t from, std::size_t to, std::size_t& low,
                           std::size_t& high) const {
    low = kNone;
    high = kNone;
    double lowY = std::numeric_limits<double>::infinity();
    double highY = -lowY;
    auto take = [&](std::size_t lowAt, std::size_t highAt) {
        if (lowAt != kNone && store_[lowAt].y() < lowY) {
            lowY = store_[lowAt].y();
            low = lowAt;
        }
        if (highAt != kNone && store_[highAt].y() > highY) {
            highY = store_[highAt].y();
            high = highAt;
        }
    };
    std::size_t i = from;
    // Points before the first whole block, the whole blocks, then the points after them.
    const std::size_t firstWhole = (from + kBlock - 1) / kBlock * kBlock;
    for (; i < to && i < firstWhole; ++i) take(i, i);
    for (; i + kBlock <= to; i += kBlock) {
        const Extremes& e = blocks_[i / kBlock];
        take(e.low, e.high);
    }
    for (; i < to; ++i) take(i, i);
}

std::size_t PointWindow::firstAtOrAfter(double x) const {
    const QPointF* found =
        std::lower_bound(begin(), end(), x, [](const QPointF& p, double at) { return p.x() < at; });
    return static_cast<std::size_t>(found - begin());
}

std::size_t PointWindow::firstAtOrAfterNear(std::size_t from, std::size_t to, std::size_t guess,
                                            double x) const {
    const QPointF* p = begin();
    guess = std::min(std::max(guess, from), to);
    std::size_t low = from;  // every point before low is before x
    std::size_t high = to;   // every point from high on is at or after x
    std::size_t step = 1;
    if (guess < to && p[guess].x() < x) {
        low = guess + 1;
        while (low + step - 1 < to && p[low + step - 1].x() < x) {
            low += step;
            step *= 2;
        }
        high = std::min(to, low + step - 1);
    } else {
        high = guess;
        while (high >= from + step && p[high - step].x() >= x) {
            high -= step;
            step *= 2;
        }
        low = high >= from + step ? high - step + 1 : from;
    }
    const QPointF* found = std::lower_bound(
        p + static_cast<std::ptrdiff_t>(low), p + static_cast<std::ptrdiff_t>(high), x,
        [](const QPointF& point, double at) { return point.x() < at; });
    return static_cast<std::size_t>(found - p);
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
                // Galloping from where evenly spread points would put the edge: a search over
                // the whole rest would touch far memory for every column.
                const std::size_t guess =
                    columnBegin +
                    (after - columnBegin) / static_cast<std::size_t>(columns - column);
                columnEnd = firstAtOrAfterNear(columnBegin, after, guess, edge);
            }
            if (columnEnd == columnBegin) continue;
            // The extremes among the numbers of the column (a NaN compares false: never one).
            std::size_t low = columnEnd;
            std::size_t high = columnEnd;
            {
                std::size_t lowAt = kNone;
                std::size_t highAt = kNone;
                extremes(head_ + columnBegin, head_ + columnEnd, lowAt, highAt);
                if (lowAt != kNone) low = lowAt - head_;
                if (highAt != kNone) high = highAt - head_;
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
