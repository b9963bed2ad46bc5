/*
 * Collects segments in screen order and answers where a point or a row lies among them. Segments
 * are appended first, then summarize() derives the frozen and scrolling bounds from their parts
 * and the extent; appending or changing the extent afterwards leaves the summary stale until it
 * runs again.
 */
#include "kiv.grid/engine/track.h"

namespace kiv::grid {

void Track::clear() {
    segments_.clear();
    indexMap_.clear();
}

void Track::append(const TrackSegment& segment) {
    // With a repeated index the later segment wins the lookup.
    indexMap_[segment.index] = static_cast<int>(segments_.size());
    segments_.push_back(segment);
}

int Track::positionOf(int index) const {
    auto it = indexMap_.find(index);
    return it == indexMap_.end() ? -1 : it->second;
}

const TrackSegment* Track::segmentWithIndex(int index) const {
    int position = positionOf(index);
    return position < 0 ? nullptr : &segments_[position];
}

void Track::summarize() {
    const int count = static_cast<int>(segments_.size());
    firstScrollingPosition_ = count;
    for (int i = 0; i < count; ++i) {
        if (segments_[i].part == TrackPart::Scrolling) {
            firstScrollingPosition_ = i;
            break;
        }
    }
    const bool scrolls = firstScrollingPosition_ < count;
    firstScrollingIndex_ = scrolls ? segments_[firstScrollingPosition_].index : 0;
    lastIndex_ = scrolls ? segments_.back().index : 0;
    headerEnd_ = 0;
    for (const TrackSegment& segment : segments_) {
        if (segment.part == TrackPart::Header) {
            headerEnd_ = segment.end;
            break;
        }
    }
    // Without a scrolling segment the first scrolling position equals the count, so the frozen
    // part ends with the last segment; an empty track gives 0.
    frozenEnd_ = firstScrollingPosition_ > 0 ? segments_[firstScrollingPosition_ - 1].end : 0;
    scrollLength_ = extent_ - frozenEnd_;
}

int Track::segmentAt(int p) const {
    for (int i = 0; i < static_cast<int>(segments_.size()); ++i) {
        if (segments_[i].end >= p) return i;
    }
    return -1;
}

int Track::separatorAt(int p, int tolerance, TrackSeparator& separator) const {
    separator = TrackSeparator();
    int position = segmentAt(p);
    if (position < 0) return -1;
    const TrackSegment& segment = segments_[position];
    // With segments 0 to 20 and 20 to 50 and tolerance 3, p = 22 lies in the second but reports
    // the first one's index, as 22 <= 23. At p = 18 the first segment reports its own trailing
    // edge, as 18 >= 17.
    if (p <= segment.start + tolerance && position > 0) {
        separator = {true, segments_[position - 1].index};
    } else if (p >= segment.end - tolerance) {
        separator = {true, segment.index};
    }
    return position;
}

bool Track::rowSpan(int position, TrackSpan& span) const {
    if (position < 0 || position >= static_cast<int>(segments_.size())) return false;
    const TrackSegment& segment = segments_[position];
    if (segment.row == nullptr) {
        if (segment.part != TrackPart::Header) return false;
        span = {segments_.front().start, segments_.front().end, true};
        return true;
    }
    // A row item has one segment per visible template row, so the span grows both ways over
    // neighbours with the same row.
    int first = position;
    while (first > 0 && segments_[first - 1].row == segment.row) --first;
    int last = position;
    while (last + 1 < static_cast<int>(segments_.size()) && segments_[last + 1].row == segment.row)
        ++last;
    span = {segments_[first].start, segments_[last].end, false};
    return true;
}

}  // namespace kiv::grid
