#pragma once
// Behaviour the drawing widgets share: cursor shapes, tooltips, the keyword menu of a command
// prompt, two-finger pan and zoom, and the background fill.

#include <QCursor>
#include <QPoint>
#include <QPointF>
#include <string>

class QRegion;

#include "kivcommon/api.h"
#include "kx/view/uiview.h"

class QEvent;
class QMouseEvent;
class QPainter;
class QTouchEvent;
class QWidget;

namespace kx {

// The state of a two-finger gesture.
struct PinchState {
    bool active = false;
    QPointF centre;
    double distance = 0;
};

// The widget's rotate cursor: ":sys/icons/rotate_cur.png" scaled to 32 pixels, hot spot in the
// middle; the what's-this cursor when the picture does not resolve.
QCursor makeRotateCursor();

// The Qt cursor for a view cursor; CUR_CUSTOM gives `custom`.
QCursor widgetCursor(Cursor cursor, const QCursor& custom);

// Initial widget settings: touch events, mouse tracking, wheel focus.
void setupDrawingWidget(QWidget* widget);

// Shows the text as a tooltip at the widget point, or hides a visible tooltip for an empty text.
bool showWidgetTooltip(QWidget* widget, const QPoint& point, const std::wstring& text);

// Shows the options a prompt lists ("text[label(K)/label(U)]") as a modal menu at the widget
// point; true with the chosen command. A malformed prompt logs one line and answers false.
bool showPromptMenu(QWidget* widget, const QPoint& point, const std::wstring& prompt,
                    std::string& command);

// Two-finger pan and zoom of the view.
void handleTouch(View& view, const QTouchEvent* event, PinchState& pinch);
// Touch begin, update and end go to handleTouch and count as handled; false for other events.
bool handleTouchEvent(View& view, QEvent* event, PinchState& pinch);

// What became of a mouse press, release or move handed to the view.
enum class MouseRoute {
    Taken,     // the view used it
    Declined,  // the view did not use it
    Blocked,   // a pinch is active; the view did not see it
};
MouseRoute routeMouse(View& view, const PinchState& pinch, QMouseEvent* event);
// Repaints the widget for a taken event, else ignores the event.
void finishRoute(QWidget* widget, MouseRoute route, QEvent* event);

// Fills the widget's rectangle with the view's background colour unless transparent or the
// colour is fully transparent.
void fillViewBackground(QPainter& painter, const QWidget* widget, const View& view,
                        bool transparent);
// Paints the background and the view's drawing over the paint event's region, in one pass
// clipped to each of its repaint passes.
KIV_API void paintViewRegion(QPainter& painter, const QWidget* widget, View& view, bool transparent,
                             const QRegion& region);

}  // namespace kx
