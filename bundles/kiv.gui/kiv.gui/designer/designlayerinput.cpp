/*
 * Turns the events of designed widgets into selection, rubber-band, resize, drag and scene-size
 * actions on their nodes. eventFilter finds the node and hands mouse events to pointerEvent, which
 * maps them to the node's widget and calls mousePress, mouseMove or mouseRelease. The press picks
 * one gesture and records it in flags such as rubberBand_, gripDragging_ and resizing_; moves and
 * the release test those flags in turn, so a gesture must be ended by its own release path. Press
 * and current points are kept in surface coordinates, because the pointer, the handle and the
 * resized widget may belong to different widgets.
 */
#include <QDropEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QStackedWidget>
#include <algorithm>
#include <optional>

#include "kiv.gui/designer/bandcache.h"
#include "kiv.gui/designer/designlayer.h"
#include "kiv.gui/designer/node.h"
#include "kiv.gui/designer/nodemenus.h"
#include "kiv.gui/designer/taborder.h"

namespace kiv::gui::ui {

namespace {

// The node of the widget or of its nearest ancestor; a designed stacked widget's page answers
// for the stacked widget.
Node* pointerNodeOf(QObject* object) {
    if (qobject_cast<QStackedWidget*>(object->parent()) != nullptr) {
        if (Node* stacked = Node::of(object->parent())) return stacked;
    }
    // The walk starts at the object itself, so a widget with its own node answers before its
    // ancestors do. It ends at the first object that is no widget.
    for (QObject* at = object; at != nullptr && at->isWidgetType(); at = at->parent()) {
        if (Node* node = Node::of(at)) return node;
    }
    return nullptr;
}

// Move is listed with the mouse events, so it is resolved through the ancestors too. A Resize,
// like the key and drag events, counts only on a widget that holds a node itself.
bool isPointerEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove || type == QEvent::Move;
}

// The codes are those hitHandle returns: 1 left, 2 top, 3 right, 4 bottom, 5 top left, 6 bottom
// left, 7 top right, 8 bottom right. Opposite handles share a cursor; 0, no handle, gives the
// arrow.
Qt::CursorShape handleCursor(int code) {
    switch (code) {
        case 1:
        case 3:
            return Qt::SizeHorCursor;
        case 2:
        case 4:
            return Qt::SizeVerCursor;
        case 5:
        case 8:
            return Qt::SizeFDiagCursor;
        case 6:
        case 7:
            return Qt::SizeBDiagCursor;
        default:
            return Qt::ArrowCursor;
    }
}

}  // namespace

// Returning true keeps the event from the designed widget, so a button on the form is not clicked
// while it is being designed. Outside design mode each event passes through untouched.
bool DesignLayer::eventFilter(QObject* object, QEvent* event) {
    if (mode_ != kDesignMode) return false;
    const QEvent::Type type = event->type();
    Node* node = isPointerEvent(type) ? pointerNodeOf(object) : Node::of(object);
    if (node == nullptr || !object->isWidgetType()) {
        dropIndex_ = -1;
        return false;
    }
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            pointerEvent(node, static_cast<QWidget*>(object), static_cast<QMouseEvent*>(event));
            return true;
        // Swallowed without any action, so a designed widget doesn't start its own double-click
        // behaviour, such as editing an item.
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::KeyRelease:
            keyRelease(node, static_cast<QKeyEvent*>(event));
            return true;
        case QEvent::Move:
        case QEvent::Resize:
            // The change is posted only when this node is the whole selection. The event itself
            // goes on to the widget, which still has to react to its new geometry.
            if (selected_.size() == 1 && *selected_.begin() == node) {
                postModified(node->path(), "Geometry");
            }
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            // A spacer takes no drops. The event is ignored, yet true is still returned, so the
            // spacer widget doesn't handle it either.
            if (node->kind() == kSpacer) {
                event->ignore();
            } else if (type == QEvent::DragEnter) {
                dragEnterNode(node, static_cast<QDropEvent*>(event));
            } else if (type == QEvent::DragMove) {
                dragMoveNode(node, static_cast<QDropEvent*>(event));
            } else {
                dropOnNode(node, static_cast<QDropEvent*>(event));
            }
            return true;
        case QEvent::DragLeave:
            if (node->kind() == kSpacer) {
                event->ignore();
            } else {
                dragLeaveNode();
            }
            return true;
        default:
            return false;
    }
}

// A press on an inner widget (a list's viewport, a page) is handled as one on the node's
// widget, at the same place.
void DesignLayer::pointerEvent(Node* node, QWidget* from, QMouseEvent* event) {
    QWidget* target = node->widget();
    QMouseEvent* handled = event;
    std::optional<QMouseEvent> mapped;
    if (target != nullptr && from != target && target->isAncestorOf(from)) {
        // With an inner viewport at (2, 2) in the target, a press at (10, 5) in the viewport
        // becomes (12, 7). The window and screen positions don't depend on the receiving widget
        // and are copied as they are.
        const QPointF local = QPointF(from->mapTo(target, QPoint(0, 0))) + event->localPos();
        mapped.emplace(event->type(), local, event->windowPos(), event->screenPos(),
                       event->button(), event->buttons(), event->modifiers());
        handled = &*mapped;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            mousePress(node, handled);
            break;
        case QEvent::MouseButtonRelease:
            mouseRelease(node, handled);
            break;
        default:
            mouseMove(node, handled);
            break;
    }
    // The handlers accept or ignore the mapped copy, so its answer has to be carried back to the
    // event Qt delivered.
    if (handled != event) event->setAccepted(handled->isAccepted());
}

QPoint DesignLayer::onSurface(QWidget* widget, const QPoint& position) const {
    // With no widget, no surface, or the surface itself, the position is taken to be in surface
    // coordinates already. Otherwise the widget's origin is added: (5, 5) in a widget at (40, 30)
    // gives (45, 35). mapTo needs the surface to be an ancestor of the widget.
    if (widget == nullptr || surface_ == nullptr || widget == surface_) return position;
    return widget->mapTo(surface_, QPoint(0, 0)) + position;
}

QPoint DesignLayer::onSurface(Node* node, const QPoint& position) const {
    return onSurface(node != nullptr ? node->widget() : nullptr, position);
}

// handleCode_ and the two points stay as they are; hitSelection clears the code itself after
// calling this.
void DesignLayer::resetHandle() {
    resizing_ = false;
    handleNode_ = nullptr;
    pointerWidget_ = nullptr;
}

void DesignLayer::setTabOrderMode(bool on) {
    tabOrder_->setActive(on);
    // Selection and drop target are dropped on entering, since the handlers ignore the mouse and
    // the keys while the tab order is active. Leaving the mode brings neither back.
    if (on) {
        clearSelection();
        dropIndex_ = -1;
        dropNode_ = nullptr;
    }
    update();
}

void DesignLayer::mousePress(Node* node, QMouseEvent* event) {
    // The menus are cleared before any early return, so a press in tab-order mode or on no node
    // clears them as well.
    nodeMenus_->clear();
    if (tabOrder_->isActive()) {
        event->ignore();
        return;
    }
    if (node == nullptr) return;
    if (event->buttons() & Qt::RightButton) {
        contextMenuPress(node, event);
        return;
    }
    // The grip can be taken only while nothing is selected, which is also the only time paintGrip
    // draws it. It is tested before the handles and the node selection, so it wins over a node
    // lying in the corner.
    if (selected_.empty() && inGripArea(event->pos())) {
        gripPress_ = event->pos();
        gripDragging_ = true;
        update();
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) return;
    pressPoint_ = onSurface(node, event->pos());
    // hitSelection does more than test: on a hit it leaves the handle's code, its node and the
    // widget under the pointer in the members that the rest of the resize reads.
    if (hitSelection(node, pressPoint_) != 0 && handleNode_ != nullptr) {
        pressPoint_ = onSurface(pointerWidget_, event->pos());
        // Both points start equal, so resizedRect sees a zero offset until the pointer moves.
        currentPoint_ = pressPoint_;
        // Taken once at the press, this is the lower limit resizedRect applies during the whole
        // gesture.
        minimumSize_ = handleNode_->widget()->minimumSizeHint();
        resizing_ = true;
        return;
    }
    if (node != root_) {
        // With Alt held the selection stays as it is; a following move with the left button down
        // still reaches startDrag.
        if (node->widget() == nullptr || (event->modifiers() & Qt::AltModifier)) return;
        // pressed_ is true only while the selection changes and is reported, and is cleared again
        // before the handler returns.
        pressed_ = true;
        const bool isSelected = selected_.count(node) != 0;
        if (event->modifiers() & Qt::ControlModifier) {
            // Control toggles one node and keeps the others. Without it, a press on a node that is
            // already selected leaves the whole group selected, so pressing one of three selected
            // nodes doesn't reduce the selection to that one.
            if (isSelected) {
                takeOutOfSelection(node);
            } else {
                select(node);
                if (node->record() != nullptr) sendSelected(node->path());
            }
        } else {
            if (!isSelected) clearSelection();
            select(node);
            sendSelected(node->path());
        }
        pressed_ = false;
        dropNode_ = nullptr;
        dropIndex_ = -1;
        update();
        return;
    }
    // A press on the root empties the selection and starts a rubber band. If the pointer never
    // moves, finishRubberBand selects nothing, so a plain click on the background just deselects.
    clearSelection();
    pressed_ = true;
    sendSelected(rootRecord_ != nullptr ? rootRecord_->keyword() : std::string("scene"));
    pressed_ = false;
    copyDrag_ = false;
    resizing_ = false;
    rubberBand_ = true;
    pressPoint_ = event->pos();
    currentPoint_ = pressPoint_;
    update();
}

void DesignLayer::mouseMove(Node* node, QMouseEvent* event) {
    if (tabOrder_->isActive()) {
        event->ignore();
        return;
    }
    // While the band is open it takes each move, whatever node lies below and even without one.
    // This must stay ahead of the null check, which would reset the gesture state.
    if (rubberBand_) {
        currentPoint_ = onSurface(node, event->pos());
        update();
        return;
    }
    if (node == nullptr) {
        resetHandle();
        if (surface_ != nullptr) surface_->setCursor(Qt::ArrowCursor);
        return;
    }
    // gripMove answers false when the left button is up or the pointer has not moved; the move is
    // then treated like any other.
    if (node == root_ && gripDragging_ && gripMove(event)) return;
    QWidget* widget = node->widget();
    if (!(event->buttons() & Qt::LeftButton)) {
        // Hovering renews handleNode_ and handleCode_ through hitSelection, which also clears
        // resizing_. That is harmless here because no left button is down.
        const int code = hitSelection(node, onSurface(node, event->pos()));
        if (widget != nullptr) widget->setCursor(handleCursor(code));
        if (surface_ == nullptr) return;
        if (code != 0) {
            surface_->setCursor(handleCursor(code));
        } else if (selected_.empty() && inGripArea(event->pos())) {
            surface_->setCursor(Qt::SizeFDiagCursor);
        } else {
            surface_->setCursor(Qt::ArrowCursor);
        }
        const bool overGrip = code == 0 && selected_.empty() && inGripArea(event->pos());
        // Repaints only when the pointer enters or leaves the grip, not on each hover move.
        if (overGrip != gripActive_) {
            gripActive_ = overGrip;
            update();
        }
        return;
    }
    if (resizing_ && handleNode_ != nullptr) {
        // Only the current point changes here; the widget keeps its geometry until the release,
        // and paintEvent shows the outline meanwhile. The position is mapped from the widget that
        // was pressed, which need not be the one being resized, since handles reach 3 pixels past
        // their widget.
        const QPoint at = onSurface(pointerWidget_, event->pos());
        if (at != currentPoint_) {
            currentPoint_ = at;
            update();
        }
        return;
    }
    if (node != root_) {
        startDrag(node, event);
        return;
    }
    resetHandle();
    if (widget != nullptr) widget->setCursor(Qt::ArrowCursor);
    if (surface_ != nullptr) surface_->setCursor(Qt::ArrowCursor);
}

void DesignLayer::mouseRelease(Node* node, QMouseEvent* event) {
    if (tabOrder_->isActive()) {
        event->ignore();
        return;
    }
    // The gestures are tested in the same order as in mouseMove, and the first one in progress
    // takes the release.
    if (rubberBand_) {
        finishRubberBand(node, event->pos());
        return;
    }
    if (node == root_ && gripDragging_) {
        gripRelease(event);
        return;
    }
    if (resizing_ && handleNode_ != nullptr && handleNode_->widget() != nullptr) {
        currentPoint_ = onSurface(pointerWidget_, event->pos());
        QWidget* widget = handleNode_->widget();
        // The rectangle is computed in surface coordinates, as the press and current points are,
        // by the same resizedRect call that drew the outline. So the widget ends up where the
        // outline was.
        QRect rect(onSurface(widget, QPoint(0, 0)), widget->size());
        resizedRect(rect);
        QPoint topLeft = rect.topLeft();
        if (QWidget* parent = widget->parentWidget()) {
            // setGeometry expects the parent's coordinates, so the corner goes from the surface
            // over global coordinates into the parent. A surface corner of (60, 50) in a parent at
            // (40, 30) becomes (20, 20).
            topLeft = parent->mapFromGlobal(surface_->mapToGlobal(topLeft));
        }
        widget->setGeometry(QRect(topLeft, rect.size()));
        markModified();
    }
    resetHandle();
    update();
}

void DesignLayer::keyRelease(Node*, QKeyEvent* event) {
    if (tabOrder_->isActive()) {
        event->ignore();
        return;
    }
    // Both keys act on release, and on the selection or the whole form rather than on the node
    // that received the event.
    if (event->key() == Qt::Key_Delete) removeSelectedNodes();
    if (event->key() == Qt::Key_S && (event->modifiers() & Qt::ControlModifier)) {
        saveAction_.runAction();
    }
}

int DesignLayer::hitHandle(Node* node, const QPoint& at) const {
    QWidget* widget = node != nullptr ? node->widget() : nullptr;
    // Only free, visible nodes can be resized. Other selected nodes still get handles from
    // paintHandles, in another colour, but those can't be hit.
    if (widget == nullptr || !node->isFree() || !widget->isVisible() || surface_ == nullptr) {
        return 0;
    }
    const QRect rect(onSurface(widget, QPoint(0, 0)), widget->size());
    QRect bounds = rect.adjusted(-3, -3, 3, 3);
    if (QWidget* parent = widget->parentWidget()) {
        // Handles are cut to the parent's area plus 3 pixels, as in painting, so a handle scrolled
        // or moved out of the parent can't be grabbed.
        bounds = QRect(onSurface(parent, QPoint(0, 0)), parent->size()).adjusted(-3, -3, 3, 3);
    }
    const int midX = rect.left() + rect.width() / 2;
    const int midY = rect.top() + rect.height() / 2;
    const std::pair<int, QPoint> centres[] = {
        {5, rect.topLeft()},      {2, {midX, rect.top()}},   {7, rect.topRight()},
        {1, {rect.left(), midY}}, {6, rect.bottomLeft()},    {4, {midX, rect.bottom()}},
        {8, rect.bottomRight()},  {3, {rect.right(), midY}},
    };
    // Each square is 6 by 6 around its centre: for a centre at (100, 50) it covers x 97 to 102 and
    // y 47 to 52. On a tiny widget the squares overlap and the first in the list wins, so the top
    // left corner comes before the top edge.
    for (const auto& centre : centres) {
        const QRect square(centre.second - QPoint(3, 3), QSize(6, 6));
        if (square.intersected(bounds).contains(at)) return centre.first;
    }
    return 0;
}

int DesignLayer::hitSelection(Node* underPointer, const QPoint& at) {
    resetHandle();
    handleCode_ = 0;
    // The search follows the order of the selection set, not the click order; where handles of two
    // selected nodes overlap, the first node met is taken.
    for (Node* node : selected_) {
        const int code = hitHandle(node, at);
        if (code == 0) continue;
        handleCode_ = code;
        handleNode_ = node;
        pointerWidget_ = underPointer != nullptr ? underPointer->widget() : nullptr;
        break;
    }
    return handleCode_;
}

// Shifts the sides named by the handle code and stops each one at the minimum size, leaving the
// opposite side fixed. A corner code is in two of the groups below, such as 5 in left and top, and
// so moves two sides. It returns false when no handle is held and leaves the rectangle alone.
bool DesignLayer::resizedRect(QRect& rect) const {
    if (handleCode_ == 0) return false;
    const int dx = currentPoint_.x() - pressPoint_.x();
    const int dy = currentPoint_.y() - pressPoint_.y();
    const int mw = minimumSize_.width();
    const int mh = minimumSize_.height();
    const bool left = handleCode_ == 1 || handleCode_ == 5 || handleCode_ == 6;
    const bool right = handleCode_ == 3 || handleCode_ == 7 || handleCode_ == 8;
    const bool top = handleCode_ == 2 || handleCode_ == 5 || handleCode_ == 7;
    const bool bottom = handleCode_ == 4 || handleCode_ == 6 || handleCode_ == 8;
    const QRect from = rect;
    if (left) {
        // With left 10, right 109 and a minimum width of 30, an offset of 20 gives 30. An offset
        // of 90 would give 100, but the limit 109 - 30 holds the side at 79.
        rect.setLeft(from.left() + dx < from.right() - mw ? from.left() + dx : from.right() - mw);
    }
    if (right) {
        rect.setRight(from.left() + mw < from.right() + dx ? from.right() + dx : from.left() + mw);
    }
    if (top) {
        rect.setTop(from.top() + dy < from.bottom() - mh ? from.top() + dy : from.bottom() - mh);
    }
    if (bottom) {
        rect.setBottom(from.top() + mh < from.bottom() + dy ? from.bottom() + dy : from.top() + mh);
    }
    return true;
}

void DesignLayer::finishRubberBand(Node* node, const QPoint& position) {
    rubberBand_ = false;
    currentPoint_ = onSurface(node, position);
    // The selection is touched only if the pointer moved. It is reported only when exactly one
    // node with a record ends up selected; a band over several nodes sends nothing.
    if (currentPoint_ != pressPoint_ && surface_ != nullptr) {
        selectInBand(rubberBandRect());
        if (selected_.size() == 1 && (*selected_.begin())->record() != nullptr) {
            sendSelected((*selected_.begin())->path());
        }
    }
    update();
}

void DesignLayer::selectInBand(const QRect& band) {
    if (surface_ == nullptr) return;
    bandCache_->collect(band);
    Node* const* hits = bandCache_->hits();
    const std::size_t count = bandCache_->hitCount();
    if (selected_.empty()) {
        // Each node is met once: the hits are the click order, and by address they fill the
        // set at its end.
        clickOrder_.assign(hits, hits + count);
        Node* const* byAddress = bandCache_->hitsByAddress();
        // The tag tells the set that the range is already sorted and free of duplicates, so it is
        // not checked. Pointers in any other order would make later lookups in selected_ miss
        // nodes.
        selected_.insert(boost::container::ordered_unique_range, byAddress, byAddress + count);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            // Only a node new to the set is appended, so clickOrder_ keeps holding each selected
            // node once.
            if (selected_.insert(hits[i]).second) clickOrder_.push_back(hits[i]);
        }
    }
    // Once for the whole band: the actions look at every selected node.
    updateLayoutActions();
    update();
}

// Scene-size grip.

void DesignLayer::updateGripPolygon() {
    const int w = designSize_.width();
    const int h = designSize_.height();
    const int a = kGripLength;
    const int b = kGripThickness;
    // An L around the lower right corner. For a 400 by 300 scene, with a length of 20 and a
    // thickness of 5 for example, it runs (400, 280), (405, 280), (405, 305), (380, 305), (380,
    // 300), (400, 300). The first point is repeated at the end so that the polyline in paintGrip
    // closes.
    gripPolygon_ =
        QPolygon({QPoint(w, h - a), QPoint(w + b, h - a), QPoint(w + b, h + b),
                  QPoint(w - a, h + b), QPoint(w - a, h), QPoint(w, h), QPoint(w, h - a)});
}

// Tests the whole square around the corner, which is larger than the drawn L: the part inside the
// scene counts too.
bool DesignLayer::inGripArea(const QPoint& at) const {
    const int w = designSize_.width();
    const int h = designSize_.height();
    return at.x() >= w - kGripLength && at.x() <= w + kGripThickness && at.y() >= h - kGripLength &&
           at.y() <= h + kGripThickness;
}

void DesignLayer::applyGripDelta(const QPoint& position) {
    // The offset is measured from the last position handled, not from the first press. From a
    // width of 400, a move from x 402 to 412 gives 410, and 412 becomes the new base; without that
    // step the next move would add the same 10 again.
    int width = designSize_.width() + position.x() - gripPress_.x();
    int height = designSize_.height() + position.y() - gripPress_.y();
    if (!sceneWidget_.isNull() && sceneWidget_->layout() != nullptr) {
        // The scene's layout sets a lower limit, so the grip can't shrink the scene below what its
        // contents need.
        const QSize least = sceneWidget_->layout()->minimumSize();
        width = std::max(width, least.width());
        height = std::max(height, least.height());
    }
    setSceneSize(width, height);
    gripPress_ = position;
}

bool DesignLayer::gripMove(QMouseEvent* event) {
    if (!gripDragging_ || !(event->buttons() & Qt::LeftButton) || event->pos() == gripPress_) {
        return false;
    }
    applyGripDelta(event->pos());
    update();
    return true;
}

bool DesignLayer::gripRelease(QMouseEvent* event) {
    if (!gripDragging_) return false;
    gripDragging_ = false;
    if ((event->buttons() & Qt::LeftButton) && event->pos() != gripPress_) {
        applyGripDelta(event->pos());
    }
    if (selected_.empty()) postModified("scene", "SceneSize");
    update();
    return true;
}

// The surface is fitted even when the size is the one it had: a scene of the default size
// still needs its margin around it.
void DesignLayer::setSceneSize(int width, int height) {
    const bool changed = designSize_ != QSize(width, height);
    designSize_ = QSize(width, height);
    // The polygon depends on designSize_, so it has to be rebuilt after the new size is stored.
    if (changed) updateGripPolygon();
    if (!sceneWidget_.isNull() && sceneWidget_->size() != designSize_)
        sceneWidget_->resize(designSize_);
    QWidget* parent = surface_ != nullptr ? surface_->parentWidget() : nullptr;
    if (mode_ == kDesignMode && parent != nullptr) {
        // The surface fills its parent and leaves at least 100 pixels beyond the scene. A 400 by
        // 300 scene in a 450 by 600 parent gets a surface of 500 by 600.
        const QSize size(std::max(parent->width(), width + 100),
                         std::max(parent->height(), height + 100));
        if (size != surface_->size()) surface_->resize(size);
    }
    // Fitting the surface again for an unchanged size must not mark the form as modified.
    if (changed) markModified();
}

}  // namespace kiv::gui::ui
