/*
 * Edits one entity at a time by dragging its grips, moving it whole, dragging off a copy, or
 * through keys and a context menu. mousePress() picks the mode and records it in current_, moving_
 * or copy_; mouseMove() applies it step by step, and mouseRelease() ends the action and resets the
 * mode. Grip drags and moves open their undo action on the first movement, a copy drag already on
 * the press. Deleting, exporting and menus can run nested loops, so the code after them asks
 * isActive() before using members again.
 */
#include "kx/edit/gripeditor.h"

#include <QKeyEvent>
#include <QMatrix>
#include <QPainter>
#include <cmath>
#include <set>

#include "kx/data/data.h"
#include "kx/edit/anchorslotentityfilter.h"
#include "kx/edit/command.h"
#include "kx/edit/contextmenu.h"
#include "kx/edit/deleteentities.h"
#include "kx/edit/exportentities.h"
#include "kx/entity/connectoranchor.h"
#include "kx/entity/entity.h"
#include "kx/entity/set.h"
#include "kx/init.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/objectcontainer.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"

namespace kx {

namespace {

bool isConnector(DbEntity* entity) {
    // A null entity gives false, because dynamic_cast of null yields null.
    return dynamic_cast<IAnchorPlugProvider*>(entity) != nullptr;
}

// False once a nested loop (menu, dialog, the tool's veto) closed the view or replaced the editor.
}  // namespace

GripEditor::GripEditor(EditorDefine& definition, View& view)
    : IEditor(definition, view), grips_(view, nullptr), gripSize_(adjustByDpi(5)) {
    outlinePen_ = QPen(QColor(0, 0, 200, 200), 2);
    outlinePen_.setCosmetic(true);
}

GripEditor::~GripEditor() {
    // If a copy drag is still running, this cancels its action through view_, so the view and its
    // model must outlive the editor.
    dropCopy();
    grips_.reset(nullptr);
    outline_.clear();
}

IEditor* GripEditor::create(EditorDefine& definition, View& view) {
    return new GripEditor(definition, view);
}

// ---- selection

void GripEditor::take(DbEntity* entity) {
    // The grips must hold the new entity before they are updated and before the outline is read
    // from it. Null is accepted and leaves both empty.
    grips_.reset(entity);
    grips_.update();
    rebuildOutline();
}

void GripEditor::rebuildOutline() {
    outline_.clear();
    DbEntity* entity = grips_.entity();
    if (!entity) return;
    outline_ = entity->topOutline();
}

void GripEditor::clearSelection() {
    // Just the pointer is forgotten here; no action is ended or cancelled.
    currentAction_ = nullptr;
    grips_.reset(nullptr);
    grips_.clear();
    outline_.clear();
    view_.onResetPropertyEditor();
}

DbEntity* GripEditor::entityUnderGrip() const {
    return underGrip_.entity();
}

bool GripEditor::appendToSelection(DbObject* object) {
    if (!object) {
        const bool had = grips_.entity() != nullptr;
        grips_.reset(nullptr);
        grips_.clear();
        outline_.clear();
        return had;
    }
    auto* entity = dynamic_cast<DbEntity*>(object);
    // Anything that is not an entity, or is already being edited, changes nothing and gives false.
    // Any other entity replaces the current one.
    if (!entity || grips_.is(entity)) return false;
    take(entity);
    view_.onResetPropertyEditor();
    return true;
}

bool GripEditor::removeFromSelection(DbObject*) {
    grips_.reset(nullptr);
    grips_.clear();
    outline_.clear();
    view_.onResetPropertyEditor();
    return true;
}

bool GripEditor::setSelection(const std::vector<DbObjectReader>& objects) {
    clearSelection();
    // One entity can be edited, so the first object counts and the rest of the list is ignored.
    take(objects.empty() ? nullptr : objects.front().entity());
    return true;
}

void GripEditor::getSelection(std::vector<DbObjectReader>& out, bool) const {
    out.clear();
    if (DbEntity* entity = grips_.entity()) out.emplace_back(entity);
}

int GripEditor::selectionCount() const {
    return grips_.isValid() ? 1 : 0;
}

bool GripEditor::refresh() {
    // While a grip is held, the drag itself keeps the grips up to date, and a rebuild from outside
    // would interfere. mouseRelease() resets current_, after which refreshing works again.
    if (current_.index >= 0) return false;
    outline_.clear();
    DbEntity* entity = grips_.entity();
    if (entity && entity->container()) {
        grips_.update();
        rebuildOutline();
    } else {
        // Gone from the drawing (deleted, or its creation undone): nothing is edited any more.
        grips_.reset(nullptr);
        grips_.clear();
    }
    return !outline_.isEmpty();
}

bool GripEditor::updateGrips() {
    if (!grips_.entity()) return false;
    grips_.update();
    return true;
}

bool GripEditor::copySelection(Data& clipboard, const Variable&) {
    // Cleared before anything is checked, so with no entity the caller gets an empty clipboard and
    // false, not leftovers from an earlier copy.
    clipboard.clear();
    const DbEntity* entity = grips_.entity();
    const ClassDefine* definition = entity ? entity->classDefine() : nullptr;
    if (definition) definition->writeObject(entity, clipboard.push(definition->entityName()), true);
    return clipboard.count() > 0;
}

bool GripEditor::deleteSelection(View&) {
    DbEntity* entity = grips_.entity();
    if (!entity) return false;
    View* view = &view_;
    const int deleted = deleteEntity(entity);
    // Only locals are used up to here, because the deletion may have closed the view or replaced
    // this editor. The count still tells the caller whether something was deleted.
    if (!isActive(view, this)) return deleted > 0;
    if (deleted <= 0) return false;
    clearSelection();
    view_.change();
    view_.resetChanged();
    view_.onResetPropertyEditor();
    return true;
}

bool GripEditor::hasSelection() const {
    return grips_.isValid();
}

bool GripEditor::isEditing(DbEntity* entity) const {
    return grips_.is(entity);
}

DbEntity* GripEditor::copyInProgress() const {
    return copy_.entity();
}

int GripEditor::deleteEntity(DbEntity* entity) {
    return deleteEntities(view_, std::vector<DbObjectReader>{DbObjectReader(entity)});
}

// ---- commands

void GripEditor::beginCommand(Command&, bool keepSelection) {
    // Emptied first, so a command that keeps no selection cannot bring back the entity of an
    // earlier one.
    commandEntity_ = DbObjectReader();
    DbEntity* entity = grips_.entity();
    if (!entity) return;
    if (keepSelection) commandEntity_ = entity;
    // The grips go away for the length of the command but outline_ stays, so draw() still shows
    // which entity was being edited.
    grips_.reset(nullptr);
    grips_.clear();
}

void GripEditor::endCommand(bool restoreSelection) {
    DbEntity* entity = restoreSelection ? commandEntity_.entity() : nullptr;
    commandEntity_ = DbObjectReader();
    // The command may have removed the entity from the drawing. It is selected again only if it
    // still has a container; otherwise an empty selection is announced.
    if (entity && entity->container()) {
        const std::vector<DbObjectReader> selection{DbObjectReader(entity)};
        setSelection(selection);
        view_.ide_selectionChanged(selection);
        return;
    }
    // The outline kept through the command has nothing to show any more.
    outline_.clear();
    view_.ide_selectionChanged(std::vector<DbObjectReader>());
}

// ---- copy drag

void GripEditor::dropCopy() {
    // The reader is moved into a local and copy_ emptied before the action is cancelled, so
    // whatever the cancelling sets off already finds no copy in progress.
    const DbObjectReader copy = copy_;
    copy_ = DbObjectReader();
    if (!copy.isValid()) return;
    currentAction_ = nullptr;
    view_.model().cancelAction();
    // Taking the action back may already have released the copy.
    if (DbObject* object = copy.object()) object->erase();
}

bool GripEditor::beginCopyDrag(const QPointF& point) {
    dropCopy();
    DbEntity* entity = grips_.entity();
    if (!entity) return false;
    DbObjectReader cloned;
    // The original stays where it is and the clone follows the pointer. Each early return here
    // leaves copy_ empty, and mousePress() then treats the press as an ordinary one.
    if (!ClassDefine::clone(entity, cloned)) return false;
    DbEntity* copy = cloned.entity();
    if (!copy) {
        if (DbObject* other = cloned.object()) other->erase();
        return false;
    }
    Action& action = view_.model().beginAction("复制实体");
    action.appendCreateObject(copy);
    currentAction_ = &action;
    copy_ = copy;
    pressPoint_ = point;
    dragPoint_ = point;
    copyOutline_ = outline_;
    copyRect_ = copyOutline_.boundingRect();
    // The distance from the pointer to the rectangle's top left corner. mouseMove() keeps it
    // constant, so the copy does not jump to the pointer.
    grabX_ = point.x() - copyRect_.left();
    grabY_ = point.y() - copyRect_.top();
    align_.begin(view_, copyRect_, point, std::set<DbEntity*>{copy});
    // This result is not used, so the copy does not shift until the first mouse move.
    QPointF adjusted = point;
    align_.onDrag(view_, copyRect_, point, adjusted);
    return true;
}

void GripEditor::endCopyDrag(const QPointF& point) {
    // The comparison is exact: one that returns to precisely the press point counts as a click.
    if (point.x() == pressPoint_.x() && point.y() == pressPoint_.y()) {
        // Nothing was copied: no copy and no undo step are left behind.
        dropCopy();
        return;
    }
    const DbObjectReader copy = copy_;
    Data data;
    Command command(&view_, "drag_copy", data);
    // copy_ is still set at this point, and it must be, because dropCopy() finds the clone and
    // cancels the action through it.
    if (!command.appendObject(copy.object())) {
        dropCopy();
        return;
    }
    // Ends the copy state before the copy is selected. From here draw() takes its normal branch
    // and mouseMove() no longer moves the copy.
    copy_ = DbObjectReader();
    const std::vector<DbObjectReader> selection{copy};
    setSelection(selection);
    view_.ide_selectionChanged(selection);
    view_.ide_actionStatusChanged(VA_COPY);
    view_.change();
}

// ---- mouse

bool GripEditor::mousePress(const QPointF& point, Qt::KeyboardModifiers modifiers, bool leftButton,
                            bool& selectionChanged) {
    currentAction_ = nullptr;
    align_.end();
    gripMoved_ = false;
    // Control must be the sole modifier; Control with Shift does not start a copy. If there is
    // nothing to copy or cloning fails, the press continues below as a normal one.
    if (modifiers == Qt::ControlModifier && selectionCount() >= 1 && beginCopyDrag(point)) {
        return true;
    }

    selectionChanged = false;
    current_ = EntityGrip::Index();
    DbEntity* entity = grips_.entity();
    // Grips are tested before entities, so a grip can be caught even where another entity lies
    // over it.
    if (entity) current_ = grips_.hintTest(point, view_.sizeOnScreen(1.5 * gripSize_), true);

    if (entity && current_.index >= 0) {
        if (!leftButton) {
            showContextMenu(entity, point, current_.index, selectionChanged);
            return true;
        }
        entity->onEvent(EntityEventCursor, point);
        auto* plugs = dynamic_cast<IAnchorPlugProvider*>(entity);
        // For a connector held by one of its anchors, the entity offering a slot under the pointer
        // is noted at once, before any movement.
        if (plugs && plugs->anchorPlugCount() > 0 && current_.isAnchor) {
            if (DbEntity* target = anchorSlotEntityAt(view_, *entity, point)) underGrip_ = target;
        }
        return true;
    }

    DbEntity* own = nullptr;
    if (entity && entity->hintTest(view_, point, view_.sizeOnScreen(1) * 5, nullptr, false, 0))
        own = entity;
    DbEntity* found = nullptr;
    if (view_.hintTest(point, nullptr, 0)) found = view_.selectedEntity().entity();
    DbEntity* target = nullptr;
    if (found && found != own) {
        // Of two overlapping entities the one with the higher index is taken, and the edited one
        // wins a tie. With the edited one at 3, a found one at 3 changes nothing, while one at 5
        // is selected.
        target = own && own->index() >= found->index() ? own : found;
    } else if (own) {
        target = own;
    } else {
        if (!entity) return false;
        removeFromSelection(entity);
        selectionChanged = true;
        return true;
    }

    if (leftButton) {
        // The press that selects an entity does not start moving it; that takes another press on
        // the entity once it is being edited.
        if (target != entity) {
            appendToSelection(target);
            selectionChanged = true;
            return true;
        }
        // Only the mode and the grab offset are set. dragEntity() opens the action when the
        // pointer really moves, so a click leaves the entity unmodified.
        moving_ = true;
        const QRectF rect = outline_.boundingRect();
        grabX_ = point.x() - rect.left();
        grabY_ = point.y() - rect.top();
        align_.begin(view_, rect, point, std::set<DbEntity*>{target});
        return true;
    }
    // The entity under the pointer is selected before its menu opens, so commands that use the
    // selection, such as export, act on the entity that was clicked. The -1 passed below says that
    // no grip was hit.
    if (target != entity) {
        appendToSelection(target);
        selectionChanged = true;
    }
    showContextMenu(target, point, -1, selectionChanged);
    return true;
}

// Finds where a dragged grip should land, trying four things in order: an anchor slot for anchors,
// the view's snap points, alignment with the entity's other grips, and finally the grid. The first
// that applies decides. underGrip_ is set on the way when a slot entity is found.
QPointF GripEditor::snapGripPoint(DbEntity* entity, const QPointF& point) {
    QPointF p = point;
    if (current_.isAnchor) {
        AnchorSlotEntityFilter filter;
        if (view_.hintTest(point, &filter, view_.sizeOnScreen(10))) {
            underGrip_ = view_.selectedEntity();
            view_.setSnapEntity(nullptr, p, SNAP_GRIP_ORTHO);
            // p still equals the pointer position here: an anchor over a slot entity is not pulled
            // to a snap point, a grip or the grid.
            return p;
        }
    }
    if (view_.getSnapPoint(entity, point, point, true, p)) return p;
    bool aligned = false;
    if (view_.snapMode(SNAP_GRIP_ORTHO)) {
        // Lines the grip up with the entity's own grips that take part, per coordinate.
        const double tolerance = view_.sizeOnScreen(2 * gripSize_);
        int forX = -1;
        int forY = -1;
        double bestX = 0;
        double bestY = 0;
        for (int i = 0; i < grips_.count(); ++i) {
            const GripPoint* grip = grips_.at(i);
            // The dragged grip is skipped, as it would otherwise align with its own position.
            if (i == current_.index || !(grip->snapMode() & SNAP_GRIP_ORTHO)) continue;
            const double dx = std::fabs(point.x() - grip->point().x());
            const double dy = std::fabs(point.y() - grip->point().y());
            // Each grip is a candidate for one coordinate, the one in which it is closer. With the
            // pointer at (100, 52), a grip at (40, 50) and a tolerance of 10, dx is 60 and dy is
            // 2, so the grip offers its y and the result is (100, 50). Equal distances count for
            // x.
            if (dx > dy) {
                if (dy <= tolerance && (forY < 0 || dy < bestY)) {
                    forY = i;
                    bestY = dy;
                }
            } else if (dx <= tolerance && (forX < 0 || dx < bestX)) {
                forX = i;
                bestX = dx;
            }
        }
        // x and y may come from two different grips, which puts the point at the crossing of their
        // lines.
        if (forX >= 0) p.setX(grips_.at(forX)->point().x());
        if (forY >= 0) p.setY(grips_.at(forY)->point().y());
        aligned = forX >= 0 || forY >= 0;
        view_.setSnapEntity(aligned ? entity : nullptr, p, SNAP_GRIP_ORTHO);
    }
    if (!aligned) view_.snapToGrid(point, 3, view_.sizeOnScreen(3), p);
    return p;
}

bool GripEditor::dragEntity(DbEntity* entity, const QPointF& point) {
    if (!currentAction_) {
        currentAction_ = &view_.model().beginAction("移动实体");
        currentAction_->appendModifyObject(entity);
    }
    const QRectF before = outline_.boundingRect();
    // The step is measured from the outline, not from the previous pointer position, so snapping
    // corrections do not add up. With the left edge at 100, grabX_ 30 and the pointer at 150, the
    // step is 20. If alignment then pulls the edge back to 118, a pointer at 151 gives a step of 3
    // and the edge is at 121, again 30 from the pointer.
    QPointF step = point - (before.topLeft() + QPointF(grabX_, grabY_));
    outline_.translate(step);
    QPointF adjusted = point;
    const SnapToEntity aligned = align_.onDrag(view_, outline_.boundingRect(), point, adjusted);
    if (aligned != SnapNone) {
        const QPointF correction = adjusted - point;
        step += correction;
        outline_.translate(correction);
    }
    QPointF correction;
    // Alignment with other entities takes precedence: the flags offer the ruler just the
    // directions that onDrag() has not aligned already.
    if (view_.snapToRuler(outline_.boundingRect(), !align_.isVertAlign(aligned),
                          !align_.isHoriAlign(aligned), view_.sizeOnScreen(6), correction)) {
        step += correction;
        outline_.translate(correction);
    }
    // step now holds the pointer movement and both corrections, the same sum by which outline_ was
    // shifted, so entity and outline stay together.
    entity->translate(step.x(), step.y());
    grips_.update();
    return true;
}

bool GripEditor::mouseMove(const QPointF& current, const QPointF&, Qt::KeyboardModifiers,
                           bool leftButton) {
    // A copy drag goes first and returns, because the original is still in grips_ and would
    // otherwise be treated as the thing being dragged.
    if (DbEntity* copy = copy_.entity()) {
        QPointF step = current - (copyRect_.topLeft() + QPointF(grabX_, grabY_));
        copyOutline_.translate(step);
        copyRect_.translate(step);
        QPointF adjusted = current;
        if (align_.onDrag(view_, copyRect_, current, adjusted) != SnapNone) {
            const QPointF correction = adjusted - current;
            step += correction;
            copyOutline_.translate(correction);
            copyRect_.translate(correction);
        }
        copy->translate(step.x(), step.y());
        dragPoint_ = current;
        return true;
    }

    // Cleared on each move and set again by snapGripPoint() while an anchor is over a slot entity,
    // so it does not outlast the pointer leaving that entity.
    underGrip_ = DbObjectReader();
    DbEntity* entity = grips_.entity();
    if (!entity) return false;
    if (current_.index >= 0 && leftButton) {
        QPointF p = snapGripPoint(entity, current);
        if (!currentAction_) {
            currentAction_ = &view_.model().beginAction("拖动夹点");
            currentAction_->appendModifyObject(entity);
        }
        // The first request of a drag is sent as GripDragBegin and later ones as GripDragMove;
        // gripMoved_ tells them apart. mouseRelease() completes the sequence with GripDragEnd.
        if (grips_.requestMoveGripPoint(current_, p, gripMoved_ ? GripDragMove : GripDragBegin))
            grips_.update();
        // The snapped position is kept, not the raw pointer, so the closing request on release
        // repeats the place the grip was last sent to.
        lastGripPoint_ = p;
        gripMoved_ = true;
    } else if (moving_) {
        dragEntity(entity, current);
    } else {
        return false;
    }
    view_.change();
    return true;
}

bool GripEditor::mouseRelease(const QPointF& point, Qt::KeyboardModifiers) {
    view_.setAnchorBaseEntity(nullptr, nullptr);
    align_.end();
    DbEntity* entity = grips_.entity();
    if (copy_.isValid()) {
        endCopyDrag(point);
    } else if (entity && current_.index >= 0) {
        // refresh() does nothing while a grip is held, so the outline is brought up to date here.
        rebuildOutline();
        grips_.endDrag(view_, point);
    } else if (!entity && view_.hasIdeAdapter()) {
        view_.ide_selectionChanged(std::vector<DbObjectReader>());
        view_.ide_actionStatusChanged(VA_COPY);
    }
    moving_ = false;
    // A click on a grip without movement sends no closing request. This has to run before current_
    // is reset below, since it still names the dragged grip.
    if (gripMoved_) {
        QPointF p = lastGripPoint_;
        if (grips_.requestMoveGripPoint(current_, p, GripDragEnd)) grips_.update();
    }
    // The closing grip request comes before this, so its change belongs to the same undo step as
    // the drag.
    view_.model().endAction(true);
    currentAction_ = nullptr;
    gripMoved_ = false;
    current_ = EntityGrip::Index();
    underGrip_ = DbObjectReader();
    return true;
}

bool GripEditor::hover(const QPointF& point) {
    const double scale = view_.scale() != 0 ? view_.scale() : 1;
    // The reach is 1.5 grip sizes in drawing units: with gripSize_ 5 and scale 2 it is 3.75. The
    // hit stays in a local, because a value left in current_ would make refresh() decline and the
    // next move with the button held look like a grip drag.
    const EntityGrip::Index hit = grips_.hintTest(point, 1.5 * gripSize_ / scale, true);
    QPointF at;
    std::wstring text;
    if (hit.index < 0 || !grips_.getTooltip(hit, at, text)) {
        view_.showTooltip(QPointF(0, 0), std::wstring());
        return false;
    }
    view_.showTooltip(at, text);
    return true;
}

// ---- context menu

void GripEditor::showContextMenu(DbEntity* entity, const QPointF& point, int gripIndex,
                                 bool& selectionChanged) {
    View* view = &view_;
    ContextMenu menu(view_, view_.worldToScreen(point).toPoint());
    // Held through the menu loop in place of the bare pointer, and asked for the entity again
    // afterwards.
    const DbObjectReader reader(entity);
    std::string command;
    const bool changed = entity->onContextMenu(view_, menu, point, gripIndex, command);
    if (!isActive(view, this)) return;
    if (changed) view_.change();
    // The entity's own command may have removed it.
    const bool done = runObjectCommand(command, reader.entity(), selectionChanged);
    if (!isActive(view, this)) return;
    // The grips are asked again if the entity changed itself, a command took effect or the
    // selection became another one.
    if (done || changed || selectionChanged) updateGrips();
}

bool GripEditor::runObjectCommand(const std::string& command, DbEntity* entity,
                                  bool& selectionChanged) {
    // Carries out the commands common to all entities. An unknown or empty command, or a delete
    // without an entity, just resets the view's changed state and gives false.
    View* view = &view_;
    bool result = false;
    if (command == "DbObject::copy") {
        view_.runAction(VA_COPY, Variable());
        view_.actionChanged(VA_COPY);
    } else if (command == "DbObject::delete" && entity) {
        const int deleted = deleteEntity(entity);
        // Returns before any member is used, as the editor may be gone; the local count still
        // gives the right answer.
        if (!isActive(view, this)) return deleted > 0;
        if (deleted > 0) {
            view_.change();
            selectionChanged = true;
            view_.actionChanged(VA_DELETE);
            result = true;
        }
    } else if (command == "DbObject::export") {
        exportSelection();
        // The export opens a file dialog, whose loop may also have closed the view.
        if (!isActive(view, this)) return false;
    }
    view_.resetChanged();
    return result;
}

void GripEditor::exportSelection() {
    std::vector<DbObjectReader> selection;
    getSelection(selection, true);
    exportEntities(selection);
}

// ---- keys

bool GripEditor::nudge(DbEntity* entity, const char* name, double dx, double dy) {
    const double scale = view_.scale() != 0 ? view_.scale() : 1;
    Model& model = view_.model();
    model.beginAction(name).appendModifyObject(entity);
    // Dividing by the scale makes a key press one screen pixel at any zoom: at scale 4 the entity
    // moves by 0.25 units.
    entity->translate(dx / scale, dy / scale);
    model.endAction(true);
    refresh();
    view_.change();
    return true;
}

bool GripEditor::restack(DbEntity* entity, const char* name, int step) {
    Model& model = view_.model();
    // Only the index is recorded for undo, since restacking changes nothing else. The outline and
    // grips keep their places, so no refresh is needed.
    model.beginAction(name).appendModifyObject(entity, "index");
    entity->setIndex(entity->index() + step);
    view_.change();
    model.endAction(true);
    return true;
}

bool GripEditor::keyPress(QKeyEvent* event) {
    if (!event) return false;
    // May be null. The Delete, arrow and page keys then give false, which leaves the key to the
    // caller, while Escape is handled in any case.
    DbEntity* entity = grips_.entity();
    switch (event->key()) {
        case Qt::Key_Escape: {
            // A running copy drag is cancelled first, taking its clone and undo action with it,
            // and then the original is deselected.
            dropCopy();
            clearSelection();
            view_.change();
            return true;
        }
        case Qt::Key_Delete: {
            if (!entity) return false;
            View* view = &view_;
            const int deleted = deleteEntity(entity);
            // The key counts as handled even when the deletion closed the view, but nothing of the
            // editor may be touched any more.
            if (!isActive(view, this)) return true;
            if (deleted > 0) {
                grips_.reset(nullptr);
                grips_.clear();
                outline_.clear();
                view_.onResetPropertyEditor();
            }
            view_.actionChanged(VA_DELETE);
            return true;
        }
        case Qt::Key_Left:
            return entity && nudge(entity, "左移", -1, 0);
        case Qt::Key_Up:
            return entity && nudge(entity, "上移", 0, -1);
        case Qt::Key_Right:
            return entity && nudge(entity, "右移", 1, 0);
        case Qt::Key_Down:
            return entity && nudge(entity, "下移", 0, 1);
        case Qt::Key_PageUp:
            return entity && restack(entity, "向上移动", 1);
        case Qt::Key_PageDown:
            return entity && restack(entity, "向下移动", -1);
        default:
            return false;
    }
}

// ---- drawing

void GripEditor::draw(QPainter& painter) {
    painter.save();
    if (DbEntity* copy = copy_.entity()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 200, 200, 128));
        // During a copy drag outline_ still belongs to the original, which is shaded grey in its
        // old place while the copy and its outline are painted at the new one.
        painter.drawPolygon(outline_);
        painter.setPen(QColor(255, 80, 255, 128));
        painter.setBrush(QColor(255, 80, 255, 128));
        painter.drawPolygon(copyOutline_);
        copy->draw(view_, painter);
        const double scale = view_.scale() != 0 ? view_.scale() : 1;
        QPen line(QColor(128, 40, 128, 200));
        line.setStyle(Qt::DotLine);
        line.setWidthF(adjustByDpi(2) / scale);
        painter.setPen(line);
        // The dotted line joins the press point to the pointer and so shows how far the copy has
        // been dragged.
        painter.drawLine(pressPoint_, dragPoint_);
    } else if (!outline_.isEmpty()) {
        painter.setBrush(Qt::NoBrush);
        // Connectors get no outline polygon; their grips are still drawn below.
        if (!isConnector(grips_.entity())) {
            QPen white(Qt::white);
            white.setWidthF(view_.sizeOnScreen(1) * 1.5);
            painter.setPen(white);
            painter.drawPolygon(outline_);
            painter.setPen(outlinePen_);
            painter.drawPolygon(outline_);
        }
        // The grips are hidden while the whole entity is being moved and return after the release.
        if (!moving_) {
            QPen pen(gripPenColor_, 0);
            pen.setCosmetic(true);
            painter.setPen(pen);
            grips_.drawHelper(painter);
            grips_.draw(painter, true);
        }
    }
    painter.restore();
    // Drawn after restore(), so the alignment marks start from the caller's painter state and not
    // from the pens and brushes set above.
    align_.draw(painter, view_);
}

}  // namespace kx
