/*
 * Turns a model's row hierarchy into a tree of row items and flattens its open part into two
 * lists, locked and scrolling, that give rows their pixel positions. Top-level rows may stay null
 * slots, counted at the shared template height, until childMade reaches them; deeper levels hold
 * no null slots. syncRows compares the model's row count with the tree and rebuilds stale lists,
 * and fill calls it before laying rows into a track. The methods that change children mark the
 * lists dirty and notify the host, while freeing a row empties both lists at once, since they hold
 * raw row pointers.
 */
#include "kiv.grid/engine/rowaxis.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "kiv.grid/engine/pixellimits.h"
#include "kiv.grid/engine/recordtemplate.h"
#include "kiv.grid/engine/rowaxishost.h"
#include "kiv.grid/engine/rowitem.h"
#include "kiv.grid/engine/track.h"
#include "kiv.grid/idatamodel.h"
#include "kiv/data/record.h"

namespace kiv::grid {

namespace {

// Serials start at 1 and come from one counter shared by every axis in the process; being atomic,
// it gives two threads different values. The lookup by serial relies on that uniqueness.
uint64_t nextRowSerial() {
    static std::atomic<uint64_t> serial{0};
    return ++serial;
}

// Rows this deep walk without a heap allocation.
constexpr int kChainInline = 16;

bool objectAlive(const data::RecordRef& object) {
    return !object.isEmpty() && object.weakRef()->alive();
}

}  // namespace

// The root stands for the top level and has no object of its own. It is entered in neither row
// index, so no lookup returns it, and it is allocated outside the row pool, which is why the
// destructor deletes it directly instead of passing it to freeRow.
RowAxis::RowAxis(RowAxisHost& host) : host_(host), root_(new RowItem(nextRowSerial())) {
    root_->open = true;
}

RowAxis::~RowAxis() {
    // Freeing rows calls host_.rowFreed, so the host must still be usable while the axis is being
    // destroyed.
    freeChildren(*root_);
    delete root_;
}

void RowAxis::setLockedCount(int count) {
    // A negative count means no locked rows. A count above the number of rows is kept here and cut
    // down when the lists are rebuilt.
    locked_ = std::max(0, count);
    listsDirty_ = true;
}

void RowAxis::setHeaderHeight(int height) {
    headerHeight_ = clampPixels(height);
}

int RowAxis::rowHeight(const RowItem& row) const {
    return row.rowTemplate != nullptr ? row.rowTemplate->pixelsSizeTotal() : defaultRowHeight_;
}

// ---- the model's rows ----

bool RowAxis::childCountOf(RowItem& parent, int& count) const {
    // False means the model gave no answer; true with a count of 0 means there are no children.
    // Below the top level the parent's object is looked up in the model again, so the parent's
    // path of child indexes must be current.
    IDataModel* model = host_.rowModel();
    IComponent* record = host_.rowGridRecord();
    if (model == nullptr || record == nullptr) return false;
    count = 0;
    if (&parent == root_) return model->rowCount(record, count) == RESULT_OK;
    data::RecordRef object;
    if (!findRowObject(&parent, object)) return false;
    return model->childCount(record, object.record(), count) == RESULT_OK;
}

bool RowAxis::childObjectAt(IDataModel* model, IComponent* record, RowItem& parent, int index,
                            data::RecordRef& child) const {
    if (model == nullptr || record == nullptr) return false;
    child.reset();
    if (&parent == root_) {
        if (model->rowObject(record, index, child) != RESULT_OK) return false;
    } else {
        data::RecordRef object;
        // During an object pass the parent is found with the pass's model and record, which lets
        // siblings share the parent object the pass remembers.
        if (!findRowObjectIn(pass_.active ? pass_.model : model,
                             pass_.active ? pass_.record : record, &parent, object))
            return false;
        if (model->childObject(record, object.record(), index, child) != RESULT_OK) return false;
    }
    // A model that answers OK with an empty or dead object is treated like one that refuses the
    // index.
    return objectAlive(child);
}

bool RowAxis::findRowObject(const RowItem* row, data::RecordRef& object) const {
    return findRowObjectIn(passModel(), passRecord(), row, object);
}

// Finds a row's object by its path of child indexes from the top level, not by the reference
// stored in the row. A row at index 3 under top-level row 5 takes rowObject(5) and then
// childObject(3). This is why childIndex must match the model's order on every level; on failure
// object is left empty.
bool RowAxis::findRowObjectIn(IDataModel* model, IComponent* record, const RowItem* row,
                              data::RecordRef& object) const {
    object.reset();
    if (row == nullptr || row == root_) return false;
    if (model == nullptr || record == nullptr) return false;
    // A sibling of the row found before needs one childObject call instead of the whole path.
    // Top-level rows have a null parent, so the null test keeps them from matching a pass that has
    // not remembered a parent yet.
    if (pass_.active && row->parent != nullptr && row->parent == pass_.parent &&
        objectAlive(pass_.parentObject)) {
        data::RecordRef next;
        if (model->childObject(record, pass_.parentObject.record(), row->childIndex, next) !=
                RESULT_OK ||
            !objectAlive(next))
            return false;
        object = std::move(next);
        return true;
    }
    const RowItem* chain[kChainInline];
    std::vector<const RowItem*> longChain;
    int depth = 0;
    for (const RowItem* r = row; r != nullptr; r = r->parent) {
        if (depth < kChainInline) {
            chain[depth] = r;
        } else {
            // On the seventeenth link the inline part is copied over, so the links stay contiguous
            // in one array whichever storage is used.
            if (longChain.empty()) longChain.assign(chain, chain + kChainInline);
            longChain.push_back(r);
        }
        ++depth;
    }
    const RowItem* const* links = longChain.empty() ? chain : longChain.data();
    data::RecordRef current;
    // The chain was collected from the row upward, so it is walked backward: the last link is the
    // top-level row, asked through rowObject, and link 0 is the row itself.
    for (int i = depth - 1; i >= 0; --i) {
        // Before the last step current holds the parent's object, which is what the next sibling
        // in the pass will need.
        if (i == 0 && pass_.active && depth > 1) {
            pass_.parent = row->parent;
            pass_.parentObject = current;
        }
        data::RecordRef next;
        const RESULT answer = i == depth - 1 ? model->rowObject(record, links[i]->childIndex, next)
                                             : model->childObject(record, current.record(),
                                                                  links[i]->childIndex, next);
        if (answer != RESULT_OK || !objectAlive(next)) return false;
        current = std::move(next);
    }
    object = std::move(current);
    return true;
}

// Asks the host for model and record once for a run of lookups. The pass remembers a parent by
// plain pointer, so rows must not be freed or moved before endObjectPass.
void RowAxis::beginObjectPass() {
    pass_ = ObjectPass();
    pass_.model = host_.rowModel();
    pass_.record = host_.rowGridRecord();
    pass_.active = true;
    ++passSerial_;
}

void RowAxis::endObjectPass() {
    pass_ = ObjectPass();
}

IDataModel* RowAxis::passModel() const {
    return pass_.active ? pass_.model : host_.rowModel();
}

IComponent* RowAxis::passRecord() const {
    return pass_.active ? pass_.record : host_.rowGridRecord();
}

void RowAxis::bindObject(RowItem& row, const data::RecordRef& object,
                         const std::string& templateId) {
    // The index key comes from the row's object, so the row is taken out under the old key before
    // the object changes and put back under the new one. The other order would leave a stale entry
    // behind.
    if (row.object.weakRef() != object.weakRef()) {
        byObject_.remove(ObjectKey::of(row.object.weakRef()), &row);
        row.object = object;
        byObject_.put(&row);
    }
    RecordTemplateData* found = host_.findRecordTemplate(templateId);
    if (found != row.rowTemplate) {
        // Width and snapshots belong to the fields of the old template, so they are dropped with
        // it; -1 marks a width not measured yet. A null template is allowed and gives the row the
        // default height.
        row.rowTemplate = found;
        row.cachedWidth = -1;
        row.clearSnapshots();
    }
    // widest_ only grows here: binding a row to a narrower template does not shrink it.
    if (found != nullptr) widest_ = std::max(widest_, found->axisCount());
}

RowItem* RowAxis::makeRow(RowItem& parent, int index, data::RecordRef* parentObject) {
    RowItemPool::Held row = rows_.make(nextRowSerial());
    // Top-level rows carry a null parent, not the root. Walks up the tree therefore end at the
    // top-level row, and a null parent is how the rest of the class recognizes one.
    row->parent = &parent == root_ ? nullptr : &parent;
    // rebind asks the model before it touches the indexes, so a refused row is in neither of them
    // and the pool handle can simply drop it. The new row is not in its parent's children yet;
    // placing it is the caller's task.
    if (!rebind(parent, *row, index, parentObject)) return nullptr;
    bySerial_.put(row.get());
    if (&parent == root_) ++madeTop_;
    return row.release();
}

RowItem* RowAxis::childMade(RowItem& parent, int index) {
    if (index < 0 || index >= parent.childCount()) return nullptr;
    RowItem*& slot = (*parent.children)[index];
    // Only top-level slots can be waiting to be made. The slot reference is written after makeRow
    // returns, so nothing called in between may resize the children.
    if (slot != nullptr || &parent != root_) return slot;
    slot = makeRow(parent, index);
    // A slot the model refuses is left out of the lists, which then hold every row made.
    if (slot == nullptr) {
        // The next rebuild sees refusedTop_, gives up the shared height and makes the top-level
        // rows, so that refused slots can be left out instead of taking up space.
        refusedTop_ = true;
        listsDirty_ = true;
        return nullptr;
    }
    // The lists counted the row at the shared height: they are laid out again with its own.
    if (unmadeHeight_ >= 0 && rowHeight(*slot) != unmadeHeight_) {
        // The lists are marked dirty but not rebuilt here, because callers such as fill reach this
        // while walking them by index.
        listsDirty_ = true;
        host_.rowsChanged();
    }
    return slot;
}

void RowAxis::makeAllTop() {
    // topTried_ keeps refused slots from being asked again on each call. It is reset where slots
    // may have become available, as after a new row count or a reorder.
    if (madeTop_ == root_->childCount() || topTried_) return;
    for (int i = 0; i < root_->childCount(); ++i) childMade(*root_, i);
    topTried_ = true;
}

// Unclamped, as rowHeight is: a made row of the shared template then keeps the height its
// unmade slot had.
int RowAxis::sharedHeight() const {
    return host_.sharedTemplateHeight();
}

std::uintptr_t RowAxis::entryOf(const RowItem* row) const {
    // An entry with bit 0 set holds a top-level index shifted left by one, and an even entry is a
    // row pointer: entry 11 stands for top-level row 5. This works because row items lie at even
    // addresses. Indexes let a list name rows that are not made yet.
    if (row->parent == nullptr) return RowList::topEntry(row->childIndex);
    return reinterpret_cast<std::uintptr_t>(row);
}

// Makes a top-level row on first access, so it can mark the lists dirty and can return null for a
// refused slot as well as for k out of range. madeRowAt looks without making.
RowItem* RowAxis::rowAt(const RowList& list, int k) {
    if (k < 0 || k >= list.size()) return nullptr;
    const std::uintptr_t entry = list.entry(k);
    if ((entry & 1u) == 0) return reinterpret_cast<RowItem*>(entry);
    return childMade(*root_, static_cast<int>(entry >> 1));
}

RowItem* RowAxis::madeRowAt(const RowList& list, int k) const {
    if (k < 0 || k >= list.size()) return nullptr;
    const std::uintptr_t entry = list.entry(k);
    if ((entry & 1u) == 0) return reinterpret_cast<RowItem*>(entry);
    return root_->child(static_cast<int>(entry >> 1));
}

bool RowAxis::listIndex(const RowList& list, const RowItem* row, int& k) const {
    if (row == nullptr || row == root_) return false;
    // Entries of top-level rows are indexes, so a row no longer in its slot would match whichever
    // row is there now; this check rules that out.
    if (row->parent == nullptr && root_->child(row->childIndex) != row) return false;
    return list.indexOf(entryOf(row), k);
}

bool RowAxis::scrollingPosition(const RowItem* row, int& position) const {
    int k = 0;
    if (!listIndex(scrolling_, row, k)) return false;
    position = scrolling_.position(k);
    return true;
}

bool RowAxis::rebind(RowItem& parent, RowItem& row, int index, data::RecordRef* parentObject) {
    // The model and its grid record asked once for the row.
    IDataModel* model = host_.rowModel();
    IComponent* record = host_.rowGridRecord();
    data::RecordRef child;
    if (parentObject == nullptr) {
        // Without a given parent object the parent is looked up by its path; with one, the child
        // is asked from that object directly.
        if (!childObjectAt(model, record, parent, index, child)) return false;
    } else if (model == nullptr || record == nullptr ||
               model->childObject(record, parentObject->record(), index, child) != RESULT_OK ||
               !objectAlive(child)) {
        return false;
    }
    std::string templateId;
    model->objectTemplate(record, child.record(), templateId);
    // Reached once the model has delivered a live object, so a failed rebind leaves the row's
    // index, object and template as they were.
    row.childIndex = index;
    bindObject(row, child, templateId);
    return true;
}

void RowAxis::freeRow(RowItem* row) {
    if (row == nullptr) return;
    // makeRow counted the row when it was made, and makeAllTop compares this count with the number
    // of slots to see whether rows are left to make.
    if (row->parent == nullptr) --madeTop_;
    freeChildren(*row);
    byObject_.remove(ObjectKey::of(row->object.weakRef()), row);
    bySerial_.remove(row->serial());
    // The host is told while the row item still exists, but its children are already gone and
    // neither index finds it any more.
    host_.rowFreed(*row);
    rows_.free(row);
    // The lists may hold the row: they are rebuilt before they are read again.
    lockedList_ = RowList();
    scrolling_ = RowList();
    listsDirty_ = true;
}

void RowAxis::freeChildren(RowItem& parent) {
    if (!parent.children) return;
    // The vector is taken out first, so the parent already reads as childless while its rows are
    // being freed and the host is called.
    std::unique_ptr<std::vector<RowItem*>> children = std::move(parent.children);
    for (RowItem* child : *children) freeRow(child);
}

// childIndex is both the path to a row's object and its list entry at the top level, so it has to
// follow the slots after any insert, erase or move. Null slots need nothing, as they get their
// index when made.
void RowAxis::renumber(RowItem& parent) {
    for (int i = 0; i < parent.childCount(); ++i) {
        if (RowItem* child = (*parent.children)[i]) child->childIndex = i;
    }
}

RowItem* RowAxis::rowBySerial(uint64_t serial) const {
    return bySerial_.find(serial);
}

RowItem* RowAxis::rowByObject(const data::RecordRef& object) {
    // Rows already made are tried first, because the fallback makes the whole top level. Deeper
    // rows are not made for the search, so an object below a row whose children were not loaded is
    // not found.
    if (RowItem* row = madeRowByObject(object)) return row;
    if (madeTop_ == root_->childCount() || topTried_ || !objectAlive(object)) return nullptr;
    makeAllTop();
    return madeRowByObject(object);
}

RowItem* RowAxis::madeRowByObject(const data::RecordRef& object) const {
    return byObject_.find(ObjectKey::of(object.weakRef()));
}

RowItem* RowAxis::topRow(int index) {
    return childMade(*root_, index);
}

RowItem* RowAxis::childRow(RowItem* parent, int index) {
    RowItem& p = *holder(parent);
    if (index < 0) return nullptr;
    if (index < p.childCount()) return childMade(p, index);
    int count = 0;
    if (!childCountOf(p, count) || index >= count) return nullptr;
    if (!p.children) p.children = std::make_unique<std::vector<RowItem*>>();
    // Children are made from the first missing one up to the requested index, since a level below
    // the top may have no gaps. The parent need not be open for this.
    for (int i = p.childCount(); i <= index; ++i) {
        RowItem* row = makeRow(p, i);
        if (row == nullptr) return nullptr;
        p.children->push_back(row);
    }
    listsDirty_ = true;
    host_.rowsChanged();
    return p.child(index);
}

// ---- lists and the track ----

bool RowList::indexAt(int position, int& k) const {
    // The range test also covers rows of height 0: the total is then 0, so the division below is
    // not reached.
    if (empty() || position < 0 || position >= totalHeight) return false;
    if (plain) {
        k = position / plainHeight;
        return true;
    }
    // Finds the last row starting at or before position. With starts 0, 22 and 66, position 30
    // gives upper_bound index 2 and so k = 1. Among rows sharing a start the last one wins, which
    // passes over rows of height 0.
    auto it = std::upper_bound(positions.begin(), positions.end(), position);
    if (it == positions.begin()) return false;
    k = static_cast<int>(it - positions.begin()) - 1;
    return true;
}

bool RowList::indexOf(std::uintptr_t entry, int& k) const {
    if (plain) {
        // A plain list holds consecutive top-level rows and needs no search: with firstIndex 2,
        // top-level row 5 is at k = 3. Even entries, which are child rows, cannot be in it.
        const long long index = static_cast<long long>(entry >> 1) - firstIndex;
        if ((entry & 1u) == 0 || index < 0 || index >= plainCount) return false;
        k = static_cast<int>(index);
        return true;
    }
    auto it = std::find(entries.begin(), entries.end(), entry);
    if (it == entries.end()) return false;
    k = static_cast<int>(it - entries.begin());
    return true;
}

void RowList::append(std::uintptr_t entry, int height) {
    positions.push_back(totalHeight);
    entries.push_back(entry);
    totalHeight += height;
}

// Stores a run of equally high rows as three numbers instead of one entry per row, so 1000 rows of
// 22 pixels take no arrays and total 22000. The list is reset first to drop earlier entries.
void RowList::makePlain(int first, int count, int height) {
    *this = RowList();
    plain = true;
    firstIndex = first;
    plainCount = count;
    plainHeight = height;
    totalHeight = count * height;
}

void RowAxis::appendToList(RowItem* row, std::uintptr_t entry, RowList& list) {
    list.append(entry, row != nullptr ? rowHeight(*row) : unmadeHeight_);
    // Children follow directly after their row, depth first, and a closed row hides its whole
    // subtree even when the children are loaded.
    if (row == nullptr || !row->open) return;
    for (int i = 0; i < row->childCount(); ++i) {
        RowItem* child = row->child(i);
        appendToList(child, reinterpret_cast<std::uintptr_t>(child), list);
    }
}

void RowAxis::rebuildLists() {
    lockedList_ = RowList();
    scrolling_ = RowList();
    // -1 means that rows not made yet have no height to be counted at, either because the
    // templates differ or because the model refused a slot.
    unmadeHeight_ = refusedTop_ ? -1 : sharedHeight();
    // Without one height for all, the rows not made yet have none to be counted at.
    if (unmadeHeight_ < 0) makeAllTop();
    const int count = root_->childCount();
    const int lockedEnd = std::min(locked_, count);
    buildList(lockedList_, 0, lockedEnd);
    buildList(scrolling_, lockedEnd, count);
    // Cleared after makeAllTop, which can set the flag again through childMade while the lists are
    // being built.
    listsDirty_ = false;
    host_.rowsChanged();
}

void RowAxis::buildList(RowList& list, int from, int to) {
    bool plain = unmadeHeight_ >= 0;
    // Plain form needs each made row to have the shared height and no visible children. An open
    // row without children still qualifies. One exception switches this list, but not the other,
    // to separate entries.
    for (int i = from; i < to && plain; ++i) {
        const RowItem* row = root_->child(i);
        plain = row == nullptr ||
                (rowHeight(*row) == unmadeHeight_ && !(row->open && row->childCount() > 0));
    }
    if (plain) {
        list.makePlain(from, to - from, unmadeHeight_);
        return;
    }
    list.entries.reserve(static_cast<std::size_t>(std::max(0, to - from)));
    list.positions.reserve(static_cast<std::size_t>(std::max(0, to - from)));
    for (int i = from; i < to; ++i) {
        RowItem* row = root_->child(i);
        // A slot the model refused stays empty; it is not shown.
        if (row == nullptr && unmadeHeight_ < 0) continue;
        appendToList(row, RowList::topEntry(i), list);
    }
}

bool RowAxis::syncRows() {
    IDataModel* model = host_.rowModel();
    if (model == nullptr || model->isModelReady() != RESULT_OK) return false;
    IComponent* record = host_.rowGridRecord();
    int count = 0;
    // Only the number of rows is compared. A different count discards the made rows, and a failed
    // rowCount leaves the tree as it is.
    if (record != nullptr && model->rowCount(record, count) == RESULT_OK &&
        count != root_->childCount()) {
        freeChildren(*root_);
        // The slots are made as they are reached (all at once by the rebuild when the
        // templates' heights differ).
        root_->children = std::make_unique<std::vector<RowItem*>>(std::max(count, 0), nullptr);
        refusedTop_ = topTried_ = false;
        rebuildLists();
    } else if (listsDirty_) {
        rebuildLists();
    }
    return true;
}

void RowAxis::fill(Track& track) {
    track.clear();
    track.setFirstVisibleRow(0);
    const int extent = track.extent();
    int p = 0;
    int n = 1;
    // Stands in for a row that is missing or has no template, and pads the space below the last
    // row. The padding loop at the end advances by defaultRowHeight_, so that height must be above
    // 0.
    const auto filler = [&](TrackPart part, unsigned char parity) {
        track.append({n++, defaultRowHeight_, p + defaultRowHeight_, p, nullptr, -1, part, parity});
        p += defaultRowHeight_;
    };
    if (syncRows()) {
        if (headerHeight_ > 0) {
            track.append({0, headerHeight_, headerHeight_, 0, nullptr, -1, TrackPart::Header, 0});
            p = headerHeight_;
        }
        for (int i = 0; i < lockedList_.size() && p < extent; ++i) {
            RowItem* row = rowAt(lockedList_, i);
            if (row != nullptr && row->rowTemplate != nullptr)
                row->rowTemplate->rowSegments(track, 0, n, p, 1, row, 0);
            else
                filler(TrackPart::Locked, 0);
        }
        int k = 0;
        const int s = track.scrollOffset();
        if (scrolling_.indexAt(s, k)) {
            track.setFirstVisibleRow(k);
            // With rows of 22 pixels and a scroll offset of 50, k is 2 and the offset 50 - 44 = 6,
            // so the first row loses its top 6 pixels. Later rows start uncut, hence the reset to
            // 0 in the loop.
            int offset = s - scrolling_.position(k);
            // Parity follows the index in the scrolling list, not the place on screen, so a row
            // keeps its parity while scrolling: 1 for even k, 2 for odd. Locked rows and padding
            // get 0.
            unsigned char parity = k % 2 == 1 ? 2 : 1;
            for (int i = k; i < scrolling_.size() && p < extent; ++i) {
                RowItem* row = rowAt(scrolling_, i);
                if (row != nullptr && row->rowTemplate != nullptr)
                    row->rowTemplate->rowSegments(track, offset, n, p, 2, row, parity);
                else
                    filler(TrackPart::Scrolling, parity);
                offset = 0;
                parity = parity == 1 ? 2 : 1;
            }
        }
    }
    while (p < extent) filler(TrackPart::Scrolling, 0);
}

// ---- row order ----

RowItem* RowAxis::nextRow(RowItem* row) {
    int k = 0;
    // Both neighbour lookups work on the scrolling list alone, so a locked row has no neighbours
    // here; cellAfter handles the step from the locked rows to the scrolling ones.
    if (!listIndex(scrolling_, row, k)) return nullptr;
    return rowAt(scrolling_, k + 1);
}

RowItem* RowAxis::previousRow(RowItem* row) {
    int k = 0;
    if (!listIndex(scrolling_, row, k) || k == 0) return nullptr;
    return rowAt(scrolling_, k - 1);
}

bool RowAxis::cellAfter(RowItem* row, const std::string& field, RowItem*& next,
                        std::string& nextField) {
    next = nullptr;
    nextField.clear();
    if (row == nullptr) return false;
    if (RecordTemplateData* t = row->rowTemplate) {
        const TemplateField* current = field.empty() ? nullptr : t->field(field);
        // An empty name starts at the row's first field. A name the template does not know counts
        // as past the last field, which leads on to the next row.
        const int index = field.empty()        ? 0
                          : current == nullptr ? t->fieldCount()
                                               : current->index + 1;
        if (const TemplateField* f = t->fieldAt(index)) {
            next = row;
            nextField = f->name;
            return true;
        }
    }
    int k = 0;
    if (listIndex(lockedList_, row, k)) {
        // The last locked row is followed by the first scrolling one.
        next = k + 1 < lockedList_.size() ? rowAt(lockedList_, k + 1) : rowAt(scrolling_, 0);
    } else {
        next = nextRow(row);
    }
    // next may already be set when false is returned, so callers go by the result and not by the
    // pointer.
    if (next == nullptr || next->rowTemplate == nullptr) return false;
    const TemplateField* first = next->rowTemplate->fieldAt(0);
    if (first == nullptr) return false;
    nextField = first->name;
    return true;
}

bool RowAxis::offsetsForRow(RowItem* row, int margin, const Track& rows, int& offset) const {
    int position = 0;
    if (row == nullptr || !scrollingPosition(row, position)) return false;
    const int s = rows.scrollOffset();
    const int length = rows.scrollLength();
    const int top = position - s;
    const int bottom = position + rowHeight(*row) - s;
    const auto shown = [&](int v) { return v >= 0 && v < length - margin; };
    if (shown(top) && shown(bottom)) return false;
    // Places the row's lower edge margin pixels above the end of the view, also for a row scrolled
    // off the top. Position 440, height 22, length 200 and margin 10 give 272, which puts the row
    // at 168 to 190.
    offset = std::max(0, position + rowHeight(*row) - length + margin);
    return true;
}

int RowAxis::measuredWidth(RowItem& row, int column) {
    const TemplateField* last = row.rowTemplate != nullptr ? row.rowTemplate->lastField() : nullptr;
    if (row.cachedWidth >= 0 || last == nullptr) return row.cachedWidth;
    // The row's preferred width matters only around its last field. With that field at column 4,
    // columns up to 5 are measured and from 6 on the row contributes 0.
    if (last->column + 1 < column || last->columnEnd() < column) {
        row.cachedWidth = 0;
    } else {
        // The pass is opened on the first real measurement and left open for the rows that follow;
        // widestCell and widestShown close it when they are done.
        if (!pass_.active) beginObjectPass();
        row.cachedWidth = host_.preferredWidth(row);
    }
    return row.cachedWidth;
}

template <class F>
void RowAxis::forSample(const RowList& list, F&& f) {
    const int count = list.size();
    if (count <= kMeasuredRows) {
        for (int k = 0; k < count; ++k) f(k);
        return;
    }
    // The stride is rounded up to keep the sample within kMeasuredRows. If that were 100, 250 rows
    // would give stride 3 and 84 calls, for rows 0 to 249. The last row is then added, so f can
    // get it twice and must tolerate that.
    const int stride = (count + kMeasuredRows - 1) / kMeasuredRows;
    for (int k = 0; k < count; k += stride) f(k);
    f(count - 1);
}

void RowAxis::makeSample(const RowList& list) {
    // Called for the effect of making the rows: binding their templates can raise widest_, and a
    // height other than the shared one marks the lists dirty before anything is measured.
    forSample(list, [&](int k) { rowAt(list, k); });
}

void RowAxis::makeShown(int position, int extent) {
    int from = 0;
    int to = 0;
    rowsWithin(lockedList_, 0, extent, from, to);
    for (int k = from; k < to; ++k) rowAt(lockedList_, k);
    rowsWithin(scrolling_, position, extent, from, to);
    for (int k = from; k < to; ++k) rowAt(scrolling_, k);
}

int RowAxis::widestCell(const RowList& list, int column, int shownFrom, int shownTo) {
    const int count = list.size();
    int widest = 0;
    forSample(list, [&](int k) {
        if (RowItem* row = rowAt(list, k)) widest = std::max(widest, measuredWidth(*row, column));
    });
    if (count > kMeasuredRows) {
        // A long list is sampled, so the rows on screen are measured as well, and widths cached
        // earlier are included to keep the result from falling below a width already known.
        widest = std::max(widest, widestShown(list, column, shownFrom, shownTo));
        // The rows measured before; those not made yet have no width.
        for (int k = 0; k < count; ++k) {
            if (const RowItem* row = madeRowAt(list, k))
                widest = std::max(widest, row->cachedWidth);
        }
    }
    if (pass_.active) endObjectPass();
    return widest;
}

int RowAxis::widestShown(const RowList& list, int column, int from, int to) {
    int widest = 0;
    for (int i = std::max(0, from); i < std::min(list.size(), to); ++i) {
        if (RowItem* row = rowAt(list, i)) widest = std::max(widest, measuredWidth(*row, column));
    }
    if (pass_.active) endObjectPass();
    return widest;
}

void RowAxis::rowsWithin(const RowList& list, int position, int extent, int& from, int& to) const {
    from = 0;
    to = 0;
    int k = 0;
    // Gives a half-open range that starts with the row covering position. Rows of 22 pixels with
    // position 50 and extent 60 give from = 2 and to = 5, as row 5 starts at 110. The range is
    // empty when position lies past the list.
    if (!list.indexAt(std::max(0, position), k)) return;
    from = k;
    to = k;
    const int count = list.size();
    while (to < count && list.position(to) < position + extent) ++to;
}

// ---- opening and closing ----

bool RowAxis::ancestorsOpen(const RowItem& row) const {
    for (const RowItem* p = row.parent; p != nullptr; p = p->parent) {
        if (!p->open) return false;
    }
    return true;
}

void RowAxis::loadChildren(RowItem& row) {
    if (!row.children) row.children = std::make_unique<std::vector<RowItem*>>();
    int count = 0;
    // Loading continues after the children already made. If the model refuses one, the children
    // before it stay.
    if (childCountOf(row, count)) loadChildrenTo(row, count);
}

bool RowAxis::loadChildrenTo(RowItem& row, int end) {
    if (!row.children) row.children = std::make_unique<std::vector<RowItem*>>();
    for (int i = row.childCount(); i < end; ++i) {
        RowItem* child = makeRow(row, i);
        if (child == nullptr) return false;
        row.children->push_back(child);
    }
    return true;
}

void RowAxis::markOpen(RowItem& row) {
    // Opens the row and its ancestors, since a row is listed only when the whole chain above it is
    // open. Children are loaded before the flag is set, and only for rows that were closed.
    for (RowItem* p = &row; p != nullptr; p = p->parent) {
        if (!p->open) loadChildren(*p);
        p->open = true;
    }
}

// Changes the tree but not the lists: expand rebuilds them afterwards and openChain marks them
// dirty. With recursive set, an already open row is still walked, because rows below it may be
// closed.
bool RowAxis::open(RowItem* row, bool recursive) {
    RowItem& r = *holder(row);
    if (!recursive && r.open && &r != root_) return false;
    if (&r == root_) {
        r.open = true;
        if (!r.children) loadChildren(r);
    } else {
        if (r.open && !r.children) loadChildren(r);
        markOpen(r);
    }
    if (recursive) {
        for (int i = 0; i < r.childCount(); ++i) {
            if (RowItem* child = childMade(r, i)) open(child, true);
        }
    }
    host_.rowsChanged();
    return true;
}

bool RowAxis::openChain(RowItem* row) {
    if (row == nullptr || (row->open && ancestorsOpen(*row))) return false;
    open(row, false);
    // open does nothing for a row that is itself open, so the closed ancestors above such a row
    // are opened here.
    markOpen(*row);
    listsDirty_ = true;
    return true;
}

void RowAxis::openAll(RowItem& row) {
    open(&row, true);
}

bool RowAxis::expand(RowItem* row) {
    if (row != nullptr) {
        if (open(row, false)) {
            rebuildLists();
            return true;
        }
        // The row was already open. If it is visible there is nothing to do; below a closed
        // ancestor, as for a null row, the whole tree is opened.
        if (ancestorsOpen(*row)) return false;
    }
    openAll(*root_);
    rebuildLists();
    return true;
}

void RowAxis::closeAll(RowItem& row) {
    row.open = false;
    for (int i = 0; i < row.childCount(); ++i) {
        if (RowItem* child = row.child(i)) closeAll(*child);
    }
}

// Closing keeps the children loaded, so a later opening continues with them. A null or already
// closed row closes the whole tree instead.
bool RowAxis::collapse(RowItem* row) {
    if (row != nullptr && row->open) {
        row->open = false;
        // Below a closed ancestor the row's children were not listed, so the lists stay valid
        // without a rebuild.
        if (!ancestorsOpen(*row)) return false;
        rebuildLists();
        return true;
    }
    closeAll(*root_);
    // closeAll closes the root too, and with a closed root the child-changing methods would report
    // top-level changes as not visible.
    root_->open = true;
    rebuildLists();
    return true;
}

// ---- changing children ----

bool RowAxis::appendChild(RowItem* row) {
    return appendChildRow(row, false);
}

bool RowAxis::appendChildOfBound(RowItem* row) {
    return appendChildRow(row, true);
}

bool RowAxis::appendChildRow(RowItem* row, bool ofBound) {
    RowItem& r = *holder(row);
    if (host_.rowModel() == nullptr) {
        if (&r != root_) r.open = false;
        return false;
    }
    // The top level has no object: its rows come from the model's row list either way.
    const bool bound = ofBound && &r != root_;
    if (bound && !objectAlive(r.object)) return false;
    if (!r.children) r.children = std::make_unique<std::vector<RowItem*>>();
    // A bound append asks for the child through the object the row already holds; otherwise the
    // parent's object is found by its path. The new row takes the index after the last child,
    // which the model must already have.
    RowItem* child = makeRow(r, r.childCount(), bound ? &r.object : nullptr);
    if (child == nullptr) return false;
    r.children->push_back(child);
    listsDirty_ = true;
    host_.rowsChanged();
    return true;
}

bool RowAxis::insertChild(RowItem* row, int index) {
    RowItem& r = *holder(row);
    if (index < 0) return false;
    // Past the end it is an append: the object comes from the position the row takes.
    index = std::min(index, r.childCount());
    // The object is asked at the target index, so the model must have the new row in place before
    // this is called. Making the row before touching the vector leaves the children unchanged when
    // the model refuses.
    RowItem* child = makeRow(r, index);
    if (child == nullptr) return false;
    if (!r.children) r.children = std::make_unique<std::vector<RowItem*>>();
    r.children->insert(r.children->begin() + index, child);
    renumber(r);
    listsDirty_ = true;
    host_.rowsChanged();
    return true;
}

bool RowAxis::removeChild(RowItem* row, int index) {
    RowItem& r = *holder(row);
    if (index < 0 || index >= r.childCount()) return false;
    RowItem* child = r.child(index);
    r.children->erase(r.children->begin() + index);
    renumber(r);
    // An emptied row loses its vector, so reorderChildren treats it as not loaded when it is
    // closed. The root keeps its empty vector.
    if (r.children->empty() && &r != root_) r.children.reset();
    freeRow(child);
    // A top-level row not made yet leaves the lists' indexes behind as well.
    listsDirty_ = true;
    host_.rowsChanged();
    return true;
}

bool RowAxis::moveChild(RowItem* row, int from, int to) {
    RowItem& r = *holder(row);
    const int count = r.childCount();
    if (from < 0 || to < 0 || from == to) return false;
    if (from >= count || to >= count) return movePastMade(r, from, to);
    RowItem* moved = r.child(from);
    r.children->erase(r.children->begin() + from);
    // to is the index after the removal: moving 0 to 2 in A, B, C, D gives B, C, A, D. The rows
    // keep their objects, and the model is not asked.
    r.children->insert(r.children->begin() + to, moved);
    renumber(r);
    listsDirty_ = true;
    host_.rowsChanged();
    return true;
}

bool RowAxis::swapChildren(RowItem* row, int i, int j) {
    RowItem& r = *holder(row);
    const int count = r.childCount();
    if (i < 0 || j < 0 || i == j) return false;
    if (i >= count || j >= count) return swapPastMade(r, std::min(i, j), std::max(i, j));
    std::swap((*r.children)[i], (*r.children)[j]);
    renumber(r);
    listsDirty_ = true;
    host_.rowsChanged();
    return true;
}

bool RowAxis::movePastMade(RowItem& r, int from, int to) {
    int total = 0;
    const int made = r.childCount();
    // When both ends lie past the made children none of them is affected, so nothing is done. The
    // root is excluded, as its slots already span the level.
    if (&r == root_ || (from >= made && to >= made) || !childCountOf(r, total) || from >= total ||
        to >= total)
        return false;
    if (from >= made) {
        // A child not made yet comes in among the made ones.
        RowItem* child = makeRow(r, to);
        if (child == nullptr) return false;
        r.children->insert(r.children->begin() + to, child);
    } else {
        RowItem* moved = r.child(from);
        r.children->erase(r.children->begin() + from);
        // Moving A from 0 to 4 leaves B and C; indexes 2 and 3 are made and A is put back at 4. If
        // the model refuses one of them the gap cannot be closed, so the moved row is freed.
        if (loadChildrenTo(r, to))
            r.children->push_back(moved);
        else
            freeRow(moved);
    }
    renumber(r);
    listsDirty_ = true;
    host_.rowsChanged();
    return true;
}

bool RowAxis::swapPastMade(RowItem& r, int low, int high) {
    int total = 0;
    if (&r == root_ || low >= r.childCount() || !childCountOf(r, total) || high >= total)
        return false;
    RowItem* moved = r.child(low);
    // The model is expected to have swapped already, so index low now yields the child that was at
    // high. With A, B, C made, swapping 1 and 4 makes E at 1 and D at 3, then puts B at 4.
    RowItem* taking = makeRow(r, low);
    if (taking == nullptr) {
        // The model refuses the child now at low: the made children end before it.
        while (r.childCount() > low) {
            RowItem* last = r.children->back();
            r.children->pop_back();
            freeRow(last);
        }
    } else {
        (*r.children)[low] = taking;
        if (loadChildrenTo(r, high))
            r.children->push_back(moved);
        else
            freeRow(moved);
    }
    renumber(r);
    listsDirty_ = true;
    host_.rowsChanged();
    return true;
}

bool RowAxis::reorderChildren(RowItem* row, const std::vector<int>& order) {
    RowItem& r = *holder(row);
    // A closed row whose children were never loaded has nothing to reorder: they are loaded
    // from the model when it opens or a child row is asked for.
    if (&r != root_ && !r.open && !r.children) return false;
    std::vector<RowItem*> old = r.children ? *r.children : std::vector<RowItem*>();
    std::vector<RowItem*> slots(order.size(), nullptr);
    // order[n] is the old index of the row that goes to n, and each old row is used once. Old A,
    // B, C with order 2, 0, 5 gives C, A and an empty slot, and B is freed; a repeated index
    // leaves an empty slot too.
    for (size_t n = 0; n < order.size(); ++n) {
        const int from = order[n];
        if (from >= 0 && from < static_cast<int>(old.size()) && old[from] != nullptr) {
            slots[n] = old[from];
            old[from] = nullptr;
        }
    }
    r.children = std::make_unique<std::vector<RowItem*>>(slots);
    for (RowItem* left : old) freeRow(left);
    listsDirty_ = true;
    host_.rowsChanged();
    data::RecordRef object;
    // The row itself may have vanished from the model, in which case its children cannot be bound
    // and it is closed.
    if (&r != root_ && !findRowObject(&r, object)) {
        freeChildren(r);
        r.open = false;
        return true;
    }
    // Top-level rows not made yet stay so: they are made at their new index when reached.
    const bool lazy = &r == root_ && unmadeHeight_ >= 0;
    if (lazy) topTried_ = false;
    for (size_t n = 0; n < slots.size(); ++n) {
        RowItem*& slot = (*r.children)[n];
        if (slot == nullptr && lazy) continue;
        const bool bound = slot != nullptr ? rebind(r, *slot, static_cast<int>(n))
                                           : (slot = makeRow(r, static_cast<int>(n))) != nullptr;
        // One refused child drops the whole level instead of leaving a gap. At the top level the
        // next syncRows makes the slots anew when it finds the counts differ.
        if (!bound) {
            freeChildren(r);
            if (&r != root_) r.open = false;
            return true;
        }
    }
    return r.open;
}

void RowAxis::refreshCell(RowItem* row, const std::string& field) {
    if (row == nullptr || row->rowTemplate == nullptr) return;
    const TemplateField* f = row->rowTemplate->field(field);
    if (f == nullptr) return;
    row->setSnapshot(f->index, nullptr);
    // The cached width depends on the template's last field, so a change in another field leaves
    // it valid.
    if (f == row->rowTemplate->lastField()) row->cachedWidth = -1;
}

void RowAxis::resetRenders(RowItem* row, bool recursive) {
    RowItem& r = *holder(row);
    r.releaseSnapshots();
    r.cachedWidth = -1;
    if (!recursive) return;
    for (int i = 0; i < r.childCount(); ++i) {
        if (RowItem* child = r.child(i)) resetRenders(child, true);
    }
}

bool RowAxis::refreshRow(RowItem* row, bool resetRenders) {
    RowItem& r = *holder(row);
    if (resetRenders) {
        r.releaseSnapshots();
        r.cachedWidth = -1;
    }
    int count = 0;
    // Without a count from the model the children stay as they are, though the row's own renders
    // have been reset by then if that was asked for.
    if (!childCountOf(r, count)) return false;
    bool changed = false;
    if (!r.children) r.children = std::make_unique<std::vector<RowItem*>>();
    while (r.childCount() > count) {
        RowItem* last = r.children->back();
        r.children->pop_back();
        freeRow(last);
        changed = true;
    }
    for (int i = 0; i < r.childCount(); ++i) {
        RowItem* child = r.child(i);
        if (child == nullptr) continue;
        const data::WeakRef* before = child->object.weakRef();
        const RecordTemplateData* beforeTemplate = child->rowTemplate;
        if (!rebind(r, *child, i)) {
            r.children->erase(r.children->begin() + i);
            freeRow(child);
            // The next child has moved into this slot and is asked for at the same index, so the
            // loop must not step past it.
            --i;
            changed = true;
            continue;
        }
        changed =
            changed || before != child->object.weakRef() || beforeTemplate != child->rowTemplate;
    }
    // With a shared height new top-level rows are added as null slots and made when reached.
    // Otherwise they are made now, and the first refusal ends the level.
    const bool lazy = &r == root_ && unmadeHeight_ >= 0;
    if (lazy && r.childCount() < count) topTried_ = false;
    for (int i = r.childCount(); i < count; ++i) {
        RowItem* child = lazy ? nullptr : makeRow(r, i);
        if (child == nullptr && !lazy) break;
        r.children->push_back(child);
        changed = true;
    }
    if (resetRenders) {
        for (int i = 0; i < r.childCount(); ++i) {
            if (RowItem* child = r.child(i)) child->releaseSnapshots();
        }
    }
    renumber(r);
    if (changed) {
        listsDirty_ = true;
        host_.rowsChanged();
    }
    return changed && r.open;
}

void RowAxis::clearRows() {
    // The root has no children afterwards, so the next syncRows sees a differing count, unless the
    // model is empty too, and sets up fresh slots.
    freeChildren(*root_);
    refusedTop_ = topTried_ = false;
    byObject_.clear();
    lockedList_ = RowList();
    scrolling_ = RowList();
    listsDirty_ = true;
}

}  // namespace kiv::grid
