#pragma once
// The column axis of a grid: the header column (index 0), locked and scrolling columns, their
// declared and effective widths and per-column constraints; it fills the column track.

#include <map>

namespace kiv::grid {

class Track;

struct ColumnConstraint {
    int minimum = 0;
    int maximum = 0;  // <= 0: none
    bool fixed = false;
};

class ColumnAxis {
public:
    static constexpr int kDefaultWidth = 80;
    static constexpr int kHeaderWidth = 32;
    static constexpr int kMinimumStretchWidth = 20;
    // A stretch remainder of this much or more leaves the column as it is.
    static constexpr int kStretchLimit = 1000;

    ColumnAxis();

    int lockedCount() const { return locked_; }
    void setLockedCount(int count) { locked_ = count < 0 ? 0 : count; }
    int defaultWidth() const { return defaultWidth_; }

    // The effective width, else the default width.
    int width(int index) const;
    int declaredWidth(int index) const;
    // Summed widths of columns first..last inclusive.
    long long widthSum(int first, int last) const;
    // Sets declared and effective width to the constrained size; false for a negative index
    // or size.
    bool setSize(int index, int size);
    void setConstraint(int index, int minimum, int maximum, bool fixed);
    const ColumnConstraint* constraint(int index) const;
    // Raises declared and effective width of index to at least width.
    void raiseWidth(int index, int width);

    int stretchIndex() const { return stretchIndex_; }
    void setStretchIndex(int index) { stretchIndex_ = index; }
    // Widens the stretch column so that the columns before it and it fill extent.
    void stretch(int extent);

    void fill(Track& track) const;

private:
    int constrained(int index, int size) const;

    int locked_ = 0;
    int defaultWidth_ = kDefaultWidth;
    int minimumStretchWidth_ = kMinimumStretchWidth;
    std::map<int, int> declared_;
    std::map<int, int> effective_;
    std::map<int, ColumnConstraint> constraints_;
    int stretchIndex_ = -1;
};

}  // namespace kiv::grid
