/*
 * Keeps the hover, current and selected cells in step with the registered grids, and passes layout
 * and painting on to the layout component. Pointer and key handling go through selectCell, which
 * resolves the row to a live record and asks the data model whether it is enabled before selecting
 * it. These cells hold plain grid and row pointers, so unregisterGrid and rowFreed must be called
 * before the target goes away. Painting uses the rectangles stored in the cells, which are
 * refreshed by locating them in a viewport.
 */
#include "kiv.grid/engine/viewmodelcore.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>

#include "kiv.grid/cellevents.h"
#include "kiv.grid/engine/corelookup.h"
#include "kiv.grid/engine/gridpainting.h"
#include "kiv.grid/engine/rowitem.h"
#include "kiv.grid/idatamodel.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/igridview.h"
#include "kiv.grid/ilayout.h"
#include "kiv.grid/style/colors.h"
#include "kiv/component/componentinfo.h"

namespace kiv::grid {

namespace {

// The layout classes a view model makes from an id (a definition's "ly_class" among them).
bool isLayoutClass(const std::string& id) {
    return id == "kiv.grid.VLayout" || id == "kiv.grid.FixedLayout" || id == "kiv.grid.HLayout";
}

QRect toQRect(const ItemRect& r) {
    // The two-point constructor counts the right and bottom pixels as covered: left 0 and right 9
    // make a width of 10.
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

}  // namespace

ViewModelCore::ViewModelCore(IComponent* owner) : owner_(owner), animations_(owner) {
    registerCore(owner_, this);
}

ViewModelCore::~ViewModelCore() {
    // The editor goes first, while the grid it belongs to still exists. The owner's registration
    // goes last, so it is still there while the layout tears down its grids.
    releaseEditor();
    resetEditorSlot();
    animations_.clear();
    // The layout's grids unregister while it goes.
    if (layout_ != nullptr) layout_->release();
    layout_ = nullptr;
    grids_.clear();
    unregisterCore(owner_);
}

void ViewModelCore::setDataModel(IDataModel* model) {
    dataModel_ = model;
    // A null model leaves the factory fetched earlier in place, and the templates are handed that
    // one again.
    if (model != nullptr) dbFactory_ = model->dbFactory();
    templates_.setDbFactory(dbFactory_);
}

void ViewModelCore::cacheDbFactory() {
    // Asks again for as long as the factory is null, so a model that had none when it was set can
    // still supply one. Layout, painting and grid registration each pass through here.
    if (dataModel_ != nullptr && dbFactory_ == nullptr) dbFactory_ = dataModel_->dbFactory();
    templates_.setDbFactory(dbFactory_);
}

// ---- layout

RESULT ViewModelCore::setLayout(const std::string& id) {
    if (!isLayoutClass(id)) return RESULT_NONE;
    IComponent* made = createComponent(id, nullptr);
    ILayout* layout = ILayout::cast(made);
    // The current layout is untouched up to here, so an id that yields no layout changes nothing.
    if (layout == nullptr) {
        if (made != nullptr) made->release();
        return RESULT_NONE;
    }
    layout->setViewModel(owner_, nullptr);
    if (layout_ != nullptr) {
        releaseEditor();
        layout_->release();
    }
    layout_ = made;
    return RESULT_OK;
}

RESULT ViewModelCore::resizeLayout(int width, int height) {
    cacheDbFactory();
    ILayout* layout = ILayout::cast(layout_);
    // The layout takes its last pixel, not its size: 800 by 600 becomes 0, 0, 799, 599.
    return layout != nullptr ? layout->layout(0, 0, width - 1, height - 1) : RESULT_NONE;
}

RESULT ViewModelCore::paint(DrawContext& context) {
    cacheDbFactory();
    ILayout* layout = ILayout::cast(layout_);
    return layout != nullptr ? layout->paint(context) : RESULT_NONE;
}

// ---- grids

void ViewModelCore::registerGrid(Grid& grid) {
    cacheDbFactory();
    grids_.emplace_back(grid.id(), &grid);
}

void ViewModelCore::unregisterGrid(Grid& grid) {
    auto it = std::find_if(grids_.begin(), grids_.end(),
                           [&grid](const auto& entry) { return entry.second == &grid; });
    // A grid that is not registered leaves the focus and cells alone, so a second call does no
    // harm.
    if (it == grids_.end()) return;
    grids_.erase(it);
    if (editorGrid() == &grid) releaseEditor();
    if (focused_ == &grid) {
        focused_ = nullptr;
        selection_.clear();
    }
    for (CellRef* cell : {&hover_, &current_, &previous_})
        if (cell->grid == &grid) cell->clear();
    // The clearing above covers the focused grid only; this sweep drops entries of the grid
    // whichever one has the focus.
    for (auto s = selection_.begin(); s != selection_.end();)
        s = s->second.grid == &grid ? selection_.erase(s) : std::next(s);
    scratch_.erase(&grid);
}

void ViewModelCore::rowFreed(Grid& grid, RowItem& row) {
    RowItem* editorRow = nullptr;
    std::string editorField;
    if (editorGrid() == &grid && editorLocation(editorRow, editorField) && editorRow == &row)
        releaseEditor();
    // The cells keep their grid and lose just the row, its field and the hit flags, since the grid
    // itself lives on.
    for (CellRef* cell : {&hover_, &current_, &previous_}) {
        if (cell->row == &row) {
            cell->row = nullptr;
            cell->field.clear();
            cell->rowHit = cell->cellHit = cell->inside = false;
        }
    }
    selection_.erase(&row);
    auto painted = scratch_.find(&grid);
    if (painted != scratch_.end()) painted->second.erase(&row);
    // The colon ends the number: serial 12 gives "12:", which does not match a key that begins
    // with "123:".
    const std::string prefix = std::to_string(row.serial()) + ":";
    for (auto it = ownerRenders_.begin(); it != ownerRenders_.end();) {
        if (it->first.compare(0, prefix.size(), prefix) == 0) {
            if (it->second != nullptr) it->second->release();
            it = ownerRenders_.erase(it);
        } else {
            ++it;
        }
    }
}

Grid* ViewModelCore::findGrid(const std::string& name) const {
    // With equal ids the grid registered first is found.
    for (const auto& [id, grid] : grids_)
        if (id == name) return grid;
    return nullptr;
}

bool ViewModelCore::resetGrids() {
    resetFocus();
    // A grid's redraw may not change the registry, but copy it all the same.
    const auto grids = grids_;
    for (const auto& [id, grid] : grids) {
        // The editor and the focus refer to rows, so both are dropped before the rows are cleared.
        // The focus was already reset above; the test below takes effect only if this grid was
        // focused again while the loop ran.
        releaseEditor();
        if (grid == focused_) resetFocus();
        grid->rowAxis().clearRows();
        grid->markAutoWidthPending();
        if (IGrid* face = IGrid::cast(grid->component())) face->redraw(true);
    }
    return true;
}

// ---- grid view

void ViewModelCore::setGridView(IGridView* view) {
    // Setting the same view again keeps the editor slot.
    if (view != gridView_) resetEditorSlot();
    gridView_ = view;
}

void ViewModelCore::clearGridView() {
    resetEditorSlot();
    gridView_ = nullptr;
}

// ---- focus

bool ViewModelCore::rowObject(Grid* grid, RowItem* row, IComponent*& record,
                              data::RecordRef& object) const {
    // Success also means that dataModel_ is set, which rowEnabled needs. The record may have been
    // written even when the answer is false, so callers use it only after true.
    if (grid == nullptr || row == nullptr || dataModel_ == nullptr) return false;
    record = grid->gridRecord();
    return record != nullptr && grid->rowAxis().findRowObject(row, object) && isLiveObject(object);
}

bool ViewModelCore::rowEnabled(IComponent* record, data::RecordRef& object) const {
    bool enabled = true;
    // Needs a data model, which callers check first, directly or through rowObject. A failed call
    // counts as a disabled row.
    return dataModel_->isRowEnabled(record, object.record(), enabled) == RESULT_OK && enabled;
}

void ViewModelCore::repaintGrid(Grid* grid, bool full) const {
    if (grid == nullptr) return;
    if (IGrid* face = IGrid::cast(grid->component())) face->redraw(full);
}

void ViewModelCore::resetFocus() {
    focused_ = nullptr;
    selection_.clear();
    clearHoverCell();
    CellRef& c = current_;
    c.grid = nullptr;
    c.row = nullptr;
    c.header = c.nested = c.rowHit = c.cellHit = c.onSeparator = c.inside = false;
    c.partCode = 0;
}

void ViewModelCore::clearHoverCell() {
    CellRef& h = hover_;
    h.grid = nullptr;
    h.row = nullptr;
    h.header = h.nested = h.rowHit = h.cellHit = h.onSeparator = h.inside = false;
    h.partCode = 0;
    hoverRowEnabled_ = false;
}

void ViewModelCore::setHover(const CellRef& cell) {
    // Moving within a row keeps the stored enabled state, so the data model is asked when the
    // pointer enters another row and not at every move.
    if (cell.grid == hover_.grid && cell.row == hover_.row) {
        hover_ = cell;
        return;
    }
    hoverRowEnabled_ = false;
    hover_ = cell;
    IComponent* record = nullptr;
    data::RecordRef object;
    if (rowObject(cell.grid, cell.row, record, object))
        hoverRowEnabled_ = rowEnabled(record, object);
}

bool ViewModelCore::selectCell(const CellRef& cell) {
    // Only a cell without grid or row gives false. True means the cell was handled, even if its
    // row is disabled, already selected or in a grid that selects nothing.
    if (cell.grid == nullptr || cell.row == nullptr) return false;
    Grid* grid = cell.grid;
    // Rows add up only in mode 1 and within one grid; in other modes, or on a change of grid, the
    // selection starts over. Mode 2 takes the focus but selects no row.
    if (grid != focused_) {
        selection_.clear();
        focused_ = grid;
    } else if (grid->selectMode() != 1) {
        selection_.clear();
    }
    if (grid->selectMode() == 2) return true;
    if (selection_.count(cell.row) != 0) return true;
    IComponent* record = nullptr;
    data::RecordRef object;
    // The old selection is already gone in the modes that start over, so choosing a disabled row
    // there leaves nothing selected.
    if (!rowObject(grid, cell.row, record, object) || !rowEnabled(record, object)) return true;
    if (current_.row == nullptr) current_ = cell;
    selection_[cell.row] = cell;
    // Marks the current cell as reported, so that reportCurrentChange does not tell the data model
    // about the same row again.
    previous_ = current_;
    dataModel_->currentChanged(record, object.record(), cell.field);
    return true;
}

void ViewModelCore::selectOnly() {
    // Clearing first makes the hovered row the sole selection even in mode 1, where selectHover
    // would add it to the others.
    selection_.clear();
    current_ = hover_;
    selectCell(current_);
}

void ViewModelCore::selectHover() {
    current_ = hover_;
    selectCell(current_);
}

void ViewModelCore::deselect(RowItem* row) {
    selection_.erase(row);
}

bool ViewModelCore::currentIsHover() const {
    return !current_.field.empty() && current_.sameCell(hover_);
}

void ViewModelCore::reportCurrentChange() {
    // Only grid and row are compared: moving to another field of the same row is not reported.
    if (current_.grid == previous_.grid && current_.row == previous_.row) return;
    IComponent* record = nullptr;
    data::RecordRef object;
    // previous_ is unchanged on this way out, so the next call tries the report again.
    if (!rowObject(focused_, current_.row, record, object) || !rowEnabled(record, object)) return;
    previous_ = current_;
    dataModel_->currentChanged(record, object.record(), current_.field);
}

bool ViewModelCore::selectedObjects(std::vector<data::RecordRef>& objects) {
    objects.clear();
    if (focused_ == nullptr || focused_->selectMode() == 2 || dataModel_ == nullptr ||
        focused_->gridRecord() == nullptr)
        return false;
    // Reading the selection also prunes it: entries whose row no longer leads to a live object are
    // erased. The result is true even if no object remains, while false means that there is no
    // grid, record or model to read from, or the grid does not select.
    for (auto it = selection_.begin(); it != selection_.end();) {
        data::RecordRef object;
        RowItem* row = it->second.row;
        if (row != nullptr && focused_->rowAxis().findRowObject(row, object) &&
            isLiveObject(object)) {
            objects.push_back(object);
            ++it;
        } else {
            it = selection_.erase(it);
        }
    }
    return true;
}

bool ViewModelCore::updateSelectionRects(const Viewport& viewport) {
    if (focused_ == nullptr || selection_.empty()) return false;
    bool located = false;
    for (auto& [row, cell] : selection_) {
        // The rectangles depend on the scroll position, so each selected cell is located anew. One
        // that is not found stays selected but is marked as not inside, which makes paintSelection
        // look for it again.
        GridHit hit;
        if (focused_->locateCell(viewport.scrollX, viewport.scrollY, cell.row, cell.field, hit)) {
            cell.takeLocation(hit);
            located = located || (cell.rowHit && cell.row != nullptr);
        } else {
            cell.inside = false;
        }
    }
    return located;
}

void ViewModelCore::paintSelection(const Viewport& viewport, QPainter& painter) {
    if (focused_ == nullptr || focused_->selectMode() == 2) return;
    const QColor color = unpackColor(focused_->colors().selected());
    for (auto& [row, cell] : selection_) {
        // Cells marked inside are painted from the rectangle they already hold, without another
        // lookup.
        if (!cell.inside) {
            GridHit hit;
            if (focused_->locateCell(viewport.scrollX, viewport.scrollY, cell.row, cell.field, hit))
                cell.takeLocation(hit);
        }
        if (cell.rowHit) painter.fillRect(toQRect(cell.rowRect), color);
    }
}

QRect ViewModelCore::hoverRect() const {
    // An empty rectangle stands for no highlight, and paintHoverHighlight then draws nothing.
    if (!hoverRowEnabled_ || hover_.grid == nullptr || !hover_.rowHit ||
        !hover_.grid->supportHighlight() || (hover_.row == nullptr && !hover_.header))
        return QRect();
    return toQRect(hover_.rowRect);
}

void ViewModelCore::paintHoverHighlight(QPainter& painter) {
    const QRect highlighted = hoverRect();
    if (highlighted.isEmpty()) return;
    painter.fillRect(highlighted, hover_.row != nullptr
                                      ? unpackColor(hover_.grid->colors().highlight())
                                      : QColor(0, 255, 0, 20));
}

// ---- keys

bool ViewModelCore::focusRow(const Viewport& viewport, bool forward) {
    // While an editor is open the current row stays where it is.
    if (focused_ == nullptr || editor_ != nullptr) return false;
    RowAxis& axis = focused_->rowAxis();
    const RowList& rows = axis.scrollingRows();
    int k = 0;
    // Stepping works on the scrolling rows, so it needs the current row to be found among them.
    if (!axis.listIndex(rows, current_.row, k)) return false;
    // The next row in the direction, made when it was not yet; null past either end.
    auto step = [&]() { return axis.rowAt(rows, forward ? ++k : --k); };
    RowItem* next = step();
    if (next == nullptr) return false;
    IComponent* record = focused_->gridRecord();
    if (record == nullptr || dataModel_ == nullptr) return false;
    data::RecordRef object;
    if (!axis.findRowObject(next, object) || !isLiveObject(object)) return false;
    // Skips rows that are disabled or have no live object. From row 4, with 5 disabled, 6 without
    // an object and 7 enabled, the outer test rejects 5, the inner loop passes over 6 and the move
    // ends at 7. Running out of rows gives false with nothing changed in the selection.
    while (!rowEnabled(record, object)) {
        do {
            next = step();
            if (next == nullptr) return false;
        } while (!axis.findRowObject(next, object) || !isLiveObject(object));
    }
    CellRef cell = current_;
    cell.row = next;
    cell.field.clear();
    GridHit hit;
    // The layout is brought up to date before the lookup, because stepping may have reached a row
    // the track does not show yet.
    if (focused_->rowTrack().empty() || focused_->rowAxis().listsDirty()) focused_->relayout();
    if (focused_->locateCell(viewport.scrollX, viewport.scrollY, cell.row, cell.field, hit)) {
        cell.takeLocation(hit);
        // The rows losing the selection and the row taking it.
        QRegion changed = toQRect(cell.rowRect);
        // Collected before the selection is cleared, while the old rectangles are still known.
        for (const auto& [row, selected] : selection_)
            if (selected.rowHit) changed += toQRect(selected.rowRect);
        current_ = cell;
        selection_.clear();
        selectCell(current_);
        // Only the changed region is redrawn; the whole view is updated when no canvas is
        // available or the partial redraw fails.
        GridCanvas canvas;
        if (gridView_ != nullptr && (gridView_->canvas(0, 0, -1, -1, false, canvas) != RESULT_OK ||
                                     !updateSurface(canvas, changed)))
            gridView_->update();
    }
    // Reaching a row counts as success even when it could not be located; the current cell and the
    // selection are then as before.
    return true;
}

bool ViewModelCore::expandCurrentRow() {
    if (focused_ == nullptr || !focused_->expandRow(current_.row)) return false;
    repaintGrid(focused_);
    return true;
}

bool ViewModelCore::collapseCurrentRow() {
    if (focused_ == nullptr || !focused_->collapseRow(current_.row)) return false;
    repaintGrid(focused_);
    return true;
}

bool ViewModelCore::toggleCurrentRow() {
    if (focused_ == nullptr) return false;
    // Grid, row and field are copied so that the report and the repaint concern the toggled row,
    // even if the focus or current cell changes during these calls.
    Grid* grid = focused_;
    RowItem* row = current_.row;
    const std::string field = current_.field;
    if (!grid->toggleRow(row)) return false;
    grid->reportActivation(row, field);
    repaintGrid(grid);
    return true;
}

// ---- animations

bool ViewModelCore::addAnimation(const std::string& name, const std::vector<std::string>& ids,
                                 int interval) {
    IComponent* resource = dataModel_ != nullptr ? dataModel_->resource() : nullptr;
    // Without a data model or its resource there are no frames to load, so nothing is added.
    return resource != nullptr && animations_.add(name, resource, ids, interval);
}

IComponent* ViewModelCore::animationFrame(const std::string& name) const {
    return animations_.frame(name);
}

bool ViewModelCore::removeAnimation(const std::string& name) {
    return animations_.remove(name);
}

void ViewModelCore::tick() {
    // Advancing comes before the view test, so animations keep their pace while no view is set.
    const std::vector<std::string> advanced = animations_.tick();
    if (advanced.empty()) return;
    if (gridView_ == nullptr) return;
    // The animated cells alone are redrawn into the view's image, or updated on its widget.
    for (const auto& [id, grid] : grids_) {
        const Grid::AnimatedCells cells = grid->animatedCells();
        const ItemRect& r = grid->rect();
        GridCanvas canvas;
        if (cells.empty() ||
            gridView_->canvas(r.left, r.top, r.right, r.bottom, false, canvas) != RESULT_OK)
            continue;
        bool painted = false;
        for (const std::string& name : advanced) {
            auto it = cells.find(name);
            // The |= evaluates its right side each time; a short-circuiting || would stop painting
            // after the first animation that drew something.
            if (it != cells.end()) painted |= paintAnimatedCells(*grid, canvas, it->second);
        }
        if (painted && canvas.image != nullptr) gridView_->update();
    }
}

}  // namespace kiv::grid
