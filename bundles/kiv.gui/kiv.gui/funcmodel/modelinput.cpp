// Canvas interaction: the part and port under the pointer, cursors and tip requests, selecting,
// dragging on the grid, expanding, drawing connections, zoom and scroll requests.

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "kiv.gui/designersignals.h"
#include "kiv.gui/funcmodel/model.h"
#include "kiv.gui/funcmodel/modelstyle.h"
#include "kiv.gui/funcmodel/portkind.h"
#include "kiv.gui/funcmodel/tooltips.h"
#include "kiv/base/codepage.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/data/variant.h"
#include "kiv/geometry/geofunctions.h"

namespace ds {

using kiv::data::Record;
using kiv::data::RecordRef;

namespace {

// A refused connection target is explained almost at once, while ordinary tips wait longer so that
// they do not follow each pointer movement.
constexpr int kTipDelay = 600;
constexpr int kRefusedTargetDelay = 50;
constexpr int kRefusedStartDelay = 100;
constexpr double kMaxZoom = 10.0;
constexpr double kMinZoom = 0.2;

// Whether p lies more than `reach` outside the box of the line a-b on either axis: then it is
// at least reach + 1 from the line, and no rounding brings the distance's integer part below
// the reach.
bool beyondBox(const QPoint& p, const QPoint& a, const QPoint& b, int reach) {
    // The differences are taken in 64 bits, so extreme coordinates cannot overflow. For a line
    // from x 10 to 50 and a reach of 3, x 53 is still passed on to the exact distance test, while
    // 54 is ruled out here.
    return qint64(p.x()) - std::max(a.x(), b.x()) > reach ||
           qint64(std::min(a.x(), b.x())) - p.x() > reach ||
           qint64(p.y()) - std::max(a.y(), b.y()) > reach ||
           qint64(std::min(a.y(), b.y())) - p.y() > reach;
}

// The areas overlap: header is the top of body, expandBox is the right end of the header, and
// catchArea adds a margin around the body in which ports are looked for.
struct Regions {
    QRect catchArea;
    QRect body;
    QRect header;
    QRect expandBox;
};

// The hit regions of a part in model pixels, bounds inclusive.
Regions regionsOf(const Part& part) {
    const int u = modelStyle().unit;
    const int l = part.rect.left();
    const int t = part.rect.top();
    const int r = part.rect.right();
    const int b = part.rect.bottom();
    const auto span = [](int x0, int y0, int x1, int y1) {
        return QRect(QPoint(x0, y0), QPoint(x1, y1));
    };
    Regions out;
    // The part's rect is in grid cells and is scaled by the unit. QRect::right() is the last cell
    // inside, hence the extra 1 for the outer edge. With unit 10, left 4 and right 9, the body
    // spans x 40 to 100 and the catch area 20 to 120. Interface parts get no margin above.
    out.catchArea =
        span(u * (l - 2), part.isInterface ? u * t : u * (t - 2), u * (r + 3), u * (b + 3));
    out.body = span(u * l, u * t, u * (r + 1), u * (t + part.headerRows + part.portRows));
    out.header = span(u * l, u * t, u * (r + 1), u * (t + part.headerRows));
    // Two cells wide and two high at the top right corner; x 80 to 100 in the same example.
    out.expandBox = span(u * (r - 1), u * t, u * (r + 1), u * (t + 2));
    return out;
}

}  // namespace

// Undoes the zoom and cuts off the fraction: at zoom 2, widget x 101 becomes model x 50. Hit tests
// and drags work in these coordinates.
QPoint Model::toModel(const QPoint& widget) const {
    return QPoint(int(widget.x() / zoom), int(widget.y() / zoom));
}

// A start port held in pending.a is what puts the canvas in drawing mode. Move, press and release
// all branch on it, so detaching that end leaves the mode.
bool Model::isDrawingConnection() const {
    return pending.a.part != nullptr && pending.a.port->isValid();
}

void Model::markModified() {
    setModified(true);
}

// Keeps the part's hovered port, its flag and the highlighting of the attached connectors in step.
// The old port's connectors are switched off before the new port's are switched on, so a connector
// attached to both ends up highlighted. An invalid port clears the hover.
void Model::setHoveredPort(Part& part, const RecordRef& port) {
    if (const PortAnchor* previous = part.anchorOf(part.hoveredPort.record()))
        setConnectorsHighlighted(previous->connectors, false);
    part.hoveredPort = port;
    if (port->isValid()) {
        part.flags |= Part::kPortHovered;
        if (const PortAnchor* anchor = part.anchorOf(port.record()))
            setConnectorsHighlighted(anchor->connectors, true);
    } else {
        part.flags &= ~uint32_t(Part::kPortHovered);
    }
}

// The part under the pointer, and its port when one is hit.
Part* Model::hitPart(Part& part, const QPoint& at, RecordRef& port) const {
    // Inside the body the part is hit without a port. In the margin around it only a port counts,
    // so a near miss returns null and other parts can still be tried. The port argument is written
    // only on a port hit.
    const Regions regions = regionsOf(part);
    if (!regions.catchArea.contains(at)) return nullptr;
    if (regions.body.contains(at)) return &part;
    RecordRef hit;
    if (part.portAt(at, hit) && hit->isValid()) {
        port = hit;
        return &part;
    }
    return nullptr;
}

// Sets the hovered part and port for the other handlers. The first hit wins: the module's own
// feature, then the first selected part, then the other parts, then the interface features. A
// selected part is thus found ahead of another one that overlaps it.
void Model::findHovered(const QPoint& at) {
    hoveredPortRecord.reset();
    RecordRef port;
    Part* found = hitPart(moduleFeature, at, port);
    if (found == nullptr && !selection.empty()) found = hitPart(**selection.begin(), at, port);
    for (auto it = parts.begin(); found == nullptr && it != parts.end(); ++it)
        found = hitPart(*it->second, at, port);
    for (auto it = interfaceFeaturesById.begin();
         found == nullptr && it != interfaceFeaturesById.end(); ++it)
        found = hitPart(*it->second, at, port);
    if (found != nullptr && port->isValid()) {
        hoveredPortRecord = port;
        setHoveredPort(*found, port);
        if (canvas != nullptr) {
            canvas->update();
            if (!isDrawingConnection()) canvas->setCursor(Qt::PointingHandCursor);
        }
    }
    if (found != hoveredPart) {
        // The part being left must lose its hover flags before the pointer is replaced, otherwise
        // it would go on being drawn as hovered.
        if (hoveredPart != nullptr) {
            hoveredPart->flags &= ~uint32_t(Part::kToggleHovered);
            setHoveredPort(*hoveredPart, RecordRef());
            if (canvas != nullptr) canvas->update();
        }
        hoveredPart = found;
    } else if (found != nullptr && !port->isValid() && (found->flags & Part::kPortHovered)) {
        // Still on the same part, but the pointer has moved off its port.
        setHoveredPort(*found, RecordRef());
        if (canvas != nullptr) canvas->update();
    }
}

// Hands the text and the global position to the owner component through a timer. tipShown is set
// at the request, not when the tip appears, so a later move without a tip knows there is something
// to hide.
void Model::requestToolTip(const QPoint& global, const std::wstring& text, int delay) {
    if (ownerComponent == nullptr) return;
    Record tip("tooltip");
    tip.setValueByName("x", global.x());
    tip.setValueByName("y", global.y());
    tip.setValueByName("text", text);
    const kiv::data::Variant value(tip);
    add_timer_runlater(delay, ownerComponent, &value);
    tipPoint = global;
    tipShown = true;
}

Connector* Model::hitTestConnector(const QPoint& at) {
    // The tolerance is three widget pixels expressed in model pixels: 3 at zoom 1, 6 at zoom 0.5.
    const int reach = int(3.0 / zoom);
    const kiv::geo::Point p(at.x(), at.y());
    Connector* hit = nullptr;
    for (Connector* connector : connectors) {
        const QPoint& from = connector->from;
        const QPoint& to = connector->to;
        // A cheap test that spares most distant connectors the distance calculation.
        if (beyondBox(at, from, to, reach)) continue;
        const double d = kiv::geo::distancePtoSegment(p, kiv::geo::Point(from.x(), from.y()),
                                                      kiv::geo::Point(to.x(), to.y()));
        // The distance is cut to an integer first, so with a reach of 3 a distance of 2.9 hits and
        // 3.0 does not. The first match in list order is taken.
        if (int(d) < reach) {
            hit = connector;
            break;
        }
    }
    Connector* current = hoveredConnector();
    // Moves the hover record to the new connector and switches off the old highlight. Switching on
    // the new one is left to the caller.
    if (hit != current) {
        if (current != nullptr) current->highlighted = false;
        if (hit != nullptr) {
            hoveredConnectorRecord = RecordRef(hit->record);
        } else {
            hoveredConnectorRecord.reset();
        }
    }
    return hit;
}

// Moves the selection by whole grid cells and returns false while the pointer stays in the same
// cell step. The target is worked out from the start of the drag, so rounding does not add up.
// With unit 10, press at x 100, pointer at 127 and start cell 5, the target is cell 7; a part
// already at 6 moves by 1.
bool Model::dragStep(const QPoint& at) {
    const int unit = modelStyle().unit;
    const QPoint offset((at.x() - dragPress.x()) / unit, (at.y() - dragPress.y()) / unit);
    if (offset == dragOffset || selection.empty()) return false;
    // This must be the same part whose position was stored in dragStart when the drag began, since
    // the movement is measured against it.
    Part* anchor = *selection.begin();
    const int dx = offset.x() + dragStart.x() - anchor->rect.left();
    const int dy = offset.y() + dragStart.y() - anchor->rect.top();
    dragOffset = offset;
    moveSelection(dx, dy);
    return true;
}

// Refreshes the hover first, because everything after it depends on the hovered part and port. It
// then either follows a connection being drawn or handles the expand box, dragging and binding
// lines, and finally settles connector highlight and tip. Mouse release and right press call it
// too, to bring this state up to date.
void Model::onMouseMove(QMouseEvent& event) {
    if (ownerComponent == nullptr) return;
    const QPoint at = toModel(event.pos());
    findHovered(at);
    std::wstring tip;
    int delay = kTipDelay;
    bool bindingShown = false;
    if (isDrawingConnection()) {
        dragPoint = at;
        if (canvas != nullptr) canvas->setCursor(Qt::CrossCursor);
        pending.detachEnd(pending.b);
        // Cleared on each move, so releasing the button away from an acceptable port connects
        // nothing.
        targetPart = nullptr;
        if (hoveredPart != nullptr && hoveredPortRecord->isValid()) {
            // The port the connection started from is refused without asking. For other ports,
            // attaching the far end serves as the test of whether the connection is allowed.
            if (hoveredPortRecord->is(pending.a.port.record()) ||
                !attachConnectionTarget(pending, hoveredPart, hoveredPortRecord)) {
                if (canvas != nullptr) canvas->setCursor(Qt::ForbiddenCursor);
                std::wstring portTip;
                portToolTip(*hoveredPart, hoveredPortRecord, portTip);
                tip = L"<b>不能连接到:</b><br><br>" + portTip;
                delay = kRefusedTargetDelay;
            } else {
                // Only the target is remembered and the trial end is detached again; the real
                // connection is made in onMouseRelease.
                targetPart = hoveredPart;
                targetPort = hoveredPortRecord;
                pending.detachEnd(pending.b);
            }
        }
        if (canvas != nullptr) canvas->update();
    } else {
        if (hoveredPart != nullptr) {
            const bool inBox = regionsOf(*hoveredPart).expandBox.contains(at);
            const bool was = (hoveredPart->flags & Part::kToggleHovered) != 0;
            // The flag changes only when the pointer enters or leaves the box, which avoids a
            // repaint on each move within it.
            if (inBox != was) {
                if (inBox) {
                    hoveredPart->flags |= Part::kToggleHovered;
                    if (canvas != nullptr) canvas->setCursor(Qt::PointingHandCursor);
                } else {
                    hoveredPart->flags &= ~uint32_t(Part::kToggleHovered);
                }
                if (canvas != nullptr) canvas->update();
            }
        }
        if (event.buttons() & Qt::LeftButton) {
            if (dragging && !selection.empty()) {
                // A running drag does not need a hovered part, so it carries on when the pointer
                // gets ahead of the part.
                if (dragStep(at)) markModified();
            } else if (hoveredPart != nullptr && !selection.empty()) {
                // The first move with the left button down only records where the drag starts, the
                // pointer in model pixels and the part in grid cells. Movement begins with the
                // following events.
                dragPress = at;
                dragStart = (*selection.begin())->rect.topLeft();
                dragOffset = QPoint(0, 0);
                dragging = true;
                if (canvas != nullptr) canvas->update();
            }
        }
        if (hoveredPart != nullptr && hoveredPart->isInterface) {
            const int kind = hoveredPart->portKind(hoveredPortRecord.record());
            Binding binding;
            const bool bound =
                (kind == kPropertyPort &&
                 hoveredPart->propertyBinding(hoveredPortRecord, binding)) ||
                (kind == kServicePort && hoveredPart->serviceBinding(hoveredPortRecord, binding));
            Part* inner = bound ? partOf(binding.part.record()) : nullptr;
            // For a bound interface port, a line is set up from the pointer to the inner part it
            // is bound to, but not while parts are being dragged.
            if (!(dragging && !selection.empty()) && inner != nullptr) {
                const int u = modelStyle().unit;
                bindingMember = hoveredPortRecord;
                bindingFrom = at;
                // The centre of the inner part. Multiplying before halving keeps half cells: with
                // unit 10, left 4 and right 9 the result is 65.
                bindingTo = QPoint(u * (inner->rect.left() + inner->rect.right()) / 2,
                                   u * (inner->rect.top() + inner->rect.bottom()) / 2);
                bindingShown = true;
            }
        } else if (canvas != nullptr) {
            canvas->setCursor(hoveredPart != nullptr ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    }
    if (hoveredPart != nullptr) {
        // A part takes precedence over connectors, so one highlighted earlier is released as soon
        // as a part is hovered.
        if (Connector* previous = hoveredConnector()) {
            previous->highlighted = false;
            hoveredConnectorRecord.reset();
            if (canvas != nullptr) canvas->update();
        }
        // A tip already set by a refused target is kept.
        if (hoveredPortRecord->isValid() && tip.empty())
            portToolTip(*hoveredPart, hoveredPortRecord, tip);
    } else {
        // Read before the hit test, which replaces the hovered connector; the comparison below
        // needs the old one to tell entering from staying.
        Connector* before = hoveredConnector();
        Connector* hit = hitTestConnector(at);
        if (hit != nullptr && hit != before) {
            hit->highlighted = true;
            if (canvas != nullptr) canvas->update();
            hit->toolTip(tip);
        }
    }
    if (!tip.empty()) {
        requestToolTip(event.globalPos(), tip, delay);
    } else if (tipShown) {
        QToolTip::hideText();
        tipShown = false;
    }
    if (!bindingShown) {
        // A move that showed no binding line removes the one left by an earlier move.
        bindingMember.reset();
        bindingFrom = QPoint();
        bindingTo = QPoint();
    }
}

void Model::clearSelectionFlags() {
    // The flag mirrors membership in selection, so it is cleared on the parts before the set is
    // emptied.
    for (Part* part : selection) part->flags &= ~uint32_t(kSelected);
    selection.clear();
}

// Left and right presses on a part are handled first; the rest falls through to the end, where the
// selection is cleared and a connector menu may open. A left press relies on the hover state left
// by the last move.
void Model::onMousePress(QMouseEvent& event) {
    if (ownerComponent == nullptr) return;
    if (canvas != nullptr) canvas->releaseMouse();
    const QPoint at = toModel(event.pos());
    const Qt::MouseButtons buttons = event.buttons();
    if (hoveredPart != nullptr && (buttons & Qt::LeftButton)) {
        // While a connection is being drawn, another left press must not disturb its start.
        if (isDrawingConnection()) return;
        Part* part = hoveredPart;
        if (hoveredPortRecord->isValid()) {
            clearSelectionFlags();
            targetPart = nullptr;
            // Both ends are released first, so that beginConnection does not start from leftovers
            // of an earlier attempt.
            pending.detachEnd(pending.a);
            pending.detachEnd(pending.b);
            if (beginConnection(pending, part, hoveredPortRecord)) {
                dragPoint = at;
                if (canvas != nullptr) canvas->setCursor(Qt::CrossCursor);
            } else {
                std::wstring name;
                kiv::ansiToUnicode(hoveredPortRecord->keyword(), name);
                requestToolTip(event.globalPos(), L"<b>不能连接:</b><br> " + name,
                               kRefusedStartDelay);
            }
            return;
        }
        if (regionsOf(*part).expandBox.contains(at)) {
            // Expanding does not select the part, and it drops the selection only if the part is
            // not in it.
            if (!part->isSelected()) clearSelectionFlags();
            part->expanded = !part->expanded;
            part->relayout();
            if (part->isInterface) {
                updateInterfaceArea();
            } else {
                updateCanvasSize();
            }
            if (canvas != nullptr) canvas->update();
            return;
        }
        // A plain click on an unselected part replaces the selection, while holding Alt adds to
        // it. Clicking a part that is already selected keeps the whole selection, so several parts
        // can be dragged together.
        if (!part->isInterface && part != &moduleFeature && !part->isSelected() &&
            regionsOf(*part).body.contains(at) && !(event.modifiers() & Qt::AltModifier))
            clearSelectionFlags();
        if (selection.insert(part).second) part->flags |= kSelected;
        if (canvas != nullptr) canvas->update();
        kiv::gui::emitUiDesignerSelected(ownerComponent, ownerComponent, part->name());
        return;
    }
    if (hoveredPart != nullptr && (buttons & Qt::RightButton)) {
        // Brings the hover up to date before a menu is built for it. The hovered part may turn out
        // to be null afterwards, hence the second check.
        onMouseMove(event);
        if (hoveredPart == nullptr) return;
        if (hoveredPortRecord->isValid()) {
            // A port menu exists only for the property and service ports of interface parts; a
            // right press on other ports does nothing.
            if (!hoveredPart->isInterface) return;
            const bool had = !selection.empty();
            clearSelectionFlags();
            if (had && canvas != nullptr) canvas->update();
            const int kind = hoveredPart->portKind(hoveredPortRecord.record());
            if (kind != kPropertyPort && kind != kServicePort) return;
            if (tipShown) {
                QToolTip::hideText();
                tipShown = false;
            }
            if (buildBindingMenu(hoveredPart, hoveredPortRecord, kind))
                popupContextMenu(event.pos());
            return;
        }
        if (hoveredPart == &moduleFeature) return;
        // A right press on a selected part leaves the selection as it is; on another part it
        // clears it.
        if (!hoveredPart->isSelected()) clearSelectionFlags();
        if (buildPartMenu(hoveredPart)) popupContextMenu(event.pos());
        return;
    }
    const bool had = !selection.empty();
    clearSelectionFlags();
    if ((buttons & Qt::RightButton) && hoveredConnector() != nullptr &&
        buildConnectorMenu(hoveredConnector()))
        popupContextMenu(event.pos());
    if (had && canvas != nullptr) canvas->update();
}

void Model::onMouseRelease(QMouseEvent& event) {
    if (ownerComponent == nullptr) return;
    const QPoint at = toModel(event.pos());
    bool changed = false;
    if (isDrawingConnection()) {
        if (targetPart != nullptr && targetPort->isValid()) {
            // The start is copied first, because detaching pending.a gives it up, and it is
            // detached before connect creates the actual connection.
            Part* fromPart = pending.a.part;
            const RecordRef fromPort = pending.a.port;
            pending.detachEnd(pending.a);
            connect(fromPart, fromPort, targetPart, targetPort);
        }
        pending.detachEnd(pending.a);
        pending.detachEnd(pending.b);
        targetPart = nullptr;
        targetPort.reset();
        markModified();
        changed = true;
    } else if (dragging) {
        // Takes in any movement since the last move event before the drag ends.
        const bool moved = dragStep(at);
        dragging = false;
        if (moved) markModified();
        changed = moved;
    }
    if (changed && canvas != nullptr) canvas->update();
    // Drawing and dragging must be over by now, since this call would otherwise carry them on. In
    // a release event buttons() no longer contains the released button, so no new drag begins
    // here.
    onMouseMove(event);
    if (canvas != nullptr) canvas->releaseMouse();
}

void Model::onMouseDoubleClick(QMouseEvent& event) {
    if (ownerComponent == nullptr || !(event.buttons() & Qt::LeftButton) || hoveredPart == nullptr)
        return;
    // The whole header reacts to a double click, not just the expand box.
    if (!regionsOf(*hoveredPart).header.contains(toModel(event.pos()))) return;
    hoveredPart->expanded = !hoveredPart->expanded;
    hoveredPart->relayout();
    if (hoveredPart->isInterface) {
        updateInterfaceArea();
    } else {
        updateCanvasSize();
    }
    if (canvas != nullptr) canvas->update();
}

// Limits the value first and compares afterwards, so asking for 12 at zoom 10 returns false and
// causes no resize.
bool Model::setZoom(double value) {
    value = std::max(kMinZoom, std::min(kMaxZoom, value));
    if (value == zoom) return false;
    zoom = value;
    if (canvas != nullptr) {
        // Called by name through Qt's meta-object system, so a misspelled or renamed method shows
        // up only at run time.
        QMetaObject::invokeMethod(canvas, "sigRequestResize");
        canvas->update();
    }
    return true;
}

// Without Ctrl the result is false and the zoom stays as it is. With Ctrl it is true even at a
// zoom limit, where nothing changes.
bool Model::onWheel(QWheelEvent& event) {
    if (ownerComponent == nullptr || !(event.modifiers() & Qt::ControlModifier)) return false;
    const QPointF position = event.position();
    const bool in = event.angleDelta().y() > 0;
    if (in ? zoom < kMaxZoom : zoom > kMinZoom) {
        setZoom(zoom * (in ? 1.1 : 0.9));
        const double step = in ? 0.1 : -0.1;
        // Scrolls by the amount the point under the pointer shifts. Zooming in by 1.1 moves a
        // point at x 200 to 220, so a scroll of 20 brings it back under the pointer; zooming out
        // uses -20.
        const int dx = int(step * position.x());
        const int dy = int(step * position.y());
        if (canvas != nullptr)
            QMetaObject::invokeMethod(canvas, "requestScroll", Q_ARG(int, dx), Q_ARG(int, dy));
    }
    return true;
}

bool Model::onKeyRelease(QKeyEvent& event) {
    if (ownerComponent == nullptr) return false;
    const int key = event.key();
    if ((key == Qt::Key_S) && (event.modifiers() & Qt::ControlModifier)) {
        // Ctrl+S counts as handled even when there is nothing to save.
        if (saveAction.enabled()) saveAction.runAction();
        return true;
    }
    if (key == Qt::Key_E) {
        const int unit = modelStyle().unit;
        // Nothing to fit into, or nothing to fit.
        if (viewportSize.isEmpty() || contentExtent.isEmpty()) return true;
        // The tighter direction decides. With a viewport of 800 by 600, content of 100 by 50 cells
        // and unit 10, the ratios are 0.8 and 1.2, so the zoom becomes 0.8. The casts prevent
        // integer division, and the check above keeps the divisors from being zero.
        zoom = std::min(double(viewportSize.width()) / (contentExtent.width() * unit),
                        double(viewportSize.height()) / (contentExtent.height() * unit));
        zoom = std::max(kMinZoom, std::min(kMaxZoom, zoom));
    } else if (key == Qt::Key_F) {
        // Already at full size, so the key is reported as not handled.
        if (zoom == 1.0) return false;
        zoom = 1.0;
    } else {
        return false;
    }
    updateCanvasSize();
    if (canvas != nullptr) canvas->update();
    return true;
}

void Model::onResize(const QSize& size) {
    const int unit = modelStyle().unit;
    canvasSize = size;
    // The canvas size in grid cells. The extra cell covers a partly visible one at the edge: with
    // unit 10, a width of 805 gives 81.
    rect = QRect(0, 0, size.width() / unit + 1, size.height() / unit + 1);
}

}  // namespace ds
