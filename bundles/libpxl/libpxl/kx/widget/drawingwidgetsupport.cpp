/*
 * Connects a Qt widget to a kx View: touch, mouse and paint events become calls on the view, and
 * cursors, tooltips and prompt menus go back to the widget. The functions keep nothing between
 * calls; the state of a pinch lives in the PinchState passed in, which handleTouch updates and
 * routeMouse reads, so an active pinch holds mouse events back from the view. A mouse event takes
 * two steps: routeMouse offers it to the view, then finishRoute turns the answer into a repaint or
 * an ignored event. Painting runs pass by pass, with the background filled before the view draws
 * over it.
 */
#include "kx/widget/drawingwidgetsupport.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QToolTip>
#include <QTouchEvent>
#include <QWidget>

#include "kx/base/language.h"
#include "kx/base/log.h"
#include "kx/base/resource.h"
#include "kx/init.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/model/repaintareas.h"

#include "kx/widget/qpxlcommandmenu.h"

namespace kx {

QCursor makeRotateCursor() {
    std::wstring path;
    if (getResourceUrl(L":sys/icons/rotate_cur.png", path)) {
        QPixmap picture(QString::fromStdWString(path));
        // A path that resolves can still name a picture Qt cannot load; the null pixmap then ends
        // in the same fallback cursor as an unresolved path.
        if (!picture.isNull()) {
            const int side = adjustByDpi(32);
            picture = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            // The hot spot comes from the scaled picture and not from side, because keeping the
            // aspect ratio can leave one dimension shorter: at side 32 a 64 by 32 picture becomes
            // 32 by 16, with its hot spot at (16, 8).
            return QCursor(picture, picture.width() / 2, picture.height() / 2);
        }
    }
    return QCursor(Qt::WhatsThisCursor);
}

// Both hand pointers share one Qt shape, and a value without a case of its own gives the arrow.
QCursor widgetCursor(Cursor cursor, const QCursor& custom) {
    switch (cursor) {
        case CUR_OPEN_HAND:
            return QCursor(Qt::OpenHandCursor);
        case CUR_CLOSED_HAND:
            return QCursor(Qt::ClosedHandCursor);
        case CUR_POINTING_HAND:
        case CUR_HAND:
            return QCursor(Qt::PointingHandCursor);
        case CUR_CROSS:
            return QCursor(Qt::CrossCursor);
        case CUR_SPLIT_H:
            return QCursor(Qt::SplitHCursor);
        case CUR_SPLIT_V:
            return QCursor(Qt::SplitVCursor);
        case CUR_SIZE_HOR:
            return QCursor(Qt::SizeHorCursor);
        case CUR_SIZE_VER:
            return QCursor(Qt::SizeVerCursor);
        case CUR_SIZE_FDIAG:
            return QCursor(Qt::SizeFDiagCursor);
        case CUR_SIZE_BDIAG:
            return QCursor(Qt::SizeBDiagCursor);
        case CUR_SIZE_ALL:
            return QCursor(Qt::SizeAllCursor);
        case CUR_CUSTOM:
            return custom;
        default:
            return QCursor(Qt::ArrowCursor);
    }
}

void setupDrawingWidget(QWidget* widget) {
    widget->setAttribute(Qt::WA_AcceptTouchEvents);
    // Without tracking, Qt sends move events only while a button is held, and the view would not
    // see the mouse hover.
    widget->setMouseTracking(true);
    widget->setFocusPolicy(Qt::WheelFocus);
}

// Returns true on every path, so the result does not tell whether a tooltip is showing.
bool showWidgetTooltip(QWidget* widget, const QPoint& point, const std::wstring& text) {
    if (text.empty()) {
        if (QToolTip::isVisible()) QToolTip::hideText();
        return true;
    }
    const QString tip = QString::fromStdWString(text);
    // A visible tip with the same text stays where it is, even if the point has moved since.
    if (QToolTip::isVisible() && QToolTip::text() == tip) return true;
    QToolTip::showText(widget->mapToGlobal(point), tip, widget);
    return true;
}

namespace {

// The line is a parameter because __LINE__ expanded in here would give the same number for every
// caller.
void logPrompt(int line, const wchar_t* message, const std::wstring& prompt) {
    logWrite(L"Command", logOrigin(__FILE__, line) + message + prompt, 3, true);
}

}  // namespace

// Scans the prompt once, character by character. For "Next[Arc(A)/Undo(U)]" the text before the
// bracket is skipped, "Arc" collects in label, A becomes the key and the slash adds the entry; the
// closing bracket ends the scan with "Undo" and U pending, and they are added after the loop. A
// nested opening bracket or parenthesis, or a refused option, abandons the whole menu.
bool showPromptMenu(QWidget* widget, const QPoint& point, const std::wstring& prompt,
                    std::string& command) {
    QPxlCommandMenu menu(widget);
    bool inBrackets = false;
    bool inParentheses = false;
    wchar_t key = 0;
    QString label;
    // The key is not cleared between options, so an option that names none repeats the previous
    // one and is refused as a duplicate; a first option without a key is refused for key 0.
    const auto addOption = [&]() {
        if (menu.addCmdAction(label, key)) return true;
        logPrompt(__LINE__, L"重复命令的菜单选项:", prompt);
        return false;
    };
    for (const wchar_t c : prompt) {
        if (c == L'[') {
            if (inBrackets) {
                logPrompt(__LINE__, L"错误的菜单选项:", prompt);
                return false;
            }
            inBrackets = true;
        } else if (c == L']') {
            break;
        } else if (c == L'(') {
            if (inParentheses) {
                logPrompt(__LINE__, L"错误的菜单选项:", prompt);
                return false;
            }
            inParentheses = true;
        } else if (inParentheses) {
            if (c == L')') {
                inParentheses = false;
            } else if (c != L' ') {
                // Blanks inside the parentheses are skipped; of several other characters the last
                // one wins.
                key = c;
            }
        } else if (c == L'/') {
            if (!addOption()) return false;
            label.clear();
        } else if (inBrackets) {
            label.append(QString::fromWCharArray(&c, 1));
        }
    }
    // No slash follows the last option, so it is added here. A prompt without brackets arrives
    // with an empty label and an empty menu and answers false without a log line.
    if (!label.isEmpty() && !addOption()) return false;
    // Must come before the two fixed entries below, which would otherwise make the count positive
    // for a prompt that offers no keywords.
    if (menu.count() <= 0) return false;
    menu.addSeparator();
    // These commands are longer than one character, so they cannot collide with a keyword's
    // command, which is a single character.
    menu.addCmdAction(QString::fromStdWString(tr("Command", L"确认")), 0, "ok");
    menu.addCmdAction(QString::fromStdWString(tr("Command", L"取消")), 0, "cancel");
    menu.popup_inloop(widget->mapToGlobal(point));
    // Closing the menu without a choice leaves the caller's command untouched, whereas the cancel
    // entry is a choice and returns true with "cancel".
    if (menu.command().empty()) return false;
    command = menu.command();
    return true;
}

// Each step is measured against the one before, so zoom factors multiply over a gesture. With
// fingers at (100,100) and (200,100) the distance is 100 and the centre (150,100); moving them to
// (120,100) and (270,100) gives 150 and (195,100), so the view pans by 45 and zooms by 1.5 about
// (172.5,100), and 150 becomes the next reference.
void handleTouch(View& view, const QTouchEvent* event, PinchState& pinch) {
    if (!view.model().block().isValid()) return;
    const auto& points = event->touchPoints();
    if (points.size() == 2) {
        const QLineF line(points[0].pos(), points[1].pos());
        const double length = line.length();
        // Fingers this close are ignored, so the stored distance, which is a divisor below, is at
        // least 5 whenever a pinch has started here.
        if (length < 5) return;
        // The first event with two fingers only sets the reference; its centre equals the stored
        // one, so nothing moves yet.
        if (!pinch.active) {
            pinch.distance = length;
            pinch.centre = line.center();
            pinch.active = true;
        }
        if (event->touchPointStates() & (Qt::TouchPointMoved | Qt::TouchPointReleased)) {
            const QPointF centre = line.center();
            if (centre == pinch.centre) return;  // fuzzy in Qt 5
            view.pan(pinch.centre, centre);
            view.zoom((pinch.centre + centre) / 2, length / pinch.distance);
            pinch.distance = length;
            pinch.centre = centre;
        }
    } else if (points.size() == 1) {
        // An event with a single touch point ends the gesture, and routeMouse lets mouse events
        // through again.
        pinch.active = false;
    }
}

bool handleTouchEvent(View& view, QEvent* event, PinchState& pinch) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            handleTouch(view, static_cast<QTouchEvent*>(event), pinch);
            // Accepted even if handleTouch did nothing: Qt sends the updates and the end of a
            // touch only to a widget that accepted its beginning.
            event->accept();
            return true;
        default:
            return false;
    }
}

MouseRoute routeMouse(View& view, const PinchState& pinch, QMouseEvent* event) {
    if (pinch.active) return MouseRoute::Blocked;
    bool taken = false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            taken = view.onMousePressEvent(event);
            break;
        case QEvent::MouseButtonRelease:
            taken = view.onMouseReleaseEvent(event);
            break;
        case QEvent::MouseMove:
            taken = view.onMouseMoveEvent(event);
            break;
        // Other event types, a double click among them, are not offered to the view and come out
        // as Declined.
        default:
            break;
    }
    return taken ? MouseRoute::Taken : MouseRoute::Declined;
}

void finishRoute(QWidget* widget, MouseRoute route, QEvent* event) {
    if (route == MouseRoute::Taken) {
        widget->update();
    } else {
        // Blocked ends here as well as Declined; an ignored mouse event goes on to the parent
        // widget.
        event->ignore();
    }
}

void fillViewBackground(QPainter& painter, const QWidget* widget, const View& view,
                        bool transparent) {
    if (transparent) return;
    const QColor& colour = view.backgroundColor();
    if (colour.alpha() != 0) painter.fillRect(widget->rect(), colour);
}

void paintViewRegion(QPainter& painter, const QWidget* widget, View& view, bool transparent,
                     const QRegion& region) {
    // Each pass clipped, a single one too: under a rectangular clip Qt's raster engine puts the
    // spans of a fill and the pixels of a thin outline straight into the image, under none one
    // span at a time (a view of 10,000 small rectangles paints in 60% of the instructions).
    bool further = false;  // one serial a paint: a member noted in any pass knows where it stands
    for (const QRect& pass : repaintPasses(region)) {
        // Saving and restoring around each pass keeps its clip, and any painter state the view
        // changes, from leaking into the next pass or back to the caller.
        painter.save();
        painter.setClipRect(pass);
        fillViewBackground(painter, widget, view, transparent);
        view.draw(painter, pass, further);
        painter.restore();
        further = true;
    }
}

}  // namespace kx
