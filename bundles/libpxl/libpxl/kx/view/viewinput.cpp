/*
 * Turns Qt mouse, wheel and key events into actions on one view. The public handlers first split
 * on runMode(): in run mode a hit test and the mouse router carry the event to entities, otherwise
 * it goes to the running command, the editor, the ruler guides, panning or a selection box. A
 * press records basePoint_ and lastMousePosition_, moves work relative to them and the release
 * finishes the gesture, so the three must arrive in that order. Guide and snap state lives in the
 * view's page and snapping objects, which the painter reads. The cursor stack reports to the view
 * handler after each change.
 */
#include "kx/view/viewinput.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

#include "kx/base/encoding.h"
#include "kx/base/language.h"
#include "kx/base/runmode.h"
#include "kx/edit/command.h"
#include "kx/edit/contextmenu.h"
#include "kx/edit/ieditor.h"
#include "kx/entity/entity.h"
#include "kx/init.h"
#include "kx/view/ideadapter.h"
#include "kx/view/mouseevent.h"
#include "kx/view/uiview.h"

namespace kx {

namespace {

constexpr double kZoomStep = 1.2;
constexpr int kSnapPixels = 3;

// A distance of so many screen pixels in world units.
double pixelTolerance(const View& view, int pixels) {
    // Keeps the catch distance constant on screen at each zoom: if adjustByDpi leaves 3 at 3,
    // scale 2 gives 1.5 world units and scale 0.5 gives 6. A scale of 0 would divide by zero, so
    // the pixel size is then used as it is.
    const double scale = view.scale();
    const double size = adjustByDpi(pixels);
    return scale != 0 ? size / scale : size;
}

// Tells the adapter the editor's selection after a click, box or editor press.
void reportSelection(View& view, const std::vector<DbObjectReader>& list) {
    // Without an adapter nobody listens and nothing is done. The copy action is refreshed along
    // with the selection.
    IIdeAdapter* adapter = view.ideAdapter();
    if (!adapter) return;
    adapter->selectionChanged(&view, list);
    adapter->actionStatusChanged(&view, VA_COPY);
}

// Asks the editor for its selection instead of building a list, for use after a press in which the
// editor itself changed what is selected.
void reportEditorSelection(View& view) {
    if (!view.ideAdapter() || !view.editor()) return;
    std::vector<DbObjectReader> list;
    view.editor()->getSelection(list, false);
    reportSelection(view, list);
}

// The vertical angle wins; the horizontal one counts only when the vertical is 0, so a sideways
// wheel step still has an effect.
int wheelDelta(const QWheelEvent& event) {
    const QPoint angle = event.angleDelta();
    return angle.y() != 0 ? angle.y() : angle.x();
}

}  // namespace

// Keeps only a reference, so the view must outlive this object.
ViewInput::ViewInput(View& view) : view_(view), mouseRouting_(new ViewEntityMouseEvent()) {}

// Defined here and not in the header, because the unique_ptr member needs the complete
// ViewEntityMouseEvent to delete it.
ViewInput::~ViewInput() = default;

void ViewInput::clearRouting() {
    mouseRouting_->clear();
}

ViewEntityMouseEvent& ViewInput::routing() {
    if (!mouseRouting_) mouseRouting_.reset(new ViewEntityMouseEvent());
    return *mouseRouting_;
}

// ---- events

bool ViewInput::onMousePressEvent(QMouseEvent* event) {
    if (!view_.isValid() || !event) return false;
    // Done before the split, so that a press in either mode starts without the old anchor base.
    view_.selection_.clearAnchorBase();
    if (runMode()) return onMousePressEvent_RunMode(event);

    // The widget position serves panning by pixel differences; the world position in basePoint_ is
    // the fixed start for adjusting later moves and for the selection box.
    lastMousePosition_ = event->localPos();
    const QPointF w = view_.screenToWorld(lastMousePosition_);
    basePoint_ = w;
    const View::OperateMode mode = view_.operateMode();
    if (mode == View::OM_RUN) return false;
    view_.selection_.clearPressedEntity();

    Command* command = view_.commands_.current();
    IEditor* editor = view_.editor();
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton) {
        if (command) {
            // An object snap point is preferred; the grid is tried only when getSnapPoint finds
            // none. The command therefore gets the snapped position and not the raw one.
            QPointF snapped = w;
            if (!view_.getSnapPoint(nullptr, w, w, false, snapped)) {
                view_.snapToGrid(w, 3, pixelTolerance(view_, kSnapPixels), snapped);
            }
            return command->onMousePress(snapped, true);
        }
        if (mode == View::OM_EDIT) {
            // A press on a hovered guide is swallowed here, before the editor can see it. The
            // moves that follow with the button down then drag that guide.
            if (view_.page().hoveredGuide >= 0) return true;
            if (view_.editorFeatures() != 0) {
                bool changed = false;
                const bool taken = editor->mousePress(w, event->modifiers(), true, changed);
                if (changed) reportEditorSelection(view_);
                // A press the editor does not take starts the selection box, which then owns the
                // moves until the release.
                if (!taken) boxSelecting_ = true;
            }
            return true;
        }
        // With no command and outside edit mode a left press only changes the cursor; the view
        // itself is shifted in the move handler.
        pushCursor(CUR_CLOSED_HAND);
        return false;
    }
    if (buttons & Qt::RightButton) {
        // A running command has first claim on the right button as well, so no menu opens during a
        // command. The second argument tells it that this is not the left button.
        if (command) return command->onMousePress(w, false);
        if (mode != View::OM_EDIT) return false;
        if (view_.editorFeatures() != 0) {
            bool changed = false;
            if (editor->mousePress(w, event->modifiers(), false, changed)) {
                if (changed) reportEditorSelection(view_);
                return true;
            }
        }
        // The view, and this with it, may be closed while its menu is open.
        View* const view = &view_;
        // When this returns false the view is still alive, as a view closed during the menu yields
        // true. That is why view_ may be used again below, while the true branch has to ask
        // isAlive() first.
        if (showGuideMenu(event->pos())) {
            if (View::isAlive(view)) view->resetChanged();
            return true;
        }
        return view_.showViewContextMenu(event->pos());
    }
    if (buttons == Qt::MiddleButton) pushCursor(CUR_CLOSED_HAND);
    return false;
}

bool ViewInput::onMouseMoveEvent(QMouseEvent* event) {
    if (!view_.isValid() || !event) return false;
    if (runMode()) return onMouseMoveEvent_RunMode(event);

    View::Page& page = view_.page();
    // The painter draws its snap highlights from these fields, so they are cleared at the start of
    // each move; otherwise a line snapped to earlier would stay lit after the mouse has left it.
    view_.snapping_.gridLineFlags_ = 0;
    page.snappedHorizontalGuide = -1;
    page.snappedVerticalGuide = -1;
    const QPointF position = event->localPos();
    const QPointF cursorPoint = view_.screenToWorld(position);
    // The handler gets the unadjusted world position, and gets it even when the view is in OM_RUN
    // and the rest is skipped.
    if (IViewHandler* handler = view_.viewHandler()) handler->onMouseMove(cursorPoint);
    const View::OperateMode mode = view_.operateMode();
    if (mode == View::OM_RUN) return false;
    // While a box is dragged out only its moving corner is updated; command, editor and guides do
    // not see the move.
    if (boxSelecting_) {
        lastMousePosition_ = position;
        return true;
    }

    QPointF w = cursorPoint;
    // From here w is the position adjusted against the press point, while cursorPoint keeps the
    // raw one for object snapping below.
    view_.adjustInputPosition(basePoint_, w);
    const Qt::MouseButtons buttons = event->buttons();
    Command* command = view_.commands_.current();
    IEditor* editor = view_.editor();

    // Shifts the base by the pixels moved since the last event: from (100, 50) to (130, 45) it
    // moves by (30, -5). The position must be stored afterwards, or the next move would add the
    // same distance again.
    auto pan = [&]() {
        view_.setBase(view_.base() + (position - lastMousePosition_));
        lastMousePosition_ = position;
        return true;
    };
    // Ends a left drag step that did not pan: no guide stays hovered, and the position becomes the
    // "previous" point of the next step.
    auto record = [&]() {
        page.hoveredGuide = -1;
        lastMousePosition_ = position;
        return true;
    };

    // The order decides who owns the drag: panning comes first, then a hovered guide, then the
    // editor. With a command running this block is skipped and the command gets the move further
    // down.
    if ((buttons & Qt::LeftButton) && !command) {
        if ((buttons & Qt::MiddleButton) || mode == View::OM_BROWSE) return pan();
        if (mode == View::OM_EDIT && page.hoveredGuide >= 0) {
            const bool horizontal = page.guideOrientation == 1;
            std::vector<double>& guides = horizontal ? page.horizontalGuides : page.verticalGuides;
            const size_t index = static_cast<size_t>(page.hoveredGuide);
            // The index was stored by an earlier event, so it is checked against the list as it is
            // now.
            if (index < guides.size()) {
                QPointF snapped;
                view_.snapToGrid(w, horizontal ? 1 : 2, pixelTolerance(view_, kSnapPixels),
                                 snapped);
                // A horizontal guide is only a y value and a vertical one only an x value; the
                // other coordinate of the mouse is dropped.
                guides[index] = horizontal ? snapped.y() : snapped.x();
                view_.changed_ = true;
            }
            return true;
        }
        // The previous point goes through the same adjustment as the current one, so that the
        // editor compares two points made under the same rule.
        QPointF previous = view_.screenToWorld(lastMousePosition_);
        view_.adjustInputPosition(basePoint_, previous);
        if (editor && editor->mouseMove(w, previous, event->modifiers(), true)) return record();
        if (buttons & Qt::MiddleButton) return pan();
        return record();
    }

    if (buttons & Qt::MiddleButton) return pan();
    if (command) {
        view_.selection_.clearPressedEntity();
        QPointF snapped = w;
        bool didSnap = false;
        // Snapping is done only for a command that receives grips. Object snap starts from the raw
        // cursor point; if it finds nothing, the grid is tried from the position already in
        // snapped.
        if (command->receiveGrip()) {
            didSnap = view_.getSnapPoint(nullptr, cursorPoint, cursorPoint, true, snapped) ||
                      view_.snapToGrid(snapped, 3, pixelTolerance(view_, kSnapPixels), snapped);
        }
        const bool taken = command->onMouseMove(snapped, (buttons & Qt::LeftButton) != 0);
        // A snap counts as handled even when the command ignores the move.
        return taken || didSnap;
    }

    // The old index is kept because losing a hovered guide is also a change: the result is true
    // when a guide was hovered before, even if none is now.
    const int previousGuide = page.hoveredGuide;
    page.hoveredGuide = -1;
    if (editor && editor->hover(w)) return previousGuide >= 0;
    const double tolerance = pixelTolerance(view_, kSnapPixels);
    // The first guide within tolerance wins, not the nearest, and horizontal guides are tested
    // before vertical ones. With a tolerance of 3 world units a guide at 100 catches y from 97 to
    // 103.
    for (size_t i = 0; i < page.horizontalGuides.size(); ++i) {
        if (std::fabs(w.y() - page.horizontalGuides[i]) <= tolerance) {
            page.hoveredGuide = static_cast<int>(i);
            page.guideOrientation = 1;
            pushCursor(CUR_SPLIT_V);
            return true;
        }
    }
    for (size_t i = 0; i < page.verticalGuides.size(); ++i) {
        if (std::fabs(w.x() - page.verticalGuides[i]) <= tolerance) {
            page.hoveredGuide = static_cast<int>(i);
            page.guideOrientation = 2;
            pushCursor(CUR_SPLIT_H);
            return true;
        }
    }
    clearCursor();
    return previousGuide >= 0;
}

bool ViewInput::onMouseReleaseEvent(QMouseEvent* event) {
    if (!view_.isValid() || !event) return false;
    view_.selection_.clearAnchorBase();
    if (runMode()) return onMouseReleaseEvent_RunMode(event);

    // Any mouse grab ends with the release, before the operate mode is looked at.
    onGrabMouse(nullptr);
    QPointF w = view_.screenToWorld(event->localPos());
    const View::OperateMode mode = view_.operateMode();
    if (mode == View::OM_RUN) return false;

    IEditor* editor = view_.editor();
    bool answer = false;
    if (boxSelecting_) {
        boxSelecting_ = false;
        std::vector<DbObjectReader> list;
        const DbObjectReader& pressed = view_.selectedEntity();
        // Press and release at the same point is a click, not a box: it selects the pressed entity
        // if there is one. Otherwise the list stays empty and the editor's selection is not set
        // here.
        if (w == basePoint_) {  // QPointF compares fuzzily
            if (pressed.isValid()) {
                list.push_back(pressed);
                if (editor) editor->setSelection(list);
            }
        } else {
            // The corner comes from the last recorded move, the same point the painter uses for
            // the box on screen.
            const QPointF corner = view_.screenToWorld(lastMousePosition_);
            // The drag can go in any direction, so the edges are sorted before the polygon is
            // built; its first point is repeated at the end to close it.
            const double left = std::min(basePoint_.x(), corner.x());
            const double right = std::max(basePoint_.x(), corner.x());
            const double top = std::min(basePoint_.y(), corner.y());
            const double bottom = std::max(basePoint_.y(), corner.y());
            QPolygonF polygon;
            polygon << QPointF(left, top) << QPointF(right, top) << QPointF(right, bottom)
                    << QPointF(left, bottom) << QPointF(left, top);
            // The direction picks the selection kind: from (10, 10) to (50, 40) crossing is false,
            // while going left or up, as from (10, 40) to (50, 10), makes it true. It must use the
            // unsorted points, as the sorted edges no longer show the direction.
            const bool crossing = basePoint_.x() > corner.x() || basePoint_.y() > corner.y();
            std::vector<DbEntity*> entities;
            view_.selectByPolygon(polygon, crossing, entities);
            for (DbEntity* entity : entities) list.emplace_back(entity);
            if (editor) editor->setSelection(list);
        }
        // Reported from the local list and not through the editor, so the adapter hears of the
        // result even when the view has no editor.
        reportSelection(view_, list);
        answer = true;
    } else {
        view_.adjustInputPosition(basePoint_, w);
        if (Command* command = view_.commands_.current()) {
            // Takes off only a closed hand on top, so a cursor the command has pushed survives.
            // Without a command the whole stack is dropped.
            popupCursor(CUR_CLOSED_HAND);
            view_.snapToGrid(w, 3, pixelTolerance(view_, kSnapPixels), w);
            answer = command->onMouseRelease(w, (event->buttons() & Qt::LeftButton) != 0);
        } else {
            clearCursor();
        }
        // The command may have changed the editor.
        editor = view_.editor();
        // The editor gets the release even if a command answered it, and w may by then lie on the
        // grid.
        if (mode == View::OM_EDIT && editor && editor->mouseRelease(w, event->modifiers())) {
            answer = true;
        }
        View::Page& page = view_.page();
        if (page.snappedHorizontalGuide >= 0 || page.snappedVerticalGuide >= 0) {
            page.snappedHorizontalGuide = -1;
            page.snappedVerticalGuide = -1;
            answer = true;
        }
        // Clearing the snap entity and the line flags removes the snap square and grid lines from
        // the next paint.
        view_.snapping_.snapEntity_ = DbObjectReader();
        view_.snapping_.gridLineFlags_ = 0;
    }
    view_.resetChanged();
    return answer;
}

bool ViewInput::onWheelEvent(QWheelEvent* event) {
    if (!view_.isValid() || !event) return true;
    if (runMode()) return onWheelEvent_RunMode(event);
    if (view_.operateMode() == View::OM_RUN) return false;
    // Zooms about the mouse position: a wheel step of 120 multiplies by 1.2, and one of -120
    // divides by 1.2, so one step each way cancels out.
    view_.zoom(event->position(), wheelDelta(*event) < 2 ? 1 / kZoomStep : kZoomStep);
    return true;
}

bool ViewInput::onKeyPressEvent(QKeyEvent* event) {
    if (!view_.isValid() || !event) return false;
    if (runMode()) return onKeyPressEvent_RunMode(event);
    if (view_.operateMode() == View::OM_RUN) return false;
    Command* command = view_.commands_.current();
    IEditor* editor = view_.editor();
    switch (event->key()) {
        // Qt reports the keypad key as Key_Enter; the main Return key is Key_Return and reaches
        // the editor through the default case. While a command runs, Enter is consumed without
        // effect.
        case Qt::Key_Enter:
            if (!command) {
                const std::string name = view_.commandLineText().toStdString();
                if (view_.invokeCommand(name, false, Data::none()) == CommandUnknown) {
                    view_.showCommandMessage(tr("view", L"找不到命令:") + toWString(name));
                }
            }
            return true;
        case Qt::Key_Escape:
            // Escape belongs to the running command, which is told to cancel through its wait
            // data; only without a command does the editor see the key.
            if (!command) return editor && editor->keyPress(event);
            command->onProcessWaitData(Data("cancel"));
            return true;
        case Qt::Key_F8:
            view_.setOrthoMode(!view_.orthoMode());
            return true;
        default:
            return editor && editor->keyPress(event);
    }
}

bool ViewInput::onKeyReleaseEvent(QKeyEvent* event) {
    if (!view_.isValid() || !event) return false;
    // Alt+L acts on release too.
    if (runMode()) return onKeyPressEvent_RunMode(event);
    return false;
}

// ---- run mode

bool ViewInput::onMousePressEvent_RunMode(QMouseEvent* event) {
    const QPointF position = event->localPos();
    const QPointF w = view_.screenToWorld(position);
    const Qt::MouseButtons buttons = event->buttons();
    // With MaskKeepVisibleArea the middle button is kept for panning and never reaches the
    // entities. The position stored here is the start for the first pan step.
    if ((buttons & Qt::MiddleButton) && view_.mask(View::MaskKeepVisibleArea)) {
        lastMousePosition_ = position;
        basePoint_ = w;
        return true;
    }
    std::vector<EntityMouseEvent> events;
    DbEntity* hit = view_.hintTestForEvent(w, EntityMouseEvent::Press, events);
    // The mask keeps the three main Qt buttons: left is 1, right 2 and middle 4, so left and
    // middle together arrive as 5.
    return routing().onMousePress(&view_, hit, w, events, static_cast<long long>(buttons & 7));
}

bool ViewInput::onMouseMoveEvent_RunMode(QMouseEvent* event) {
    const QPointF position = event->localPos();
    const QPointF w = view_.screenToWorld(position);
    const Qt::MouseButtons buttons = event->buttons();
    if ((buttons & Qt::MiddleButton) && view_.mask(View::MaskKeepVisibleArea)) {
        view_.setBase(view_.base() + (position - lastMousePosition_));
        lastMousePosition_ = position;
        return true;
    }
    std::vector<EntityMouseEvent> events;
    DbEntity* hit = nullptr;
    // While an entity holds the grab the hit test is skipped, and the router gets a null hit with
    // an empty event list. Release and wheel do the same; a press always tests.
    if (!grabMouseEntity()) hit = view_.hintTestForEvent(w, EntityMouseEvent::Move, events);
    return routing().onMouseMove(&view_, hit, w, events, static_cast<long long>(buttons & 7));
}

bool ViewInput::onMouseReleaseEvent_RunMode(QMouseEvent* event) {
    const QPointF w = view_.screenToWorld(event->localPos());
    if ((event->buttons() & Qt::MiddleButton) && view_.mask(View::MaskKeepVisibleArea)) return true;
    std::vector<EntityMouseEvent> events;
    DbEntity* hit = nullptr;
    if (!grabMouseEntity()) hit = view_.hintTestForEvent(w, EntityMouseEvent::Release, events);
    return routing().onMouseRelease(&view_, hit, w, events);
}

bool ViewInput::onWheelEvent_RunMode(QWheelEvent* event) {
    const QPointF position = event->position();
    const int delta = wheelDelta(*event);
    // With this mask the wheel zooms the view and entities do not hear of it; otherwise the raw
    // delta and the key modifiers go to the router.
    if (view_.mask(View::MaskKeepVisibleArea))
        return view_.zoom(position, delta < 2 ? 1 / kZoomStep : kZoomStep);
    const QPointF w = view_.screenToWorld(position);
    std::vector<EntityMouseEvent> events;
    DbEntity* hit = nullptr;
    if (!grabMouseEntity()) hit = view_.hintTestForEvent(w, EntityMouseEvent::Wheel, events);
    return routing().onMouseWheel(&view_, hit, w, events,
                                  static_cast<long long>(event->modifiers()), delta);
}

bool ViewInput::onKeyPressEvent_RunMode(QKeyEvent* event) {
    // The modifiers must be Alt alone, so Ctrl+Alt+L is not taken.
    if (event->modifiers() != Qt::AltModifier || event->key() != Qt::Key_L) return false;
    IViewHandler* handler = view_.viewHandler();
    return handler && handler->onRequest(IViewHandler::REQUEST_DIALOG, Data::none());
}

const DbEntity* ViewInput::grabMouseEntity() const {
    if (!view_.isValid() || !mouseRouting_) return nullptr;
    return mouseRouting_->grabMouseEntity().entity();
}

bool ViewInput::onGrabMouse(DbEntity* entity) {
    if (!view_.isValid()) return false;
    return routing().onGrabMouse(&view_, entity);
}

// ---- cursor stack

Cursor ViewInput::cursor() const {
    // An empty stack is the normal state, not an error: the cursor then follows the operate mode.
    if (!cursorStack_.empty()) return cursorStack_.back();
    return view_.operateMode() == View::OM_BROWSE ? CUR_OPEN_HAND : CUR_ARROW;
}

void ViewInput::notifyCursor() {
    if (IViewHandler* handler = view_.viewHandler()) handler->onCursorChanged(cursor());
}

void ViewInput::pushCursor(Cursor cursor) {
    if (!view_.isValid()) return;
    cursorStack_.push_back(cursor);
    notifyCursor();
}

void ViewInput::popupCursor(Cursor cursor) {
    if (!view_.isValid()) return;
    // Removes the cursor only if it is on top. With closed hand below and cross above, asking for
    // closed hand changes nothing, so one user cannot remove another's cursor. The handler is
    // notified in either case.
    if (!cursorStack_.empty() && cursorStack_.back() == cursor) cursorStack_.pop_back();
    notifyCursor();
}

void ViewInput::popupCursor() {
    if (!view_.isValid()) return;
    if (!cursorStack_.empty()) cursorStack_.pop_back();
    notifyCursor();
}

void ViewInput::clearCursor() {
    if (!view_.isValid()) return;
    cursorStack_.clear();
    notifyCursor();
}

// ---- ruler guides dragged from the rulers

void ViewInput::beginDragRuler(Qt::Orientation orientation, const QPoint& point) {
    if (!view_.isValid() || view_.operateMode() == View::OM_RUN) return;
    View::Page& page = view_.page();
    const bool horizontal = orientation == Qt::Horizontal;
    // Orientation 1 means a horizontal guide, held as a y value, and 2 a vertical one, held as an
    // x value. The moves, the drop and the painter all rely on this coding.
    page.guideOrientation = horizontal ? 1 : 2;
    page.guideDragging = true;
    QPointF w = view_.screenToWorld(QPointF(point));
    view_.snapToGrid(w, horizontal ? 1 : 2, pixelTolerance(view_, kSnapPixels), w);
    // The position is kept apart from the guide lists until the drop, so a drag that is given up
    // leaves the lists as they were.
    page.draggedGuidePosition = horizontal ? w.y() : w.x();
}

void ViewInput::dragRuler(const QPoint& point) {
    if (!view_.isValid() || view_.operateMode() == View::OM_RUN) return;
    View::Page& page = view_.page();
    // The painter draws no guides at all while this is off, so it is turned on to make the dragged
    // one visible.
    page.showGuides = true;
    const bool horizontal = page.guideOrientation == 1;
    QPointF w = view_.screenToWorld(QPointF(point));
    view_.snapToGrid(w, horizontal ? 1 : 2, pixelTolerance(view_, kSnapPixels), w);
    page.draggedGuidePosition = horizontal ? w.y() : w.x();
    if (IViewHandler* handler = view_.viewHandler()) handler->onRedraw();
}

bool ViewInput::endDragRuler(const QPoint& point, bool drop) {
    View::Page& page = view_.page();
    if (!view_.isValid() || !page.guideDragging || view_.operateMode() == View::OM_RUN)
        return false;
    // Cleared whether the guide is dropped or not, so a second call without a new beginDragRuler
    // returns false.
    page.guideDragging = false;
    const QSize& size = page.viewportSize;
    // The point only decides whether the drop lies in the viewport; the guide gets the position of
    // the last begin or drag call. The far edges are outside: a width of 800 accepts x from 0 to
    // 799.
    if (drop && point.x() >= 0 && point.x() < size.width() && point.y() >= 0 &&
        point.y() < size.height()) {
        if (page.guideOrientation == 1) {
            page.horizontalGuides.push_back(page.draggedGuidePosition);
        } else {
            page.verticalGuides.push_back(page.draggedGuidePosition);
        }
        if (IIdeAdapter* adapter = view_.ideAdapter()) adapter->objectsChanged(&view_, {});
        return true;
    }
    // Nothing was added, but the dragged line may still be on screen and a redraw takes it away.
    if (IViewHandler* handler = view_.viewHandler()) handler->onRedraw();
    return false;
}

// ---- guide menu

bool ViewInput::showGuideMenu(const QPoint& point) {
    View::Page& page = view_.page();
    const int index = page.hoveredGuide;
    // The hover ends before the menu opens, so the index is kept in a local for the deletion.
    page.hoveredGuide = -1;
    std::vector<double>& guides =
        page.guideOrientation == 1 ? page.horizontalGuides : page.verticalGuides;
    // Also covers an index left over from a longer list. False lets the caller go on to the view's
    // own menu.
    if (index < 0 || static_cast<size_t>(index) >= guides.size()) return false;
    // The address is copied because neither this object nor its view_ member may be read once the
    // view is closed; the guides reference is likewise used only after the isAlive() test.
    View* const view = &view_;
    ContextMenu menu(view_, point);
    Data items("menu");
    Data& action = items.push("action");
    action.setValue("command", "ruler::delete");
    action.setValue("title", "删除参考线");
    std::string command;
    const bool chosen = menu.popup(items, command);
    // Closed while the menu was open: this went with the view.
    if (!View::isAlive(view)) return true;
    if (!chosen || command != "ruler::delete") return false;
    // Later guides move down by one, so indices held from before the deletion no longer match.
    guides.erase(guides.begin() + index);
    view_.changed_ = true;
    view_.queue(8);
    return true;
}

}  // namespace kx
