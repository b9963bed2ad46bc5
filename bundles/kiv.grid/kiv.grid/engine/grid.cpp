/*
 * Ties a row list and a column axis to two tracks, which hold the segments laid out for the
 * current size and scroll offsets. Placing, scrolling and font changes all end up in relayout,
 * which refills both tracks; hit tests, cell location and scroll targets then read them. Model,
 * renders, styles and editing are reached through the owner, and most entry points give up quietly
 * when it is null. Rows are held as bare pointers in the tracks and the animation table, so
 * rowFreed must run before a row goes away.
 */
#include "kiv.grid/engine/grid.h"

#include <algorithm>

#include "kiv.grid/cellfill.h"
#include "kiv.grid/engine/gridowner.h"
#include "kiv.grid/engine/recordtemplate.h"
#include "kiv.grid/engine/rowitem.h"
#include "kiv.grid/iaxis.h"
#include "kiv.grid/idatamodel.h"
#include "kiv.grid/iexpandablerender.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/irender.h"
#include "kiv.grid/irepeataxis.h"
#include "kiv.grid/style/colors.h"
#include "kiv.grid/style/styleentry.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/tasks/runlater.h"

namespace kiv::grid {

Grid::Grid(std::string id, GridOwner* owner)
    : LayoutItem(std::move(id)),
      owner_(owner),
      rows_(*this),
      fontChanges_(StyleEntry::fontChanges()) {
    columnAxisComponent_ = createComponent("kiv.grid.Axis", nullptr);
    if (IAxis* axis = IAxis::cast(columnAxisComponent_)) axis->attach(&columns_);
    rowAxisComponent_ = createComponent("kiv.grid.RepeatAxis", nullptr);
    if (IRepeatAxis* axis = IRepeatAxis::cast(rowAxisComponent_)) axis->attach(&rows_);
    component_ = createComponent("kiv.grid.Grid", nullptr);
    if (IGrid* grid = IGrid::cast(component_)) grid->attachGrid(this);
    // Registration comes last, so the owner is handed a grid whose components and axes are already
    // attached.
    if (owner_ != nullptr) owner_->registerGrid(*this);
}

Grid::~Grid() {
    if (owner_ != nullptr) owner_->unregisterGrid(*this);
    bars_.release();
    rows_.clearRows();
    // A component kept elsewhere answers 0 from now on.
    if (IGrid* grid = IGrid::cast(component_)) grid->attachGrid(nullptr);
    if (component_ != nullptr) component_->release();
    // The axis components point into columns_ and rows_, which die with the grid, so they are
    // detached before their references are dropped.
    if (IAxis* axis = IAxis::cast(columnAxisComponent_)) axis->attach(nullptr);
    if (IRepeatAxis* axis = IRepeatAxis::cast(rowAxisComponent_)) axis->attach(nullptr);
    if (rowAxisComponent_ != nullptr) rowAxisComponent_->release();
    if (columnAxisComponent_ != nullptr) columnAxisComponent_->release();
}

IDataModel* Grid::rowModel() {
    return owner_ != nullptr ? owner_->dataModel() : nullptr;
}

IComponent* Grid::gridRecord() {
    IDataModel* model = rowModel();
    IComponent* record = nullptr;
    // Any failure of the model becomes null, and callers test for that before they go on.
    if (model == nullptr || model->gridRecord(id(), 0, record) != RESULT_OK) return nullptr;
    return record;
}

RecordTemplateData* Grid::findRecordTemplate(const std::string& id) {
    return owner_ != nullptr ? owner_->findRecordTemplate(id) : nullptr;
}

int Grid::sharedTemplateHeight() {
    return owner_ != nullptr ? owner_->sharedTemplateHeight() : -1;
}

void Grid::registerAnimatedCell(const std::string& animation, RowItem* row,
                                const std::string& field) {
    // Only a row that the list still finds under its own serial is entered. A stray pointer here
    // would stay in the table, since entries leave it by row when the row is freed.
    if (row == nullptr || rows_.rowBySerial(row->serial()) != row) return;
    animated_[animation][row].insert(field);
}

void Grid::forgetAnimatedRow(RowItem& row) {
    for (auto it = animated_.begin(); it != animated_.end();) {
        it->second.erase(&row);
        // erase returns the next iterator, so the walk goes on after an animation that lost its
        // last row is dropped.
        it = it->second.empty() ? animated_.erase(it) : std::next(it);
    }
}

// Removes the grid's own pointers to the row first and tells the owner last. The object must still
// exist during the call, because the owner gets it by reference.
void Grid::rowFreed(RowItem& row) {
    forgetAnimatedRow(row);
    // The tracks name rows: they stay empty until the next relayout.
    for (const TrackSegment& segment : rowTrack_.segments()) {
        if (segment.row == &row) {
            // One match empties the whole track, and the loop must stop there because the segments
            // it walks are gone.
            rowTrack_.clear();
            break;
        }
    }
    if (owner_ != nullptr) owner_->rowFreed(*this, row);
}

// Remembers the last cast for the length of one pass, so a run of rows sharing a render is cast
// once. A failed cast is remembered too, as a null render. Pass 0 means no pass is running:
// nothing is kept then, since the component could change between calls.
bool Grid::castRender(IComponent* component, IRender*& render, IExpandableRender*& expandable) {
    const uint64_t pass = rows_.passSerial();
    if (pass == 0 || pass != renderCasts_.pass || component != renderCasts_.component) {
        render = IRender::cast(component);
        expandable = render != nullptr ? IExpandableRender::cast(render) : nullptr;
        renderCasts_ = RenderCasts();
        if (pass != 0) renderCasts_ = {pass, component, render, expandable};
        return render != nullptr;
    }
    render = renderCasts_.render;
    expandable = renderCasts_.expandable;
    return render != nullptr;
}

// Measures the last field of the row's template by filling its render as for drawing and asking
// for a size hint. It works only inside a pass of the row list, which supplies the model and
// record. Every failure answers 0, which adds nothing to a maximum.
int Grid::preferredWidth(RowItem& row) {
    const TemplateField* last = row.rowTemplate != nullptr ? row.rowTemplate->lastField() : nullptr;
    IDataModel* model = rows_.passModel();
    IComponent* record = rows_.passRecord();
    if (last == nullptr || model == nullptr || record == nullptr) return 0;
    data::RecordRef object;
    if (!rows_.findRowObject(&row, object)) return 0;
    IRender* render = nullptr;
    IExpandableRender* expandable = nullptr;
    if (!castRender(owner_->renderFor(*last, row), render, expandable)) return 0;
    IComponent* style = const_cast<TemplateField*>(last)->style(owner_->styleTable());
    if (style == nullptr) return 0;
    render->beginRender(component_, row.serial(), last->name, style, nullptr);
    // Level and expand status are set before the size hint is asked for, so that the render can
    // count them in its width.
    if (expandable != nullptr) {
        expandable->setLevel(row.depth());
        expandable->setExpandStatus(2);
    }
    if (fillCellRender(*model, record, object.record(), last->name, *render) != RESULT_OK) return 0;
    int width = 0;
    int height = 0;
    bool align = true;
    render->sizeHint(style, width, height, align);
    // A hint of 94 gives 100, while 0 stays 0 and so keeps its meaning of no width.
    return width != 0 ? width + 6 : 0;
}

void Grid::place(const ItemRect& rect) {
    LayoutItem::place(rect);
    relayout();
}

// Raises the widest column to the widest cell measured. A whole pass, asked for by
// autoWidthPending_, first makes a sample of the rows; other calls measure the rows in view. The
// early returns leave the flag set, so a whole pass is put off, not lost, while model, view or
// record is absent.
void Grid::autoWidth() {
    if (!supportResize_ || !stretchLast_) return;
    if (owner_ == nullptr || owner_->dataModel() == nullptr || owner_->gridView() == nullptr ||
        gridRecord() == nullptr)
        return;
    const RowList& locked = rows_.lockedRows();
    const RowList& scrolling = rows_.scrollingRows();
    const bool whole = autoWidthPending_;
    if (whole) {
        rows_.makeSample(locked);
        rows_.makeSample(scrolling);
    }
    const int c = rows_.widest();
    int lockedFrom = 0;
    int lockedTo = 0;
    int scrollingFrom = 0;
    int scrollingTo = 0;
    rows_.rowsWithin(locked, 0, rowTrack_.extent(), lockedFrom, lockedTo);
    rows_.rowsWithin(scrolling, rowTrack_.scrollOffset(), rowTrack_.extent(), scrollingFrom,
                     scrollingTo);
    autoWidthPending_ = false;
    // Between whole passes, the rows in view are measured: those scrolled in or changed.
    const int widest = whole
                           ? std::max(rows_.widestCell(locked, c, lockedFrom, lockedTo),
                                      rows_.widestCell(scrolling, c, scrollingFrom, scrollingTo))
                           : std::max(rows_.widestShown(locked, c, lockedFrom, lockedTo),
                                      rows_.widestShown(scrolling, c, scrollingFrom, scrollingTo));
    // After a widest of 120, a row of 150 scrolling into view goes on to widen the column, and one
    // of 90 changes nothing. A whole pass skips this test and may lower the remembered value.
    if (!whole && widest <= autoWidest_) return;
    autoWidest_ = widest;
    if (widest > 0 && c >= 0) {
        // The measured width becomes the column's minimum, replacing any constraint it had, so the
        // stretch in relayout cannot make it narrower than its text.
        columns_.setConstraint(c, widest, 0, false);
        columns_.raiseWidth(c, widest);
    }
}

// Rebuilds both tracks from the current rectangle, model and offsets. The order matters: rows are
// synchronized before heights are read, the vertical offset is settled before rows are made and
// measured, and widths are final before the column track is filled.
void Grid::relayout() {
    columnTrack_.setExtent(rect_.width());
    rowTrack_.setExtent(rect_.height());
    // The fit below reads the lists: bring them up to date with the model first.
    rows_.syncRows();
    if (fontChanges_ != StyleEntry::fontChanges()) {
        // The rows' renders and widths were made in the fonts before.
        fontChanges_ = StyleEntry::fontChanges();
        rows_.resetRenders(nullptr, true);
        autoWidthPending_ = true;
    }
    const long long frozenRows =
        static_cast<long long>(rows_.lockedRows().totalHeight) + std::max(0, rows_.headerHeight());
    // With an extent of 400 and 50 pixels of header and locked rows, up to 350 pixels of scrolling
    // rows fit. The result decides both the offset reset and whether room is kept for a scroll
    // bar.
    const bool rowsFit = rowTrack_.extent() - frozenRows >= rows_.scrollingRows().totalHeight;
    // The auto width measures the rows in view: settle the offset first.
    if (rowsFit) rowTrack_.setScrollOffset(0);
    // The stretched column is the last of the widest template among the rows made.
    rows_.makeShown(rowTrack_.scrollOffset(), rowTrack_.extent());
    autoWidth();
    const int c = rows_.widest();
    columns_.setStretchIndex(c);
    if (supportResize_) columns_.stretch(columnTrack_.extent() - (rowsFit ? 0 : kScrollBarRoom));
    rows_.fill(rowTrack_);
    rowTrack_.summarize();
    const int locked = columns_.lockedCount();
    // The fit is tested after the stretch, which may have changed a width. When all columns fit, a
    // leftover horizontal offset would only push the first ones out of view.
    if (columnTrack_.extent() - columns_.widthSum(0, locked) >= columns_.widthSum(locked + 1, c))
        columnTrack_.setScrollOffset(0);
    columns_.fill(columnTrack_);
    columnTrack_.summarize();
}

void Grid::setScrollPos(int x, int y) {
    // A negative value leaves that direction as it is, so one axis can be scrolled alone. The
    // relayout may still set an offset back to 0 when everything fits.
    if (x >= 0) columnTrack_.setScrollOffset(x);
    if (y >= 0) rowTrack_.setScrollOffset(y);
    relayout();
}

void Grid::setBorder(int style, unsigned int color) {
    borderStyle_ = style;
    borderColor_ = unpackOpaqueColor(color);
}

void Grid::setStartGridLine(int column, int row) {
    gridLineX_ = column;
    gridLineY_ = row;
}

void Grid::setGridLinesVisible(bool horizontal, bool vertical) {
    columnTrack_.setGridLinesVisible(horizontal);
    rowTrack_.setGridLinesVisible(vertical);
}

RESULT Grid::cellClicked(int x, int y, int button, bool pressed, RowItem* row,
                         const std::string& field) {
    IDataModel* model = rowModel();
    IComponent* record = gridRecord();
    data::RecordRef object;
    if (owner_ == nullptr || model == nullptr || record == nullptr || row == nullptr ||
        field.empty() || !rows_.findRowObject(row, object))
        return RESULT_NONE;
    // Button 2 goes to the model as a context menu with the point. For button 1, pressed activates
    // the cell, and otherwise an edit is tried.
    if (button == 2) {
        data::Record point;
        point.setValueByName("x", x).setValueByName("y", y);
        return model->cellContextMenu(record, object.record(), field, point);
    }
    if (button != 1) return RESULT_NONE;
    if (pressed) return model->activateCell(record, object.record(), field);
    bool editable = true;
    const RESULT began = owner_->beginEdit(*this, *row, field, editable);
    if (began == RESULT_OK) return RESULT_OK;
    // When beginEdit fails but leaves editable true, nothing is reported. Only a cell it marks as
    // not editable leads to a report of the current change.
    if (!editable) owner_->reportCurrentChange();
    return RESULT_NONE;
}

bool Grid::reportActivation(RowItem* row, const std::string& field) {
    IDataModel* model = rowModel();
    IComponent* record = gridRecord();
    data::RecordRef object;
    if (model == nullptr || record == nullptr || !rows_.findRowObject(row, object)) return false;
    return model->activateCell(record, object.record(), field) == RESULT_OK;
}

bool Grid::expandRow(RowItem* row) {
    if (gridRecord() == nullptr) return false;
    return rows_.expand(row);
}

bool Grid::collapseRow(RowItem* row) {
    // An edit on the row must end first; if it refuses, the row stays open and the list is not
    // touched.
    if (row != nullptr && owner_ != nullptr && !owner_->endEditIfOn(*row)) return false;
    return rows_.collapse(row);
}

bool Grid::toggleRow(RowItem* row) {
    return row != nullptr && row->open ? collapseRow(row) : expandRow(row);
}

// Turns a field's track rectangle into the caller's coordinates by adding ox and oy, then clips
// the visible part to the grid. The row must have a template, which both callers make sure of. On
// false the hit is unchanged.
bool Grid::placeField(const TemplateField& f, const TrackSegment& rowSegment, int ox, int oy,
                      int scrollX, int scrollY, GridHit& hit) const {
    FieldRect cell;
    FieldRect visible;
    if (!rowSegment.row->rowTemplate->fieldRect(f, columns_, columnTrack_, rowTrack_, rowSegment,
                                                cell, visible))
        return false;
    hit.cellRect = {cell.x1 + ox, cell.y1 + oy, cell.x2 + ox, cell.y2 + oy};
    hit.visibleRect = {std::max(visible.x1 + ox, ox), std::max(visible.y1 + oy, oy),
                       std::min(visible.x2 + ox, rect_.right - scrollX),
                       std::min(visible.y2 + oy, rect_.bottom - scrollY)};
    hit.field = f.name;
    return true;
}

// Computes the row's visible band, starting at the first column after the header. The column track
// must not be empty, because its last segment is read; both callers check that. An empty band
// answers false, though rowRect has been written by then.
bool Grid::placeRowBand(const TrackSpan& span, int ox, int oy, int scrollX, int scrollY,
                        GridHit& hit) const {
    hit.rowRect.top = std::max(oy + span.start, oy);
    hit.rowRect.bottom = std::min(oy + span.end, rect_.bottom - scrollY);
    const auto& columns = columnTrack_.segments();
    auto firstData = std::find_if(columns.begin(), columns.end(), [](const TrackSegment& s) {
        return s.part != TrackPart::Header;
    });
    hit.rowRect.left = firstData != columns.end() ? ox + firstData->start : ox;
    hit.rowRect.right = std::min(ox + columns.back().end, rect_.right - scrollX);
    return hit.rowRect.top < hit.rowRect.bottom && hit.rowRect.left < hit.rowRect.right;
}

// Finds the column and row under a point, then narrows that to a template field. A point outside
// the grid, or exactly on its edge, answers false with a cleared hit. Elsewhere inside, a
// separator alone is enough for true, even where no column or row lies.
bool Grid::hitTest(const GridQuery& query, GridHit& hit) {
    hit = GridHit();
    if (columnTrack_.empty() || rowTrack_.empty() || owner_ == nullptr) return false;
    const int ox = rect_.left - query.scrollX;
    const int oy = rect_.top - query.scrollY;
    const int px = query.x - ox;
    const int py = query.y - oy;
    if (px <= 0 || py <= 0 || px >= rect_.width() || py >= rect_.height()) return false;
    TrackSeparator separator;
    const int column = columnTrack_.separatorAt(px, kSeparatorTolerance, separator);
    hit.onSeparator = separator.found;
    hit.separatorColumn = separator.index;
    const int rowPosition = rowTrack_.segmentAt(py);
    hit.inside = true;
    if (column < 0 || rowPosition < 0) return hit.onSeparator;
    TrackSpan span;
    if (!rowTrack_.rowSpan(rowPosition, span)) return hit.onSeparator;
    if (span.header) {
        hit.header = true;
    } else {
        const TrackSegment& rowSegment = rowTrack_.segments()[rowPosition];
        RowItem* item = rowSegment.row;
        if (RecordTemplateData* t = item->rowTemplate) {
            // Track index 0 is the header column, so template column 0 sits at index 1. Over the
            // header this gives -1.
            const int templateColumn = columnTrack_.segments()[column].index - 1;
            const TemplateField* f = t->findField(templateColumn, rowSegment.templateRow);
            if (f != nullptr && f->cellType != nullptr &&
                placeField(*f, rowSegment, ox, oy, query.scrollX, query.scrollY, hit)) {
                hit.cellHit = true;
                // The separator tolerance reaches into the cells beside it. Once the point is more
                // than the margin inside the visible cell on both sides, the cell wins;
                // separatorColumn keeps its value, so onSeparator must be read first.
                if (hit.onSeparator && hit.visibleRect.left + kSeparatorCellMargin < query.x &&
                    query.x < hit.visibleRect.right - kSeparatorCellMargin)
                    hit.onSeparator = false;
            }
        }
        hit.row = item;
    }
    if (placeRowBand(span, ox, oy, query.scrollX, query.scrollY, hit)) {
        hit.rowHit = true;
        return true;
    }
    return hit.onSeparator;
}

bool Grid::locateCell(int scrollX, int scrollY, RowItem* row, const std::string& field,
                      GridHit& hit) {
    hit = GridHit();
    if (owner_ == nullptr || columnTrack_.empty() || rowTrack_.empty() || row == nullptr)
        return false;
    const auto& segments = rowTrack_.segments();
    // A row can own several segments, one for each template row. The first is enough, since
    // rowSpan gives the band of the whole row.
    auto first = std::find_if(segments.begin(), segments.end(),
                              [row](const TrackSegment& s) { return s.row == row; });
    if (first == segments.end()) return false;
    TrackSpan span;
    if (!rowTrack_.rowSpan(static_cast<int>(first - segments.begin()), span) || span.header)
        return false;
    hit.inside = true;
    const int ox = rect_.left - scrollX;
    const int oy = rect_.top - scrollY;
    const TemplateField* f =
        !field.empty() && row->rowTemplate != nullptr ? row->rowTemplate->field(field) : nullptr;
    if (f != nullptr && f->cellType != nullptr &&
        placeField(*f, *first, ox, oy, scrollX, scrollY, hit))
        hit.cellHit = hit.visibleRect.left <= hit.visibleRect.right &&
                      hit.visibleRect.top <= hit.visibleRect.bottom;
    hit.row = row;
    if (!placeRowBand(span, ox, oy, scrollX, scrollY, hit)) return false;
    hit.rowHit = true;
    return true;
}

// Works out the scroll offsets that bring a cell into view, leaving -1 for a direction that needs
// no move. marginV is the room of the vertical bar and so shortens the width; marginH does the
// same for the height.
bool Grid::offsetsForCell(RowItem* row, const std::string& field, int marginV, int marginH, int& x,
                          int& y) const {
    x = y = -1;
    const TemplateField* f =
        row != nullptr && row->rowTemplate != nullptr ? row->rowTemplate->field(field) : nullptr;
    if (f == nullptr) return false;
    const auto outside = [](long long v, int length, int margin) {
        // A far edge exactly on the limit counts as outside, but the offset computed from it is
        // the current one, which scrollToCell skips.
        return v < 0 || v >= length - margin;
    };
    const int c = f->column + 1;
    if (f->column >= columns_.lockedCount()) {
        // Positions are counted from the end of the frozen columns. With a header of 32, no locked
        // columns, widths of 80 and frozenEnd at 32, template column 2 runs from 160 to 240. At
        // offset 0 and length 200 without margin, its end is outside and x becomes 40.
        const long long a = columns_.widthSum(0, c - 1) - columnTrack_.frozenEnd();
        const long long b = a + columns_.widthSum(c, c + f->columnSpan - 1);
        const int s = columnTrack_.scrollOffset();
        const int length = columnTrack_.scrollLength();
        if (outside(a - s, length, marginV) || outside(b - s, length, marginV))
            x = static_cast<int>(std::max<long long>(0, marginV + b - length));
    }
    int position = 0;
    // Only scrolling rows have a position; for a locked row y stays -1.
    if (rows_.scrollingPosition(row, position)) {
        const RecordTemplateData& t = *row->rowTemplate;
        const long long top = position + t.rowsExtent(0, f->row - 1);
        const long long bottom = position + t.rowsExtent(0, f->rowEnd() - 1);
        const int s = rowTrack_.scrollOffset();
        const int length = rowTrack_.scrollLength();
        if (outside(top - s, length, marginH) || outside(bottom - s, length, marginH))
            y = static_cast<int>(std::max<long long>(0, marginH + bottom - length));
    }
    return x >= 0 || y >= 0;
}

void Grid::requestRedraw(int code) {
    // The redraw is queued with the code rather than done here.
    if (component_ != nullptr) RunLaterManager::instance().add(component_, data::Variant(code));
}

bool Grid::openForScroll(RowItem* row) {
    // row is used without a null test, so callers must check it first, as both scroll methods do.
    if (rows_.ancestorsOpen(*row) || row->open || gridRecord() == nullptr) return false;
    return rows_.openChain(row);
}

bool Grid::scrollToRow(RowItem* row) {
    if (row == nullptr || row->rowTemplate == nullptr) return false;
    // Opening comes before the offset is computed, because rows opened above the target move it
    // down.
    openForScroll(row);
    int offset = -1;
    const int margin = bars_.horizontalShown() ? kScrollBarRoom : 0;
    if (!rows_.offsetsForRow(row, margin, rowTrack_, offset) || offset < 0 ||
        !bars_.verticalShown())
        return false;
    int value = 0;
    // A bar already at the offset answers false, so callers can tell a real move from none.
    if (!bars_.value(true, value) || value == offset) return false;
    return bars_.setValue(true, offset);
}

bool Grid::scrollToCell(RowItem* row, const std::string& field) {
    if (row == nullptr || row->rowTemplate == nullptr || row->rowTemplate->field(field) == nullptr)
        return false;
    openForScroll(row);
    int x = -1;
    int y = -1;
    // The result is not needed: a direction without a move keeps -1 and is skipped below. Each
    // direction also needs its own bar shown.
    offsetsForCell(row, field, bars_.verticalShown() ? kScrollBarRoom : 0,
                   bars_.horizontalShown() ? kScrollBarRoom : 0, x, y);
    bool moved = false;
    int value = 0;
    if (x >= 0 && bars_.horizontalShown() && bars_.value(false, value) && value != x)
        moved |= bars_.setValue(false, x);
    if (y >= 0 && bars_.verticalShown() && bars_.value(true, value) && value != y)
        moved |= bars_.setValue(true, y);
    return moved;
}

bool Grid::wheelScroll(int direction, int step) {
    int value = 0;
    int maximum = 0;
    if (direction == 0 || !bars_.value(true, value) || !bars_.maximum(true, maximum)) return false;
    // A positive direction scrolls up and stops at 0, so value 30 with step 50 gives 0. At 0
    // already, the answer is false.
    if (direction > 0) return value >= 1 && bars_.setValue(true, std::max(0, value - step));
    const long long rows = static_cast<long long>(rows_.scrollingRows().totalHeight) +
                           rows_.lockedRows().totalHeight + std::max(0, rows_.headerHeight());
    // Scrolling down stops at the bar's maximum, and does nothing when header, locked and
    // scrolling rows together fit the height.
    if (value >= maximum || rect_.height() >= rows) return false;
    return bars_.setValue(true, std::min(maximum, value + step));
}

Grid* Grid::gridAt(const GridQuery& query) {
    if (columnTrack_.empty() || rowTrack_.empty() || owner_ == nullptr) return nullptr;
    const int px = query.x - (rect_.left - query.scrollX);
    const int py = query.y - (rect_.top - query.scrollY);
    // Uses the same strict edges as hitTest, then also requires a column and a row under the
    // point, so the blank space past the last row belongs to no grid.
    if (px <= 0 || py <= 0 || px >= rect_.width() || py >= rect_.height()) return nullptr;
    if (columnTrack_.segmentAt(px) < 0 || rowTrack_.segmentAt(py) < 0) return nullptr;
    // Nested grids inside renders come with the grid render.
    return this;
}

}  // namespace kiv::grid
