/*
 * Paints a view model's layout in a Qt widget and turns mouse, wheel and key events into calls on
 * the model's core, for selection, cell editing, column resizing and scrolling. The core is
 * fetched through the owner when first needed and then cached, and the event handlers do nothing
 * with the layout while there is none. fitTo keeps the layout, the visible size and the scroll
 * bars in step. The mouse handlers act on the hover cell held by the core, which updateHover
 * refreshes from the pointer position.
 */
#include "kiv.grid/view/kivgridview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "kiv.grid/cellevents.h"
#include "kiv.grid/cellfill.h"
#include "kiv.grid/engine/recordtemplate.h"
#include "kiv.grid/engine/rowitem.h"
#include "kiv.grid/idatamodel.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/igridview.h"
#include "kiv.grid/ilayout.h"
#include "kiv.grid/irender.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv.grid/rendernote.h"
#include "kiv/base/sysutils.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/procargs.h"
#include "kiv/data/recordref.h"

namespace kiv::grid {

namespace {

// The engine grid behind a "kiv.grid.Grid" component, null for anything else.
Grid* engineGridOf(IComponent* component) {
    if (IGrid::cast(component) == nullptr) return nullptr;
    // The cast is unchecked and relies on the owner of an IGrid component being the engine grid.
    return reinterpret_cast<Grid*>(component->owner());
}

}  // namespace

KivGridView::KivGridView(QWidget* parent)
    : SizeHinted<QWidget>(parent),
      lastWheel_(getTickCount()),
      horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)) {
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::StrongFocus);
    // Both bars stay hidden until updateScrollBars finds content larger than the view. Their own
    // arrow cursor keeps the split cursor of a column separator from showing over them.
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        bar->setMinimum(0);
        bar->setTracking(true);
        bar->hide();
        bar->setCursor(Qt::ArrowCursor);
    }
    connect(horizontal_, &QScrollBar::valueChanged, this, &KivGridView::onHoriScroll);
    connect(vertical_, &QScrollBar::valueChanged, this, &KivGridView::onVertScroll);
}

KivGridView::~KivGridView() = default;

// The cached core belongs to the former owner's model, so it goes together with that owner.
void KivGridView::setOwner(IGridView* owner) {
    owner_ = owner;
    core_ = nullptr;
}

// A failed lookup is not cached, so a model plugged in later is found at the next call. A found
// core stays until setOwner or forgetCore drops it, which is why a change of model has to call one
// of them.
ViewModelCore* KivGridView::core() {
    if (owner_ == nullptr) return nullptr;
    if (core_ == nullptr) {
        IViewModel* model = IViewModel::cast(owner_->viewModel());
        if (model != nullptr) core_ = reinterpret_cast<ViewModelCore*>(model->owner());
    }
    return core_;
}

bool KivGridView::layoutPresent() {
    ViewModelCore* c = core();
    return c != nullptr && ILayout::cast(c->layout()) != nullptr;
}

// ---- size, layout and bars

bool KivGridView::fitTo(int width, int height) {
    // Neither the core nor the layout is tested here: callers check both first. The result is true
    // only when the layout was really resized.
    ILayout* layout = ILayout::cast(core()->layout());
    int minWidth = 0;
    int minHeight = 0;
    layout->minimumSize(minWidth, minHeight);
    if (minimumWidth() != minWidth || minimumHeight() != minHeight) {
        // Raising the minimum can enlarge the widget, while width and height still hold the size
        // passed in, so they are raised along with it.
        setMinimumSize(std::min(minWidth, kMaxLayoutSide), std::min(minHeight, kMaxLayoutSide));
        // A layout asking for more than the cap scrolls instead.
        width = std::max(width, std::min(minWidth, kMaxLayoutSide));
        height = std::max(height, std::min(minHeight, kMaxLayoutSide));
    }
    viewWidth_ = width;
    viewHeight_ = height;
    // A side under 3 pixels is not laid out at all, and a size that laidOut_ already holds is not
    // laid out twice.
    if (width < 3 || height < 3 || laidOut_ == QSize(width, height)) return false;
    laidOut_ = QSize(width, height);
    // The layout is resized first because the bars are measured from its content size. The hover
    // goes last, since its cell may no longer lie under the pointer.
    core()->resizeLayout(width, height);
    updateScrollBars();
    clearHover();
    return true;
}

RESULT KivGridView::relayout() {
    if (core() == nullptr || !layoutPresent()) return RESULT_NONE;
    // An unchanged size is still a success; it just needs no new painting.
    if (fitTo(this->width(), this->height())) update();
    return RESULT_OK;
}

void KivGridView::repaintLayout() {
    // repaint paints at once and would recurse inside a paint event, so a request that comes while
    // the core is painting is queued with update instead.
    if (inPaint_)
        update();
    else
        repaint();
}

// The resize's paint event follows.
void KivGridView::resizeEvent(QResizeEvent*) {
    if (core() != nullptr && layoutPresent()) fitTo(this->width(), this->height());
}

bool KivGridView::updateScrollBars() {
    // Expects viewWidth_ and viewHeight_ to hold the full widget size on entry, as fitTo leaves
    // them, and takes the bars' share off.
    const int w = viewWidth_;
    const int h = viewHeight_;
    int contentWidth = 0;
    int contentHeight = 0;
    if (ILayout* layout = ILayout::cast(core()->layout()))
        layout->size(contentWidth, contentHeight);
    bool needH = w < contentWidth;
    if (needH) viewHeight_ = h - kBarSize;
    const bool needV = viewHeight_ < contentHeight;
    if (needV) viewWidth_ = w - kBarSize;
    // The vertical bar narrows the view, which can call for a horizontal bar that was not needed
    // before. Content 295 wide and 500 high in a 300 by 400 view fits in width at first; once the
    // vertical bar has taken kBarSize off the 300, it no longer fits if less than 295 is left.
    if (needV && !needH && viewWidth_ < contentWidth) {
        needH = true;
        viewHeight_ = h - kBarSize;
    }
    // Setting the range and value would emit valueChanged and run the scroll handlers halfway
    // through this update, so both bars are silenced until the function ends.
    const QSignalBlocker holdH(horizontal_);
    const QSignalBlocker holdV(vertical_);
    if (needH) {
        // Content of 500 in a view of 400 gives a maximum of 101, one pixel beyond the point where
        // the end of the content meets the edge. The vertical bar follows the same rule.
        horizontal_->setMaximum(contentWidth - viewWidth_ + 1);
        horizontal_->setValue(scrollX_);
        // With both bars shown each one stops short of the corner, so they do not overlap.
        horizontal_->setGeometry(0, h - kBarSize, needV ? w - kBarSize : w, kBarSize);
        horizontal_->setPageStep(viewWidth_);
    } else {
        // Without a bar the user could not scroll back, so the offset returns to 0.
        scrollX_ = 0;
    }
    if (needV) {
        vertical_->setMaximum(contentHeight - viewHeight_ + 1);
        vertical_->setValue(scrollY_);
        vertical_->setGeometry(w - kBarSize, 0, kBarSize, needH ? h - kBarSize : h);
        vertical_->setPageStep(viewHeight_);
    } else {
        scrollY_ = 0;
    }
    horizontal_->setVisible(needH);
    vertical_->setVisible(needV);
    horizontal_->raise();
    vertical_->raise();
    // The selection rectangles depend on the viewport, so they are worked out once sizes and
    // offsets are settled.
    core()->updateSelectionRects(viewport());
    return needH || needV;
}

void KivGridView::scrolledTo(int x, int y) {
    scrollX_ = x;
    scrollY_ = y;
    horizontal_->raise();
    vertical_->raise();
    // Scrolling moves other content under the pointer and shifts the selected rows, so the hover
    // is dropped and the selection rectangles are computed anew.
    if (ViewModelCore* c = core()) {
        c->clearHoverCell();
        c->updateSelectionRects(viewport());
    }
    update();
}

// ---- painting

void KivGridView::paintEvent(QPaintEvent* event) {
    if (core() == nullptr || !layoutPresent()) {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(250, 250, 250, 255));
        return;
    }
    // Bound after its last resize: laid out at its first paint.
    if (laidOut_.isEmpty()) fitTo(this->width(), this->height());
    if (viewWidth_ <= 2 || viewHeight_ <= 2) return;
    QPainter painter(this);
    paintLayout(painter, event->region());
}

void KivGridView::paintLayout(QPainter& painter, const QRegion& region) {
    const unsigned int start = getTickCount();
    // The clip is cut to the visible size, which leaves out the strips that the scroll bars take.
    const QRect clip = region.boundingRect() & QRect(0, 0, viewWidth_, viewHeight_);
    DrawContext context;
    context.owner = owner_;
    context.painter = &painter;
    context.device = this;
    context.x = context.scrollX = scrollX_;
    context.y = context.scrollY = scrollY_;
    context.width = context.viewWidth = viewWidth_;
    context.height = context.viewHeight = viewHeight_;
    context.clipX = clip.x();
    context.clipY = clip.y();
    context.clipWidth = clip.width();
    context.clipHeight = clip.height();
    // repaintLayout reads this flag, so it must be set for the whole of the core's paint and
    // cleared right after it.
    inPaint_ = true;
    core()->paint(context);
    inPaint_ = false;
    // The highlight and the selection lie over the cells, so they are drawn after them.
    core()->paintHoverHighlight(painter);
    core()->paintSelection(viewport(), painter);
    unsigned int elapsed = getTickCount() - start;
    // The array starts with the argument count, followed by the address of the value, so elapsed
    // has to outlive the call.
    void* args[] = {ProcArgs::countSlot(1), &elapsed};
    sendNotify(renderTimeNote(), args);
}

void KivGridView::canvas(GridCanvas& out) {
    out.view = owner_;
    out.image = nullptr;
    out.surface = this;
    out.scrollX = scrollX_;
    out.scrollY = scrollY_;
    out.width = viewWidth_;
    out.height = viewHeight_;
}

void KivGridView::clearHover() {
    ViewModelCore* c = core();
    if (c == nullptr) return;
    // The rectangle is read before the hover is cleared, because it tells which area needs
    // repainting to remove the highlight.
    const QRect left = c->hoverRect();
    c->clearHoverCell();
    update(left);
}

void KivGridView::gridRepainted(IComponent* grid) {
    ViewModelCore* c = core();
    if (c == nullptr || c->focusedGrid() == nullptr) return;
    // Grids nested in renders come with their renders; a layout's grids have no parent grid.
    // The grid's rectangle, its selection inside, is painted or updated already.
    if (c->focusedGrid()->component() == grid) c->updateSelectionRects(viewport());
}

// A null grid is accepted, so callers can pass on whatever grid their cell holds.
void KivGridView::repaintGrid(Grid* grid) {
    if (grid == nullptr) return;
    if (IGrid* face = IGrid::cast(grid->component())) face->redraw(false);
}

// ---- mouse

void KivGridView::updateHover(QMouseEvent* event) {
    ViewModelCore* c = core();
    if (c == nullptr || !layoutPresent()) return;
    // The highlight may move, or go: the row it leaves and the row it reaches.
    const QRect left = c->hoverRect();
    const auto updateMoved = [&] {
        const QRect reached = c->hoverRect();
        if (reached != left) update(QRegion(left) + reached);
    };
    GridQuery query{scrollX_, scrollY_, event->pos().x(), event->pos().y()};
    IComponent* hitComponent = nullptr;
    ILayout::cast(c->layout())->hitTest(query, hitComponent);
    Grid* grid = engineGridOf(hitComponent);
    if (grid == nullptr) {
        c->clearHoverCell();
        updateMoved();
        return;
    }
    GridHit hit;
    if (!grid->hitTest(query, hit)) {
        // A point in the grid that hits nothing is left to the parent widget, and the former hover
        // cell loses its highlight.
        event->ignore();
        c->clearHoverCell();
        updateMoved();
        return;
    }
    CellRef cell = CellRef::fromHit(grid, hit);
    const CellRef& hover = c->hover();
    // Moving within the same cell or separator stores the fresh hit as it is; a row reached anew
    // also gets part code 2.
    if (cell.row == hover.row && cell.field == hover.field && cell.grid == hover.grid &&
        cell.onSeparator == hover.onSeparator && cell.separatorColumn == hover.separatorColumn) {
        c->setHover(cell);
    } else {
        if (cell.rowHit) cell.partCode = 2;
        c->setHover(cell);
    }
    updateMoved();
    // The hover is read again after it was set, so the editor gets the cell now under the pointer,
    // with the position counted from that cell's corner.
    const CellRef& now = c->hover();
    c->editorMouseMove(cellPosition(event->pos(), now.cellRect, event->button()), now.grid, now.row,
                       now.field);
}

MouseInfo KivGridView::cellPosition(const QPoint& at, const ItemRect& cell,
                                    Qt::MouseButton button) const {
    // Only the distance from the cell's corner is passed on: a pointer at 130, 45 over a cell
    // whose left is 100 and top is 40 gives 30, 5.
    MouseInfo info;
    info.x = at.x() - cell.left;
    info.y = at.y() - cell.top;
    info.button = static_cast<int>(button);
    return info;
}

// Sends a click to the render that draws the cell. On true the render is still begun, and the
// caller has to end it with endRenderOf; on false nothing was begun and the answer is unchanged.
// The cell must have a grid, as that is used without a test.
bool KivGridView::renderMouse(bool doubleClick, const CellRef& cell, const QPoint& at,
                              Qt::MouseButton button, RESULT& answer) {
    ViewModelCore* c = core();
    TemplateField* field = cell.row != nullptr && cell.row->rowTemplate != nullptr
                               ? cell.row->rowTemplate->field(cell.field)
                               : nullptr;
    IRender* render = field != nullptr ? IRender::cast(c->renderFor(*field, *cell.row)) : nullptr;
    IComponent* record = cell.grid->gridRecord();
    data::RecordRef object;
    // The order of the tests matters: a render was only found if the cell has a row, so the row
    // lookup at the end never runs with a null row.
    if (render == nullptr || record == nullptr || c->dataModel() == nullptr ||
        !cell.grid->rowAxis().findRowObject(cell.row, object))
        return false;
    // The render is bound to this cell and filled with its values before the event, so that it
    // answers for the clicked cell and not for one it served earlier.
    render->beginRender(cell.grid->component(), cell.row->serial(), cell.field,
                        field->style(c->styleTable()), owner_);
    fillCellRender(*c->dataModel(), record, object.record(), cell.field, *render);
    const MouseInfo info = cellPosition(at, cell.cellRect, button);
    answer = doubleClick ? render->mouseDoubleClickEvent(&info) : render->mouseReleaseEvent(&info);
    return true;
}

void KivGridView::endRenderOf(const CellRef& cell) {
    // The render is looked up again from the field and the row, as renderMouse does, so no pointer
    // to it has to be kept across the click handling between the two.
    TemplateField* field = cell.row != nullptr && cell.row->rowTemplate != nullptr
                               ? cell.row->rowTemplate->field(cell.field)
                               : nullptr;
    ViewModelCore* c = core();
    if (field == nullptr || c == nullptr) return;
    if (IRender* render = IRender::cast(c->renderFor(*field, *cell.row))) render->endRender();
}

void KivGridView::endDrag() {
    // A null item means that no column is being dragged.
    dragItem_ = nullptr;
    dragColumn_ = -1;
}

void KivGridView::mousePressEvent(QMouseEvent* event) {
    ViewModelCore* c = core();
    if (c == nullptr || !layoutPresent()) return;
    const CellRef& hover = c->hover();
    // The separator comes from the last mouse move, before updateHover runs. A press on a
    // separator whose grid forbids resizing ends here too and selects nothing.
    if (event->button() == Qt::LeftButton && hover.onSeparator && hover.separatorColumn >= 0 &&
        hover.grid != nullptr) {
        if (!hover.grid->allowDragColumnSize()) return;
        dragX_ = event->pos().x();
        dragItem_ = hover.grid;
        dragColumn_ = hover.separatorColumn;
        dragMoved_ = false;
        // The starting width and pointer position are kept so that each move can work out the
        // width from them.
        dragStartWidth_ = hover.grid->columnAxis().width(dragColumn_);
        return;
    }
    updateHover(event);
    const CellRef& cell = c->hover();
    if (cell.grid == nullptr || cell.row == nullptr || !cell.rowHit) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        if (ctrl) {
            // Ctrl on a selected row of the focused grid takes that row out of the selection; in
            // any other case Ctrl selects the hover cell.
            if (c->isSelected(cell.row) && cell.grid == c->focusedGrid()) {
                c->deselect(cell.row);
                update();
                return;
            }
            c->selectHover();
        } else if (shift) {
            c->selectHover();
        } else {
            c->selectOnly();
            // The current cell is read only after the selection has changed, so the press reaches
            // the editor with the cell that is current now.
            const CellRef& current = c->current();
            c->editorMousePress(cellPosition(event->pos(), current.cellRect, event->button()),
                                current.grid, current.row, current.field);
        }
        update();
        return;
    }
    // A right press on a selected row keeps the selection as it is; on another row it selects that
    // row alone.
    if (event->button() == Qt::RightButton && !c->isSelected(cell.row)) c->selectOnly();
    update();
}

void KivGridView::mouseMoveEvent(QMouseEvent* event) {
    ViewModelCore* c = core();
    if (c == nullptr || !layoutPresent()) return;
    const CellRef& hover = c->hover();
    const bool resizable =
        hover.grid != nullptr && hover.onSeparator && hover.grid->allowDragColumnSize();
    // While the left button is held on a resizable separator the hover is not refreshed, so the
    // drag goes on even when the pointer runs ahead of the column edge.
    if (!(event->buttons() & Qt::LeftButton) || !resizable || hover.separatorColumn < 0) {
        updateHover(event);
    } else {
        // A copy, because hover refers to the core's own cell, which resizing and redrawing the
        // grid may change; it is put back afterwards.
        const CellRef kept = hover;
        if (dragItem_ != nullptr && event->pos().x() != dragX_) {
            // Measured from the start of the drag, not from the last move: a press at 200 on a
            // column 120 wide and a pointer now at 230 give 230 + 120 - 200 = 150. A width outside
            // the limits is skipped and the column keeps its last one.
            const int width = event->pos().x() + dragStartWidth_ - dragX_;
            if (width >= kMinDragWidth && width <= kMaxDragWidth &&
                dragItem_->columnAxis().setSize(dragColumn_, width)) {
                repaintGrid(dragItem_);
                dragMoved_ = true;
            }
        }
        c->setHover(kept);
    }
    const CellRef& now = c->hover();
    const bool onResizable =
        now.grid != nullptr && now.onSeparator && now.grid->allowDragColumnSize();
    setCursor(onResizable ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void KivGridView::mouseReleaseEvent(QMouseEvent* event) {
    ViewModelCore* c = core();
    if (c == nullptr || !layoutPresent()) return;
    if (c->hover().grid == nullptr || c->hover().row == nullptr) updateHover(event);
    // A copy, since selecting, clicking and repainting below may change the core's hover while the
    // same cell is still needed.
    const CellRef hover = c->hover();
    if (event->button() == Qt::LeftButton) {
        if (hover.grid == nullptr) {
            event->ignore();
            endDrag();
            return;
        }
        // Letting go of a dragged separator only ends the drag and never counts as a click on a
        // cell.
        if (hover.onSeparator && hover.separatorColumn >= 0 && dragItem_ != nullptr) {
            endDrag();
            return;
        }
    }
    if (hover.grid != nullptr && hover.row != nullptr && hover.rowHit) {
        // With Shift or Ctrl the press has already done the selecting, so the release must not
        // click the cell as well.
        if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
            event->ignore();
        } else {
            const MouseInfo info =
                cellPosition(event->pos(), c->current().cellRect, event->button());
            // The editor has the first say on the release; the render and the grid get it only
            // when the editor declines.
            if (!c->editorMouseRelease(info, c->current().grid, c->current().row,
                                       c->current().field)) {
                if (!c->currentIsHover()) {
                    c->selectHover();
                    // If the cell still is not the current one after the attempt to select it, the
                    // click is dropped.
                    if (!c->currentIsHover()) {
                        endDrag();
                        return;
                    }
                }
                RESULT rendered = RESULT_NONE;
                const bool hasRender =
                    renderMouse(false, hover, event->pos(), event->button(), rendered);
                RESULT answer = rendered;
                // A render that asks for a repaint has dealt with the click; after any other
                // answer, or without a render, it goes on to renderClick.
                if (rendered != kHandledRepaint)
                    answer = c->renderClick(event->pos().x(), event->pos().y(),
                                            static_cast<int>(event->button()), false, hover.grid,
                                            hover.row, hover.field, hover.cellRect);
                if (rendered == kHandledRepaint || answer == kHandledRepaint)
                    repaintGrid(hover.grid);
                // The render is ended only if renderMouse began it, and only after the grid is
                // redrawn.
                if (hasRender) endRenderOf(hover);
            }
        }
    } else {
        event->ignore();
    }
    endDrag();
}

void KivGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    ViewModelCore* c = core();
    if (c == nullptr || !layoutPresent()) return;
    if (c->hover().grid == nullptr || c->hover().row == nullptr) updateHover(event);
    const CellRef hover = c->hover();
    // A double click counts only on the cell that is already current, which the first click of the
    // pair normally makes it.
    if (hover.grid != nullptr && hover.row != nullptr && hover.rowHit && c->currentIsHover()) {
        const MouseInfo info = cellPosition(event->pos(), hover.cellRect, event->button());
        RESULT rendered = RESULT_NONE;
        if (!c->editorDoubleClick(info, hover.grid, hover.row, hover.field)) {
            const bool hasRender =
                renderMouse(true, hover, event->pos(), event->button(), rendered);
            if (rendered == kHandledRepaint) repaintGrid(hover.grid);
            // Without a render the click still reaches the grid.
            if (!hasRender || rendered == RESULT_OK || rendered == kHandledRepaint) {
                // Unlike on release, a click for which the render asked a repaint still goes on to
                // the grid, so the grid may be redrawn twice. Any other answer than these two
                // stops it at the render.
                const RESULT answer = c->renderClick(
                    event->pos().x(), event->pos().y(), static_cast<int>(event->button()), true,
                    hover.grid, hover.row, hover.field, hover.cellRect);
                if (answer == kHandledRepaint) repaintGrid(hover.grid);
            }
            if (hasRender) endRenderOf(hover);
        }
    }
    endDrag();
}

// Fast turns scroll in larger steps; the hover follows the content.
void KivGridView::wheelEvent(QWheelEvent* event) {
    if (core() == nullptr || !layoutPresent()) return;
    const unsigned int now = getTickCount();
    const unsigned int interval = now - lastWheel_;
    // The shorter the time since the last turn, the larger the step: 50 ticks give 2500 / 50 = 50
    // and a step of 75, while 2000 ticks give 1, raised to 2, and a step of 3. An interval of 0
    // takes 200 to avoid dividing by zero, for a step of 300.
    const int speed = interval < 1 ? 200 : static_cast<int>(2500 / interval);
    const int step = static_cast<int>(std::max(speed, 2) * 1.5);
    // A wheel that only turns sideways still moves the bars through its horizontal angle; the grid
    // is offered the vertical one alone.
    const int delta =
        event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    // The grid under the pointer scrolls its rows; else the view's own bars move.
    const QPoint at = event->position().toPoint();
    GridQuery query{scrollX_, scrollY_, at.x(), at.y()};
    IComponent* hit = nullptr;
    ILayout::cast(core()->layout())->hitTest(query, hit);
    Grid* grid = engineGridOf(hit);
    bool scrolled = grid != nullptr && grid->wheelScroll(event->angleDelta().y(), step);
    QScrollBar* bar = vertical_->isVisible() ? vertical_ : horizontal_;
    if (!scrolled && bar->isVisible() && delta != 0) {
        const int before = bar->value();
        // A positive angle lowers the bar's value. At the end of its range the value stays the
        // same, and the turn then does not count as a scroll.
        bar->setValue(before + (delta > 0 ? -step : step));
        scrolled = bar->value() != before;
    }
    if (scrolled) {
        QMouseEvent move(QEvent::MouseMove, event->position(), Qt::NoButton, event->buttons(),
                         event->modifiers());
        mouseMoveEvent(&move);
    }
    lastWheel_ = now;
}

// ---- keys

void KivGridView::keyPressEvent(QKeyEvent* event) {
    // Cleared before the core is tested, so that a press without a core leaves no stale Shift
    // behind.
    shiftHeld_ = false;
    ViewModelCore* c = core();
    if (c == nullptr) {
        event->ignore();
        return;
    }
    shiftHeld_ = event->modifiers() & Qt::ShiftModifier;
    KeyInfo key;
    key.key = event->key();
    key.pressed = true;
    key.modifiers = static_cast<int>(event->modifiers());
    // A press is offered to the editor alone and otherwise left to the parent widget; the grid's
    // own key commands run on release.
    if (c->editorKey(key)) {
        event->accept();
        return;
    }
    event->ignore();
}

void KivGridView::keyReleaseEvent(QKeyEvent* event) {
    shiftHeld_ = false;
    ViewModelCore* c = core();
    if (c == nullptr) {
        event->ignore();
        return;
    }
    KeyInfo key;
    key.key = event->key();
    key.pressed = false;
    key.modifiers = static_cast<int>(event->modifiers());
    if (c->editorKey(key)) {
        event->accept();
        return;
    }
    const bool editing = c->currentEditor() != nullptr;
    // Plus, minus and F2 act outside an edit and as plain keys: a chord with Ctrl, Alt or Meta
    // belongs to others.
    const bool plain = !editing && !(event->modifiers() &
                                     (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    switch (event->key()) {
        case Qt::Key_Escape:
            // Escape does nothing here but is not ignored, so it does not travel on to the parent
            // widget.
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            c->toggleCurrentRow();
            break;
        case Qt::Key_Left:
            // During an edit Left and Right leave the row alone, though the key still counts as
            // handled.
            if (!editing) c->collapseCurrentRow();
            break;
        case Qt::Key_Right:
            if (!editing) c->expandCurrentRow();
            break;
        case Qt::Key_Minus:
            // The row is touched only for a plain key, and a key that collapsed nothing is passed
            // on; Plus and F2 work the same way.
            if (!plain || !c->collapseCurrentRow()) event->ignore();
            break;
        case Qt::Key_Plus:
            if (!plain || !c->expandCurrentRow()) event->ignore();
            break;
        case Qt::Key_F2:
            if (!plain || !c->editCurrentCell()) event->ignore();
            break;
        case Qt::Key_Up:
            c->focusPreviousRow(viewport());
            break;
        case Qt::Key_Down:
            c->focusNextRow(viewport());
            break;
        default:
            event->ignore();
            break;
    }
}

void KivGridView::leaveEvent(QEvent*) {
    if (core() == nullptr || !layoutPresent()) return;
    // A pointer outside the widget is over no cell, so the highlight must not stay behind.
    clearHover();
}

}  // namespace kiv::grid
