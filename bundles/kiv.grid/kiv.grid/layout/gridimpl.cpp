/*
 * Puts a component face on an engine Grid that is attached from outside: most operations check
 * grid_, forward to it and answer RESULT_NONE while none is attached. Callers name rows by handle,
 * and the handle is looked up again on each call instead of keeping a row pointer. Changes that
 * affect the screen are mostly queued as codes, and onRunLater merges a batch of them into one
 * rebuild, scroll, layout and paint. Selection and editing go on to the view-model core, and data,
 * resources and the view are reached through the grid's owner.
 */
#include "kiv.grid/layout/gridimpl.h"

#include <cstdlib>

#include <QPainter>

#include "kiv.grid/cellevents.h"
#include "kiv.grid/engine/celleditorfactory.h"
#include "kiv.grid/engine/grid.h"
#include "kiv.grid/engine/gridowner.h"
#include "kiv.grid/engine/gridpainting.h"
#include "kiv.grid/engine/recordtemplate.h"
#include "kiv.grid/engine/rowitem.h"
#include "kiv.grid/engine/viewmodelcore.h"
#include "kiv.grid/gridcanvas.h"
#include "kiv.grid/idatamodel.h"
#include "kiv.grid/idbfactory.h"
#include "kiv.grid/ieditor.h"
#include "kiv.grid/igridview.h"
#include "kiv.grid/rendernote.h"
#include "kiv.gui/signals.h"
#include "kiv/base/sysutils.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"
#include "kiv/tasks/runlater.h"

namespace kiv::grid {

// The RefAxis slot is registered under the axis interface id before the runtime data is created,
// so the slot already exists when the component is set up with its meta object and parent.
GridImpl::GridImpl(MetaObject* meta, IComponent* parent) : refAxis_("RefAxis", this) {
    plugs_.slot(refAxis_, IAxis::kInterfaceId);
    runtimeData().create(meta, this, parent, true);
}

// Clearing grid_ first makes the operations that check it behave as unattached while the plugs are
// being removed. The engine grid itself is not deleted here.
GridImpl::~GridImpl() {
    grid_ = nullptr;
    plugs_.unplugAll();
    runtimeData().release();
}

RESULT GridImpl::onRefAxisPlugged(IComponent* axis) {
    return plugs_.install("RefAxis", axis) ? RESULT_OK : RESULT_NONE;
}

// Answers RESULT_OK whatever the uninstall did, while plugging reports whether the install
// succeeded.
RESULT GridImpl::onRefAxisUnplugged(IComponent* axis) {
    plugs_.uninstall("RefAxis", axis);
    return RESULT_OK;
}

// Turns a handle into its row for the length of one call. Null covers three cases alike: no grid,
// handle 0, and a handle the grid does not find.
RowItem* GridImpl::liveRow(RowHandle row) const {
    return grid_ != nullptr && row != 0 ? grid_->row(row) : nullptr;
}

// Separates "top level" from "no such row", which liveRow cannot do. Handle 0 gives true with a
// null parent; a handle the grid does not find gives false, also with a null parent. Callers must
// therefore test the result, not the pointer. Without a grid, parent is left unwritten.
bool GridImpl::parentRow(RowHandle row, RowItem*& parent) const {
    if (grid_ == nullptr) return false;
    parent = row == 0 ? nullptr : grid_->row(row);
    return row == 0 || parent != nullptr;
}

// The reverse of liveRow: a row's handle is its serial, and 0 stands for no row, so callers can
// test the handle to choose their RESULT.
RowHandle GridImpl::handleOf(const RowItem* row) {
    return row != nullptr ? row->serial() : 0;
}

// Keeps at most one pending item per code, with one bit for each: code 3 uses bit value 8. Codes
// must stay within 0 to 31 for the shift to be valid. An item is skipped only if its bit is set
// and the component is still flagged for run-later; a leftover bit alone does not block a new
// item.
void GridImpl::queue(int code) {
    const unsigned int bit = 1u << code;
    if ((queuedCodes_ & bit) != 0 && runtimeData().mask(ComponentRuntimeData::kRunLaterBit)) return;
    // The bit is set only after the manager has accepted the item, so a refused request can be
    // queued again.
    if (RunLaterManager::instance().add(this, data::Variant(code))) queuedCodes_ |= bit;
}

// Call this only after parentRow has succeeded, since grid_ is used unchecked. A null row means
// the top level, where the change counts whether or not the root is marked open. Under a closed
// row nothing is queued, as its children are not on show.
void GridImpl::rowsChanged(RowItem* row) {
    const RowItem& holder = row != nullptr ? *row : grid_->rowAxis().root();
    if (row == nullptr || holder.open) {
        grid_->markAutoWidthPending();
        queue(kRebuild);
    }
}

// ---- run-later

RESULT GridImpl::onRunLater(const std::list<data::Variant>& items) {
    // Cleared before any work, so a code raised by the steps below is queued as a new item instead
    // of being taken for one of this batch.
    queuedCodes_ = 0;
    GridOwner* core = grid_ != nullptr ? grid_->owner() : nullptr;
    IGridView* view = core != nullptr ? core->gridView() : nullptr;
    // Without a view the batch is dropped; later changes queue afresh because the bits are already
    // cleared.
    if (view == nullptr) return RESULT_OK;
    // The items are first reduced to flags, so their order and number no longer matter. The steps
    // then run in a fixed order: rebuild, scroll, layout, paint.
    bool vertical = false, horizontal = false, layout = false, rebuild = false, repaint = false;
    bool notify = false;
    for (const data::Variant& item : items) {
        if (item.type() != type::TYPE_INT32) continue;
        switch (item.toInt32()) {
            case kVerticalScrolled:
                vertical = notify = true;
                break;
            case kHorizontalScrolled:
                horizontal = notify = true;
                break;
            case kLayout:
                layout = true;
                break;
            // Differs from kLayout only in setting notify, which makes the view drop its hover
            // state once painting has finished.
            case kLayoutClearHover:
                layout = notify = true;
                break;
            // New row lists make the old layout and the hovered cell stale, so a rebuild brings
            // both follow-up steps with it.
            case kRebuild:
                rebuild = layout = notify = true;
                break;
            case kRepaint:
                repaint = true;
                break;
            default:
                break;
        }
    }
    const unsigned int t0 = getTickCount();
    // Must come before scrolling and layout, which would otherwise work on the old row lists.
    if (rebuild) grid_->rowAxis().rebuildLists();
    bool moved = false;
    int value = 0;
    // The bar's present value is read here instead of being carried in the item, so ten scroll
    // signals in one batch end in a single move to the last position. The axis that is not
    // concerned is passed as -1.
    if (vertical && grid_->scrollBars().value(true, value)) {
        grid_->setScrollPos(-1, value);
        moved = true;
    }
    if (horizontal && grid_->scrollBars().value(false, value)) {
        grid_->setScrollPos(value, -1);
        moved = true;
    }
    // Gives no new position for either axis; this call is the layout step itself, and it runs
    // after the scroll values have been applied.
    if (layout) grid_->setScrollPos(-1, -1);
    // A lone repaint needs no canvas and goes straight to the closing step. After a layout or a
    // move, the result of directPaint takes over this flag.
    bool finish = repaint;
    // A view painting in its paint events had the grid's rectangle updated: no whole update.
    bool updated = false;
    if (layout || moved) {
        const ItemRect& r = grid_->rect();
        GridCanvas canvas;
        // A view handing out an image clears the grid's rectangle in it for a transparent grid.
        const bool transparent = grid_->colors().transparent();
        if (view->canvas(r.left, r.top, r.right, r.bottom, transparent, canvas) == RESULT_OK &&
            (canvas.image != nullptr || canvas.surface != nullptr)) {
            // The view is told here, so repaint is cleared to keep the closing step from telling
            // it a second time. Example: a batch of kVerticalScrolled and kRepaint with an image
            // canvas, where directPaint returns true, gives one gridRepainted, one clearHover and
            // one update.
            view->gridRepainted(this);
            repaint = false;
            finish = directPaint(*grid_, canvas);
            updated = canvas.image == nullptr;
        }
    }
    if (finish) {
        if (notify) view->clearHover();
        if (repaint) view->gridRepainted(this);
        if (!updated) view->update();
    }
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32.
    unsigned int elapsed = getTickCount() - t0;
    // The array carries the address of the local elapsed, so a receiver must copy the number and
    // not keep the pointer.
    void* args[] = {ProcArgs::countSlot(1), &elapsed};
    sendNotify(renderTimeNote(), args);
    return RESULT_OK;
}

// Only queues the work and returns; the screen changes when onRunLater handles the batch. A full
// redraw also drops the hover state.
RESULT GridImpl::redraw(bool full) {
    if (grid_ == nullptr) return RESULT_NONE;
    queue(full ? kLayoutClearHover : kLayout);
    return RESULT_OK;
}

// The new value is ignored on purpose: onRunLater asks the bar itself, which by then may have
// moved further.
RESULT GridImpl::onHoriScrollChanged(int) {
    if (grid_ != nullptr) queue(kHorizontalScrolled);
    return RESULT_OK;
}

RESULT GridImpl::onVertScrollChanged(int) {
    if (grid_ != nullptr) queue(kVerticalScrolled);
    return RESULT_OK;
}

// Can be called repeatedly: each bar has its own flag, so a connected one is not connected twice,
// while a bar that was absent or failed to connect gets another try. The handlers are found by
// name, so renaming onHoriScrollChanged or onVertScrollChanged means changing these strings too. A
// missing bar is no failure.
RESULT GridImpl::connectScrollBars() {
    if (grid_ == nullptr) return RESULT_NONE;
    const EventId valueChanged(gui::kSliderValueChangedSignal.id,
                               gui::kSliderValueChangedSignal.key);
    IComponent* horizontal = grid_->scrollBars().horizontal();
    if (horizontal != nullptr && !horizontalConnected_)
        horizontalConnected_ =
            connectSignal(horizontal, valueChanged, this, "onHoriScrollChanged", false);
    IComponent* vertical = grid_->scrollBars().vertical();
    if (vertical != nullptr && !verticalConnected_)
        verticalConnected_ =
            connectSignal(vertical, valueChanged, this, "onVertScrollChanged", false);
    return RESULT_OK;
}

// ---- helper services

IComponent* GridImpl::resource() {
    // Follows the chain from grid to owner to data model, and a gap anywhere in it gives null.
    // dbFactory takes the same path.
    GridOwner* core = grid_ != nullptr ? grid_->owner() : nullptr;
    IDataModel* model = core != nullptr ? core->dataModel() : nullptr;
    return model != nullptr ? model->resource() : nullptr;
}

IComponent* GridImpl::widget() {
    GridOwner* core = grid_ != nullptr ? grid_->owner() : nullptr;
    return core != nullptr ? core->gridView() : nullptr;
}

IComponent* GridImpl::dbFactory() {
    GridOwner* core = grid_ != nullptr ? grid_->owner() : nullptr;
    IDataModel* model = core != nullptr ? core->dataModel() : nullptr;
    return model != nullptr ? model->dbFactory() : nullptr;
}

// Works in stages: find the row, the factory and the grid's record, ask the model whether the
// field may be edited, make the editor from the field's cell type, then create its widget and load
// the value. The editor argument is written only at the end, so a refusal leaves it as it was.
RESULT GridImpl::createEditor(RowHandle row, const std::string& field, IComponent*& editor) {
    RowItem* item = liveRow(row);
    GridOwner* owner = grid_ != nullptr ? grid_->owner() : nullptr;
    IDataModel* model = owner != nullptr ? owner->dataModel() : nullptr;
    IDBFactory* factory = model != nullptr ? IDBFactory::cast(model->dbFactory()) : nullptr;
    // Asked for only when a factory was found, which also proves that grid_ and model are set; the
    // single test below then covers the whole chain.
    IComponent* record = factory != nullptr ? grid_->gridRecord() : nullptr;
    if (item == nullptr || record == nullptr) return RESULT_NONE;
    data::RecordRef object;
    grid_->rowAxis().findRowObject(item, object);
    data::Record none;
    // A row without an object gets an empty local record, so the model always receives a valid
    // reference. That record ends with this call.
    data::Record& target = object.isEmpty() ? none : const_cast<data::Record&>(object.record());
    bool editable = true;
    if (model->canEdit(record, target, field, editable) != RESULT_OK) return RESULT_NONE;
    TemplateField* f = item->rowTemplate != nullptr ? item->rowTemplate->field(field) : nullptr;
    if (f == nullptr || f->cellType == nullptr) return RESULT_NONE;
    IComponent* made = makeCellEditor(*factory, *f->cellType);
    IEditor* cellEditor = IEditor::cast(made);
    if (cellEditor == nullptr) return RESULT_NONE;
    cellEditor->create(this, row, field, f->style(owner->styleTable()),
                       static_cast<IComponent*>(owner->gridView()));
    cellEditor->setRequiredStatus(f->required);
    // The widget can only be checked after create. An editor that made none is of no use in a
    // cell, so it is released here before the failure is reported.
    if (cellEditor->widget() == nullptr) {
        made->release();
        return RESULT_NONE;
    }
    // The value is loaded last, once the editor is bound to its cell and has a widget to show it.
    model->loadEditor(record, target, field, made);
    editor = made;
    return RESULT_OK;
}

RESULT GridImpl::toggleRow(RowHandle row) {
    RowItem* item = liveRow(row);
    return item != nullptr && grid_->toggleRow(item) ? RESULT_OK : RESULT_NONE;
}

// The image is written in both cases: null when the core or the frame is missing, so no stale
// pointer stays with the caller.
RESULT GridImpl::animationFrame(const std::string& animation, IComponent*& image) {
    ViewModelCore* owner = core();
    image = owner != nullptr ? owner->animationFrame(animation) : nullptr;
    return image != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT GridImpl::addAnimationCell(const std::string& animation, RowHandle row,
                                  const std::string& field) {
    RowItem* item = liveRow(row);
    if (item == nullptr) return RESULT_NONE;
    grid_->registerAnimatedCell(animation, item, field);
    return RESULT_OK;
}

// ---- layout item

RESULT GridImpl::setSize(int width, int height) {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->setSize(width, height);
    return RESULT_OK;
}

RESULT GridImpl::size(int& width, int& height) {
    if (grid_ == nullptr) return RESULT_NONE;
    width = grid_->width();
    height = grid_->height();
    return RESULT_OK;
}

// The engine's minimum may carry a sign; callers get the bare size, so -120 is reported as 120.
RESULT GridImpl::minimumSize(int& width, int& height) {
    if (grid_ == nullptr) return RESULT_NONE;
    width = std::abs(grid_->minimumWidth());
    height = std::abs(grid_->minimumHeight());
    return RESULT_OK;
}

RESULT GridImpl::setPosition(int x, int y) {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->setPosition(x, y);
    return RESULT_OK;
}

RESULT GridImpl::position(int& x, int& y) {
    if (grid_ == nullptr) return RESULT_NONE;
    x = grid_->x();
    y = grid_->y();
    return RESULT_OK;
}

RESULT GridImpl::setSizeHints(int width, int height, int minimumWidth, int minimumHeight,
                              int alignmentHint) {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->setSizeHints(width, height, minimumWidth, minimumHeight, alignmentHint);
    return RESULT_OK;
}

// A yes or no given as a RESULT: RESULT_NONE means either "not fixed" or "no grid attached".
RESULT GridImpl::isFixedWidth() {
    return grid_ != nullptr && grid_->isFixedWidth() ? RESULT_OK : RESULT_NONE;
}

RESULT GridImpl::isFixedHeight() {
    return grid_ != nullptr && grid_->isFixedHeight() ? RESULT_OK : RESULT_NONE;
}

// Translates the flat context into the engine's paint area. The clip is passed on as given, while
// area is the viewport placed at the scroll offset.
RESULT GridImpl::paint(DrawContext& context) {
    if (grid_ == nullptr || context.painter == nullptr) return RESULT_NONE;
    GridPaintArea at;
    at.scrollX = context.scrollX;
    at.scrollY = context.scrollY;
    at.clip = QRect(context.clipX, context.clipY, context.clipWidth, context.clipHeight);
    at.area = QRect(context.scrollX, context.scrollY, context.viewWidth, context.viewHeight);
    at.viewWidth = context.viewWidth;
    at.viewHeight = context.viewHeight;
    // A layout's grid shows inside the viewport; a nested one inside its cell's visible part.
    const ItemRect& r = grid_->rect();
    const QRect shown(context.shownX, context.shownY, context.shownWidth, context.shownHeight);
    // A grid inside a layout is moved by the scroll offset and cut to the viewport. Example: a 300
    // by 200 grid at (100, 50), scrolled down by 80 in an 800 by 600 view, starts at y -30 and is
    // cut to (100, 0) with size 300 by 170. A grid without a parent layout uses the shown
    // rectangle from the context, or the clip if that is empty.
    if (grid_->parentLayout() != nullptr)
        at.shown = QRect(r.left - at.scrollX, r.top - at.scrollY, r.width(), r.height()) &
                   QRect(0, 0, at.viewWidth, at.viewHeight);
    else
        at.shown = shown.isEmpty() ? at.clip : shown;
    paintGrid(*grid_, *context.painter, at);
    return RESULT_OK;
}

// Answers RESULT_OK even without a grid, unlike its neighbours, so a caller cannot use it to test
// for attachment.
RESULT GridImpl::layout(int left, int top, int right, int bottom) {
    if (grid_ != nullptr) grid_->place(ItemRect{left, top, right, bottom});
    return RESULT_OK;
}

// ---- settings

RESULT GridImpl::id(std::string& id) {
    if (grid_ == nullptr) return RESULT_NONE;
    id = grid_->id();
    return RESULT_OK;
}

RESULT GridImpl::setGridLinesVisible(bool horizontal, bool vertical) {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->setGridLinesVisible(horizontal, vertical);
    return RESULT_OK;
}

RESULT GridImpl::gridLinesVisible(bool& horizontal, bool& vertical) {
    if (grid_ == nullptr) return RESULT_NONE;
    // The horizontal flag is read from the column track and the vertical one from the row track;
    // exchanging the tracks would exchange the two answers.
    horizontal = grid_->columnTrack().gridLinesVisible();
    vertical = grid_->rowTrack().gridLinesVisible();
    return RESULT_OK;
}

RESULT GridImpl::setSelectMode(int mode) {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->setSelectMode(mode);
    return RESULT_OK;
}

RESULT GridImpl::selectMode(int& mode) {
    if (grid_ == nullptr) return RESULT_NONE;
    mode = grid_->selectMode();
    return RESULT_OK;
}

RESULT GridImpl::setSupportHighlight(bool on) {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->setSupportHighlight(on);
    return RESULT_OK;
}

RESULT GridImpl::supportHighlight(bool& on) {
    if (grid_ == nullptr) return RESULT_NONE;
    on = grid_->supportHighlight();
    return RESULT_OK;
}

RESULT GridImpl::setSupportResize(bool on) {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->setSupportResize(on);
    return RESULT_OK;
}

RESULT GridImpl::supportResize(bool& on) {
    if (grid_ == nullptr) return RESULT_NONE;
    on = grid_->supportResize();
    return RESULT_OK;
}

RESULT GridImpl::setHighlightColor(unsigned int color) {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->colors().setHighlight(color);
    return RESULT_OK;
}

RESULT GridImpl::highlightColor(unsigned int& color) {
    if (grid_ == nullptr) return RESULT_NONE;
    color = grid_->colors().highlight();
    return RESULT_OK;
}

RESULT GridImpl::setSelectedColor(unsigned int color) {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->colors().setSelected(color);
    return RESULT_OK;
}

RESULT GridImpl::selectedColor(unsigned int& color) {
    if (grid_ == nullptr) return RESULT_NONE;
    color = grid_->colors().selected();
    return RESULT_OK;
}

RESULT GridImpl::setGridColor(unsigned int color) {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->colors().setGridLine(color);
    return RESULT_OK;
}

RESULT GridImpl::gridColor(unsigned int& color) {
    if (grid_ == nullptr) return RESULT_NONE;
    color = grid_->colors().gridLine();
    return RESULT_OK;
}

RESULT GridImpl::setStartGridLine(int x, int y) {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->setStartGridLine(x, y);
    return RESULT_OK;
}

RESULT GridImpl::startGridLine(int& x, int& y) {
    if (grid_ == nullptr) return RESULT_NONE;
    x = grid_->startGridLineX();
    y = grid_->startGridLineY();
    return RESULT_OK;
}

RESULT GridImpl::setStretchLastHoriCell(bool on) {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->setStretchLastCell(on);
    return RESULT_OK;
}

RESULT GridImpl::setAllowDragHoriSize(bool on) {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->setAllowDragColumnSize(on);
    return RESULT_OK;
}

RESULT GridImpl::allowDragHoriSize(bool& on) {
    // Written before the attachment test, so an unattached grid yields false here, where most
    // other getters leave the argument untouched.
    on = grid_ != nullptr && grid_->allowDragColumnSize();
    return grid_ != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT GridImpl::setBackgroundColor(unsigned int color) {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->colors().setBackground(color);
    return RESULT_OK;
}

RESULT GridImpl::backgroundColor(unsigned int& color) {
    if (grid_ == nullptr) return RESULT_NONE;
    color = grid_->colors().backgroundPacked();
    return RESULT_OK;
}

RESULT GridImpl::setDrawShadow(bool on) {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->setDrawShadow(on);
    return RESULT_OK;
}

RESULT GridImpl::drawShadow(bool& on) {
    if (grid_ == nullptr) return RESULT_NONE;
    on = grid_->drawShadow();
    return RESULT_OK;
}

RESULT GridImpl::setBorderStyle(int style, unsigned int color) {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->setBorder(style, color);
    return RESULT_OK;
}

RESULT GridImpl::borderStyle(int& style, unsigned int& color) {
    if (grid_ == nullptr) return RESULT_NONE;
    style = grid_->borderStyle();
    const QColor& c = grid_->borderColor();
    // Packs blue, green and red downwards under a full alpha byte: red 0x11, green 0x22 and blue
    // 0x33 give 0xFF332211. The border's own alpha is not reported.
    color = 0xFF000000u | static_cast<unsigned int>(c.blue()) << 16 |
            static_cast<unsigned int>(c.green()) << 8 | static_cast<unsigned int>(c.red());
    return RESULT_OK;
}

IComponent* GridImpl::viewModel() {
    GridOwner* core = grid_ != nullptr ? grid_->owner() : nullptr;
    return core != nullptr ? core->viewModel() : nullptr;
}

IComponent* GridImpl::columnAxis() {
    return grid_ != nullptr ? grid_->columnAxisComponent() : nullptr;
}

IComponent* GridImpl::rowAxis() {
    return grid_ != nullptr ? grid_->rowAxisComponent() : nullptr;
}

// Stores the pointer without taking ownership. Passing null detaches the grid and answers
// RESULT_NONE, which in that case is the expected result.
RESULT GridImpl::attachGrid(Grid* grid) {
    grid_ = grid;
    return grid != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT GridImpl::setColumnConstraint(int index, int minimum, int maximum, bool fixed) {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->columnAxis().setConstraint(index, minimum, maximum, fixed);
    return RESULT_OK;
}

// ---- rows

RESULT GridImpl::rowOf(const data::RecordRef& object, RowHandle& row) {
    if (grid_ == nullptr) return RESULT_NONE;
    // Uses rowByObject, where hasOpenChildren asks for a made row; keep the two apart, since a
    // mere question about open children should not make rows.
    row = handleOf(grid_->rowAxis().rowByObject(object));
    return row != 0 ? RESULT_OK : RESULT_NONE;
}

RESULT GridImpl::hasOpenChildren(const data::RecordRef& object) {
    // A row not made yet is closed.
    RowItem* row = grid_ != nullptr ? grid_->rowAxis().madeRowByObject(object) : nullptr;
    return row != nullptr && row->open && row->childCount() > 0 ? RESULT_OK : RESULT_NONE;
}

RESULT GridImpl::scrollToRow(RowHandle row) {
    RowItem* item = liveRow(row);
    return item != nullptr && grid_->scrollToRow(item) ? RESULT_OK : RESULT_NONE;
}

RESULT GridImpl::scrollToCell(RowHandle row, const std::string& field) {
    RowItem* item = liveRow(row);
    return item != nullptr && grid_->scrollToCell(item, field) ? RESULT_OK : RESULT_NONE;
}

RESULT GridImpl::setScrollPos(int x, int y) {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->setScrollPos(x, y);
    return RESULT_OK;
}

RESULT GridImpl::relayout() {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->relayout();
    return RESULT_OK;
}

// Handle 0 is valid and selects no row: with exclusive it clears the selection, without it nothing
// changes. A handle that finds no row is refused. RESULT_OK says the request was valid, not that
// the selection changed.
RESULT GridImpl::selectRow(RowHandle row, bool exclusive) {
    RowItem* item = liveRow(row);
    if (grid_ == nullptr || (row != 0 && item == nullptr)) return RESULT_NONE;
    selectInCore(item, exclusive);
    return RESULT_OK;
}

// Returns whether the selection changed. A row that is already selected ends the call before the
// clearing step, so other selected rows stay selected even with exclusive set.
bool GridImpl::selectInCore(RowItem* row, bool exclusive) {
    // A core can only be reached through an attached grid, so past this test grid_ needs no check
    // of its own.
    ViewModelCore* owner = core();
    if (owner == nullptr || (row != nullptr && owner->isSelected(row))) return false;
    bool changed = false;
    if (exclusive && !owner->selection().empty()) {
        owner->clearSelection();
        changed = true;
    }
    GridCanvas canvas;
    IGridView* view = owner->gridView();
    // The canvas is wanted for its scroll position alone; nothing is painted into it here. Without
    // a view or a canvas no row is selected, though an exclusive call has already cleared the old
    // selection.
    if (row != nullptr && view != nullptr &&
        view->canvas(0, 0, -1, -1, false, canvas) == RESULT_OK) {
        // Locating a cell needs filled tracks, and these are still empty before the first layout.
        if (grid_->columnTrack().empty() || grid_->rowTrack().empty()) grid_->relayout();
        GridHit hit;
        if (grid_->locateCell(canvas.scrollX, canvas.scrollY, row, std::string(), hit)) {
            changed |= owner->selectCell(CellRef::fromHit(grid_, hit));
        } else {
            // The row could not be located, for instance below a closed parent, so the cell is put
            // together by hand: marked as a row hit and given the template's first field, if there
            // is one.
            CellRef cell;
            cell.grid = grid_;
            cell.row = row;
            cell.rowHit = true;
            const TemplateField* first =
                row->rowTemplate != nullptr ? row->rowTemplate->fieldAt(0) : nullptr;
            if (first != nullptr) cell.field = first->name;
            // Opening the ancestors changes which rows are listed, hence a rebuild; if they were
            // open already, the repaint below is enough.
            if (!grid_->rowAxis().ancestorsOpen(*row) && grid_->rowAxis().openChain(row))
                queue(kRebuild);
            changed |= owner->selectCell(cell);
        }
    }
    if (changed) queue(kRepaint);
    return changed;
}

RESULT GridImpl::clearRows() {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->rowAxis().clearRows();
    return RESULT_OK;
}

RESULT GridImpl::isAttached() {
    return grid_ != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT GridImpl::setAlternateColors(unsigned int first, unsigned int second, bool perRow) {
    if (grid_ == nullptr) return RESULT_NONE;
    grid_->colors().setAlternateColors(first, second, perRow);
    return RESULT_OK;
}

RESULT GridImpl::topRow(int index, RowHandle& row) {
    if (grid_ == nullptr) return RESULT_NONE;
    row = handleOf(grid_->rowAxis().topRow(index));
    return row != 0 ? RESULT_OK : RESULT_NONE;
}

RESULT GridImpl::childRow(RowHandle parent, int index, RowHandle& row) {
    // Top-level rows have no parent row to look up, so handle 0 takes its own path and a null item
    // below can only mean a failed lookup.
    if (parent == 0) return topRow(index, row);
    RowItem* item = liveRow(parent);
    if (item == nullptr) return RESULT_NONE;
    // Asking for a child may load more children. Comparing the count before and after shows
    // whether that happened, and only then is a rebuild queued.
    const int loaded = item->childCount();
    row = handleOf(grid_->rowAxis().childRow(item, index));
    if (item->childCount() != loaded) queue(kRebuild);
    return row != 0 ? RESULT_OK : RESULT_NONE;
}

RESULT GridImpl::expandRow(RowHandle row) {
    RowItem* item = liveRow(row);
    return item != nullptr && grid_->expandRow(item) ? RESULT_OK : RESULT_NONE;
}

RESULT GridImpl::collapseRow(RowHandle row) {
    RowItem* item = liveRow(row);
    return item != nullptr && grid_->collapseRow(item) ? RESULT_OK : RESULT_NONE;
}

// Has three scopes. Handle 0 resets the whole grid and ignores field, notify and recursive; a row
// with a field refreshes that one cell; a row without a field resets the row, with its descendants
// if recursive is set. Only the two wider scopes mark the automatic widths for a new calculation.
RESULT GridImpl::resetRenders(RowHandle row, const std::string& field, bool notify,
                              bool recursive) {
    RowItem* parent = nullptr;
    if (!parentRow(row, parent)) return RESULT_NONE;
    RowAxis& rows = grid_->rowAxis();
    if (parent == nullptr) {
        if (rows.root().childCount() == 0) return RESULT_NONE;
        rows.resetRenders(&rows.root(), true);
        grid_->markAutoWidthPending();
    } else if (!field.empty()) {
        rows.refreshCell(parent, field);
        // The open editor of that cell shows the new value too.
        if (ViewModelCore* owner = notify ? core() : nullptr) owner->reloadEditor(parent, field);
    } else {
        rows.resetRenders(parent, recursive);
        grid_->markAutoWidthPending();
    }
    // The set of rows is unchanged, so a layout is enough and the row lists need no rebuild.
    queue(kLayout);
    return RESULT_OK;
}

// Handles that no longer find a row are skipped. RESULT_NONE can simply mean that no row reported
// a change; a layout is still queued then, even for an empty list.
RESULT GridImpl::refreshRows(const std::vector<RowHandle>& rows, bool resetRenders) {
    if (grid_ == nullptr || grid_->gridRecord() == nullptr) return RESULT_NONE;
    bool changed = false;
    for (RowHandle handle : rows) {
        // The compound assignment calls refreshRow for each live row; a short-circuiting "changed
        // || ..." would stop refreshing after the first change.
        if (RowItem* row = liveRow(handle))
            changed |= grid_->rowAxis().refreshRow(row, resetRenders);
    }
    queue(changed ? kRebuild : kLayout);
    return changed ? RESULT_OK : RESULT_NONE;
}

RESULT GridImpl::reorderChildren(RowHandle row, const std::vector<int>& order) {
    RowItem* parent = nullptr;
    if (!parentRow(row, parent) || grid_->gridRecord() == nullptr) return RESULT_NONE;
    if (grid_->rowAxis().reorderChildren(parent, order)) queue(kRebuild);
    // An order that changes nothing is still a success; it just queues no rebuild.
    return RESULT_OK;
}

RESULT GridImpl::appendChild(RowHandle row) {
    return appendChildRow(row, false);
}

RESULT GridImpl::appendChildOfBound(RowHandle row) {
    return appendChildRow(row, true);
}

// Shared by both append operations; ofBound only picks the axis call. A closed parent still gets a
// layout, because gaining a child can change how the parent itself is drawn. This is why
// rowsChanged, which queues nothing in that case, is not used here.
RESULT GridImpl::appendChildRow(RowHandle row, bool ofBound) {
    RowItem* parent = nullptr;
    if (!parentRow(row, parent)) return RESULT_NONE;
    RowAxis& axis = grid_->rowAxis();
    if (!(ofBound ? axis.appendChildOfBound(parent) : axis.appendChild(parent))) return RESULT_NONE;
    const RowItem& holder = parent != nullptr ? *parent : axis.root();
    if (parent == nullptr || holder.open) {
        grid_->markAutoWidthPending();
        queue(kRebuild);
    } else {
        queue(kLayout);
    }
    return RESULT_OK;
}

RESULT GridImpl::insertChild(RowHandle row, int index) {
    RowItem* parent = nullptr;
    // The index is judged by the axis, after parentRow has made sure that the grid exists; the
    // order of the two tests matters.
    if (!parentRow(row, parent) || !grid_->rowAxis().insertChild(parent, index)) return RESULT_NONE;
    rowsChanged(parent);
    return RESULT_OK;
}

RESULT GridImpl::removeChild(RowHandle row, int index) {
    RowItem* parent = nullptr;
    if (!parentRow(row, parent) || !grid_->rowAxis().removeChild(parent, index)) return RESULT_NONE;
    rowsChanged(parent);
    return RESULT_OK;
}

RESULT GridImpl::swapChildren(RowHandle row, int i, int j) {
    RowItem* parent = nullptr;
    if (!parentRow(row, parent) || !grid_->rowAxis().swapChildren(parent, i, j)) return RESULT_NONE;
    // Queued even under a closed row, without the open test of rowsChanged. Widths are not marked,
    // since the same rows only change places; moveChild does likewise.
    queue(kRebuild);
    return RESULT_OK;
}

RESULT GridImpl::moveChild(RowHandle row, int from, int to) {
    RowItem* parent = nullptr;
    if (!parentRow(row, parent) || !grid_->rowAxis().moveChild(parent, from, to))
        return RESULT_NONE;
    queue(kRebuild);
    return RESULT_OK;
}

// The editor events end in the view-model core; a grid without one answers 0.
ViewModelCore* GridImpl::core() const {
    // The cast gives null both for a missing owner and for an owner of another kind, so callers
    // need just one test.
    return grid_ != nullptr ? dynamic_cast<ViewModelCore*>(grid_->owner()) : nullptr;
}

// The four edit operations pass the editor on untouched and return the core's answer, so the rules
// for which editor is current belong to the core.
RESULT GridImpl::commitEdit(IComponent* editor) {
    ViewModelCore* owner = core();
    return owner != nullptr ? owner->commitEdit(editor) : RESULT_NONE;
}

RESULT GridImpl::cancelEdit(IComponent* editor) {
    ViewModelCore* owner = core();
    return owner != nullptr ? owner->cancelEdit(editor) : RESULT_NONE;
}

RESULT GridImpl::nextEdit(IComponent* editor) {
    ViewModelCore* owner = core();
    return owner != nullptr ? owner->nextEdit(editor) : RESULT_NONE;
}

RESULT GridImpl::editorChanged(IComponent* editor) {
    ViewModelCore* owner = core();
    return owner != nullptr ? owner->editorChanged(editor) : RESULT_NONE;
}

}  // namespace kiv::grid
