#pragma once
// The input of one view: mouse, wheel and key events routed to the running command, the editor,
// the guides or, in run mode, to the entities under the mouse; the cursor stack; guides dragged
// from the rulers.

#include <QPoint>
#include <QPointF>
#include <Qt>
#include <memory>
#include <vector>

#include "kivcommon/api.h"

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace kx {

class DbEntity;
class View;
class ViewEntityMouseEvent;

// Cursor values of a view's cursor stack; widgets map them to shapes.
enum Cursor {
    CUR_ARROW = 0,
    CUR_OPEN_HAND = 1,
    CUR_CLOSED_HAND = 2,
    CUR_POINTING_HAND = 3,
    CUR_CROSS = 4,
    CUR_SPLIT_H = 5,
    CUR_SPLIT_V = 6,
    CUR_SIZE_HOR = 7,
    CUR_SIZE_VER = 8,
    CUR_SIZE_FDIAG = 9,
    CUR_SIZE_BDIAG = 10,
    CUR_SIZE_ALL = 11,
    CUR_HAND = 12,
    CUR_CUSTOM = 13,
};

class KIV_API ViewInput {
public:
    explicit ViewInput(View& view);
    ~ViewInput();
    ViewInput(const ViewInput&) = delete;
    ViewInput& operator=(const ViewInput&) = delete;

    bool onMousePressEvent(QMouseEvent* event);
    bool onMouseMoveEvent(QMouseEvent* event);
    bool onMouseReleaseEvent(QMouseEvent* event);
    bool onWheelEvent(QWheelEvent* event);
    bool onKeyPressEvent(QKeyEvent* event);
    bool onKeyReleaseEvent(QKeyEvent* event);

    Cursor cursor() const;
    void pushCursor(Cursor cursor);
    void popupCursor(Cursor cursor);
    void popupCursor();
    void clearCursor();
    // Tells the handler the cursor on top of the stack, or the mode's default.
    void notifyCursor();

    void beginDragRuler(Qt::Orientation orientation, const QPoint& point);
    void dragRuler(const QPoint& point);
    bool endDragRuler(const QPoint& point, bool drop);

    // The box being dragged out: its widget corner under the mouse and its world start.
    bool boxSelecting() const { return boxSelecting_; }
    const QPointF& lastMousePosition() const { return lastMousePosition_; }
    const QPointF& basePoint() const { return basePoint_; }

    // The entity that grabbed the mouse, and grabbing it (null releases).
    const DbEntity* grabMouseEntity() const;
    bool onGrabMouse(DbEntity* entity);
    // Entities routed mouse events stop hearing of this view.
    void clearRouting();

private:
    bool onMousePressEvent_RunMode(QMouseEvent* event);
    bool onMouseMoveEvent_RunMode(QMouseEvent* event);
    bool onMouseReleaseEvent_RunMode(QMouseEvent* event);
    bool onWheelEvent_RunMode(QWheelEvent* event);
    bool onKeyPressEvent_RunMode(QKeyEvent* event);
    ViewEntityMouseEvent& routing();
    // Shows the guide menu for the hovered guide; true when the guide was deleted or the view
    // was closed while the menu was open.
    bool showGuideMenu(const QPoint& point);

    View& view_;
    QPointF lastMousePosition_;
    QPointF basePoint_;
    bool boxSelecting_ = false;
    std::vector<Cursor> cursorStack_;
    std::unique_ptr<ViewEntityMouseEvent> mouseRouting_;
};

}  // namespace kx
