/*
 * Keeps a sheet's cells in two structures that have to agree: cells_ holds them by serial,
 * cellIndex_ finds them by grid position. Creating, spanning or reloading a cell goes through
 * placeCell, which evicts whatever stands in the way, and then enters the cell in cells_. Single
 * removals and evictions are signalled through the owner component. The rest serves drawing and
 * editing: typed values go to the bound view, editor events end the edit in the render cache, and
 * field lookups read the bound record or a node found by key.
 */
#include "kiv.grid3/sheet/gsheet.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <QWidget>

#include "kiv.grid3/signals.h"
#include "kiv.grid3/value/colortext.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventid.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/btreeview.h"

GSheetCell::GSheetCell(GSheetSerials& serials, int x, int y, int w, int h)
    : gx(x), gy(y), gw(w), gh(h), bind(serials), serial_(serials.take()) {}

GSheetCell::GSheetCell(GSheetSerials& serials, int x, int y, int w, int h,
                       const GSharedCellStyle& style)
    : gx(x), gy(y), gw(w), gh(h), bind(serials, style), serial_(serials.take()) {}

GSheet::GSheet(QWidget* widget)
    : serials_(std::make_unique<GSheetSerials>()),
      blocks_(*this),
      widget_(widget),
      cache_(this),
      editors_(this) {
    serials_->renderCache = &cache_;
    horiAxis.defaultSize = 25;
    horiAxis.setHeaderSize(kHeaderColumnWidth);
    vertAxis.defaultSize = 9;
    vertAxis.setHeaderSize(kHeaderRowHeight);
}

GSheet::~GSheet() {
    clear();
    if (component_ == nullptr) setOwnerComponent(nullptr);
}

void GSheet::setComponent(kiv::IComponent* component) {
    component_ = component;
    setOwnerComponent(component);
}

// The long long parameters keep int input from overflowing: 100000 by 100000 is 10000000000, too
// large for int. The last position is start plus span minus 1, so gx 3 with gw 2 ends at 4.
bool GSheet::isCellRect(long long gx, long long gy, long long gw, long long gh) {
    return gx >= 1 && gy >= 1 && gw >= 1 && gh >= 1 && gw * gh <= kMaxCellPositions &&
           gx + gw - 1 <= kMaxGridIndex && gy + gh - 1 <= kMaxGridIndex;
}

// Sends no removal signal for the cells, unlike removeCells. The index is emptied before the cells
// it points to are let go.
void GSheet::clear() {
    hoverCell_.reset();
    selection_.reset();
    usedExtent = QSize(0, 0);
    usedSize = QSizeF(0, 0);
    cellIndex_.clear();
    cells_.clear();
    customCells_.clear();
    blocks_.clear();
    resizing = false;
    designMode = false;
}

const GSharedCellStyle& GSheet::newCellStyle() {
    // The prepared style is kept and handed to each new cell until marked stale. Code that changes
    // defaultStyle_ must set newCellStyleStale_, or new cells keep the former look.
    if (newCellStyleStale_) {
        newCellStyle_ = GSharedCellStyle(defaultStyle_);
        newCellStyle_.edit().resetMargins();
        newCellStyleStale_ = false;
    }
    return newCellStyle_;
}

GSheetCellRef GSheet::createCell(int gx, int gy, int gw, int gh) {
    if (!isCellRect(gx, gy, gw, gh)) return nullptr;
    auto cell = std::make_shared<GSheetCell>(*serials_, gx, gy, gw, gh, newCellStyle());
    // Listeners told of evicted neighbours during this call cannot yet find the new cell, by
    // position or by serial.
    placeCell(cell);
    cells_.put(cell->serial(), cell);
    return cell;
}

bool GSheet::placeCell(const GSheetCellRef& cell) {
    if (cell == nullptr) return false;
    if (cellIndex_.first(cell->gx, cell->gy, cell->gw, cell->gh) == nullptr) {
        cellIndex_.enter(*cell);
        return true;
    }
    // The cells met, once each, in the order their positions come.
    std::vector<std::uint64_t> met;
    std::unordered_set<std::uint64_t> seen;
    // The walk goes by position, so a 2 by 2 cell wholly inside the rectangle comes up four times;
    // seen lets its serial into met once.
    cellIndex_.forEachIn(cell->gx, cell->gy, cell->gw, cell->gh, [&](GSheetCell* found) {
        if (seen.insert(found->serial()).second) met.push_back(found->serial());
    });
    removeCells(met);
    cellIndex_.enter(*cell);
    return true;
}

void GSheet::removeCells(const std::vector<std::uint64_t>& handles) {
    std::vector<const GSheetCell*> placed;
    placed.reserve(handles.size());
    for (const std::uint64_t handle : handles) {
        if (const GSheetCell* found = cells_.find(handle)) placed.push_back(found);
    }
    if (placed.empty()) return;
    // Out of the grid first; each is then taken out of the set and announced in turn.
    cellIndex_.erase(std::move(placed));
    for (const std::uint64_t handle : handles) {
        // Held until it has been announced.
        const GSheetCellRef cell = cells_.take(handle);
        // Passes over unknown handles, repeated ones and those a listener has removed in the
        // meantime.
        if (cell == nullptr) continue;
        announceRemoved(*cell);
        // A listener may have placed it again (a span or a record set on it meanwhile).
        if (cellIndex_.at(cell->gx, cell->gy) == cell.get()) cellIndex_.erase(*cell);
        if (hoverCell_ == cell) hoverCell_.reset();
    }
}

void GSheet::announceRemoved(const GSheetCell& cell) {
    // Copies go to the listeners, so nothing they do to the arguments reaches the cell.
    int x = cell.gx;
    int y = cell.gy;
    int w = cell.gw;
    int h = cell.gh;
    kiv::gui::sendSignal(component_, kiv::grid3::kCellRemovedSignal, x, y, w, h);
}

bool GSheet::removeCell(std::uint64_t handle) {
    // Held until the grid no longer names it.
    const GSheetCellRef cell = cells_.take(handle);
    if (cell == nullptr) return false;
    // During this signal the index still names the cell but cells_ does not, so findCell, which
    // ends in placedRef, does not return it.
    announceRemoved(*cell);
    if (hoverCell_ == cell) hoverCell_.reset();
    cellIndex_.erase(*cell);
    return true;
}

// Turns the index's plain pointer into a shared reference, null once the serial has left cells_.
GSheetCellRef GSheet::placedRef(const GSheetCell* cell) const {
    if (cell == nullptr) return nullptr;
    const GSheetCellRef* found = cells_.findRef(cell->serial());
    return found != nullptr ? *found : nullptr;
}

GSheetCellRef GSheet::findCell(int gx, int gy, int gw, int gh) const {
    return placedRef(cellIndex_.first(gx, gy, gw, gh));
}

bool GSheet::cellsIn(int gx, int gy, int gw, int gh, std::vector<std::uint64_t>& out) const {
    // Results are appended: only entries from here on are sorted and made unique, and what the
    // caller had before stays untouched.
    const std::size_t first = out.size();
    cellIndex_.forEachIn(gx, gy, gw, gh, [&](GSheetCell* found) {
        // Drops direct repeats early; the size test keeps the caller's own last entry out of the
        // comparison. Serials 7 7 9 7 are stored as 7 9 7 and end as 7 9 after sorting.
        if (out.size() == first || out.back() != found->serial()) out.push_back(found->serial());
    });
    std::sort(out.begin() + first, out.end());
    out.erase(std::unique(out.begin() + first, out.end()), out.end());
    return !out.empty();
}

bool GSheet::removeCellsIn(int gx, int gy, int gw, int gh) {
    std::vector<std::uint64_t> met;
    if (!cellsIn(gx, gy, gw, gh, met)) return false;
    removeCells(met);
    return true;
}

bool GSheet::setCellSpan(std::uint64_t handle, int gw, int gh) {
    const GSheetCellRef* found = cells_.findRef(handle);
    if (found == nullptr) return false;
    // A copy, because found points into cells_, which the take() below changes, and the cell must
    // live through it.
    const GSheetCellRef cell = *found;
    if ((cell->gw == gw && cell->gh == gh) || !isCellRect(cell->gx, cell->gy, gw, gh)) {
        return false;
    }
    // Out of the grid at its old span, so that no position keeps naming it, but reported
    // removed with its new span, as placing it over itself reports it.
    cellIndex_.erase(*cell);
    cell->gw = gw;
    cell->gh = gh;
    announceRemoved(*cell);
    if (hoverCell_ == cell) hoverCell_.reset();
    cells_.take(handle);
    placeCell(cell);
    // Back under its old serial, so handles that callers hold still find the cell.
    cells_.put(handle, cell);
    return true;
}

bool GSheet::readCellRecord(std::uint64_t handle, const kiv::data::Record& record) {
    const GSheetCellRef* found = cells_.findRef(handle);
    if (found == nullptr) return false;
    const GSheetCellRef cell = *found;
    int gx = cell->gx;
    int gy = cell->gy;
    int gw = 1;
    int gh = 1;
    // Checked before anything changes: a record with a bad rectangle leaves the cell where it was.
    if (!GSheetCell::readRect(record, gx, gy, gw, gh)) return false;
    // Comes before the new numbers are stored, so both the signal and the index work with the old
    // rectangle.
    removeCell(handle);
    cell->gx = gx;
    cell->gy = gy;
    cell->gw = gw;
    cell->gh = gh;
    cell->bind.read(record);
    placeCell(cell);
    cells_.put(handle, cell);
    return true;
}

bool GSheet::writeCellRecord(std::uint64_t handle, kiv::data::Record& record) const {
    const GSheetCell* found = cell(handle);
    if (found == nullptr) return false;
    found->write(record);
    return true;
}

GSheetCell* GSheet::cell(std::uint64_t handle) const {
    return cells_.find(handle);
}

GSheetBind::Part* GSheet::part(std::uint64_t handle) const {
    return handle == 0 ? nullptr : serials_->part(handle);
}

void GSheet::setHover(int column, int row) {
    // An empty position clears the hover, as placedRef answers null for it.
    hoverCell_ = placedRef(cellIndex_.at(column, row));
}

bool GSheet::writeField(kiv::BField& field) {
    kiv::mvc3::IDBView* view = boundView();
    // True also when there is nothing to send: no view, a read-only one, or a field without a
    // value. False comes only from a view that answers 0.
    if (view == nullptr || isViewReadOnly()) return true;
    kiv::data::Variant value;
    if (!field.get(value)) return true;
    kiv::data::Record values;
    // The value travels under the empty name, where requestEditing looks for it.
    values.setValueByName("", value);
    return view->requestEditing(field.objectId(), field.realDefine().name(), values) != 0;
}

void GSheet::onEditorEnter(bool focus) {
    if (cache_.currentEditor() == nullptr || !isBound()) return;
    // Focus returns to the widget only if the edit really ended; onEditorCommit gives it back
    // whatever endEdit answers.
    if (cache_.endEdit(true) && focus && widget_ != nullptr) {
        widget_->setFocus(Qt::OtherFocusReason);
    }
}

void GSheet::onEditorCommit(bool focus) {
    cache_.endEdit(true);
    if (focus && widget_ != nullptr) widget_->setFocus(Qt::OtherFocusReason);
}

void GSheet::onEditorCancel(bool focus) {
    cache_.endEdit(false);
    if (focus && widget_ != nullptr) widget_->setFocus(Qt::OtherFocusReason);
}

kiv::BTree GSheet::subTree(const std::string&, const std::wstring&, int) const {
    return kiv::BTree::nil();
}

bool GSheet::acceptsObject(const std::string& id) const {
    kiv::BTreeView* view = valueTree().treeview();
    // Without any ids in the tree, even the empty id is refused; otherwise the empty id is
    // accepted without a lookup.
    if (view == nullptr || view->getIdMap().empty()) return false;
    return id.empty() || view->at(id).isValid();
}

bool GSheet::resolveValue(const std::wstring& reference, std::string& id,
                          std::wstring& field) const {
    // Splits at the last colon: "a:b:price" gives object "a:b" and field "price". ":price" and
    // "price:" are refused, and the outputs are written only on success.
    const std::size_t colon = reference.rfind(L':');
    if (colon == std::wstring::npos || colon == 0 || colon + 1 == reference.size()) return false;
    const std::string object = kiv::toString(reference.substr(0, colon));
    if (!acceptsObject(object)) return false;
    id = object;
    field = reference.substr(colon + 1);
    return true;
}

const kiv::data::Record& GSheet::editorDefine(const std::string&, const std::wstring&) {
    return kiv::data::Record::nil();
}

bool GSheet::initCustomCombox(const std::string*, const std::wstring*, std::vector<std::wstring>*,
                              bool*) {
    return false;
}

bool GSheet::formatField(kiv::BField& field, std::wstring* text) {
    if (component_ == nullptr || text == nullptr) return false;
    std::string id = field.objectId();
    std::wstring name = field.realDefine().name();
    // The slot count must match the pointers after it. They point at locals and the caller's text,
    // so a listener must not keep them beyond the call.
    void* args[] = {kiv::ProcArgs::countSlot(3), &id, &name, text};
    return component_->runtimeData().sendEvent(
               kiv::EventId("kiv.grid3.signal.field.format", "#B #C )C"), args) == kiv::RESULT_OK;
}

bool GSheet::fieldTooltip(const std::string* key, const std::wstring* field, std::wstring* text) {
    if (component_ == nullptr || key == nullptr || field == nullptr || text == nullptr) {
        return false;
    }
    // The caller's own strings go out here, not copies as in formatField; the casts only fit them
    // to void*, and listeners must not write to them.
    void* args[] = {kiv::ProcArgs::countSlot(3), const_cast<std::string*>(key),
                    const_cast<std::wstring*>(field), text};
    return component_->runtimeData().sendEvent(kiv::EventId(kiv::grid3::kFieldTooltipSignal.id,
                                                            kiv::grid3::kFieldTooltipSignal.key),
                                               args) == kiv::RESULT_OK;
}

bool GSheet::lookupFieldValue(const std::string& id, const std::wstring& field, kiv::BField& out) {
    std::string key;
    // An empty id means the bound record, whose key is read but not passed on. Any other id needs
    // both RESULT_OK and a valid node.
    if (id.empty()) return readBoundField(field, out, key);
    kiv::BTree node;
    if (getRecord(id, node) != kiv::RESULT_OK || !node.isValid()) return false;
    return node.getValue(field, out);
}
