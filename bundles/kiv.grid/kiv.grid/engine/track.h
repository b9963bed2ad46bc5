#pragma once
// The laid-out visible columns or row lines of a grid, in screen order, with the summary the
// grid reads after each filling.

#include <map>
#include <vector>

namespace kiv::grid {

class RowItem;

enum class TrackPart { Header = 0, Locked = 1, Scrolling = 2 };

// One visible column, or one visible template row of a row item.
struct TrackSegment {
    int index = 0;  // column: axis index (0 header); rows: running number, 0 for the header
    int size = 0;   // full size, also for a partly scrolled segment
    int end = 0;    // exclusive, grid-relative
    int start = 0;
    RowItem* row = nullptr;
    int templateRow = -1;
    TrackPart part = TrackPart::Scrolling;
    unsigned char parity = 0;  // 1 odd row item, 2 even, 0 none
};

// Where a point lies between two segments.
struct TrackSeparator {
    bool found = false;
    int index = 0;  // the segment index whose trailing edge it is
};

// The run of segments of one row item, or the header.
struct TrackSpan {
    int start = 0;
    int end = 0;
    bool header = false;
};

class Track {
public:
    enum Direction { Horizontal = 1, Vertical = 2 };

    explicit Track(Direction direction) : direction_(direction) {}

    Direction direction() const { return direction_; }
    const std::vector<TrackSegment>& segments() const { return segments_; }
    bool empty() const { return segments_.empty(); }
    void clear();
    void append(const TrackSegment& segment);
    // The position in segments of the segment with that index, -1 when none.
    int positionOf(int index) const;
    const TrackSegment* segmentWithIndex(int index) const;

    int scrollOffset() const { return scrollOffset_; }
    void setScrollOffset(int offset) { scrollOffset_ = offset; }
    int extent() const { return extent_; }
    void setExtent(int extent) { extent_ = extent; }
    bool gridLinesVisible() const { return gridLinesVisible_; }
    void setGridLinesVisible(bool visible) { gridLinesVisible_ = visible; }
    int firstVisibleRow() const { return firstVisibleRow_; }
    void setFirstVisibleRow(int row) { firstVisibleRow_ = row; }

    // Summary, valid after summarize().
    void summarize();
    int firstScrollingPosition() const { return firstScrollingPosition_; }
    int firstScrollingIndex() const { return firstScrollingIndex_; }
    int lastIndex() const { return lastIndex_; }
    int headerEnd() const { return headerEnd_; }
    int frozenEnd() const { return frozenEnd_; }
    int scrollLength() const { return scrollLength_; }

    // The position of the first segment whose end is at least p, -1 when none.
    int segmentAt(int p) const;
    // As segmentAt, reporting a separator within tolerance of the segment's edges.
    int separatorAt(int p, int tolerance, TrackSeparator& separator) const;
    // The span of the row item of the segment at that position; false for a segment without
    // row item that is not the header.
    bool rowSpan(int position, TrackSpan& span) const;

private:
    Direction direction_;
    std::vector<TrackSegment> segments_;
    std::map<int, int> indexMap_;
    int scrollOffset_ = 0;
    int extent_ = 0;
    int firstScrollingPosition_ = 0;
    int firstScrollingIndex_ = 0;
    int lastIndex_ = 0;
    bool gridLinesVisible_ = true;
    int headerEnd_ = 0;
    int frozenEnd_ = 0;
    int scrollLength_ = 0;
    int firstVisibleRow_ = 0;
};

}  // namespace kiv::grid
