/*
 * Turns a grid's records into lines and the lines into positioned segments for the visible part of
 * the view. syncLines compares the built rows with the data; when they are stale it rebuilds them,
 * sums the starts and extents of the locked and scrolling sections and has the selection mapped
 * anew. layoutLines then cuts segments at the scroll offset, while updateScrollState fits both
 * axes to the viewport. Sizes and offsets are in layout units, converted from pixels by unitScale.
 * A rebuild deletes the lines, so a GLine pointer must not be kept across one.
 */
#include "kiv.grid3/engine/gridlayout.h"

#include <algorithm>
#include <cmath>

#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/engine/gridcontext.h"
#include "kiv.grid3/irecordsource.h"
#include "kiv.grid3/platform/screendpi.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/base/result.h"
#include "kiv/base/textutils.h"
#include "kiv/store/btablemetadefine.h"

namespace {

// Lines nest no deeper than this (children of expanded records).
constexpr int kMaxLineDepth = 512;

// The ordinal is the segment's position in the view, taken before it is added. Callers sum
// positions in double; they are rounded to float just for storage.
void appendLineSegment(GLineView& view, int unit, float size, double start, double end, GLine* line,
                       int unitInLine, int kind, int content, unsigned char stripe) {
    GLineSegment segment;
    segment.unit = unit;
    segment.size = size;
    segment.start = float(start);
    segment.end = float(end);
    segment.ordinal = int(view.segments.size());
    segment.line = line;
    segment.unitInLine = unitInLine;
    segment.kind = kind;
    segment.content = content;
    segment.stripe = stripe;
    view.segments.push_back(segment);
}

}  // namespace

// Takes the view size (a, b), the content size (c, d) and the wanted offsets (x, y), and decides
// which bars are needed and how far the offsets may go. True means that an offset was set to
// something other than simply what was asked for, which includes the case of no bar.
bool GScrollState::fit(float a, float b, float c, float d, float x, float y) {
    viewWidth = a;
    viewHeight = b;
    pageWidth = a;
    pageHeight = b;
    const int h = int(c - a);
    const int v = int(d - b);
    // A bar covers part of the other direction, so it is added to that content. View 100 by 100,
    // content 120 by 95, thickness 10: the height becomes 105, and the horizontal bar brings the
    // vertical one with it.
    if (h > 0) d += thickness;
    if (v > 0) c += thickness;
    // Compared in whole units, so a content of 100.9 in a view of 100.2 shows no bar.
    horizontalBar = int(a) < int(c);
    verticalBar = int(b) < int(d);
    bool changed = false;
    if (!horizontalBar) {
        horizontal = 0;
        changed = true;
        if (h > 0) d -= thickness;
    } else if (a > c - x) {
        // The offset went past the end and is pulled back: with view 100, content 120 and x 30 it
        // becomes 20.
        horizontal = std::max(0.0f, c - a);
        changed = true;
    } else {
        horizontal = x;
        if (h <= 0) d += thickness;
    }
    if (!verticalBar) {
        vertical = 0;
        changed = true;
        if (v > 0) c -= thickness;
    } else if (b > d - y) {
        vertical = std::max(0.0f, d - b);
        changed = true;
    } else {
        vertical = y;
        // The vertical bar came only from the horizontal one, so its thickness had not been added
        // to the width yet.
        if (v <= 0) c += thickness;
    }
    contentWidth = c;
    contentHeight = d;
    return changed;
}

GRepeatLayout::GRepeatLayout(GridContext* owner)
    : locked(GLine::Locked),
      scrolling(GLine::Scrolling),
      grid(owner != nullptr ? owner->owner() : nullptr),
      context(owner),
      areaSet(owner) {}

// made_ owns the lines and the sections point to them, so the sections are emptied first.
GRepeatLayout::~GRepeatLayout() {
    locked.clear();
    scrolling.clear();
    made_.clear();
}

// Orientation 2 runs the lines downwards, so an area's rows are its units along them; otherwise
// its columns are. A line without an area takes one unit.
int GRepeatLayout::unitsOf(const GArea* area) const {
    if (area == nullptr) return 1;
    return orientation == 2 ? area->rowCount : area->columnCount;
}

// The other direction of unitsOf. No area asks for no cross units, so it does not widen the cross
// axis.
int GRepeatLayout::crossOf(const GArea* area) const {
    if (area == nullptr) return 0;
    return orientation == 2 ? area->columnCount : area->rowCount;
}

float GRepeatLayout::lineSize(int unit) const {
    if (lineSizes.empty()) return defaultLineSize;
    if (unit <= 0) return headerLineSize;
    const auto found = lineSizes.find(unit);
    return found != lineSizes.end() ? found->second : defaultLineSize;
}

// False means that nothing changed: unit 0 and below, a size that is not finite or not above
// minLineSize, or the size the unit already has.
bool GRepeatLayout::setLineSize(int unit, float size) {
    if (unit <= 0 || !std::isfinite(size) || !(size > minLineSize)) return false;
    if (lineSize(unit) == size) return false;
    lineSizes[unit] = size;
    return true;
}

// Prices the units at the default size, then corrects the header and the sized units. With default
// 6, header 12 and unit 3 sized 10, units 0 to 3 give 24 + 6 + 4 = 34. The work grows with the
// sized units in the range, not with count.
float GRepeatLayout::sizedUnitsExtent(int first, int count) const {
    double total = double(count) * defaultLineSize;
    // Widened before adding, so a range near the end of int does not overflow.
    const long long last = (long long)first + count - 1;
    const long long headerUnits = std::max(0LL, std::min(last, 0LL) - first + 1);
    total += double(headerUnits) * (headerLineSize - defaultLineSize);
    for (auto it = lineSizes.lower_bound(std::max(first, 1));
         it != lineSizes.end() && it->first <= last; ++it) {
        total += double(it->second) - defaultLineSize;
    }
    return float(total);
}

void GRepeatLayout::dropLines() {
    // What refers to the lines goes first: the laid-out segments, the cell frames and the
    // hover references, so that no paint reaches a deleted line.
    context->gridLayout().lineView.segments.clear();
    context->gridLayout().lineView.dirty = true;
    context->releaseLines();
    locked.clear();
    scrolling.clear();
    // The lines are deleted here. nextSerial_ is not reset, so a serial remembered from before
    // cannot match a line made later.
    made_.clear();
    rows_.clear();
    listedCount_ = 0;
    listedArea_ = nullptr;
    topLevel_ = 0;
    fixedRows_ = 0;
    // Until the next build rowsMatchData is false, and nodeAt gives nil.
    built_ = false;
    listed_ = false;
    listedNode_ = kiv::BTree();
}

// The lines and rows go before the areas, because both hold plain pointers to areas.
void GRepeatLayout::clear() {
    defined_ = false;
    dropLines();
    customAreas.clear();
    headerArea.clearBinds();
    headerArea.tableName.clear();
    areaSet.clear();
}

GLineSection& GRepeatLayout::sectionForNextRow() {
    return int(locked.lines.size()) < lockedLines ? locked : scrolling;
}

// For lines that are no records: the header, custom areas and the form's line. made_ owns the line
// and the section gets the pointer. The area is read first, since the object is moved away.
void GRepeatLayout::addLine(std::unique_ptr<G3::IObject> object) {
    GArea* area = object->area;
    made_.push_back(std::make_unique<GLine>(std::move(object), ++nextSerial_));
    rows_.push_back({area, kFixedRow, 0, unsigned(rows_.size() + 1)});
    sectionForNextRow().add(made_.back().get());
    ++topLevel_;
    ++fixedRows_;
}

// Adds the records of node and the children of expanded ones in the order they are shown, with a
// stack instead of recursion. Each row keeps its parent row, its index under it and the row after
// its last descendant. With a header at row 0, an open A with A1 and A2, then B: A is row 1 with
// end 4, A1 is 2, A2 is 3 and B is 4.
void GRepeatLayout::addRecordRows(const kiv::BTree& node) {
    // The handles in the child lists stay where they are while the rows are made.
    struct Level {
        const kiv::BTree* node;
        int row;
        unsigned next;
    };
    const std::size_t first = rows_.size();
    std::vector<Level> stack{{&node, -1, 0}};
    // Siblings mostly share their definition, and so their area.
    const kiv::BTableMetaDefine* lastDefine = nullptr;
    GArea* lastArea = nullptr;
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next >= level.node->count()) {
            // The children are done, so the next free row is the end of their parent's branch. The
            // outermost level has row -1 and no row to close.
            if (level.row >= 0) rows_[std::size_t(level.row)].end = unsigned(rows_.size());
            stack.pop_back();
            continue;
        }
        // Copied out of level before anything is pushed: push_back can move the stack and leave
        // the reference dangling.
        const unsigned index = level.next++;
        const int parent = level.row;
        const kiv::BTree& child = level.node->at(index);
        const kiv::BTableMetaDefine* define = &child.metaDefine();
        if (define != lastDefine) {
            lastDefine = define;
            lastArea = areaSet.areaFor(define->id());
        }
        const int row = int(rows_.size());
        // The end is first set as for a record without shown children, and corrected when its
        // level is popped.
        rows_.push_back({lastArea, parent, index, unsigned(row + 1)});
        if (parent < 0) ++topLevel_;
        // A record at the depth limit still gets its row, but its children are left out.
        if (child.isExpand() && child.count() > 0 && int(stack.size()) < kMaxLineDepth) {
            stack.push_back({&child, row, 0});
        }
    }
    addPendingRows(rows_.size() - first);
}

// Shares the rows out between the sections without making their lines; makeLine creates one for a
// given place. With lockedLines 3 and a header already locked, 5 rows give 2 locked and 3
// scrolling lines.
void GRepeatLayout::addPendingRows(std::size_t count) {
    // The locked section takes the first lines while it has room.
    const std::size_t room = std::size_t(std::max(0, lockedLines - int(locked.lines.size())));
    const std::size_t toLocked = std::min(room, count);
    locked.addPending(this, toLocked);
    scrolling.addPending(this, count - toLocked);
}

void GRepeatLayout::addListRows() {
    const G3::DBObject& data = *context->dbObject();
    const int count = data.listTable().count();
    // Set before the early return, so an empty list is still looked up as a list and not as a
    // tree.
    listed_ = true;
    if (count <= 0) return;
    // The objects of one table share its definition, and so their area.
    GArea* area = areaSet.areaFor(data.listTable().metaId());
    // The rows follow the stored ones, made from their place when asked for (rowAt).
    listedCount_ = std::size_t(count);
    listedArea_ = area;
    addPendingRows(std::size_t(count));
    topLevel_ += count;
}

// The table row behind a row, or -1 for a header or custom line, for a row out of range and when
// no list is shown.
int GRepeatLayout::listRowOf(std::size_t row) const {
    if (!listed_ || row >= rowCount()) return -1;
    const Row entry = rowAt(row);
    return entry.parent == -1 ? int(entry.child) : -1;
}

// The table's rows come after the fixed ones: with one header, table row 4 is row 5. Gives -1 for
// an unknown key and for an object added since the rows were built.
long long GRepeatLayout::rowOfListed(const std::string& key) const {
    const int at = context->dbObject()->listTable().objectIndex(key);
    if (at < 0 || fixedRows_ + std::size_t(at) >= rowCount()) return -1;
    return (long long)(fixedRows_ + std::size_t(at));
}

// Rows are numbered through both sections, the locked lines first.
std::size_t GRepeatLayout::rowOf(const GLineSection& section, std::size_t index) const {
    return &section == &locked ? index : locked.lines.size() + index;
}

// Null when the line at that row has not been made yet.
GLine* GRepeatLayout::madeLineAt(std::size_t row) const {
    const std::size_t lockedCount = locked.lines.size();
    return row < lockedCount ? locked.lines.made(row) : scrolling.lines.made(row - lockedCount);
}

bool GRepeatLayout::rowsMatchData() const {
    return built_ && context->dbObject()->dataGeneration() == builtGeneration_;
}

// After a data change the stored child indexes may point at other records, so nil is given instead
// until the rows are rebuilt.
const kiv::BTree& GRepeatLayout::nodeAt(std::size_t row) const {
    return rowsMatchData() ? nodeInRows(row) : kiv::BTree::nil();
}

const kiv::BTree& GRepeatLayout::nodeInRows(std::size_t row) const {
    const Row entry = rowAt(row);
    if (entry.parent == kFixedRow) return kiv::BTree::nil();
    if (listed_) {
        // Kept in a member so that a reference can be returned. It is overwritten by the next call
        // for a listed row, so callers must not hold on to it.
        listedNode_ = context->dbObject()->listNode(int(entry.child));
        return listedNode_.isValid() ? listedNode_ : kiv::BTree::nil();
    }
    const kiv::BTree* parent = &context->dataTree();
    if (entry.parent >= 0) {
        // A parent line that is made already holds its record; otherwise the parent is resolved
        // through its own row. Rows nest no deeper than kMaxLineDepth, which bounds the recursion.
        const GLine* line = madeLineAt(std::size_t(entry.parent));
        parent = line != nullptr && line->object != nullptr
                     ? &line->object->tree()
                     : &nodeInRows(std::size_t(entry.parent));
    }
    if (!parent->isValid() || entry.child >= parent->count()) return kiv::BTree::nil();
    return parent->at(entry.child);
}

// The line takes its record when it is made. If the data changed since the build it gets nil, and
// later syncLines replaces the line.
GLine* GRepeatLayout::makeLine(const GLineSection& section, std::size_t index) {
    const std::size_t row = rowOf(section, index);
    auto object = std::make_unique<GTreeObject>(nodeAt(row));
    object->area = rowAt(row).area;
    made_.push_back(std::make_unique<GLine>(std::move(object), ++nextSerial_));
    return made_.back().get();
}

// Finds the line of a key without making lines. True means the question is settled, with index
// kNoLine if the section does not show the record; false means that it could not be settled this
// way.
bool GRepeatLayout::findKey(const GLineSection& section, const std::string& key,
                            std::size_t& index) {
    if (context->isFormMode() || !rowsMatchData()) return false;
    const std::size_t lockedCount = locked.lines.size();
    if (listed_) {
        index = kNoLine;
        const long long row = rowOfListed(key);
        if (row < 0) return true;
        if (&section == &locked) {
            if (std::size_t(row) < lockedCount) index = std::size_t(row);
        } else if (std::size_t(row) >= lockedCount) {
            index = std::size_t(row) - lockedCount;
        }
        return true;
    }
    const kiv::BTree& data = context->dataTree();
    // Without its tree view the data cannot be searched by key.
    if (!data.isValid() || data.treeview() == nullptr) return false;
    index = kNoLine;
    const kiv::BTree& node = data.find(key);
    if (!node.isValid() || node.is(data)) return true;
    // The node's index under each of its parents up to the data, the deepest first.
    std::vector<unsigned> path;
    // One budget for both walks below. A record with very many siblings uses it up, and the answer
    // is false instead of a long search.
    unsigned steps = kDirectKeyLimit;
    for (kiv::BTree at = node;;) {
        // A missing parent means the record is not under the data shown, which settles the
        // question: it has no line.
        const kiv::BTree parent = at.parent();
        if (!parent.isValid() || int(path.size()) >= kMaxLineDepth) return true;
        const unsigned count = parent.count();
        unsigned i = 0;
        while (i < count && steps > 0 && !parent.at(i).is(at)) {
            ++i;
            --steps;
        }
        if (i == count || steps == 0) return false;
        path.push_back(i);
        if (parent.is(data)) break;
        at = parent;
    }
    // Down the rows: earlier siblings are stepped over by the rows after their descendants.
    std::size_t row = fixedRows_;
    int parentRow = -1;
    for (std::size_t level = path.size(); level-- > 0;) {
        for (unsigned k = 0; k < path[level]; ++k) {
            if (row >= rows_.size() || steps-- == 0) return false;
            row = rows_[row].end;
        }
        if (row >= rows_.size()) return false;
        const Row& entry = rows_[row];
        // The row must carry the parent and index of the path; if not, rows and tree disagree and
        // nothing can be concluded.
        if (entry.parent != parentRow || entry.child != path[level]) return false;
        if (level == 0) break;
        // A collapsed record shows no descendant.
        if (entry.end == row + 1) return true;
        parentRow = int(row);
        ++row;
    }
    // A row that lies in the other section leaves index at kNoLine.
    if (&section == &locked) {
        if (row < lockedCount) index = row;
    } else if (row >= lockedCount) {
        index = row - lockedCount;
    }
    return true;
}

// Tells whether the line at index shows the very record that a search for key gives, not merely
// one with an equal id.
bool GRepeatLayout::showsFoundRecord(const GLineSection& section, std::size_t index,
                                     const std::string& key) {
    // A listed object has one row, the table's.
    if (listed_) {
        const long long row = rowOfListed(key);
        return row >= 0 && rowsMatchData() && std::size_t(row) == rowOf(section, index);
    }
    const kiv::BTree& data = context->dataTree();
    if (!data.isValid() || data.treeview() == nullptr) return false;
    const kiv::BTree& found = data.find(key);
    // A line that is made is asked for its own record. One still pending is resolved through its
    // row, which gives nil after a data change.
    if (const GLine* line = section.lines.made(index)) {
        return line->object != nullptr && line->object->tree().is(found);
    }
    return nodeAt(rowOf(section, index)).is(found);
}

// The record id of a line that need not be made. For a list it comes straight from the table. The
// static empty string lets a reference be returned when there is no record.
const std::string& GRepeatLayout::pendingKey(const GLineSection& section, std::size_t index) {
    static const std::string none;
    if (listed_) {
        const int at = rowsMatchData() ? listRowOf(rowOf(section, index)) : -1;
        // The index is checked against the table's present count before it is used.
        const kiv::BTable& table = context->dbObject()->listTable();
        return at >= 0 && at < table.count() ? table.objectId(at) : none;
    }
    const kiv::BTree& node = nodeAt(rowOf(section, index));
    return node.isValid() ? node.id() : none;
}

// Makes the rows in display order: the header, the custom areas, then the form's single line, the
// list or the tree. The locked section takes the first of them, so this order decides what is
// locked.
void GRepeatLayout::rebuildLines(GGridLayout& layout) {
    dropLines();
    // After the old lines are gone and before any row is made, so that the rows include the
    // children of newly opened records.
    context->makeOpenedNodes();
    // Zero until the sections are summed; updateScrollState then sets it from the widest area.
    layout.crossAxis.count = 0;
    if (hasHeader()) {
        auto object = std::make_unique<GHeadObject>();
        object->area = &headerArea;
        addLine(std::move(object));
    }
    for (const auto& area : customAreas) {
        auto object = std::make_unique<GCustomObject>();
        object->area = area.get();
        addLine(std::move(object));
    }
    const kiv::BTree& data = context->dataTree();
    const bool list = !context->isFormMode() && context->dbObject()->listed();
    if (!list && !context->isFormMode() && data.isValid()) {
        // Room for the top level at once: a long tree would grow the rows many times.
        rows_.reserve(rows_.size() + data.count());
    }
    if (context->isFormMode()) {
        auto object = std::make_unique<GCursorObject>(context->dbObject());
        const std::wstring table = data.isValid() ? data.metaDefine().id() : std::wstring();
        // With no table id to go by, the form takes the first area by name.
        if (table.empty() && !areaSet.byName.empty()) {
            object->area = areaSet.byName.begin()->second;
        } else {
            object->area = areaSet.areaFor(table);
        }
        addLine(std::move(object));
    } else if (list) {
        addListRows();
    } else if (data.isValid()) {
        addRecordRows(data);
    }
    // Read after makeOpenedNodes, so a generation moved by making those nodes is not taken for a
    // later data change.
    builtGeneration_ = context->dbObject()->dataGeneration();
    built_ = true;
}

// Gives each line of the section its start and first unit, and sums the section's extent, units
// and widest area. With areas of 2 units of 6 the starts are 0, 12, 24 and the first units 0, 2,
// 4. unitOffset is the number of units in the sections before this one.
void GRepeatLayout::relayoutSection(GLineSection& section, int unitOffset) {
    const std::size_t count = section.lines.size();
    const std::size_t first = rowOf(section, 0);
    // The rows from the stored ones' end on are the list's, all of one area.
    const std::size_t stored = rows_.size();
    // How many lines of this section have stored rows. With a header and a list of 1000, rows_ has
    // 1 entry: if the header is locked, the locked head is 1 and the scrolling head is 0.
    const std::size_t head = first < stored ? std::min(count, stored - first) : 0;
    // The lines after the head keep what they hold until it is known whether they are stored.
    const auto storeUpTo = [&section](std::size_t size) {
        section.lineStarts.resize(size);
        section.lineFirstUnits.resize(size);
    };
    if (section.lineStarts.size() < head) storeUpTo(head);
    // Summed in locals, in the same order: the sums stay the section's, bit for bit. Without
    // sized units an area's extent is the same on every line.
    float extent = 0;
    int units = 0;
    int maxCross = 0;
    const bool uniform = lineSizes.empty();
    // Consecutive rows mostly share their area.
    const GArea* lastArea = nullptr;
    int areaUnits = 1;
    float areaExtent = 0;
    const auto layOut = [&](std::size_t i) {
        section.lineStarts[i] = extent;
        section.lineFirstUnits[i] = units;
        const GArea* area = first + i < stored ? rows_[first + i].area : listedArea_;
        // A line without an area still takes one unit of the default size.
        if (area != nullptr) {
            if (area != lastArea) {
                lastArea = area;
                areaUnits = unitsOf(area);
                areaExtent = unitsExtent(1, areaUnits);
                maxCross = std::max(maxCross, crossOf(area));
            }
            // With sized units the extent depends on where the area falls, so it is asked for by
            // unit number. Numbers start at 1, after the header's 0.
            extent += uniform ? areaExtent : unitsExtent(units + unitOffset + 1, areaUnits);
            units += areaUnits;
        } else {
            units += 1;
            extent += defaultLineSize;
        }
    };
    for (std::size_t i = 0; i < head; ++i) layOut(i);
    // With sized units the listed lines can differ in extent, so each start is stored. The
    // remembered list layout is reset, as it does not describe these starts.
    if (head == count || !uniform || listedArea_ == nullptr) {
        section.listedLayout = GLineSection::ListedLayout();
        storeUpTo(count);
        for (std::size_t i = head; i < count; ++i) layOut(i);
    } else {
        // The listed lines, all of one area: their starts stand while the lines before them,
        // their count and the area's sizes do, and are not stored while their sums are exact.
        const int listedUnits = unitsOf(listedArea_);
        GLineSection::ListedLayout now{
            head, count - head, extent, units, listedUnits, unitsExtent(1, listedUnits), 0,
            0,    false};
        // When repeated adding loses nothing in float, a start can be computed from its index.
        // 1000 lines of 2 units and extent 12, starting at 0, end at 12000 with 2000 units and
        // need no stored starts.
        if (floatStepsExact(now.startExtent, now.areaExtent, now.count)) {
            storeUpTo(head);
            extent = float(double(extent) + double(now.count) * double(now.areaExtent));
            units += int(now.count) * listedUnits;
            maxCross = std::max(maxCross, crossOf(listedArea_));
            now.endExtent = extent;
            now.endUnits = units;
            now.computed = true;
            section.listedLayout = now;
        } else if (section.listedLayout.sameStart(now)) {
            // Inexact sums: the stored starts of the last layout stand.
            storeUpTo(count);
            extent = section.listedLayout.endExtent;
            units = section.listedLayout.endUnits;
            maxCross = std::max(maxCross, crossOf(listedArea_));
        } else {
            // The first inexact layout, or one from another start: the lines are summed one by
            // one, and the end is remembered for the next time.
            storeUpTo(count);
            for (std::size_t i = head; i < count; ++i) layOut(i);
            now.endExtent = extent;
            now.endUnits = units;
            section.listedLayout = now;
        }
    }
    section.extent = extent;
    section.units = units;
    section.maxCross = maxCross;
}

// The locked section goes first: its unit count is the offset for the unit numbers of the
// scrolling one.
void GRepeatLayout::relayoutSections() {
    relayoutSection(locked, 0);
    relayoutSection(scrolling, locked.units);
    totalExtent = locked.extent + scrolling.extent;
}

// Brings the lines up to date and returns their total extent, or 0 when nothing had to be done. In
// form mode the lines are rebuilt on each call.
float GRepeatLayout::syncLines(GGridLayout& layout, bool force) {
    const kiv::BTree& data = context->dataTree();
    const G3::DBObject& bound = *context->dbObject();
    const int records = bound.listed()   ? bound.listTable().count()
                        : data.isValid() ? int(data.count())
                                         : 0;
    // The header and custom areas are top-level lines too, but no records: 13 lines with a header
    // and 2 custom areas stand for 10 records.
    const int expected = topLevelLineCount() - int(customAreas.size()) - (hasHeader() ? 1 : 0);
    // A regenerated tree (re-sorted, filtered, children expanded) is built anew even when its
    // record count stayed.
    const bool stale =
        !built_ || records != expected || context->dbObject()->dataGeneration() != builtGeneration_;
    if (!force && !context->isFormMode() && !stale) return 0;
    rebuildLines(layout);
    relayoutSections();
    // After the sums, so the selection meets a finished set of lines.
    context->remapSelection(*this);
    return totalExtent;
}

// Fills the view with the segments that fit its length: locked lines from their beginning,
// scrolling lines from the offset, then fillers. It can rebuild the lines, so callers must not
// read an older line after it. Returns the number of segments.
int GRepeatLayout::layoutLines(GLineView& view, GGridLayout& layout) {
    view.segments.clear();
    double b = 0;
    if (headerLineSize > 0.0001f) {
        appendLineSegment(view, 0, headerLineSize, 0, headerLineSize, nullptr, 0,
                          GLineSegment::Header, GLineSegment::AreaUnit, 0);
        b = headerLineSize;
    }
    syncLines(layout, false);
    // The hover's part pointer must not outlast the layout it was found in.
    context->forgetHover();
    // Cut to whole units, as the bars are in fit.
    const double limit = double(int(view.viewLength));
    int u = 1;
    for (std::size_t i = 0; i < locked.lines.size(); ++i) {
        if (b >= limit) break;
        GLine* line = locked.lines[i];
        const GArea* area = line->object != nullptr ? line->object->area : nullptr;
        const int count = area != nullptr ? unitsOf(area) : 1;
        const int content = area != nullptr ? GLineSegment::AreaUnit : GLineSegment::SingleUnit;
        // firstUnitAt counts from 0, while unit 0 on the axis is the header, hence the 1.
        u = locked.firstUnitAt(i) + 1;
        for (int k = 0; k < count; ++k, ++u) {
            const float size = lineSize(u);
            appendLineSegment(view, u, size, b, b + size, line, k, GLineSegment::Locked, content,
                              0);
            b += size;
        }
    }
    u = locked.units + 1;
    const GLineList& lines = scrolling.lines;
    const float offset = std::max(0.0f, view.scrollOffset);
    std::size_t first = lines.size();
    if (!lines.empty()) {
        // The line before the first one that starts after the offset is the one the offset falls
        // in. With starts 0, 12, 24 and offset 15, after is 2 and first is 1.
        const std::size_t after = scrolling.firstStartingAfter(offset);
        first = after == 0 ? 0 : after - 1;
        // Scrolled past the end of the last line: no scrolling line is visible.
        if (first + 1 == lines.size() && offset > scrolling.extent) first = lines.size();
    }
    view.firstLine = first < lines.size() ? int(first) : 0;
    // Taken from the line's index, so a line keeps its stripe while the view scrolls.
    unsigned char stripe = (first % 2) != 0 ? 2 : 1;
    bool reachedEnd = true;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (b >= limit) {
            reachedEnd = false;
            break;
        }
        GLine* line = lines[i];
        const GArea* area = line->object != nullptr ? line->object->area : nullptr;
        const int count = area != nullptr ? unitsOf(area) : 1;
        const int content = area != nullptr ? GLineSegment::AreaUnit : GLineSegment::SingleUnit;
        // How much of the first line is scrolled away. For offset 20 and a line starting at 12
        // that is 8: with units of 6 the first is skipped and the second shows its last 4.
        const double r = i == first ? double(offset) - scrolling.startAt(i) : 0;
        double cumulative = 0;
        bool cut = i == first;
        u = locked.units + 1 + scrolling.firstUnitAt(i);
        for (int k = 0; k < count && b < limit; ++k, ++u) {
            const float size = lineSize(u);
            cumulative += size;
            if (i == first && cumulative <= r) continue;
            const double visible = cut ? cumulative - r : size;
            // Just the first unit shown can be cut; those after it have their full size.
            cut = false;
            appendLineSegment(view, u, size, b, b + visible, line, k, GLineSegment::Scrolling,
                              content, stripe);
            b += visible;
        }
        stripe = stripe == 1 ? 2 : 1;
    }
    // Fillers continue the unit numbers after the last line, even when no scrolling line was laid
    // out.
    if (reachedEnd) u = locked.units + scrolling.units + 1;
    // A default size near 0 would never reach the limit, so there are no fillers then.
    if (fillView && defaultLineSize > 0.0001f) {
        for (; b < limit; ++u) {
            appendLineSegment(view, u, defaultLineSize, b, b + defaultLineSize, nullptr, 0,
                              GLineSegment::Scrolling, GLineSegment::Filler, 0);
            b += defaultLineSize;
        }
    }
    view.dirty = false;
    return int(view.segments.size());
}

// The low three bits of flags tell the section. Only scrolling lines have neighbours here; for a
// locked line, or after the last one, the answer is null.
GLine* GRepeatLayout::nextLine(const GLine* line) const {
    if (line == nullptr || (line->flags & 7) != GLine::Scrolling) return nullptr;
    const std::size_t next = std::size_t(line->index) + 1;
    return next < scrolling.lines.size() ? scrolling.lines[next] : nullptr;
}

// As nextLine, but null at index 0.
GLine* GRepeatLayout::previousLine(const GLine* line) const {
    if (line == nullptr || (line->flags & 7) != GLine::Scrolling || line->index <= 0) {
        return nullptr;
    }
    return scrolling.lines[std::size_t(line->index) - 1];
}

int GRepeatLayout::lineNumber(const GLine* line) const {
    if (dynamic_cast<const GHeadObject*>(line->object.get()) != nullptr) {
        return firstUnitOf(*line) + 1;
    }
    return firstUnitOf(*line) + locked.units + 1;
}

// Looks for the field to edit after the given one: first among the later edit parts of the same
// record, then at the first edit part of a following line. The outputs are set only when the
// answer is true.
bool GRepeatLayout::nextEditableField(const std::string& key, const std::wstring& field,
                                      std::string& nextKey, std::wstring& nextField) const {
    GLine* line = scrolling.lineForKey(key);
    if (line == nullptr || key.empty() || line->object == nullptr) return false;
    if (const GArea* area = line->object->area) {
        const std::vector<GAreaPart*>& parts = area->editParts;
        auto at = std::find_if(parts.begin(), parts.end(),
                               [&](const GAreaPart* part) { return part->key == field; });
        // A field that is not among the edit parts leaves at at the end, and the search goes on
        // with the next line.
        if (at != parts.end()) ++at;
        for (; at != parts.end(); ++at) {
            if (!line->canEdit(context, (*at)->key)) continue;
            nextKey = key;
            nextField = (*at)->key;
            return true;
        }
    }
    for (GLine* next = nextLine(line); next != nullptr; next = nextLine(next)) {
        // Lines without an area, a valid record or edit parts are stepped over.
        if (next->object == nullptr || next->object->area == nullptr) continue;
        const kiv::BTree& record = next->object->tree();
        if (!record.isValid() || next->object->area->editParts.empty()) continue;
        nextKey = record.id();
        nextField = next->object->area->editParts.front()->key;
        return true;
    }
    return false;
}

// Reads the orientation and sizes, leaving what is missing or unusable as it was. True tells that
// a default size was read or that the sized line units changed.
bool GRepeatLayout::readSizes(const kiv::data::Record& record, bool fromFirst, GAxis& cross) {
    bool applied = false;
    bool vertical = true;
    if (record.getValueByName("vert", vertical)) orientation = vertical ? 2 : 1;
    float value = 0;
    if (record.getValueByName("defaultsize", value) && std::isfinite(value) &&
        value > GAxis::kSmallestDefaultSize) {
        cross.defaultSize = value;
        cross.recompute();
        applied = true;
    }
    if (record.getValueByName("defaultrepeatsize", value) && std::isfinite(value) && value > 0.5f) {
        defaultLineSize = value;
        applied = true;
    }
    std::string text;
    if (record.getValueByName("sizes", text)) cross.readSizesText(text, !fromFirst);
    if (record.getValueByName("repeatsize", text)) {
        // Kept to compare with, since reading an equal set of sizes should not count as a change.
        const std::map<int, float> before = lineSizes;
        lineSizes.clear();
        readIndexedSizes(text, false, [this](int unit, float size) {
            // A unit outside the axis or a size that is not finite is dropped, and so is a size
            // not above minLineSize; such a unit has the default size.
            if (unit <= 0 || unit > GAxis::kMaxAxisIndex || !std::isfinite(size)) return;
            if (size > minLineSize) lineSizes[unit] = size;
        });
        if (lineSizes != before) applied = true;
    }
    return applied;
}

// Uses the names that readSizes reads. Texts for single sizes are left out when there are none.
void GRepeatLayout::writeSizes(kiv::data::Record& record, const GAxis& cross) const {
    record.setValueByName("vert", orientation == 2);
    record.setValueByName("defaultsize", cross.defaultSize);
    record.setValueByName("defaultrepeatsize", defaultLineSize);
    std::string text;
    if (cross.writeSizesText(text) > 0) record.setValueByName("sizes", text);
    if (!lineSizes.empty()) {
        record.setValueByName("repeatsize", indexedSizesText(lineSizes, lineSizes.size()));
    }
}

// Replaces the whole definition. No line is built here: clear has marked the lines as not built,
// so the next syncLines makes them. False means that the repeat areas could not be read.
bool GRepeatLayout::setDefine(const kiv::data::Record& def, GGridLayout& layout) {
    clear();
    // Set after clear, which resets it.
    defined_ = def.propertyCount() != 0 || def.count() != 0;
    readSizes(def, true, layout.crossAxis);
    const kiv::data::Record& header = def.at("header");
    int columns = 0;
    context->dbObject()->columnWidthCount(columns);
    if (header.isValid() && header.count() > 0) {
        headerArea.read(grid, header.at(0), true);
        // The check states live with the grid, so a header just read gets the last ones back.
        headerArea.readCheckStates(context->headerCheckStates());
    } else if (context->dbObject()->hasData() && columns > 0) {
        headerFromColumns(layout);
    }
    const kiv::data::Record& areas = def.at("areas");
    for (unsigned i = 0; areas.isValid() && i < areas.count(); ++i) {
        auto area = std::make_unique<GArea>();
        area->read(grid, areas.at(i), false);
        customAreas.push_back(std::move(area));
    }
    const kiv::data::Record& repeat = def.at("repeat");
    if (repeat.isValid() && !areaSet.read(repeat)) {
        // A partly read set is dropped; the header and custom areas already read stay.
        areaSet.clear();
        return false;
    }
    return true;
}

// Takes the column widths from the bound view and builds the default header. Without a view
// columns stays 0, so the loop does not touch the null pointer.
bool GRepeatLayout::headerFromColumns(GGridLayout& layout) {
    kiv::mvc3::IDBView* view = context->dbObject()->boundView();
    int columns = 0;
    if (view != nullptr) view->getFieldSettingCount(columns);
    layout.crossAxis.clearSizes();
    for (int i = 0; i < columns && i < GAxis::kMaxAxisIndex; ++i) {
        std::wstring name;
        float width = 0;
        bool first = false;
        bool second = false;
        if (view->getFieldSettingAt(i, name, width, first, second) == kiv::RESULT_OK) {
            // Fields count from 0 and the axis from 1, where 0 is the header: field 0 sets index
            // 1. A field the view gives no answer for keeps the default width.
            layout.crossAxis.setSize(i + 1, width);
        }
    }
    const bool built = headerArea.buildDefaultHeader(grid);
    headerArea.readCheckStates(context->headerCheckStates());
    return built;
}

bool GRepeatLayout::buildAutoHeader(GGridLayout& layout) {
    if (!context->dbObject()->hasData()) {
        clear();
        return false;
    }
    kiv::mvc3::IDBView* view = context->dbObject()->boundView();
    int columns = 0;
    if (view != nullptr) view->getFieldSettingCount(columns);
    // Asked before clear, while the present header can still be compared. A header that matches
    // the view is kept, and with it the lines.
    if (columns <= 0 || !headerArea.differsFromView(view)) return false;
    clear();
    if (headerFromColumns(layout)) return true;
    headerArea.clearBinds();
    return false;
}

GGridLayout::GGridLayout(GridContext* owner)
    : lines(owner), grid(owner != nullptr ? owner->owner() : nullptr), context(owner) {
    crossAxis.defaultSize = 40;
    crossAxis.fillerSize = 40;
    crossAxis.setHeaderSize(12);
    // Sixteen pixels as layout units: at 96 dpi there are about 3.78 pixels to the unit, so a bar
    // is about 4.23 thick.
    scroll.thickness = 16 / unitsPerMm;
}

void GGridLayout::layoutCross() {
    crossAxis.layout(crossView);
    crossView.dirty = false;
}

// Takes the size in layout units and lays out just the axes that need it; 1 means that at least
// one was laid out.
int GGridLayout::resize(float width, float height) {
    const auto same = [](float a, float b) { return std::fabs(a - b) < 0.0001f; };
    if (orientation() == 2) {
        if (!same(width, crossView.viewLength) || !same(height, float(int(lineView.viewLength)))) {
            crossView.viewLength = width;
            lineView.viewLength = spareLines * lines.defaultLineSize + height;
            crossView.dirty = lineView.dirty = true;
        }
    } else if (!same(width, float(int(lineView.viewLength))) ||
               !same(height, crossView.viewLength)) {
        lineView.viewLength = width;
        crossView.viewLength = height;
        crossView.dirty = lineView.dirty = true;
    }
    // Needs the new lengths, and can mark an axis dirty itself by stretching the last column or
    // moving an offset. So it runs before the flags are tested.
    updateScrollState();
    int laidOut = 0;
    if (crossView.dirty) {
        layoutCross();
        laidOut = 1;
    }
    if (lineView.dirty) {
        lines.layoutLines(lineView, *this);
        laidOut = 1;
    }
    return laidOut;
}

// The viewport is in pixels: 800 at a scale of 4 gives 200 units.
void GGridLayout::resizeToWidget() {
    const float scale = context->unitScale();
    resize(viewport.width() / scale, viewport.height() / scale);
}

// Sets the wanted offsets, has them limited to the content and lays out both axes at once, dirty
// or not.
void GGridLayout::scrollTo(float x, float y) {
    if (orientation() == 2) {
        crossView.scrollOffset = x;
        lineView.scrollOffset = std::max(0.0f, y);
    } else {
        crossView.scrollOffset = y;
        lineView.scrollOffset = std::max(0.0f, x);
    }
    updateScrollState();
    lines.layoutLines(lineView, *this);
    layoutCross();
    // layoutLines may have rebuilt the lines, which sets the count to 0, so it is taken again.
    crossAxis.count = std::max(lines.locked.maxCross, lines.scrolling.maxCross);
}

void GGridLayout::update() {
    updateScrollState();
    if (crossView.dirty) layoutCross();
    if (lineView.dirty) lines.layoutLines(lineView, *this);
}

// Limits the scroll offsets to the content and decides on the bars. It lays nothing out; it marks
// the axes whose offset or stretched size changed.
void GGridLayout::updateScrollState() {
    crossAxis.count = std::max(lines.locked.maxCross, lines.scrolling.maxCross);
    const float scale = context->unitScale();
    const float w = viewport.width() / scale;
    const float h = viewport.height() / scale;
    const float t = scroll.thickness;
    // The header and locked lines do not scroll, so they are taken off the view's length.
    const float fixedLines = lines.headerLineSize + lines.locked.extent;
    const float spare = spareLines * lines.defaultLineSize;
    const float crossOffset = crossView.scrollOffset;
    const float lineOffset = lineView.scrollOffset;
    // A vertical bar takes room from the columns, so the last one is stretched to what is left
    // beside it.
    const auto stretch = [&](bool bar) {
        if (crossAxis.stretchLastTo(crossView.viewLength - (bar ? t : 0))) crossView.dirty = true;
    };
    float newCross = crossOffset;
    float newLine = lineOffset;
    if (orientation() == 2) {
        // The stretch needs to know about the bar before fit has decided on it. This is a guess
        // from the extents; if fit decides otherwise, the stretch and the fit are done once more.
        // With height 100, header 12, no locked or spare lines and an extent of 90, the bar is
        // expected, since 90 is more than 88.
        const bool need = lines.scrolling.extent > h - fixedLines + spare;
        stretch(need);
        const auto fitNow = [&] {
            scroll.fit(w - crossAxis.frozenExtent, h - fixedLines, crossAxis.scrollExtent(),
                       spare + lines.scrolling.extent, crossOffset, lineOffset);
        };
        fitNow();
        if (scroll.verticalBar != need) {
            stretch(scroll.verticalBar);
            fitNow();
        }
        newCross = scroll.horizontal;
        newLine = std::max(0.0f, scroll.vertical);
    } else {
        const bool need = crossAxis.scrollExtent() > h - crossAxis.frozenExtent;
        stretch(need);
        const auto fitNow = [&] {
            // The lines run across in this orientation, so the line extent and offset take the
            // horizontal places.
            scroll.fit(w - fixedLines, h - crossAxis.frozenExtent, lines.scrolling.extent,
                       crossAxis.scrollExtent(), lineOffset, crossOffset);
        };
        fitNow();
        if (scroll.horizontalBar != need) {
            stretch(scroll.horizontalBar);
            fitNow();
        }
        newLine = std::max(0.0f, scroll.horizontal);
        newCross = scroll.vertical;
    }
    // Written just on a change, so an unmoved axis is not laid out again.
    if (newCross != crossView.scrollOffset) {
        crossView.scrollOffset = newCross;
        crossView.dirty = true;
    }
    if (newLine != lineView.scrollOffset) {
        lineView.scrollOffset = newLine;
        lineView.dirty = true;
    }
}

// Turns the grid by exchanging the sizes of the two axes: line sizes become cross sizes and the
// reverse. With a default line of 6 and a default column of 40, the lines get 40 and the cross
// axis 6. False if the orientation is the present one.
bool GGridLayout::setOrientation(int orientationValue) {
    if (orientationValue == orientation()) return false;
    // Copied first, because both sides are overwritten below.
    const float oldHeader = lines.headerLineSize;
    const float oldCrossHeader = crossAxis.size(0);
    const std::map<int, float> oldLineSizes = lines.lineSizes;
    lines.lineSizes = crossAxis.currentSizes;
    // Index 0 is the header, whose size goes into headerLineSize instead.
    lines.lineSizes.erase(0);
    crossAxis.preferSizes = oldLineSizes;
    crossAxis.currentSizes = oldLineSizes;
    std::swap(crossAxis.defaultSize, lines.defaultLineSize);
    lines.minLineSize = orientationValue == 1 ? 10 : 4;
    lines.orientation = orientationValue;
    lines.headerLineSize = oldCrossHeader;
    crossAxis.setHeaderSize(oldHeader);
    crossAxis.count = 0;
    crossView.dirty = lineView.dirty = true;
    // After the new orientation is set, since unitsOf and crossOf depend on it.
    lines.relayoutSections();
    resizeToWidget();
    return true;
}

// Shows or hides the headers along the two axes; which of them belongs to the lines depends on the
// orientation. A header already shown keeps its size. The axes are just marked, and the caller has
// them laid out.
bool GGridLayout::setHeaders(bool first, bool second) {
    const bool downwards = orientation() == 2;
    const bool lineHeader = downwards ? first : second;
    const bool crossHeader = downwards ? second : first;
    bool changed = false;
    if ((lines.headerLineSize > 0.0001f) != lineHeader) {
        lines.headerLineSize = lineHeader ? 12 : 0;
        changed = true;
    }
    if ((crossAxis.size(0) > 0.0001f) != crossHeader) {
        crossAxis.setHeaderSize(crossHeader ? 9 : 0);
        changed = true;
    }
    if (changed) crossView.dirty = lineView.dirty = true;
    return changed;
}

// The reverse mapping of setHeaders: a header with a size near 0 counts as hidden.
void GGridLayout::headers(bool& first, bool& second) const {
    const bool lineHeader = lines.headerLineSize > 0.0001f;
    const bool crossHeader = crossAxis.size(0) > 0.0001f;
    first = orientation() == 2 ? lineHeader : crossHeader;
    second = orientation() == 2 ? crossHeader : lineHeader;
}

// Columns are the cross axis when the lines run downwards and the lines themselves otherwise. A
// count out of range is ignored.
void GGridLayout::setHoriLock(int count) {
    if (count < 0 || count > GAxis::kMaxAxisIndex) return;
    if (orientation() == 2) {
        if (crossAxis.locked == count) return;
        crossAxis.locked = count;
        crossAxis.recompute();
    } else {
        if (lines.lockedLines == count) return;
        // Lines are shared out between the sections when the rows are added, so the new count
        // shows once they are built again.
        lines.lockedLines = count;
    }
    context->relayout(true);
}

// The mirror of setHoriLock: here orientation 2 locks lines, the other one the cross axis.
void GGridLayout::setVertLock(int count) {
    if (count < 0 || count > GAxis::kMaxAxisIndex) return;
    if (orientation() == 2) {
        if (lines.lockedLines == count) return;
        lines.lockedLines = count;
    } else {
        if (crossAxis.locked == count) return;
        crossAxis.locked = count;
        crossAxis.recompute();
    }
    context->relayout(true);
}

void GGridLayout::setDpi(int dpiValue) {
    dpi = dpiValue;
    // A value of 5 or less means the screen's own resolution, which also resets the bars. For
    // example, 96 gives about 3.78 units per millimetre.
    if (dpiValue > 5) {
        unitsPerMm = float(dpiValue / 25.4);
    } else {
        unitsPerMm = float(screenPhysicalDpi() / 25.4);
        scroll = GScrollState();
        scroll.thickness = 16 / unitsPerMm;
    }
    resizeToWidget();
    context->relayout(false);
}

// For changed sizes with the same lines: the sums are made anew before the layout reads them.
void GGridLayout::relayout() {
    lines.relayoutSections();
    relayoutSynced();
}

// The layout without the sums, for when syncLines has just made them.
void GGridLayout::relayoutSynced() {
    crossView.dirty = lineView.dirty = true;
    resizeToWidget();
}

// Fetches the tree anew, rebuilds the lines and selects the cursor's record if a scrolling line
// shows it.
void GGridLayout::reload() {
    context->dbObject()->updateTree();
    context->clearSelection();
    crossView.dirty = lineView.dirty = true;
    lines.syncLines(*this, true);
    // The rebuild mapped the selection onto the new lines, so it is cleared once more before the
    // cursor's row is selected.
    context->clearSelection();
    std::string key;
    kiv::mvc3::IDBView* view = context->dbObject()->boundView();
    const int answer = view != nullptr ? view->getCurrentObjectId(key)
                                       : context->dbObject()->localSource().getCursor(key);
    if (answer == kiv::RESULT_OK) {
        if (GLine* line = lines.scrolling.lineForKey(key)) context->selectLine(line);
    }
    resizeToWidget();
}

// The length left for scrolling lines: without the locked lines, the header, the spare lines and,
// if asked, the horizontal bar.
float GGridLayout::lineViewLength(bool horizontalBar) const {
    float length = float(int(lineView.viewLength)) - lines.locked.extent - lines.headerLineSize -
                   spareLines * lines.defaultLineSize;
    if (horizontalBar) length -= scroll.thickness;
    return length;
}

// Scrolls both axes as little as needed to show the field's cell, and tells whether an offset
// moved. Without such a cell, or for a line that does not scroll, it falls back on
// ensureLineVisible.
bool GGridLayout::ensureCellVisible(GLine* line, const std::wstring& field) {
    const GArea* area = line != nullptr && line->object != nullptr ? line->object->area : nullptr;
    const GAreaPart* part = area != nullptr ? area->findPart(field) : nullptr;
    const GCell* cell = part != nullptr && part->bind != nullptr ? part->bind->cell : nullptr;
    if (cell == nullptr || (line->flags & 7) != GLine::Scrolling) {
        return ensureLineVisible(line, true);
    }
    const bool downwards = orientation() == 2;
    float v = lineViewLength(false);
    float c = crossView.scrollLength;
    if (scroll.horizontalBar) {
        if (downwards) v -= scroll.thickness;
        c -= scroll.thickness;
    }
    const int crossFirst = downwards ? cell->x : cell->y;
    const int crossSpan = downwards ? cell->w : cell->h;
    const int unitFirst = downwards ? cell->y : cell->x;
    const int unitSpan = downwards ? cell->h : cell->w;
    // The number of the line's first unit on the axis: with 2 locked units and 4 scrolling units
    // before the line it is 7.
    const int lineUnit = lines.locked.units + 1 + lines.firstUnitOf(*line);
    bool changed = false;
    // Keeps [start, start + size) inside [offset, offset + length): at the start when it lies
    // before, else so that its end shows.
    const auto follow = [&changed](float& offset, float start, float size, float length) {
        if (offset <= start && start + size < offset + length) return;
        // Offset 10, length 50, start 70 and size 8 give 28, so the end shows at 78. A cell larger
        // than the view is held at its start: size 60 would want 80, and min brings it back to 70.
        const float wanted = start < offset ? start : start + size - length;
        const float clamped = std::max(0.0f, std::min(start, wanted));
        if (clamped != offset) {
            offset = clamped;
            changed = true;
        }
    };
    // Locked columns do not scroll, so there is nothing to follow for them. Cell places count from
    // 0 and the axis from 1, hence the 1.
    if (crossFirst + 1 > crossAxis.locked) {
        // Measured from the first column that scrolls: with 1 locked and the cell at place 3,
        // columns 2 and 3 lie before it.
        const float x = crossAxis.extent(crossAxis.locked + 1, crossFirst);
        const float w = crossAxis.extent(crossFirst + 1, crossFirst + crossSpan);
        follow(crossView.scrollOffset, x, w, c);
        layoutCross();
    }
    const float y = lines.startOf(*line) + lines.unitsExtent(lineUnit, unitFirst);
    const float h = lines.unitsExtent(lineUnit + unitFirst, unitSpan);
    follow(lineView.scrollOffset, y, h, v);
    // Last, since it can rebuild the lines, and the line and its cell are not read after that.
    lines.layoutLines(lineView, *this);
    return changed;
}

// Tells whether it scrolled; a locked line or one without an object is left alone. The new
// segments are laid out already, but the caller still has to have the grid drawn.
bool GGridLayout::ensureLineVisible(GLine* line, bool toTop) {
    if (line == nullptr || line->object == nullptr) return false;
    if ((line->flags & 7) != GLine::Scrolling) return false;
    const float v = lineViewLength(scroll.horizontalBar && orientation() == 2);
    float offset = lineView.scrollOffset;
    const float start = lines.startOf(*line);
    const float extent = lines.unitsExtent(lines.locked.units + 1 + lines.firstUnitOf(*line),
                                           lines.unitsOf(line->object->area));
    if (toTop) {
        // With toTop it is enough that the line starts inside the view; without it the whole line
        // has to fit.
        if (start >= offset && start <= offset + v) return false;
        if (lines.scrolling.lines.empty()) return false;
        const float end = lines.scrolling.extent;
        // Near the end the view stops at the last line instead of showing empty space: extent 200,
        // view 50 and start 170 give 150, while start 100 gives 100.
        offset = end - start <= v ? std::max(0.0f, end - v) : std::max(0.0f, start);
    } else {
        if (start >= offset && start + extent <= offset + v) return false;
        // Puts the line at the bottom of the view: start 100, extent 12 and view 50 give 62, so
        // the line ends at 112, where the view does.
        offset = std::max(0.0f, start - (v - extent));
    }
    lineView.scrollOffset = offset;
    lines.layoutLines(lineView, *this);
    return true;
}
