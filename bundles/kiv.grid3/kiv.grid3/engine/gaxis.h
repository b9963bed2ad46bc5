#pragma once
// GAxis: the sizes of the items along one direction of a grid or a sheet. Item 0 is the header,
// items 1..locked are frozen, later items scroll. Sizes are sparse: an item without a size of
// its own has the default size. The axis lays its items out into the segments visible in a
// viewport (GAxisView), answers hit tests and ranges on them, and keeps its sizes in the axis
// record and in the "index:size" text of the size settings.
//
// Every size taken from outside is finite and above the minimum size and every index lies in
// 0..kMaxAxisIndex, and runs of items without a size of their own are stepped over by
// arithmetic, so a layout costs the sized entries plus the visible items at any scroll offset.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kiv {
namespace data {
class Record;
}
}  // namespace kiv

struct GAxisSegment {
    enum Kind { Header = 0, Frozen = 1, Scrolling = 2 };

    int index = 0;
    // The item's full size; end - start is its visible part.
    float size = 0;
    float end = 0;
    float start = 0;
    int ordinal = 0;
    int kind = Header;
};

struct GAxisView {
    // Set by the owner: the length of the scrolling part scrolled out of view.
    float scrollOffset = 0;
    int firstScrolling = 0;
    int lastIndex = 0;
    std::vector<GAxisSegment> segments;
    // Set by the owner.
    float viewLength = 0;
    // Set and cleared by the owner.
    bool dirty = true;
    float fixedEnd = 0;
    int fixedCount = 0;
    // The visible length of the scrolling part (the header counted once).
    float scrollLength = 0;
    float headerSize = 0;
};

// The "index:size" text of sizes ("%d:%.1f", "," between, C locale) of the first `entries`
// entries of the map.
std::string indexedSizesText(const std::map<int, float>& sizes, std::size_t entries);
// Each element of such a text as (index, size); an element without ":" stands for the item at
// its position + 1. With skipFirst the first element is left out and the positions count from
// it, so that element k stands for item k.
void readIndexedSizes(const std::string& text, bool skipFirst,
                      const std::function<void(int, float)>& apply);

struct GAxis {
    static constexpr int kMaxAxisIndex = 1048575;
    // Default sizes must exceed this, so that the fill loops end.
    static constexpr float kSmallestDefaultSize = 0.1f;

    GAxis();

    // The axis record ("locked", "default_size", "default_minsize", "prefer_sizes",
    // "current_sizes"); reading starts from locked 0, default 4, minimum 1, no sizes.
    void read(const kiv::data::Record& record);
    void write(kiv::data::Record& record) const;
    // "%d:%.1f" per current size, "," between; without the last entry when the last item
    // stretches (unless it is the only one). Answers the number of current sizes.
    int writeSizesText(std::string& text) const;
    // Splits at "," and ":"; an element without ":" sizes the item at its position + 1. Each
    // size goes through setSize.
    void readSizesText(const std::string& text, bool skipFirst = false);
    void sizeLists(std::vector<int>& indexes, std::vector<float>& sizes) const;
    // Both maps from the two lists (an index repeated keeps its first size); false, changing
    // nothing, when their lengths differ. Entries with an index out of range or a size that is
    // not finite or below 0 are skipped.
    bool setSizeLists(const std::vector<int>& indexes, const std::vector<float>& sizes);

    float size(int index) const;
    // The sizes of from..to; 0 when to < from.
    float extent(int from, int to) const;
    // The sizes of locked+1..count.
    float scrollExtent() const;
    bool setSize(int index, float size);
    void setHeaderSize(float size);
    void clearSizes();
    // The filler item (index count) takes the length left over; an item stretched before that is
    // no longer the last one goes back to the size asked for it.
    bool stretchLastTo(float length);
    // The item stretched last back at the size asked for it, or at the default size.
    void unstretchLast();
    // The current size of the item is its preferred one, or the default size without one.
    void sizeAsAsked(int index);
    void recompute();

    void layout(GAxisView& view) const;
    const GAxisSegment* hitTest(const GAxisView& view, float pos, float tolerance,
                                bool& onEdge) const;
    bool range(const GAxisView& view, int first, int last, float& clipStart, float& end,
               float& start) const;

    int locked = 0;
    float frozenExtent = 0;
    float defaultSize = 40;
    float minSize = 1;
    float fillerSize = 40;
    std::map<int, float> preferSizes;
    std::map<int, float> currentSizes;
    bool fillView = true;
    bool stretchLast = false;
    // The item the last stretch sized (0: none); the size maps replaced whole forget it.
    int stretched = 0;
    int count = 0;
};
