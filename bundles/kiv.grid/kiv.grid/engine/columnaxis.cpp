/*
 * Widths are kept in two sparse maps, declared and effective, where a missing entry means the
 * default width. Setting, constraining and raising write both maps, while stretching writes the
 * effective one alone. fill then turns the effective widths and the track's scroll offset into
 * segments.
 */
#include "kiv.grid/engine/columnaxis.h"

#include <algorithm>

#include "kiv.grid/engine/pixellimits.h"
#include "kiv.grid/engine/track.h"

namespace kiv::grid {

ColumnAxis::ColumnAxis() {
    declared_[0] = kHeaderWidth;
    effective_[0] = kHeaderWidth;
}

int ColumnAxis::width(int index) const {
    auto it = effective_.find(index);
    return it == effective_.end() ? defaultWidth_ : it->second;
}

int ColumnAxis::declaredWidth(int index) const {
    auto it = declared_.find(index);
    return it == declared_.end() ? defaultWidth_ : it->second;
}

long long ColumnAxis::widthSum(int first, int last) const {
    long long sum = 0;
    for (int i = first; i <= last; ++i) sum += width(i);
    return sum;
}

const ColumnConstraint* ColumnAxis::constraint(int index) const {
    auto it = constraints_.find(index);
    return it == constraints_.end() ? nullptr : &it->second;
}

// Fixed wins over everything, then the maximum is tested before the minimum. With minimum 50 and
// maximum 200, 300 gives 200, 30 gives 50 and 120 stays.
int ColumnAxis::constrained(int index, int size) const {
    const ColumnConstraint* c = constraint(index);
    if (c == nullptr) return size;
    if (c->fixed) return c->minimum;
    if (c->maximum > 0 && c->maximum < size) return c->maximum;
    if (size < c->minimum) return c->minimum;
    return size;
}

bool ColumnAxis::setSize(int index, int size) {
    if (index < 0 || size < 0) return false;
    const int value = constrained(index, clampPixels(size));
    declared_[index] = value;
    effective_[index] = value;
    return true;
}

void ColumnAxis::setConstraint(int index, int minimum, int maximum, bool fixed) {
    if (index < 0) return;
    const ColumnConstraint c{clampPixels(minimum), clampPixels(maximum), fixed};
    constraints_[index] = c;
    // A width the constraint leaves alone keeps following the default.
    const int d = declaredWidth(index);
    // At the default of 80, a minimum of 50 stores nothing, while a minimum of 100 stores 100.
    if (constrained(index, d) != d) declared_[index] = constrained(index, d);
    const int e = width(index);
    if (constrained(index, e) != e) effective_[index] = constrained(index, e);
}

void ColumnAxis::raiseWidth(int index, int width) {
    declared_[index] = std::max(declaredWidth(index), width);
    effective_[index] = std::max(this->width(index), width);
}

void ColumnAxis::stretch(int extent) {
    const int s = stretchIndex_;
    if (s < 0) return;
    const long long sum = widthSum(0, s - 1);
    // Columns that already fill the extent leave the stretch column at its present width. For
    // example, extent 500 and a sum of 420 give it room 80.
    if (sum >= extent || extent - sum >= kStretchLimit) return;
    const int room = static_cast<int>(extent - sum);
    effective_[s] =
        constraint(s) == nullptr ? std::max(room, minimumStretchWidth_) : constrained(s, room);
}

void ColumnAxis::fill(Track& track) const {
    track.clear();
    const int extent = track.extent();
    int p = 0;
    const auto add = [&track](int index, int size, int start, int end, TrackPart part) {
        // The segment takes its end before its start, the reverse of this lambda's parameters.
        track.append({index, size, end, start, nullptr, -1, part, 0});
    };
    const int header = width(0);
    if (header > 0) {
        add(0, header, 0, header, TrackPart::Header);
        p = header;
    }
    if (extent <= 0) return;
    for (int i = 1; i <= locked_; ++i) {
        const int w = width(i);
        add(i, w, p, p + w, TrackPart::Locked);
        p += w;
    }
    const long long s = track.scrollOffset();
    // Here q counts unscrolled widths and p track pixels. With offset 100 and columns of 80, the
    // first is skipped and the second gets 60 pixels, though its size stays 80.
    long long q = 0;
    // Past the declared columns the default width covers the extent.
    for (int i = locked_ + 1; p < extent; ++i) {
        const int w = width(i);
        if (q + w > s && w > 0) {
            const int end = q < s ? static_cast<int>(p + (q + w - s)) : p + w;
            add(i, w, p, end, TrackPart::Scrolling);
            p = end;
        }
        q += w;
    }
}

}  // namespace kiv::grid
