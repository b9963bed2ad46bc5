// The selection editor's mouse gestures: picking, moving, copy-dragging, the frame handles
// (centre, rotation, scaling) and grip drags of a single selected entity.

#include <QLineF>
#include <QRectF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "kx/base/geometry.h"
#include "kx/data/data.h"
#include "kx/edit/anchorslotentityfilter.h"
#include "kx/edit/command.h"
#include "kx/edit/selecteditor.h"
#include "kx/edit/selectionitem.h"
#include "kx/entity/connectoranchor.h"
#include "kx/entity/ecs.h"
#include "kx/entity/entity.h"
#include "kx/entity/set.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/view/uiview.h"
#include "kx/view/viewdrawable.h"

namespace kx {

namespace {

constexpr double kSnapAngle = 15;

// A rotation of `degrees` about the centre.
QTransform rotationAbout(const QPointF& centre, double degrees) {
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(degrees);
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

double mouseDistance(const QPointF& a, const QPointF& b) {
    return QLineF(a, b).length();
}

// The foot of p on the line through a and b.
QPointF footOn(const QPointF& p, const QPointF& a, const QPointF& b) {
    QPointF foot = a;
    getPointPerToLine(p, a, b, foot);
    return foot;
}

}  // namespace

// ---- helpers of the gestures

bool SelectEditor::beginCopyDrag(const QPointF& point) {
    cancelCopyDrag();
    Model& model = view_.model();
    Action& action = model.beginAction("复制");
    openAction_ = &action;

    std::map<int64_t, DbEntity*> ordered;
    for (const auto& item : items_) {
        DbEntity* entity = item->entity();
        if (entity) ordered.emplace(entity->index(), entity);
    }
    std::set<DbEntity*> clones;
    for (const auto& entry : ordered) {
        DbObjectReader made;
        if (!ClassDefine::clone(entry.second, made) || !made.isValid()) continue;
        DbObject* copy = made.object();
        copies_.push_back(copy);
        action.appendCreateObject(copy);
        if (auto* entity = dynamic_cast<DbEntity*>(copy)) clones.insert(entity);
    }

    pressPoint_ = point;
    currentPoint_ = point;
    copyOutline_ = outline_;
    copyRect_ = copyOutline_.boundingRect();
    grabOffset_ = point - copyRect_.topLeft();
    alignment_.begin(view_, copyRect_, point, clones);
    QPointF corrected;
    alignment_.onDrag(view_, copyRect_, point, corrected);

    if (copies_.empty()) {
        openAction_ = nullptr;
        model.cancelAction();
        alignment_.end();
        return false;
    }
    return true;
}

void SelectEditor::cancelCopyDrag() {
    openAction_ = nullptr;
    // The copies go first: the action only refers to them weakly, and taking it back would
    // otherwise free them under our list.
    for (DbObject* copy : copies_) copy->erase();
    copies_.clear();
    view_.model().cancelAction();
}

// ---- press

bool SelectEditor::mousePress(const QPointF& point, Qt::KeyboardModifiers modifiers,
                              bool leftButton, bool& selectionChanged) {
    alignment_.end();
    gripDragged_ = false;
    openAction_ = nullptr;

    if (modifiers == Qt::ControlModifier && selectionCount() >= 1 && beginCopyDrag(point))
        return true;

    const double b = view_.sizeOnScreen(1);
    selectionChanged = false;
    dragStarted_ = false;
    activeGrip_.index = -1;

    if (items_.size() == 1 && leftButton) {
        SelectionItem& item = *items_.front();
        activeGrip_ = item.hintTest(point, view_.sizeOnScreen(handleSize_ * 1.5), true);
        if (activeGrip_.index >= 0) {
            if (DbEntity* entity = item.entity()) {
                entity->onEvent(EntityEventCursor, point);
                auto* plugs = dynamic_cast<IAnchorPlugProvider*>(entity);
                if (plugs && plugs->anchorPlugCount() > 0 && activeGrip_.isAnchor) {
                    if (DbEntity* target = anchorSlotEntityAt(view_, *entity, point))
                        entityUnderGrip_ = target;
                }
            }
            return true;
        }
    }

    hitFrameHandle(frameHandlesActive() ? outline_ : QPolygonF(), centre_, rotationHandle_, point,
                   4 * b, activeHandle_);
    if (activeHandle_ >= 0) return true;

    DbEntity* hit = nullptr;
    for (const auto& item : items_) {
        DbEntity* entity = item->entity();
        if (entity && entity->hintTest(view_, point, 5 * b, nullptr, false, 0)) {
            hit = entity;
            break;
        }
    }
    if (view_.hintTest(point, nullptr, 0)) {
        DbEntity* upper = view_.selectedEntity().entity();
        if (upper && upper != hit && (!hit || upper->index() > hit->index())) hit = upper;
    }

    if (!hit) {
        if (!items_.empty()) {
            clearSelection();
            selectionChanged = true;
        }
        view_.popupCursor();
        return false;
    }

    const double frameDistance = 30 * b;
    if (leftButton) {
        if (modifiers == Qt::ShiftModifier) {
            auto found = std::find_if(items_.begin(), items_.end(),
                                      [hit](const SelectionItem* item) { return item->is(hit); });
            if (found != items_.end()) {
                deleteItem(static_cast<std::size_t>(found - items_.begin()));
            } else {
                appendToSelection(hit);
            }
            updateFrame(frameDistance);
            selectionChanged = true;
            return true;
        }
        if (isSelected(hit)) {
            moving_ = true;
            view_.pushCursor(CUR_SIZE_ALL);
            const QRectF rect = outline_.boundingRect();
            grabOffset_ = point - rect.topLeft();
            std::set<DbEntity*> dragged;
            for (const auto& item : items_) {
                if (DbEntity* entity = item->entity()) dragged.insert(entity);
            }
            alignment_.begin(view_, rect, point, dragged);
            return true;
        }
        if (!items_.empty()) {
            selectionChanged = true;
            clearItems();
        }
        return false;
    }

    if (!isSelected(hit)) {
        clearSelection();
        selectionChanged = true;
        appendToSelection(hit);
        updateFrame(frameDistance);
    }
    showContextMenu(point, selectionChanged);
    return true;
}

// ---- move

bool SelectEditor::mouseMove(const QPointF& current, const QPointF& previous,
                             Qt::KeyboardModifiers modifiers, bool leftButton) {
    if (!copies_.empty()) {
        QPointF delta = current - (copyRect_.topLeft() + grabOffset_);
        copyOutline_.translate(delta);
        copyRect_.translate(delta);
        QPointF corrected;
        if (alignment_.onDrag(view_, copyRect_, current, corrected) != SnapNone) {
            const QPointF extra = corrected - current;
            delta += extra;
            copyOutline_.translate(extra);
            copyRect_.translate(extra);
        }
        for (DbObject* copy : copies_) {
            if (auto* entity = dynamic_cast<DbEntity*>(copy))
                entity->translate(delta.x(), delta.y());
        }
        currentPoint_ = current;
        return true;
    }

    entityUnderGrip_ = DbObjectReader();
    if (!leftButton) {
        activeHandle_ = -1;
        return false;
    }

    if (moving_) return moveSelection(current);

    if (activeHandle_ >= 0) {
        QPointF p = current;
        DbEntity* first = items_.empty() ? nullptr : items_.front()->entity();
        bool snapped = view_.getSnapPoint(first, current, current, true, p);
        if (!snapped) snapped = view_.snapToGrid(p, 3, view_.sizeOnScreen(3), p);
        if (activeHandle_ == 0) {
            beginModify("旋转选择的实体");
        } else if (activeHandle_ >= 2) {
            beginModify("缩放选择的实体尺寸");
        }
        return dragFrameHandle(p, previous, snapped, modifiers == Qt::AltModifier);
    }

    if (activeGrip_.index < 0 || items_.size() != 1) return false;
    return dragGrip(current);
}

bool SelectEditor::moveSelection(const QPointF& current) {
    beginModify("移动选择集");
    auto shiftFrame = [this](const QPointF& by) {
        outline_.translate(by);
        centre_ += by;
        rotationHandle_ += by;
    };
    QPointF delta = current - (grabOffset_ + outline_.boundingRect().topLeft());
    shiftFrame(delta);
    QRectF rect = outline_.boundingRect();

    QPointF corrected;
    const SnapToEntity snap = alignment_.onDrag(view_, rect, current, corrected);
    if (snap != SnapNone) {
        const QPointF extra = corrected - current;
        delta += extra;
        shiftFrame(extra);
    }
    QPointF ruler;
    if (view_.snapToRuler(rect, !alignment_.isVertAlign(snap), !alignment_.isHoriAlign(snap),
                          view_.sizeOnScreen(6), ruler)) {
        delta += ruler;
        shiftFrame(ruler);
    }

    const bool single = items_.size() == 1;
    for (const auto& item : items_) {
        DbEntity* entity = item->entity();
        if (!entity) continue;
        entity->translate(delta.x(), delta.y());
        item->outline().translate(delta);
        if (single) item->update();
    }
    view_.change();
    return true;
}

bool SelectEditor::dragGrip(const QPointF& current) {
    SelectionItem& item = *items_.front();
    DbEntity* entity = item.entity();
    QPointF p = current;
    beginModify("拖动夹点");

    AnchorSlotEntityFilter filter;
    if (activeGrip_.isAnchor &&
        view_.hintTest(p, &filter, view_.sizeOnScreen(IAnchorSlotProvider::snapRadius))) {
        entityUnderGrip_ = view_.selectedEntity();
        view_.setSnapEntity(nullptr, p, SNAP_GRIP_ORTHO);
    } else if (!view_.getSnapPoint(entity, current, current, true, p)) {
        if (view_.snapMode(SNAP_GRIP_ORTHO)) {
            const double tolerance = view_.sizeOnScreen(handleSize_ * 2);
            double bestX = -1;
            double bestY = -1;
            for (int i = 0; i < item.count(); ++i) {
                const GripPoint* grip = item.at(i);
                if (i == activeGrip_.index || !grip || !(grip->snapMode() & SNAP_GRIP_ORTHO))
                    continue;
                const QPointF g = grip->point();
                const double dx = std::fabs(current.x() - g.x());
                const double dy = std::fabs(current.y() - g.y());
                if (dx > dy) {
                    if (dy <= tolerance && (bestY < 0 || dy < bestY)) {
                        bestY = dy;
                        p.setY(g.y());
                    }
                } else if (dx <= tolerance && (bestX < 0 || dx < bestX)) {
                    bestX = dx;
                    p.setX(g.x());
                }
            }
            const bool aligned = bestX >= 0 || bestY >= 0;
            view_.setSnapEntity(aligned ? entity : nullptr, p, SNAP_GRIP_ORTHO);
            if (!aligned) view_.snapToGrid(p, 3, view_.sizeOnScreen(3), p);
        } else {
            view_.snapToGrid(p, 3, view_.sizeOnScreen(3), p);
        }
    }

    if (entity && entity->setGripPoints(item, activeGrip_.index, p,
                                        gripDragged_ ? GripDragMove : GripDragBegin)) {
        item.update();
    }
    lastGripPoint_ = p;
    gripDragged_ = true;
    view_.change();
    return true;
}

// ---- frame handles

bool SelectEditor::dragFrameHandle(const QPointF& point, const QPointF& /*previous*/, bool snapped,
                                   bool alt) {
    if (!frameUsable_) return false;
    rotationSnapped_ = false;

    if (activeHandle_ == 1) {
        centre_ = point;
        rotationHandle_ = rotationHandleFor(outline_, centre_, screenDistance(30));
        view_.change();
        return true;
    }

    if (activeHandle_ >= 2 && activeHandle_ <= 9) {
        const QPointF c0 = outline_.value(0);
        const QPointF c1 = outline_.value(1);
        const QPointF c3 = outline_.value(3);
        if (!dragStarted_) {
            dragStarted_ = true;
            frameAngle_ = QLineF(c0, c1).angle();
        }
        dragPoint_ = point;
        const QPointF f01 = footOn(point, c0, c1);
        const QPointF f03 = footOn(point, c0, c3);
        const double w = mouseDistance(c0, c1);
        const double h = mouseDistance(c0, c3);
        const bool flat01 = c0 == c1;
        const bool flat03 = c0 == c3;
        auto ratio = [](double length, double size) { return size != 0 ? length / size : 0; };

        QPointF fixed;
        double sx = 1;
        double sy = 1;
        bool degenerate = false;
        switch (activeHandle_) {
            case 2:
            case 3:
            case 4:
            case 5: {
                static const int fixedCorner[] = {2, 3, 0, 1};
                const int k = activeHandle_ - 2;
                fixed = outline_.value(fixedCorner[k]);
                const QPointF& heightFrom = (k == 0 || k == 1) ? c3 : c0;
                const QPointF& widthFrom = (k == 0 || k == 3) ? c1 : c0;
                sx = sy = std::max(ratio(mouseDistance(heightFrom, f03), h),
                                   ratio(mouseDistance(widthFrom, f01), w));
                degenerate = flat01 || flat03;
                break;
            }
            case 6:
                fixed = c3;
                sy = ratio(mouseDistance(c3, f03), h);
                degenerate = flat03;
                break;
            case 7:
                fixed = c0;
                sx = ratio(mouseDistance(c0, f01), w);
                degenerate = flat01;
                break;
            case 8:
                fixed = c0;
                sy = ratio(mouseDistance(c0, f03), h);
                degenerate = flat03;
                break;
            case 9:
                fixed = c1;
                sx = ratio(mouseDistance(c1, f01), w);
                degenerate = flat01;
                break;
        }
        if (!degenerate) {
            scaleSelection(fixed, sx, sy, alt);
            view_.change();
        }
        skipRefresh_ = true;
        return true;
    }

    if (activeHandle_ != 0) return false;
    if (!dragStarted_) {
        dragStarted_ = true;
        dragPoint_ = rotationHandle_;
    }
    QPointF p = point;
    if (!snapped) {
        const QLineF toPoint(centre_, point);
        const double length = toPoint.length();
        const int k = static_cast<int>(toPoint.angle() / kSnapAngle);
        const double tolerance = screenDistance(4);
        for (int step : {k, k + 1}) {
            const QPointF end = centre_ + fromPolar(length, kSnapAngle * step).p2();
            if (mouseDistance(end, point) < tolerance) {
                p = end;
                rotationSnapped_ = true;
                break;
            }
        }
    }
    const double turn = QLineF(centre_, p).angle() - QLineF(centre_, dragPoint_).angle();
    const QTransform transform = rotationAbout(centre_, -turn);
    outline_ = transform.map(outline_);
    rotationHandle_ = transform.map(rotationHandle_);
    skipRefresh_ = true;

    const bool single = items_.size() == 1;
    for (const auto& item : items_) {
        DbEntity* entity = item->entity();
        if (!entity) continue;
        entity->rotate(centre_, turn);
        item->outline() = transform.map(item->outline());
        if (single) item->update();
    }
    dragPoint_ = p;
    frameAngle_ = QLineF(outline_.value(0), outline_.value(1)).angle();
    view_.change();
    return true;
}

bool SelectEditor::scaleSelection(const QPointF& fixed, double sx, double sy, bool alt) {
    if (items_.empty()) return false;
    QTransform transform;
    transform.translate(fixed.x(), fixed.y());
    transform.rotate(-frameAngle_);
    transform.scale(sx, sy);
    transform.rotate(frameAngle_);
    transform.translate(-fixed.x(), -fixed.y());

    const bool single = items_.size() == 1;
    for (const auto& item : items_) scaleItem(*item, fixed, sx, sy, transform, single, alt);
    outline_ = transform.map(outline_);
    centre_ = transform.map(centre_);
    rotationHandle_ = rotationHandleFor(outline_, centre_, screenDistance(30));
    return true;
}

bool SelectEditor::scaleItem(SelectionItem& item, const QPointF& /*fixed*/, double /*sx*/,
                             double /*sy*/, const QTransform& transform, bool single, bool alt) {
    DbEntity* entity = item.entity();
    if (!entity) return false;
    if (auto* framed = dynamic_cast<DbECSEntity*>(entity)) {
        item.outline() = transform.map(item.outline());
        const QLineF e01(item.outline().value(0), item.outline().value(1));
        const QLineF e03(item.outline().value(0), item.outline().value(3));
        framed->setAngle(e01.angle());
        const double kx = item.bounds().width() != 0 ? e01.length() / item.bounds().width() : 1;
        const double ky = item.bounds().height() != 0 ? e03.length() / item.bounds().height() : 1;
        double width = 0;
        double height = 0;
        const bool resized = !alt && framed->size(width, height);
        if (resized) {
            framed->resize(kx * width / framed->scaleX(), ky * height / framed->scaleY());
        } else {
            framed->setScaleX(kx);
            framed->setScaleY(ky);
        }
        QPointF base = item.outline().value(0);
        const double left = item.bounds().left();
        const double top = item.bounds().top();
        if (std::fabs(left) > 1e-7 || std::fabs(top) > 1e-7) {
            const QLineF offset(QPointF(0, 0), QPointF(-left * kx, -top * ky));
            base += fromPolar(offset.length(), offset.angle() + e01.angle()).p2();
        }
        framed->setBase(base);
        if (resized) item.updateOutline();
    } else {
        entity->transform(transform);
    }
    if (single) item.update();
    return true;
}

// ---- release

bool SelectEditor::mouseRelease(const QPointF& point, Qt::KeyboardModifiers /*modifiers*/) {
    view_.setAnchorBaseEntity(nullptr, nullptr);
    alignment_.end();

    if (copies_.empty()) {
        if (!items_.empty()) {
            if (moving_ || activeHandle_ >= 0) {
                view_.change();
            } else if (activeGrip_.index >= 0 && items_.size() == 1) {
                updateFrame(30 * screenDistance(1));
            }
        } else if (view_.hasIdeAdapter()) {
            view_.ide_selectionChanged({});
            view_.ide_actionStatusChanged(VA_COPY);
        }
    } else {
        if (point.x() != pressPoint_.x() || point.y() != pressPoint_.y()) {
            Command command(&view_, "drag_copy", Data::none());
            std::vector<DbObjectReader> placed;
            for (DbObject* copy : copies_) {
                if (command.appendObject(copy)) {
                    placed.emplace_back(copy);
                } else {
                    copy->erase();  // no drawing to take it
                }
            }
            copies_.clear();
            setSelection(placed);
            if (view_.hasIdeAdapter()) {
                view_.ide_selectionChanged(placed);
                view_.ide_actionStatusChanged(VA_COPY);
            }
            view_.change();
        } else {
            // Nothing was copied: no copy stays and no empty step is recorded.
            cancelCopyDrag();
        }
        copies_.clear();
    }

    moving_ = false;
    activeHandle_ = -1;
    if (gripDragged_ && activeGrip_.index >= 0 && items_.size() == 1) {
        SelectionItem& item = *items_.front();
        QPointF p = lastGripPoint_;
        if (DbEntity* entity = item.entity()) {
            if (entity->setGripPoints(item, activeGrip_.index, p, GripDragEnd)) item.update();
        }
    }
    gripDragged_ = false;
    activeGrip_.index = -1;
    entityUnderGrip_ = DbObjectReader();
    view_.model().endAction(true);
    openAction_ = nullptr;
    return true;
}

}  // namespace kx
