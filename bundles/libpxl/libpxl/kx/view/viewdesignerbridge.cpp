/*
 * Connects one view with an optional design tool: calls go out through adapter_ and are skipped
 * while it is null. Requests coming in change objects directly, then tell the adapter and leave
 * slower follow-up work to the view's queue, which picks up the ids and objects collected here. A
 * drag runs from one of the begin methods through dragPxl to endDragPxl, and at most one object is
 * held meanwhile. That object belongs to the bridge until the model's block accepts it; on any
 * other outcome it is erased.
 */
#include "kx/view/viewdesignerbridge.h"

#include <QMatrix>
#include <QPointF>

#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/base/text.h"
#include "kx/data/data.h"
#include "kx/edit/ieditor.h"
#include "kx/edit/propertyeditor.h"
#include "kx/entity/dbinsert.h"
#include "kx/entity/ecs.h"
#include "kx/entity/entity.h"
#include "kx/entity/set.h"
#include "kx/init.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"
#include "kx/view/ideadapter.h"
#include "kx/view/uiview.h"

namespace kx {

namespace {

// The bounds of an entity in its parent's coordinates.
QRectF boundsInParent(const DbEntity& entity) {
    const QRectF bounds = entity.boundRect();
    QMatrix matrix;
    // The matrix counts only when mapToParent succeeds; otherwise the entity's own bounds serve as
    // the parent's.
    if (entity.mapToParent(nullptr, matrix, false)) return matrix.mapRect(bounds);
    return bounds;
}

void logDbSet(int line, const std::wstring& text) {
    logWrite(L"DbSet", logOrigin(__FILE__, line) + text, 3, true);
}

// Copies the stored properties of a description onto a new object; failures are logged.
void readDefinedProperties(DbObject& object, const Data& data) {
    const ClassDefine* classDefine = object.classDefine();
    if (!classDefine) return;
    for (auto it = data.const_property_begin(); it != data.const_property_end(); ++it) {
        const ClassDefine::Property& property = classDefine->findPropertyDefine(it->first);
        // Properties without stored access are passed over silently. A value that can't be read or
        // set is logged, and the loop goes on with the next one, so a description may be applied
        // in part.
        if (!property.hasAccess(ClassDefine::Property::AccessStored)) continue;
        Variable value;
        const bool read = value.read(property.type(), it->second,
                                     property.hasAccess(ClassDefine::Property::AccessArray));
        if (!read || object.set(it->first, value, PWR_NORMAL) != RES_SUCCESS) {
            logDbSet(__LINE__, formatWString(L"读取属性 %s 失败", toWString(it->first).c_str()));
        }
    }
}

}  // namespace

// ---- adapter

void ViewDesignerBridge::setIdeAdapter(IIdeAdapter* adapter) {
    // The bridge only borrows the adapter and never deletes it. Null detaches the tool; on an
    // invalid view the previous adapter stays.
    if (view_.isValid()) adapter_ = adapter;
}

bool ViewDesignerBridge::ide_supportBind() {
    return adapter_ && adapter_->supportBind();
}

bool ViewDesignerBridge::ide_objectBindData(const DbObjectReader& object) {
    if (!adapter_) return false;
    return adapter_->objectBindData(&view_, object);
}

// True means that an adapter was told, not that it agreed to anything.
bool ViewDesignerBridge::ide_selectionChanged(const std::vector<DbObjectReader>& objects) {
    if (!adapter_) return false;
    adapter_->selectionChanged(&view_, objects);
    return true;
}

void ViewDesignerBridge::ide_objectsChanged(const std::vector<DbObjectReader>& objects) {
    if (adapter_) adapter_->objectsChanged(&view_, objects);
}

void ViewDesignerBridge::ide_actionStatusChanged(ViewActionType type) {
    if (adapter_) adapter_->actionStatusChanged(&view_, type);
}

bool ViewDesignerBridge::ide_DbSetMade(const std::vector<std::string>& memberIds,
                                       const DbObjectReader& set) {
    return adapter_ && adapter_->DbSetMade(&view_, memberIds, set);
}

void ViewDesignerBridge::ide_DbSetExploded(const std::string& setId,
                                           const std::map<std::string, std::string>& idMap,
                                           const std::vector<DbObjectReader>& objects) {
    if (adapter_) adapter_->DbSetExploded(&view_, setId, idMap, objects);
}

// ---- requests from the design tool

bool ViewDesignerBridge::requestChangeObjectProperty(const std::vector<DbObjectReader>& objects,
                                                     const std::string& name,
                                                     const Variable& value) {
    // Refused while a command runs in the view, so a property write can't land in the middle of
    // that command.
    if (!view_.isValid() || view_.commands_.current()) return false;
    Model& model = view_.model();
    Action& action = model.beginAction("修改属性:" + name);
    std::vector<DbObjectReader> changed;
    for (const DbObjectReader& reader : objects) {
        DbObject* object = reader.object();
        if (!object) continue;
        // Recorded before the write, while the object still holds its old value.
        action.appendModifyObject(object, name);
        // Only a write the object took counts as a change.
        if (object->set(name, value, PWR_NORMAL) != RES_SUCCESS) continue;
        // Only entities get the changed event; a reader may also refer to an object that is no
        // entity.
        if (DbEntity* entity = reader.entity()) entity->onEvent(EntityEventChanged, QPointF(0, 0));
        changed.push_back(reader);
    }
    if (!changed.empty() && adapter_) adapter_->objectsChanged(&view_, changed);
    model.endAction(true);
    if (IEditor* editor = view_.editor()) editor->refresh();
    view_.redraw();
    // One accepted write is enough for true, even when other objects in the list refused theirs.
    return !changed.empty();
}

bool ViewDesignerBridge::requestDeleteObject(DbObject* object) {
    if (!view_.isValid() || !object) return false;
    // Copied to a local because the adapter call below may destroy this bridge; after it, not even
    // view_ may be read until isAlive has answered.
    View* const view = &view_;
    // The adapter can veto the deletion by returning false. Without an adapter nothing is asked.
    if (adapter_ && !adapter_->requestDeleteObject(view, DbObjectReader(object))) return false;
    // The tool may ask the user first; the view, and this with it, can be closed meanwhile.
    if (!View::isAlive(view)) return false;
    // The id is taken before the erase, since the deferred report needs it when the object is
    // already gone.
    deletedIds_.push_back(object->id());
    object->erase();
    if (IViewHandler* handler = view_.viewHandler()) handler->onStatusChanged(VS_OBJECT_DELETED);
    view_.queue(5);
    view_.propertyEditor().reset();
    view_.queue(9);
    return true;
}

bool ViewDesignerBridge::requestSelectObject(DbObject* object) {
    if (!view_.isValid() || !object) return false;
    const DbObjectReader reader(object);
    if (IEditor* editor = view_.editor()) {
        // An entity replaces the whole selection, while any other object is offered to the editor
        // as an addition and causes a redraw only if the editor takes it.
        if (reader.entity()) {
            editor->setSelection(std::vector<DbObjectReader>{reader});
            view_.redraw();
        } else if (editor->appendToSelection(object)) {
            view_.redraw();
        }
    }
    // The tool hears of the selection whether or not there is an editor.
    if (adapter_) {
        adapter_->selectionChanged(&view_, std::vector<DbObjectReader>{reader});
        adapter_->actionStatusChanged(&view_, VA_COPY);
    }
    view_.propertyEditor().reset();
    view_.queue(9);
    return true;
}

void ViewDesignerBridge::onObjectAdded(DbObject* object) {
    if (!view_.isValid() || !object) return;
    // Only collected here; the queued work reports it later, so several additions can gather
    // before one report.
    addedObjects_.emplace_back(object);
    view_.queue(3);
}

// ---- objects dragged into the view

void ViewDesignerBridge::eraseDragged() {
    // Both pointers are cleared after the erase, so a repeated call does nothing and no later drag
    // step touches an erased object.
    if (draggedFrameObject_) draggedFrameObject_->erase();
    if (draggedEntity_) draggedEntity_->erase();
    draggedFrameObject_ = nullptr;
    draggedEntity_ = nullptr;
    dragRect_ = QRectF();
}

// Tries the name as an object class first and as a block name second, so a class hides a block of
// the same name. An object left from an earlier drag is erased before the new one is made.
bool ViewDesignerBridge::beginDragPxl(const std::string& name, const QPoint& point) {
    if (!view_.isValid() || view_.operateMode() == View::OM_RUN) return false;
    eraseDragged();
    const QPointF w = view_.screenToWorld(QPointF(point));
    if (DbObject* object = createObject(name, nullptr)) {
        // Only entities have a place in the view; any other kind of object is erased again and the
        // block name is not tried.
        auto* entity = dynamic_cast<DbEntity*>(object);
        if (!entity) {
            object->erase();
            return false;
        }
        // A palette tile makes the object at its class's visible size.
        if (const ClassDefine* definition = entity->classDefine()) {
            // Defaults go in before init and before the bounds are measured, because the centring
            // below depends on the final size.
            if (definition->tileDefaults().propertyCount() > 0)
                definition->readObject(entity, definition->tileDefaults());
        }
        entity->init();
        QRectF rect = boundsInParent(*entity);
        // Centres the entity on the cursor. With bounds centred at (50,20) and the cursor at
        // (200,100), d is (150,80), and the same shift keeps dragRect_ in step without measuring
        // again.
        const QPointF d = w - rect.center();
        entity->translate(d.x(), d.y());
        dragRect_ = rect.translated(d);
        draggedEntity_ = entity;
        return true;
    }
    DbObject* object = createObject("insert", nullptr);
    auto* insert = dynamic_cast<DbInsert*>(object);
    // The insert was already created when the block turns out to be unknown, so it has to be
    // erased here.
    if (!insert || !insert->setBlock(name)) {
        if (object) object->erase();
        return false;
    }
    // An insert is placed by its base point, not by its centre. Its bounds are measured after the
    // move and therefore need no shift.
    const QPointF d = w - insert->base();
    insert->translate(d.x(), d.y());
    insert->init();
    dragRect_ = boundsInParent(*insert);
    draggedFrameObject_ = insert;
    return true;
}

bool ViewDesignerBridge::beginDragPxlByDefine(const Data& data, const QPoint& point) {
    if (!view_.isValid()) return false;
    eraseDragged();
    const std::string& className = data.keyword();
    DbObject* object = createObject(className, nullptr);
    if (!object) {
        logDbSet(__LINE__, formatWString(L"create object %s failed", toWString(className).c_str()));
        return false;
    }
    // Tested before DbEntity because a DbECSEntity is one too, and the general branch would place
    // it by its centre instead of its base.
    if (auto* frame = dynamic_cast<DbECSEntity*>(object)) {
        readDefinedProperties(*frame, data);
        frame->onEvent(EntityEventChanged, QPointF(0, 0));
        // A set also reads the description itself, after the plain properties and before init.
        if (auto* set = dynamic_cast<DbSet*>(frame)) set->read(data);
        frame->init();
        draggedFrameObject_ = frame;
        const QPointF d = view_.screenToWorld(QPointF(point)) - frame->base();
        frame->translate(d.x(), d.y());
        dragRect_ = boundsInParent(*frame);
        return true;
    }
    if (auto* entity = dynamic_cast<DbEntity*>(object)) {
        readDefinedProperties(*entity, data);
        entity->onEvent(EntityEventChanged, QPointF(0, 0));
        entity->init();
        const QRectF rect = boundsInParent(*entity);
        const QPointF d = view_.screenToWorld(QPointF(point)) - rect.center();
        entity->translate(d.x(), d.y());
        dragRect_ = rect.translated(d);
        draggedEntity_ = entity;
        return true;
    }
    object->erase();
    logDbSet(__LINE__, L"不支持的实体类型");
    return false;
}

void ViewDesignerBridge::dragPxl(const QPoint& point) {
    if (!view_.isValid() || view_.operateMode() == View::OM_RUN) return;
    const QPointF w = view_.screenToWorld(QPointF(point));
    DbEntity* entity = nullptr;
    QPointF d;
    // Moves are relative to where the object is now. A frame object is measured from its base; a
    // plain entity from the centre of dragRect_, which must therefore shift by the same d. With
    // the centre at (200,100) and the cursor at (230,90), d is (30,-10) and the new centre is the
    // cursor.
    if (auto* frame = dynamic_cast<DbECSEntity*>(draggedFrameObject_)) {
        entity = frame;
        d = w - frame->base();
    } else if ((entity = dynamic_cast<DbEntity*>(draggedEntity_))) {
        d = w - dragRect_.center();
    } else {
        return;
    }
    entity->translate(d.x(), d.y());
    dragRect_.translate(d);
    if (IViewHandler* handler = view_.viewHandler()) handler->onRedraw();
}

bool ViewDesignerBridge::endDragPxl(const QPoint& point, bool drop) {
    if (!view_.isValid() || view_.operateMode() == View::OM_RUN) return false;
    DbObject* object = dragged();
    if (!object) return false;
    const QSize& size = view_.page().viewportSize;
    // The point is in screen pixels and the edges count as inside: in a viewport 800 wide, x = 800
    // still drops.
    const bool inside =
        point.x() >= 0 && point.x() <= size.width() && point.y() >= 0 && point.y() <= size.height();
    // A cancelled drag and a drop outside the viewport end alike: the object is erased and the
    // view repainted without it.
    if (!drop || !inside) {
        eraseDragged();
        if (IViewHandler* handler = view_.viewHandler()) handler->onRedraw();
        return false;
    }
    // Must be worked out before the pointers are cleared, as it picks the action's name below.
    const bool frame = object == draggedFrameObject_;
    // The bridge lets go before the block gets the object, so a later eraseDragged can't erase
    // something the model owns.
    draggedFrameObject_ = nullptr;
    draggedEntity_ = nullptr;
    dragRect_ = QRectF();
    Model& model = view_.model();
    BlockRef& block = model.block();
    const bool accepted = block.isValid() && block.append(object, true);
    if (accepted) {
        // The action is opened only after the block has accepted the object, so a refused drop
        // leaves no entry in the history.
        model.beginAction(frame ? "插入pxl" : "插入实体");
        model.appendCreateObjectAction(object);
        model.endAction(true);
        onObjectAdded(object);
    } else {
        // Nobody owns a refused object: it goes.
        object->erase();
    }
    if (IViewHandler* handler = view_.viewHandler()) handler->onRedraw();
    return accepted;
}

}  // namespace kx
