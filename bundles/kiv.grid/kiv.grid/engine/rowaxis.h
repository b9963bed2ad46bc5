#pragma once
// The row axis of a grid: the header row, the tree of row items built lazily from the data
// model, the locked and scrolling display lists, and the row track they fill. A null parent
// row stands for the top level in every child operation. While every template of the grid's
// owner has one height, a top-level row is made only when it is reached (laid out, measured,
// stepped to or asked for); until then it is a slot of the top level and an entry of a list.

#include <cstdint>
#include <string>
#include <vector>

#include "kiv.grid/engine/rowindex.h"
#include "kiv.grid/engine/rowitempool.h"
#include "kiv/data/recordref.h"

namespace kiv {
class IComponent;
}

namespace kiv::grid {

class IDataModel;
class RowAxisHost;
class RowItem;
class Track;
class RecordTemplateData;

// Rows in display order with their positions. A plain list (top-level rows from firstIndex on,
// none showing children, all plainHeight high) keeps its count alone; any other keeps an entry
// for each row (a top-level row by its index, index * 2 + 1, whether made or not; a nested row
// by its address) and its position. Read the rows through RowAxis::rowAt.
struct RowList {
    static std::uintptr_t topEntry(int index) {
        return (static_cast<std::uintptr_t>(index) << 1) | 1u;
    }

    int size() const { return plain ? plainCount : static_cast<int>(entries.size()); }
    bool empty() const { return size() == 0; }
    // k within [0, size()).
    std::uintptr_t entry(int k) const {
        return plain ? topEntry(firstIndex + k) : entries[static_cast<std::size_t>(k)];
    }
    int position(int k) const {
        return plain ? k * plainHeight : positions[static_cast<std::size_t>(k)];
    }
    // The index whose span holds position; false when none.
    bool indexAt(int position, int& k) const;
    // The index of the entry; false when the list does not hold it.
    bool indexOf(std::uintptr_t entry, int& k) const;
    void append(std::uintptr_t entry, int height);
    void makePlain(int first, int count, int height);

    bool plain = false;
    int firstIndex = 0;
    int plainCount = 0;
    int plainHeight = 0;
    std::vector<std::uintptr_t> entries;
    std::vector<int> positions;
    int totalHeight = 0;
};

class RowAxis {
public:
    static constexpr int kHeaderHeight = 18;
    static constexpr int kDefaultRowHeight = 22;

    explicit RowAxis(RowAxisHost& host);
    ~RowAxis();
    RowAxis(const RowAxis&) = delete;
    RowAxis& operator=(const RowAxis&) = delete;

    int lockedCount() const { return locked_; }
    void setLockedCount(int count);
    int headerHeight() const { return headerHeight_; }
    void setHeaderHeight(int height);
    int defaultRowHeight() const { return defaultRowHeight_; }
    int widest() const { return widest_; }

    RowItem& root() { return *root_; }
    const RowList& lockedRows() const { return lockedList_; }
    const RowList& scrollingRows() const { return scrolling_; }
    bool listsDirty() const { return listsDirty_; }
    void markListsDirty() { listsDirty_ = true; }
    int rowHeight(const RowItem& row) const;
    // The list's row at k, a top-level row made when it was not yet; null out of range or when
    // the model has no row there.
    RowItem* rowAt(const RowList& list, int k);
    // The row at k when it was made, else null; nothing is made.
    RowItem* madeRowAt(const RowList& list, int k) const;
    // The row's index in the list; false when the list does not hold it.
    bool listIndex(const RowList& list, const RowItem* row, int& k) const;

    // Frees the top-level rows for empty slots when the model's row count changed and rebuilds
    // stale lists; false without a ready model.
    bool syncRows();
    void fill(Track& track);
    void rebuildLists();
    RowItem* nextRow(RowItem* row);
    RowItem* previousRow(RowItem* row);
    // The field after field (the first for an empty one), else the next row's first field.
    bool cellAfter(RowItem* row, const std::string& field, RowItem*& nextRow,
                   std::string& nextField);
    bool offsetsForRow(RowItem* row, int margin, const Track& rows, int& offset) const;
    // The largest preferred width of the list's rows whose last field reaches column. A list
    // of up to kMeasuredRows rows is measured whole; a longer one in an even sample of that
    // many rows plus the rows from shownFrom to shownTo (list indexes, end excluded), together
    // with the widths measured before.
    static constexpr int kMeasuredRows = 1000;
    // Makes the rows the widths are measured on, so that widest() counts their templates: the
    // rows in view (locked rows within extent, scrolling rows from position on) and, for a whole
    // pass, each list's sample.
    void makeShown(int position, int extent);
    void makeSample(const RowList& list);
    int widestCell(const RowList& list, int column, int shownFrom = 0, int shownTo = 0);
    // The largest of those widths over the list's rows from `from` to `to`, end excluded.
    int widestShown(const RowList& list, int column, int from, int to);
    // The list indexes of the rows that reach into [position, position + extent).
    void rowsWithin(const RowList& list, int position, int extent, int& from, int& to) const;
    // The row's position in the scrolling list; false when it is not there.
    bool scrollingPosition(const RowItem* row, int& position) const;

    // The data model's object of the row, walked from the top by child indexes.
    bool findRowObject(const RowItem* row, data::RecordRef& object) const;
    // Between these, the model stays as it is: findRowObject keeps the model, the grid record
    // and the last parent's object, so siblings in a row cost one step each.
    void beginObjectPass();
    void endObjectPass();
    // The model and grid record, those kept while a pass runs.
    IDataModel* passModel() const;
    IComponent* passRecord() const;
    // The running pass's number, 0 between passes.
    uint64_t passSerial() const { return pass_.active ? passSerial_ : 0; }
    // The live row of that serial, null for any other number.
    RowItem* rowBySerial(uint64_t serial) const;
    // The row of the object. An object without a made row makes every top-level row first:
    // rows are found by their objects only once they are bound to them.
    RowItem* rowByObject(const data::RecordRef& object);
    // The made row of the object, null for any other; nothing is made.
    RowItem* madeRowByObject(const data::RecordRef& object) const;
    // A top-level row, made when it was not yet; null out of range (nothing changes).
    RowItem* topRow(int index);
    // The top-level rows made so far.
    int madeTopRows() const { return madeTop_; }
    // The child at index, loading missing children from the data model up to it.
    RowItem* childRow(RowItem* parent, int index);

    bool open(RowItem* row, bool recursive);
    // Opens the row and its ancestors when one of them is closed, each closed one loading the
    // children it has not made yet; the lists are left for the next rebuild. False when all
    // were open.
    bool openChain(RowItem* row);
    bool ancestorsOpen(const RowItem& row) const;
    bool expand(RowItem* row);
    bool collapse(RowItem* row);
    bool appendChild(RowItem* row);
    // The same, the new child asked of the object the row is bound to instead of the row's
    // object found from the top: for a model whose rows keep their objects. False for a row
    // whose object is gone.
    bool appendChildOfBound(RowItem* row);
    bool insertChild(RowItem* row, int index);
    bool removeChild(RowItem* row, int index);
    bool moveChild(RowItem* row, int from, int to);
    bool swapChildren(RowItem* row, int i, int j);
    bool reorderChildren(RowItem* row, const std::vector<int>& order);
    // Binds the children to the model again; with resetRenders their snapshots go too.
    bool refreshRow(RowItem* row, bool resetRenders = false);
    // The row's snapshot of that field goes; the last field's width is measured again.
    void refreshCell(RowItem* row, const std::string& field);
    void resetRenders(RowItem* row, bool recursive);
    void clearRows();

private:
    RowItem* holder(RowItem* row) { return row == nullptr ? root_ : row; }
    // The child at index, a top-level slot made when empty.
    RowItem* childMade(RowItem& parent, int index);
    // Every empty top-level slot made; a slot the model refuses stays empty.
    void makeAllTop();
    // The height every template of the owner shares, -1 when they differ (rows are made up front).
    int sharedHeight() const;
    std::uintptr_t entryOf(const RowItem* row) const;
    // The top-level rows from `from` to `to` (end excluded) into the list.
    void buildList(RowList& list, int from, int to);
    bool childCountOf(RowItem& parent, int& count) const;
    bool childObjectAt(IDataModel* model, IComponent* record, RowItem& parent, int index,
                       data::RecordRef& child) const;
    bool findRowObjectIn(IDataModel* model, IComponent* record, const RowItem* row,
                         data::RecordRef& object) const;
    // A new registered row for the parent's child at index, null when the model has none. With
    // parentObject the child is asked of that object, else of the parent's object from the top.
    RowItem* makeRow(RowItem& parent, int index, data::RecordRef* parentObject = nullptr);
    // Gives an existing row the model's object and template at index.
    bool rebind(RowItem& parent, RowItem& row, int index, data::RecordRef* parentObject = nullptr);
    bool appendChildRow(RowItem* row, bool ofBound);
    void bindObject(RowItem& row, const data::RecordRef& object, const std::string& templateId);
    void freeRow(RowItem* row);
    void freeChildren(RowItem& parent);
    void renumber(RowItem& parent);
    void closeAll(RowItem& row);
    void openAll(RowItem& row);
    // Makes the children the row has not made yet, up to the model's count: a child reached
    // by index loads those before it only.
    void loadChildren(RowItem& row);
    // Makes the children before end not made yet; false when the model refuses one.
    bool loadChildrenTo(RowItem& row, int end);
    // A move or swap that reaches past the made children, which are the model's first ones:
    // the rows up to the far index are made, a made row going past them is kept at its new
    // index and a child coming in among them is made. False when nothing made changes.
    bool movePastMade(RowItem& r, int from, int to);
    bool swapPastMade(RowItem& r, int low, int high);
    // Marks the row and its ancestors open, each one opening with all its children.
    void markOpen(RowItem& row);
    void appendToList(RowItem* row, std::uintptr_t entry, RowList& list);
    // The row's cached width, measured first when it has none.
    int measuredWidth(RowItem& row, int column);
    // Calls f with each list index of a whole pass's sample: every row of a list of up to
    // kMeasuredRows, else an even sample of that many and the last.
    template <class F>
    void forSample(const RowList& list, F&& f);

    // What findRowObject keeps during an object pass.
    struct ObjectPass {
        bool active = false;
        IDataModel* model = nullptr;
        IComponent* record = nullptr;
        const RowItem* parent = nullptr;
        data::RecordRef parentObject;
    };

    RowAxisHost& host_;
    mutable ObjectPass pass_;
    uint64_t passSerial_ = 0;
    int locked_ = 0;
    int headerHeight_ = kHeaderHeight;
    int defaultRowHeight_ = kDefaultRowHeight;
    // Every row but the root.
    RowItemPool rows_;
    RowItem* root_;
    RowList lockedList_;
    RowList scrolling_;
    int widest_ = -1;
    bool listsDirty_ = false;
    // The height the lists gave the top-level rows not made yet, -1 when all are made.
    int unmadeHeight_ = -1;
    int madeTop_ = 0;
    // A top-level slot the model refused; every top-level slot tried since they were reset.
    bool refusedTop_ = false;
    bool topTried_ = false;
    // Rows by their object's weak reference and by serial.
    struct ObjectKey {
        static std::uint64_t of(const data::WeakRef* ref) {
            return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(ref));
        }
        std::uint64_t operator()(const RowItem& row) const { return of(row.object.weakRef()); }
    };
    struct SerialKey {
        std::uint64_t operator()(const RowItem& row) const { return row.serial(); }
    };
    RowIndex<ObjectKey> byObject_;
    RowIndex<SerialKey> bySerial_;
};

}  // namespace kiv::grid
