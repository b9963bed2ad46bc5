/*
 * Keeps the sizes of a line of indexed items, index 0 being the header, and turns them into
 * positioned segments for a view. Asked sizes live in preferSizes and the ones in force in
 * currentSizes; an index missing from the latter has defaultSize. Methods here that change
 * currentSizes end in recompute, which refreshes the cached frozenExtent. layout fills a GAxisView
 * from these sizes and the view's scroll offset, and hitTest and range then answer from that view,
 * so they need a layout made with the current sizes. The rest stores and restores sizes as
 * records, paired lists or text.
 */
#include "kiv.grid3/engine/gaxis.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "kiv/data/record.h"

namespace {

bool isAxisIndex(int index) {
    return index >= 0 && index <= GAxis::kMaxAxisIndex;
}

// Zero passes here, whereas setSize and readAxisSizeList demand more than minSize.
bool isFiniteSize(double size) {
    return std::isfinite(size) && size >= 0;
}

// The scrolling items of one layout pass: a running total of their sizes decides what lies
// past the scroll offset; hidden runs of default-size items are counted, not walked.
class AxisScrollWalk {
public:
    AxisScrollWalk(GAxisView& view, double start, float defaultSize)
        : view_(view),
          offset_(view.scrollOffset),
          length_(view.viewLength),
          c_(start),
          defaultSize_(defaultSize) {}

    bool stopped() const { return stopped_; }
    double position() const { return c_; }

    void visit(int index, float size) {
        // sum_ runs in unscrolled coordinates and c_ in view coordinates. With an offset of 30 and
        // items of 20, the first (sum 20) is skipped, the second (sum 40) shows its last 10, and
        // the third shows all 20.
        sum_ += size;
        if (sum_ <= offset_) return;
        const double visible = sum_ < offset_ + size ? sum_ - offset_ : size;
        appendSegment(view_, index, size, c_, c_ + visible, GAxisSegment::Scrolling);
        c_ += visible;
        // An item ending exactly at the view length does not stop the walk; one reaching past it
        // does, after being appended.
        if (length_ < c_) stopped_ = true;
    }

    // Default-size items from..to (inclusive); to < 0: the filler run, while the view is not
    // full and the indexes last.
    void defaultRun(int from, int to) {
        const bool filling = to < 0;
        const int last = filling ? GAxis::kMaxAxisIndex : to;
        if (from > last || stopped_) return;
        // A default size near zero would make the division below meaningless and let the filler
        // run walk to the last index without ever filling the view.
        if (defaultSize_ <= 0.0001f) return;
        const double d = defaultSize_;
        // Counted in double, so a run up to the largest index cannot overflow int.
        const double items = double(last) - from + 1;
        double hidden = 0;
        if (offset_ > sum_) {
            // The quotient may be off by one through rounding, so the two loops settle on the
            // largest count whose end is not past the offset. For size 20 and offset 50 that is 2
            // items, and visit then cuts the third to 10.
            hidden = std::min(items, std::floor((offset_ - sum_) / d));
            while (hidden > 0 && sum_ + hidden * d > offset_) hidden -= 1;
            while (hidden < items && sum_ + (hidden + 1) * d <= offset_) hidden += 1;
        }
        sum_ += hidden * d;
        for (double i = from + hidden; i <= last && !stopped_; i += 1) {
            if (filling && !(c_ < length_)) return;
            visit(int(i), defaultSize_);
        }
    }

    static void appendSegment(GAxisView& view, int index, float size, double start, double end,
                              int kind) {
        GAxisSegment segment;
        segment.index = index;
        segment.size = size;
        segment.start = float(start);
        segment.end = float(end);
        segment.ordinal = int(view.segments.size());
        segment.kind = kind;
        view.segments.push_back(segment);
    }

private:
    GAxisView& view_;
    double offset_;
    double length_;
    double c_;
    double sum_ = 0;
    float defaultSize_;
    bool stopped_ = false;
};

void summariseAxisView(GAxisView& view) {
    view.firstScrolling = 0;
    view.lastIndex = 0;
    // Without a scrolling segment all segments are fixed, and firstScrolling and lastIndex stay 0.
    view.fixedCount = int(view.segments.size());
    view.headerSize = 0;
    view.fixedEnd = 0;
    bool scrolling = false;
    for (const GAxisSegment& segment : view.segments) {
        if (segment.kind == GAxisSegment::Scrolling) {
            if (!scrolling) {
                view.firstScrolling = segment.index;
                view.fixedCount = segment.ordinal;
            }
            scrolling = true;
            continue;
        }
        if (segment.kind == GAxisSegment::Header) view.headerSize = segment.size;
        // Header and frozen segments come first and are never cut, so the last one passed here
        // gives the end of the fixed part.
        view.fixedEnd = segment.start + segment.size;
    }
    if (scrolling) view.lastIndex = view.segments.back().index;
    view.scrollLength = view.viewLength - view.fixedEnd;
}

void writeAxisSizeList(kiv::data::Record& list, const std::map<int, float>& sizes) {
    for (const auto& entry : sizes) {
        kiv::data::Record& item = list.push(std::string());
        item.setValueByName("index", entry.first);
        item.setValueByName("size", entry.second);
    }
}

void readAxisSizeList(const kiv::data::Record& list, float minSize, std::map<int, float>& out) {
    for (unsigned i = 0; i < list.count(); ++i) {
        const kiv::data::Record& item = list.at(i);
        int index = 0;
        float size = 0;
        if (!item.getValueByName("index", index) || !item.getValueByName("size", size)) continue;
        // The negated comparison also refuses a size equal to minSize. When an index occurs twice,
        // the later entry wins.
        if (!isAxisIndex(index) || !std::isfinite(size) || !(size > minSize)) continue;
        out[index] = size;
    }
}

const char* skipAxisSpaces(const char* p, const char* end) {
    while (p != end && (*p == ' ' || *p == '\t')) ++p;
    return p;
}

}  // namespace

GAxis::GAxis() {
    recompute();
}

float GAxis::size(int index) const {
    const auto found = currentSizes.find(index);
    return found != currentSizes.end() ? found->second : defaultSize;
}

float GAxis::extent(int from, int to) const {
    if (to < from) return 0;
    // Takes every item at the default size, then corrects those with their own entry, so the cost
    // depends on the entries and not on the span. With default 20 and item 3 at 50, items 1 to 5
    // give 100 + 30 = 130.
    double total = (double(to) - from + 1) * defaultSize;
    for (auto it = currentSizes.lower_bound(from); it != currentSizes.end() && it->first <= to;
         ++it) {
        total += double(it->second) - defaultSize;
    }
    return float(total);
}

float GAxis::scrollExtent() const {
    return extent(locked + 1, count);
}

// frozenExtent covers the header as well as the frozen items. It is a cache, so it has to be
// renewed after a change to locked, defaultSize or currentSizes.
void GAxis::recompute() {
    frozenExtent = extent(0, std::max(locked, 0));
}

bool GAxis::setSize(int index, float size) {
    if (!isAxisIndex(index) || !std::isfinite(size) || !(size > minSize)) return false;
    preferSizes[index] = size;
    currentSizes[index] = size;
    recompute();
    return true;
}

// Bypasses the minSize check and leaves preferSizes alone, so the header may be as small as the
// caller wants, even zero.
void GAxis::setHeaderSize(float size) {
    currentSizes[0] = size;
    recompute();
}

// Forgets all item sizes but carries the header's current size over.
void GAxis::clearSizes() {
    const auto header = currentSizes.find(0);
    const bool hadHeader = header != currentSizes.end();
    const float headerSize = hadHeader ? header->second : 0;
    preferSizes.clear();
    currentSizes.clear();
    stretched = 0;
    if (hadHeader) setHeaderSize(headerSize);
    recompute();
}

// Gives the last item the room left up to length, which is measured from the start of the header.
// With the header at 30, count 3 and items of 100, 230 is used; a length of 400 leaves 170, which
// the item gets unless its preferred size is at least that. False means that nothing changed, but
// true does not prove that a size did.
bool GAxis::stretchLastTo(float length) {
    if (!stretchLast || count <= 0) return false;
    // The item stretched before, no longer the last one, has its own size again.
    const bool moved = stretched > 0 && stretched != count;
    // Must precede the extent below: if items were added, the formerly stretched one now counts
    // among those before the last.
    if (moved) sizeAsAsked(stretched);
    stretched = count;
    const float used = extent(0, count - 1);
    const auto prefer = preferSizes.find(count);
    if (length > used) {
        const float rest = length - used;
        // A gap of 1000 or more is not filled; the last item keeps its present size.
        if (rest >= 1000) return true;
        if (prefer != preferSizes.end() && rest <= prefer->second) {
            currentSizes[count] = prefer->second;
        } else {
            currentSizes[count] = std::max(minSize, rest);
        }
        recompute();
        return true;
    }
    const float now = size(count);
    const float wanted = prefer != preferSizes.end() ? prefer->second : fillerSize;
    if (now == wanted) return moved;
    currentSizes[count] = wanted;
    recompute();
    return true;
}

void GAxis::unstretchLast() {
    if (stretched > 0) sizeAsAsked(stretched);
    stretched = 0;
}

// Drops a stretched size: back to the preferred one, or to the default by removing the entry.
void GAxis::sizeAsAsked(int index) {
    const auto prefer = preferSizes.find(index);
    if (prefer != preferSizes.end()) {
        currentSizes[index] = prefer->second;
    } else {
        currentSizes.erase(index);
    }
    recompute();
}

// Replaces all sizes, the header's included. Lists of unequal length change nothing; a bad index
// or size skips that pair, and for a repeated index the first pair wins, since emplace does not
// overwrite.
bool GAxis::setSizeLists(const std::vector<int>& indexes, const std::vector<float>& sizes) {
    if (indexes.size() != sizes.size()) return false;
    preferSizes.clear();
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        if (!isAxisIndex(indexes[i]) || !isFiniteSize(sizes[i])) continue;
        preferSizes.emplace(indexes[i], sizes[i]);
    }
    currentSizes = preferSizes;
    stretched = 0;
    recompute();
    return true;
}

void GAxis::sizeLists(std::vector<int>& indexes, std::vector<float>& sizes) const {
    indexes.clear();
    sizes.clear();
    for (const auto& entry : currentSizes) {
        indexes.push_back(entry.first);
        sizes.push_back(entry.second);
    }
}

void GAxis::layout(GAxisView& view) const {
    view.segments.clear();
    double c = 0;
    const float header = size(0);
    if (header > 0.0001f) {
        AxisScrollWalk::appendSegment(view, 0, header, 0, header, GAxisSegment::Header);
        c = header;
    }
    // A view of zero length gets the header segment at most.
    if (view.viewLength != 0) {
        for (int i = 1; i <= locked; ++i) {
            const float s = size(i);
            AxisScrollWalk::appendSegment(view, i, s, c, c + s, GAxisSegment::Frozen);
            c += s;
        }
        // With header 30, one frozen item, default 20, item 4 at 50, offset 25 and view length
        // 120, the fixed part ends at 50. Item 2 is hidden, item 3 shows 15 (50 to 65), item 4
        // takes 65 to 115, and filler item 5 ends at 135 and stops the walk.
        AxisScrollWalk walk(view, c, defaultSize);
        int next = locked + 1;
        for (auto it = currentSizes.upper_bound(locked); it != currentSizes.end(); ++it) {
            // The entry's index is above locked, so the upper bound is not negative and cannot be
            // mistaken for the filler run.
            walk.defaultRun(next, it->first - 1);
            if (walk.stopped()) break;
            walk.visit(it->first, it->second);
            if (walk.stopped()) break;
            next = it->first + 1;
        }
        // Without fillView the segments end at the last item that has an entry in currentSizes.
        if (fillView && !walk.stopped()) walk.defaultRun(next, -1);
    }
    summariseAxisView(view);
}

const GAxisSegment* GAxis::hitTest(const GAxisView& view, float pos, float tolerance,
                                   bool& onEdge) const {
    for (const GAxisSegment& segment : view.segments) {
        // The edge test comes first, so a position just past a segment's end still belongs to that
        // segment. With ends at 30 and 50 and tolerance 3, 32 is the first one's edge and 40 the
        // inside of the second. Past the last segment the result is null and onEdge is not set.
        if (std::fabs(pos - segment.end) < tolerance) {
            onEdge = true;
            return &segment;
        }
        if (pos < segment.end) {
            onEdge = false;
            return &segment;
        }
    }
    return nullptr;
}

// Finds where items first to last lie in the view. clipStart is where the visible part begins,
// while start and end are the full bounds, reckoned with extent over items scrolled out or beyond
// the last segment. On false the three outputs are untouched.
bool GAxis::range(const GAxisView& view, int first, int last, float& clipStart, float& end,
                  float& start) const {
    const std::vector<GAxisSegment>& segments = view.segments;
    if (segments.empty()) return false;
    const bool headed = segments.front().kind == GAxisSegment::Header;
    if (headed && segments.size() == 1) return false;
    std::size_t from = headed ? 1 : 0;
    // A range wholly behind the frozen items is looked up among the scrolling segments alone, so
    // one scrolled out of sight is reported as absent.
    if (locked > 0 && first > locked) {
        for (std::size_t i = 0; i < segments.size(); ++i) {
            if (segments[i].kind != GAxisSegment::Scrolling) continue;
            from = i;
            break;
        }
    }
    const GAxisSegment& limit = segments.back();
    if (limit.index < first || last < segments[from].index) return false;
    const GAxisSegment* p = &segments[from];
    for (std::size_t i = from; i < segments.size(); ++i) {
        if (segments[i].index < first) continue;
        p = &segments[i];
        break;
    }
    clipStart = p->start;
    // Counts back from the end, which is right even for a cut segment. If item 3 of size 20 shows
    // at 50 to 65, a range from 3 starts at 45 and one from 2, also 20 wide, at 25.
    start = p->index == first ? p->end - p->size : p->end - extent(first, p->index);
    const GAxisSegment* e = p;
    if (first != last) {
        e = &limit;
        if (limit.index >= last) {
            for (std::size_t i = std::size_t(p->ordinal); i < segments.size(); ++i) {
                if (segments[i].index < last) continue;
                e = &segments[i];
                break;
            }
        }
    }
    end = e->index == last ? e->end : e->end + extent(e->index + 1, last);
    return true;
}

// Resets to the built-in values first, so an invalid record leaves an empty axis. count is not
// part of the record and stays 0 afterwards.
void GAxis::read(const kiv::data::Record& record) {
    preferSizes.clear();
    currentSizes.clear();
    stretched = 0;
    locked = 0;
    frozenExtent = 0;
    defaultSize = 4;
    minSize = 1;
    count = 0;
    if (!record.isValid()) return;
    int lockedValue = 0;
    if (record.getValueByName("locked", lockedValue) && isAxisIndex(lockedValue)) {
        locked = lockedValue;
    }
    float value = 0;
    // Has to be read before the size lists, which are filtered by it.
    if (record.getValueByName("default_minsize", value) && isFiniteSize(value)) minSize = value;
    if (record.getValueByName("default_size", value) && std::isfinite(value) &&
        value > kSmallestDefaultSize) {
        defaultSize = value;
    }
    readAxisSizeList(record.at("prefer_sizes"), minSize, preferSizes);
    readAxisSizeList(record.at("current_sizes"), minSize, currentSizes);
    recompute();
}

void GAxis::write(kiv::data::Record& record) const {
    if (!record.isValid()) return;
    record.setValueByName("locked", locked);
    record.setValueByName("default_size", defaultSize);
    record.setValueByName("default_minsize", minSize);
    writeAxisSizeList(record.push("prefer_sizes"), preferSizes);
    writeAxisSizeList(record.push("current_sizes"), currentSizes);
}

std::string indexedSizesText(const std::map<int, float>& sizes, std::size_t entries) {
    std::string text;
    std::size_t written = 0;
    // Room for the longest entry: 11 characters of index, a colon, and 42 for a float in fixed
    // notation with one decimal.
    char buffer[64];
    for (const auto& entry : sizes) {
        if (written == entries) break;
        if (written != 0) text += ',';
        auto out = std::to_chars(buffer, buffer + sizeof buffer, entry.first);
        *out.ptr++ = ':';
        out = std::to_chars(out.ptr, buffer + sizeof buffer, entry.second, std::chars_format::fixed,
                            1);
        text.append(buffer, out.ptr);
        ++written;
    }
    return text;
}

// Reads comma-separated entries, either "index:size" or a bare size that takes its place in the
// list as index. With skipFirst, "30,80,3:120" drops 30 and applies 80 to item 1 and 120 to item
// 3. An empty or unreadable size is passed over but still uses up its place.
void readIndexedSizes(const std::string& text, bool skipFirst,
                      const std::function<void(int, float)>& apply) {
    std::size_t begin = 0;
    int position = skipFirst ? -1 : 0;
    while (begin <= text.size()) {
        std::size_t comma = text.find(',', begin);
        if (comma == std::string::npos) comma = text.size();
        const char* p = text.data() + begin;
        const char* end = text.data() + comma;
        const char* colon = std::find(p, end, ':');
        int index = position + 1;
        float size = 0;
        if (colon != end) {
            index = 0;
            std::from_chars(skipAxisSpaces(p, colon), colon, index);
            p = colon + 1;
        }
        // from_chars does not skip leading blanks itself.
        p = skipAxisSpaces(p, end);
        const bool skipped = skipFirst && position < 0;
        if (p != end && !skipped && std::from_chars(p, end, size).ec == std::errc()) {
            apply(index, size);
        }
        ++position;
        begin = comma + 1;
    }
}

int GAxis::writeSizesText(std::string& text) const {
    std::size_t entries = currentSizes.size();
    // Leaves out the entry with the highest index when the last item is stretched, yet the
    // returned count includes it.
    if (stretchLast && entries > 1) --entries;
    text = indexedSizesText(currentSizes, entries);
    return int(currentSizes.size());
}

void GAxis::readSizesText(const std::string& text, bool skipFirst) {
    // Adds to the sizes already held; entries that setSize refuses are dropped silently.
    readIndexedSizes(text, skipFirst, [this](int index, float size) { setSize(index, size); });
}
