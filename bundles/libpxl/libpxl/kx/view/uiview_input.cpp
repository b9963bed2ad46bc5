#include "kx/view/uiview.h"

#include <QKeyEvent>
#include <QMatrix>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>
#include <limits>

#include "kx/base/encoding.h"
#include "kx/base/language.h"
#include "kx/base/log.h"
#include "kx/base/runmode.h"
#include "kx/base/text.h"
#include "kx/edit/command.h"
#include "kx/edit/contextmenu.h"
#include "kx/edit/entitygrip.h"
#include "kx/edit/ieditor.h"
#include "kx/entity/dbinsert.h"
#include "kx/entity/ecs.h"
#include "kx/entity/entity.h"
#include "kx/entity/set.h"
#include "kx/init.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"
#include "kx/view/ideadapter.h"
#include "kx/view/mouseevent.h"

namespace kx {

namespace {

constexpr double kZoomStep = 1.2;
constexpr int kSnapPixels = 3;

// A distance of so many screen pixels in world units.
double worldTolerance(const View& view, int pixels) {
    const double scale = view.scale();
    const double size = adjustByDpi(pixels);
    return scale != 0 ? size / scale : size;
}

// Tells the adapter the editor's selection after a click, box or editor press.
void reportSelection(View& view, const std::vector<DbObjectReader>& list) {
    IIdeAdapter* adapter = view.ideAdapter();
    if (!adapter) return;
    adapter->selectionChanged(&view, list);
    adapter->actionStatusChanged(&view, VA_COPY);
}

void reportEditorSelection(View& view) {
    if (!view.ideAdapter() || !view.editor()) return;
    std::vector<DbObjectReader> list;
    view.editor()->getSelection(list, false);
    reportSelection(view, list);
}

int wheelDelta(const QWheelEvent& event) {
    const QPoint angle = event.angleDelta();
    return angle.y() != 0 ? angle.y() : angle.x();
}

}  // namespace

// ---- events

bool View::onMousePressEvent(QMouseEvent* event) {
    if (!isValid() || !event) return false;
    selection_.clearAnchorBase();
    if (runMode()) return onMousePressEvent_RunMode(event);

    lastMousePosition_ = event->localPos();
    const QPointF w = screenToWorld(lastMousePosition_);
    basePoint_ = w;
    if (operateMode_ == OM_RUN) return false;
    selection_.clearPressedEntity();

    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton) {
        if (commands_.current()) {
            QPointF snapped = w;
            if (!getSnapPoint(nullptr, w, w, false, snapped)) {
                snapToGrid(w, 3, worldTolerance(*this, kSnapPixels), snapped);
            }
            return commands_.current()->onMousePress(snapped, true);
        }
        if (operateMode_ == OM_EDIT) {
            if (page_.hoveredGuide >= 0) return true;
            if (editorFeatures() != 0) {
                bool changed = false;
                const bool taken = editor()->mousePress(w, event->modifiers(), true, changed);
                if (changed) reportEditorSelection(*this);
                if (!taken) boxSelecting_ = true;
            }
            return true;
        }
        pushCursor(CUR_CLOSED_HAND);
        return false;
    }
    if (buttons & Qt::RightButton) {
        if (commands_.current()) return commands_.current()->onMousePress(w, false);
        if (operateMode_ != OM_EDIT) return false;
        if (editorFeatures() != 0) {
            bool changed = false;
            if (editor()->mousePress(w, event->modifiers(), false, changed)) {
                if (changed) reportEditorSelection(*this);
                return true;
            }
        }
        if (showGuideMenu(event->pos())) {
            // The view may have been closed while its menu was open.
            if (isAlive(this)) resetChanged();
            return true;
        }
        return showViewContextMenu(event->pos());
    }
    if (buttons == Qt::MiddleButton) pushCursor(CUR_CLOSED_HAND);
    return false;
}

bool View::onMouseMoveEvent(QMouseEvent* event) {
    if (!isValid() || !event) return false;
    if (runMode()) return onMouseMoveEvent_RunMode(event);

    snapping_.gridLineFlags_ = 0;
    page_.snappedHorizontalGuide = -1;
    page_.snappedVerticalGuide = -1;
    const QPointF position = event->localPos();
    const QPointF cursorPoint = screenToWorld(position);
    if (handler_) handler_->onMouseMove(cursorPoint);
    if (operateMode_ == OM_RUN) return false;
    if (boxSelecting_) {
        lastMousePosition_ = position;
        return true;
    }

    QPointF w = cursorPoint;
    snapping_.adjustInputPosition(basePoint_, w);
    const Qt::MouseButtons buttons = event->buttons();

    auto pan = [&]() {
        setBase(base() + (position - lastMousePosition_));
        lastMousePosition_ = position;
        return true;
    };
    auto record = [&]() {
        page_.hoveredGuide = -1;
        lastMousePosition_ = position;
        return true;
    };

    if ((buttons & Qt::LeftButton) && !commands_.current()) {
        if ((buttons & Qt::MiddleButton) || operateMode_ == OM_BROWSE) return pan();
        if (operateMode_ == OM_EDIT && page_.hoveredGuide >= 0) {
            const bool horizontal = page_.guideOrientation == 1;
            std::vector<double>& guides =
                horizontal ? page_.horizontalGuides : page_.verticalGuides;
            const size_t index = static_cast<size_t>(page_.hoveredGuide);
            if (index < guides.size()) {
                QPointF snapped;
                snapToGrid(w, horizontal ? 1 : 2, worldTolerance(*this, kSnapPixels), snapped);
                guides[index] = horizontal ? snapped.y() : snapped.x();
                changed_ = true;
            }
            return true;
        }
        QPointF previous = screenToWorld(lastMousePosition_);
        snapping_.adjustInputPosition(basePoint_, previous);
        if (editor() && editor()->mouseMove(w, previous, event->modifiers(), true)) return record();
        if (buttons & Qt::MiddleButton) return pan();
        return record();
    }

    if (buttons & Qt::MiddleButton) return pan();
    if (commands_.current()) {
        selection_.clearPressedEntity();
        QPointF snapped = w;
        bool didSnap = false;
        if (commands_.current()->receiveGrip()) {
            didSnap = getSnapPoint(nullptr, cursorPoint, cursorPoint, true, snapped) ||
                      snapToGrid(snapped, 3, worldTolerance(*this, kSnapPixels), snapped);
        }
        const bool taken =
            commands_.current()->onMouseMove(snapped, (buttons & Qt::LeftButton) != 0);
        return taken || didSnap;
    }

    const int previousGuide = page_.hoveredGuide;
    page_.hoveredGuide = -1;
    if (editor() && editor()->hover(w)) return previousGuide >= 0;
    const double tolerance = worldTolerance(*this, kSnapPixels);
    for (size_t i = 0; i < page_.horizontalGuides.size(); ++i) {
        if (std::fabs(w.y() - page_.horizontalGuides[i]) <= tolerance) {
            page_.hoveredGuide = static_cast<int>(i);
            page_.guideOrientation = 1;
            pushCursor(CUR_SPLIT_V);
            return true;
        }
    }
    for (size_t i = 0; i < page_.verticalGuides.size(); ++i) {
        if (std::fabs(w.x() - page_.verticalGuides[i]) <= tolerance) {
            page_.hoveredGuide = static_cast<int>(i);
            page_.guideOrientation = 2;
            pushCursor(CUR_SPLIT_H);
            return true;
        }
    }
    clearCursor();
    return previousGuide >= 0;
}

bool View::onMouseReleaseEvent(QMouseEvent* event) {
    if (!isValid() || !event) return false;
    selection_.clearAnchorBase();
    if (runMode()) return onMouseReleaseEvent_RunMode(event);

    onGrabMouse(nullptr);
    QPointF w = screenToWorld(event->localPos());
    if (operateMode_ == OM_RUN) return false;

    bool answer = false;
    if (boxSelecting_) {
        boxSelecting_ = false;
        std::vector<DbObjectReader> list;
        if (w == basePoint_) {  // QPointF compares fuzzily
            const DbObjectReader& pressed = selectedEntity();
            if (pressed.isValid()) {
                list.push_back(pressed);
                if (editor()) editor()->setSelection(list);
            }
        } else {
            const QPointF corner = screenToWorld(lastMousePosition_);
            const double left = std::min(basePoint_.x(), corner.x());
            const double right = std::max(basePoint_.x(), corner.x());
            const double top = std::min(basePoint_.y(), corner.y());
            const double bottom = std::max(basePoint_.y(), corner.y());
            QPolygonF polygon;
            polygon << QPointF(left, top) << QPointF(right, top) << QPointF(right, bottom)
                    << QPointF(left, bottom) << QPointF(left, top);
            const bool crossing = basePoint_.x() > corner.x() || basePoint_.y() > corner.y();
            std::vector<DbEntity*> entities;
            model_->block().select(*this, polygon, crossing, &entities, false);
            for (DbEntity* entity : entities) list.emplace_back(entity);
            if (editor()) editor()->setSelection(list);
        }
        reportSelection(*this, list);
        answer = true;
    } else {
        snapping_.adjustInputPosition(basePoint_, w);
        if (commands_.current()) {
            popupCursor(CUR_CLOSED_HAND);
            snapToGrid(w, 3, worldTolerance(*this, kSnapPixels), w);
            answer =
                commands_.current()->onMouseRelease(w, (event->buttons() & Qt::LeftButton) != 0);
        } else {
            clearCursor();
        }
        if (operateMode_ == OM_EDIT && editor() && editor()->mouseRelease(w, event->modifiers())) {
            answer = true;
        }
        if (page_.snappedHorizontalGuide >= 0 || page_.snappedVerticalGuide >= 0) {
            page_.snappedHorizontalGuide = -1;
            page_.snappedVerticalGuide = -1;
            answer = true;
        }
        snapping_.snapEntity_ = DbObjectReader();
        snapping_.gridLineFlags_ = 0;
    }
    resetChanged();
    return answer;
}

bool View::onWheelEvent(QWheelEvent* event) {
    if (!isValid() || !event) return true;
    if (runMode()) return onWheelEvent_RunMode(event);
    if (operateMode_ == OM_RUN) return false;
    zoom(event->position(), wheelDelta(*event) < 2 ? 1 / kZoomStep : kZoomStep);
    return true;
}

bool View::onKeyPressEvent(QKeyEvent* event) {
    if (!isValid() || !event) return false;
    if (runMode()) return onKeyPressEvent_RunMode(event);
    if (operateMode_ == OM_RUN) return false;
    switch (event->key()) {
        case Qt::Key_Enter:
            if (!commands_.current()) {
                const std::string name = commandLineText().toStdString();
                if (invokeCommand(name, false, Data::none()) == CommandUnknown) {
                    showCommandMessage(tr("view", L"找不到命令:") + toWString(name));
                }
            }
            return true;
        case Qt::Key_Escape:
            if (!commands_.current()) return editor() && editor()->keyPress(event);
            commands_.current()->onProcessWaitData(Data("cancel"));
            return true;
        case Qt::Key_F8:
            setOrthoMode(!snapping_.orthoMode_);
            return true;
        default:
            return editor() && editor()->keyPress(event);
    }
}

bool View::onKeyReleaseEvent(QKeyEvent* event) {
    if (!isValid() || !event) return false;
    // Alt+L acts on release too.
    if (runMode()) return onKeyPressEvent_RunMode(event);
    return false;
}

// ---- run mode

bool View::onMousePressEvent_RunMode(QMouseEvent* event) {
    const QPointF position = event->localPos();
    const QPointF w = screenToWorld(position);
    const Qt::MouseButtons buttons = event->buttons();
    if ((buttons & Qt::MiddleButton) && mask(MaskKeepVisibleArea)) {
        lastMousePosition_ = position;
        basePoint_ = w;
        return true;
    }
    std::vector<EntityMouseEvent> events;
    DbEntity* hit = hintTestForEvent(w, EntityMouseEvent::Press, events);
    if (!mouseRouting_) mouseRouting_.reset(new ViewEntityMouseEvent());
    return mouseRouting_->onMousePress(this, hit, w, events, static_cast<long long>(buttons & 7));
}

bool View::onMouseMoveEvent_RunMode(QMouseEvent* event) {
    const QPointF position = event->localPos();
    const QPointF w = screenToWorld(position);
    const Qt::MouseButtons buttons = event->buttons();
    if ((buttons & Qt::MiddleButton) && mask(MaskKeepVisibleArea)) {
        setBase(base() + (position - lastMousePosition_));
        lastMousePosition_ = position;
        return true;
    }
    std::vector<EntityMouseEvent> events;
    DbEntity* hit = nullptr;
    if (!grabMouseEntity()) hit = hintTestForEvent(w, EntityMouseEvent::Move, events);
    if (!mouseRouting_) mouseRouting_.reset(new ViewEntityMouseEvent());
    return mouseRouting_->onMouseMove(this, hit, w, events, static_cast<long long>(buttons & 7));
}

bool View::onMouseReleaseEvent_RunMode(QMouseEvent* event) {
    const QPointF w = screenToWorld(event->localPos());
    if ((event->buttons() & Qt::MiddleButton) && mask(MaskKeepVisibleArea)) return true;
    std::vector<EntityMouseEvent> events;
    DbEntity* hit = nullptr;
    if (!grabMouseEntity()) hit = hintTestForEvent(w, EntityMouseEvent::Release, events);
    if (!mouseRouting_) mouseRouting_.reset(new ViewEntityMouseEvent());
    return mouseRouting_->onMouseRelease(this, hit, w, events);
}

bool View::onWheelEvent_RunMode(QWheelEvent* event) {
    const QPointF position = event->position();
    const int delta = wheelDelta(*event);
    if (mask(MaskKeepVisibleArea)) return zoom(position, delta < 2 ? 1 / kZoomStep : kZoomStep);
    const QPointF w = screenToWorld(position);
    std::vector<EntityMouseEvent> events;
    DbEntity* hit = nullptr;
    if (!grabMouseEntity()) hit = hintTestForEvent(w, EntityMouseEvent::Wheel, events);
    if (!mouseRouting_) mouseRouting_.reset(new ViewEntityMouseEvent());
    return mouseRouting_->onMouseWheel(this, hit, w, events,
                                       static_cast<long long>(event->modifiers()), delta);
}

bool View::onKeyPressEvent_RunMode(QKeyEvent* event) {
    if (event->modifiers() != Qt::AltModifier || event->key() != Qt::Key_L) return false;
    return handler_ && handler_->onRequest(IViewHandler::REQUEST_DIALOG, Data::none());
}

bool View::onKeyReleaseEvent_RunMode(QKeyEvent*) {
    return false;
}

const DbEntity* View::grabMouseEntity() const {
    if (!isValid() || !mouseRouting_) return nullptr;
    return mouseRouting_->grabMouseEntity().entity();
}

bool View::onGrabMouse(DbEntity* entity) {
    if (!isValid()) return false;
    if (!mouseRouting_) mouseRouting_.reset(new ViewEntityMouseEvent());
    return mouseRouting_->onGrabMouse(this, entity);
}

// ---- cursor stack

Cursor View::cursor() const {
    if (!cursorStack_.empty()) return cursorStack_.back();
    return operateMode_ == OM_BROWSE ? CUR_OPEN_HAND : CUR_ARROW;
}

void View::notifyCursor() {
    if (handler_) handler_->onCursorChanged(cursor());
}

void View::pushCursor(Cursor cursor) {
    if (!isValid()) return;
    cursorStack_.push_back(cursor);
    notifyCursor();
}

void View::popupCursor(Cursor cursor) {
    if (!isValid()) return;
    if (!cursorStack_.empty() && cursorStack_.back() == cursor) cursorStack_.pop_back();
    notifyCursor();
}

void View::popupCursor() {
    if (!isValid()) return;
    if (!cursorStack_.empty()) cursorStack_.pop_back();
    notifyCursor();
}

void View::clearCursor() {
    if (!isValid()) return;
    cursorStack_.clear();
    notifyCursor();
}

// ---- ruler guides dragged from the rulers

void View::beginDragRuler(Qt::Orientation orientation, const QPoint& point) {
    if (!isValid() || operateMode_ == OM_RUN) return;
    const bool horizontal = orientation == Qt::Horizontal;
    page_.guideOrientation = horizontal ? 1 : 2;
    page_.guideDragging = true;
    QPointF w = screenToWorld(QPointF(point));
    snapToGrid(w, horizontal ? 1 : 2, worldTolerance(*this, kSnapPixels), w);
    page_.draggedGuidePosition = horizontal ? w.y() : w.x();
}

void View::dragRuler(const QPoint& point) {
    if (!isValid() || operateMode_ == OM_RUN) return;
    page_.showGuides = true;
    const bool horizontal = page_.guideOrientation == 1;
    QPointF w = screenToWorld(QPointF(point));
    snapToGrid(w, horizontal ? 1 : 2, worldTolerance(*this, kSnapPixels), w);
    page_.draggedGuidePosition = horizontal ? w.y() : w.x();
    if (handler_) handler_->onRedraw();
}

bool View::endDragRuler(const QPoint& point, bool drop) {
    if (!isValid() || !page_.guideDragging || operateMode_ == OM_RUN) return false;
    page_.guideDragging = false;
    const QSize& size = page_.viewportSize;
    if (drop && point.x() >= 0 && point.x() < size.width() && point.y() >= 0 &&
        point.y() < size.height()) {
        if (page_.guideOrientation == 1) {
            page_.horizontalGuides.push_back(page_.draggedGuidePosition);
        } else {
            page_.verticalGuides.push_back(page_.draggedGuidePosition);
        }
        if (ideAdapter()) ideAdapter()->objectsChanged(this, {});
        return true;
    }
    if (handler_) handler_->onRedraw();
    return false;
}

// ---- guide menu

bool View::showGuideMenu(const QPoint& point) {
    const int index = page_.hoveredGuide;
    page_.hoveredGuide = -1;
    std::vector<double>& guides =
        page_.guideOrientation == 1 ? page_.horizontalGuides : page_.verticalGuides;
    if (index < 0 || static_cast<size_t>(index) >= guides.size()) return false;
    ContextMenu menu(*this, point);
    Data items("menu");
    Data& action = items.push("action");
    action.setValue("command", "ruler::delete");
    action.setValue("title", "删除参考线");
    std::string command;
    const bool chosen = menu.popup(items, command);
    if (!isAlive(this)) return true;
    if (!chosen || command != "ruler::delete") return false;
    guides.erase(guides.begin() + index);
    changed_ = true;
    queue(8);
    return true;
}

}  // namespace kx
