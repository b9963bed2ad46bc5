#include "kiv.chart/pointwindow.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace kiv::chart {

PointWindow::PointWindow(std::size_t capacity)
    : capacity_(std::min(std::max<std::size_t>(capacity, 2), kMaxCapacity)) {}

std::uint64_t PointWindow::nextRevision() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void PointWindow::setCapacity(std::size_t capacity) {
    revise();
    capacity_ = std::min(std::max<std::size_t>(capacity, 2), kMaxCapacity);
    trim();
}

void PointWindow::clear() {
    revise();
    store_.clear();
    for (std::vector<Extremes>& level : blocks_) level.clear();
    gaps_.clear();
    head_ = 0;
    erased_ = 0;
}

void PointWindow::append(double x, double y) {
    revise();
    store_.emplace_back(x, y);
    note(store_.size() - 1);
    noteGap(store_.size() - 1);
    trim();
}

void PointWindow::replaceLast(double x, double y) {
    if (empty()) {
        append(x, y);
        return;
    }
    revise();
    store_.back() = QPointF(x, y);
    renoteLast();
    if (!gaps_.empty() && gaps_.back() == store_.size() - 1) gaps_.pop_back();
    noteGap(store_.size() - 1);
}

bool PointWindow::startsGap(std::size_t i) const {
    if (i <= head_) return false;
    const double step = store_[i].x() - store_[i - 1].x();
    if (!(step > 0)) return false;
    // A repeated value is kept as its first and newest point: the time between held it.
    if (store_[i].y() == store_[i - 1].y()) return false;
    // The three spacings before as wide as a tenth of the step at least: no majority of the
    // five below it.
    static_assert(kGapSpacings - kGapSpacings / 2 == 3);
    const QPointF* p = store_.data();
    if (i >= head_ + 4 && kGapFactor * (p[i - 1].x() - p[i - 2].x()) >= step &&
        kGapFactor * (p[i - 2].x() - p[i - 3].x()) >= step &&
        kGapFactor * (p[i - 3].x() - p[i - 4].x()) >= step) {
        return false;
    }
    // Among the positive spacings of the few before (equal times are a replaced or repeated
    // point, not a spacing), the step is over kGapFactor times their median when it is so
    // over more than half of them.
    const std::size_t oldest = i - head_ > kGapLookBack ? i - kGapLookBack : head_;
    std::size_t found = 0;
    std::size_t below = 0;
    double later = store_[i - 1].x();
    for (std::size_t k = i - 1; k > oldest && found < kGapSpacings; --k) {
        const double earlier = store_[k - 1].x();
        const double spacing = later - earlier;
        later = earlier;
        if (!(spacing > 0)) continue;
        ++found;
        if (kGapFactor * spacing < step) {
            ++below;
        } else if (found - below > kGapSpacings / 2) {
            return false;  // the rest can no longer make a majority
        }
    }
    return found > 0 && below > found / 2;
}

PointWindow::Extremes PointWindow::pointExtremes(std::size_t i) const {
    const double y = store_[i].y();
    const auto at = static_cast<uint32_t>(i);
    // Strictly below +inf / above -inf, and a NaN never (it compares false).
    Extremes out = kNoExtremes;
    if (y < std::numeric_limits<double>::infinity()) {
        out.lowY = y;
        out.low = at;
    }
    if (y > -std::numeric_limits<double>::infinity()) {
        out.highY = y;
        out.high = at;
    }
    return out;
}

void PointWindow::take(Extremes& into, const Extremes& other) {
    // Of equal extremes the first: blocks are not always taken in order.
    if (other.lowY < into.lowY || (other.lowY == into.lowY && other.low < into.low)) {
        into.lowY = other.lowY;
        into.low = other.low;
    }
    if (other.highY > into.highY || (other.highY == into.highY && other.high < into.high)) {
        into.highY = other.highY;
        into.high = other.high;
    }
}

void PointWindow::note(std::size_t i) {
    Extremes joining = pointExtremes(i);
    std::size_t below = i;  // the index, at the level below, of what joins
    for (std::size_t level = 0; level < kLevels; ++level) {
        std::vector<Extremes>& blocks = blocks_[level];
        const std::size_t fan = level == 0 ? kFirstBlock : kFan;
        const std::size_t block = below / fan;
        if (block == blocks.size()) blocks.push_back(kNoExtremes);
        take(blocks[block], joining);
        // Only a complete block joins the one above.
        if (below % fan != fan - 1) break;
        joining = blocks[block];
        below = block;
    }
}

void PointWindow::renoteLast() {
    std::size_t below = store_.size() - 1;
    for (std::size_t level = 0; level < kLevels; ++level) {
        const std::size_t fan = level == 0 ? kFirstBlock : kFan;
        const std::size_t block = below / fan;
        Extremes found = kNoExtremes;
        for (std::size_t part = block * fan; part <= below; ++part) {
            take(found, level == 0 ? pointExtremes(part) : blocks_[level - 1][part]);
        }
        blocks_[level][block] = found;
        if (below % fan != fan - 1) break;
        below = block;
    }
}

void PointWindow::rebuildBlocks() {
    std::size_t blocks = store_.size() / kFirstBlock;
    for (std::vector<Extremes>& level : blocks_) {
        level.clear();
        level.reserve(blocks + 1);
        blocks /= kFan;
    }
    for (std::size_t i = 0; i < store_.size(); ++i) note(i);
}

void PointWindow::trim() {
    if (size() > capacity_) head_ = store_.size() - capacity_;
    if (head_ >= capacity_) {
        store_.erase(store_.begin(), store_.begin() + static_cast<std::ptrdiff_t>(head_));
        // A gap keeps its decision; one at the new first point starts nothing.
        const auto kept = std::upper_bound(gaps_.begin(), gaps_.end(), head_);
        gaps_.erase(gaps_.begin(), kept);
        for (std::size_t& gap : gaps_) gap -= head_;
        erased_ += head_;
        head_ = 0;
        rebuildBlocks();
    }
}

PointWindow::Extremes PointWindow::extremes(std::size_t from, std::size_t to) const {
    Extremes out = kNoExtremes;
    // The points before the first whole block and after the last one, then up the levels: at
    // each, the blocks before the first whole block of the level above and after its last one.
    for (; from < to && from % kFirstBlock != 0; ++from) take(out, pointExtremes(from));
    for (; to > from && to % kFirstBlock != 0;) take(out, pointExtremes(--to));
    std::size_t first = from / kFirstBlock;  // [first, past): whole blocks of the level
    std::size_t past = to / kFirstBlock;
    for (std::size_t level = 0; level < kLevels && first < past; ++level) {
        const std::vector<Extremes>& blocks = blocks_[level];
        if (level + 1 == kLevels) {
            for (; first < past; ++first) take(out, blocks[first]);
            break;
        }
        for (; first < past && first % kFan != 0; ++first) take(out, blocks[first]);
        for (; past > first && past % kFan != 0;) take(out, blocks[--past]);
        first /= kFan;
        past /= kFan;
    }
    return out;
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

double PointWindow::samplingStep() const {
    double spacings[kGapSpacings];
    std::size_t found = 0;
    const std::size_t newest = store_.size() - 1;
    const std::size_t oldest = size() > kGapLookBack ? newest - kGapLookBack : head_;
    for (std::size_t k = newest; k > oldest && found < kGapSpacings; --k) {
        const double spacing = store_[k].x() - store_[k - 1].x();
        if (spacing > 0) spacings[found++] = spacing;
    }
    if (found == 0) return 0;
    std::nth_element(spacings, spacings + found / 2, spacings + found);
    return spacings[found / 2];
}

bool PointWindow::valueAt(double x, double& y) const {
    if (empty()) return false;
    // Until the next point is due the newest one holds; after that the series stopped.
    if (x > last().x()) {
        if (!(x <= last().x() + samplingStep())) return false;
        y = last().y();
        return true;
    }
    const QPointF* after =
        std::upper_bound(begin(), end(), x, [](double at, const QPointF& p) { return at < p.x(); });
    if (after == begin()) return false;
    const QPointF& before = *std::prev(after);
    if (after != end() && x > before.x() &&
        startsLine(head_ + static_cast<std::size_t>(after - begin()))) {
        return false;
    }
    y = before.y();
    return true;
}

void PointWindow::leadFrom(double x, Lead& lead) const {
    lead.clear();
    const std::size_t from = head_ + firstAtOrAfter(x);
    const std::size_t to = std::min(store_.size(), from + kGapLookBack + 1);
    lead.points.assign(store_.begin() + static_cast<std::ptrdiff_t>(from),
                       store_.begin() + static_cast<std::ptrdiff_t>(to));
    lead.place = erased_ + from;
    for (auto gap = std::upper_bound(gaps_.begin(), gaps_.end(), from);
         gap != gaps_.end() && *gap < to; ++gap) {
        lead.starts.push_back(*gap - from);
    }
}

void PointWindow::takeGapsOf(const Lead& earlier) {
    // The store_ indexes of the points decided from too few points before them: [head_ + 1,
    // end). Nothing changes where neither has a gap.
    const std::size_t end =
        erased_ < kGapLookBack ? std::min(store_.size(), kGapLookBack - erased_) : 0;
    if (head_ + 1 >= end) return;
    const auto firstGap = std::upper_bound(gaps_.begin(), gaps_.end(), head_);
    if (earlier.starts.empty() && (firstGap == gaps_.end() || *firstGap >= end)) return;
    const auto same = [](const QPointF& a, const QPointF& b) {
        return a.x() == b.x() && a.y() == b.y();
    };
    // Only where the window as it was holds this one's first points, every one alike and in
    // turn: another series sharing a point or two decided its gaps from other points.
    const auto first = earlier.points.begin();
    const auto last = earlier.points.end();
    auto found = std::lower_bound(first, last, store_[head_].x(),
                                  [](const QPointF& p, double x) { return p.x() < x; });
    while (found != last && found->x() == store_[head_].x() && !same(*found, store_[head_])) {
        ++found;
    }
    const std::size_t run = end - head_;
    if (found == last || static_cast<std::size_t>(last - found) < run) return;
    for (std::size_t t = 0; t < run; ++t) {
        if (!same(found[static_cast<std::ptrdiff_t>(t)], store_[head_ + t])) return;
    }
    const auto from = static_cast<std::size_t>(found - first);
    bool changed = false;
    for (std::size_t i = head_ + 1; i < end; ++i) {
        const std::size_t k = from + (i - head_);
        if (earlier.place + k <= erased_ + i) continue;
        const bool gap = std::binary_search(earlier.starts.begin(), earlier.starts.end(), k);
        const auto at = std::lower_bound(gaps_.begin(), gaps_.end(), i);
        const bool noted = at != gaps_.end() && *at == i;
        if (gap == noted) continue;
        if (gap) {
            gaps_.insert(at, i);
        } else {
            gaps_.erase(at);
        }
        changed = true;
    }
    if (changed) revise();
}

bool PointWindow::startsLine(std::size_t i) const {
    return i > head_ && std::binary_search(gaps_.begin(), gaps_.end(), i);
}

PointWindow::Span PointWindow::spanOf(double from, double to) const {
    const std::size_t inside = firstAtOrAfter(from);
    const auto past = std::upper_bound(begin() + static_cast<std::ptrdiff_t>(inside), end(), to,
                                       [](double at, const QPointF& p) { return at < p.x(); });
    return {inside, static_cast<std::size_t>(past - begin())};
}

PointWindow::Range PointWindow::valueRange(double from, double to) const {
    Range out;
    if (empty() || to < from) return out;
    const Span span = spanOf(from, to);
    const Extremes found = extremes(head_ + span.inside, head_ + span.after);
    if (found.low != kNone) out.low = store_[found.low].y();
    if (found.high != kNone) out.high = store_[found.high].y();
    // One of them alone (only infinities of one sign) stands for both.
    if (found.low == kNone) out.low = out.high;
    if (found.high == kNone) out.high = out.low;
    out.ranged = found.low != kNone || found.high != kNone;
    return out;
}

std::vector<int> PointWindow::lineStarts(const QVector<QPointF>& drawn) const {
    std::vector<int> starts;
    if (!hasGaps() || drawn.size() < 2) return starts;
    const double first = drawn.front().x();
    const double last = drawn.back().x();
    auto gap = std::upper_bound(gaps_.begin(), gaps_.end(), head_);
    // The gaps whose point is after the first drawn one, up to the last drawn one.
    gap = std::partition_point(gap, gaps_.end(),
                               [&](std::size_t g) { return !(store_[g].x() > first); });
    for (; gap != gaps_.end() && store_[*gap].x() <= last; ++gap) {
        const double after = store_[*gap].x();
        const auto at = std::lower_bound(drawn.begin(), drawn.end(), after,
                                         [](const QPointF& p, double x) { return p.x() < x; });
        // No point lies inside the gap: the drawn one before is at or before its start.
        const int index = static_cast<int>(at - drawn.begin());
        if (!starts.empty() && starts.back() == index) continue;
        starts.push_back(index);
    }
    return starts;
}

QVector<QPointF> PointWindow::decimated(double from, double to, int columns) const {
    QVector<QPointF> out;
    const QPointF* p = begin();
    const std::size_t n = size();
    if (n == 0 || to < from) return out;
    const Span span = spanOf(from, to);
    const std::size_t inside = span.inside;
    const std::size_t after = span.after;
    columns = std::max(columns, 1);
    out.reserve(static_cast<int>(std::min<std::size_t>(after - inside, 4 * columns)) + 2);
    if (inside > 0) out.push_back(p[inside - 1]);
    if (after - inside <= 2 * static_cast<std::size_t>(columns)) {
        for (std::size_t i = inside; i < after; ++i) out.push_back(p[i]);
    } else {
        const double width = (to - from) / columns;
        // Where evenly spread points would put the end of a column.
        const auto evenEnd = [&](int column) {
            return inside + (after - inside) * static_cast<std::size_t>(column + 1) /
                                static_cast<std::size_t>(columns);
        };
        std::size_t columnBegin = inside;
        for (int column = 0; column < columns && columnBegin < after; ++column) {
            std::size_t columnEnd = after;
            if (column + 1 < columns) {
                const double edge = from + (column + 1) * width;
                // Galloping from the even guess: a search over the whole rest would touch far
                // memory for every column.
                columnEnd = firstAtOrAfterNear(columnBegin, after, evenEnd(column), edge);
            }
            if (columnEnd == columnBegin) continue;
            // The extremes among the numbers of the column (a NaN compares false: never one).
            std::size_t low = columnEnd;
            std::size_t high = columnEnd;
            const Extremes found = extremes(head_ + columnBegin, head_ + columnEnd);
            if (found.low != kNone) low = found.low - head_;
            if (found.high != kNone) high = found.high - head_;
            // A column of infinities alone: its first one stands for both.
            if (low == columnEnd) low = high;
            if (high == columnEnd) high = low;
            if (low == columnEnd) {
                low = columnBegin;
                high = columnBegin;
            }
            const std::size_t picks[] = {columnBegin, std::min(low, high), std::max(low, high),
                                         columnEnd - 1};
            std::size_t previous = columnEnd;
            for (std::size_t pick : picks) {
                if (pick == previous) continue;
                out.push_back(p[pick]);
                previous = pick;
            }
            columnBegin = columnEnd;
        }
    }
    if (after < n) out.push_back(p[after]);
    return out;
}

}  // namespace kiv::chart
