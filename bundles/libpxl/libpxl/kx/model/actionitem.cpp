/*
 * Implements the single changes that an action can undo: adding, deleting or modifying an object,
 * and moving the whole drawing. The add and delete items keep the object alive outside its
 * container and decide in clear whether it must be destroyed. The modify items snapshot values
 * when they are made, before the change, and submit then drops those that stayed the same. Their
 * undo swaps saved and current values, so redo is the same call again.
 */
#include "kx/model/actionitem.h"

#include <QTransform>

#include "kx/model/drawingmember.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/object/objectcontainer.h"
#include "kx/value/variable.h"

namespace kx {

namespace {

const char* const kActionBaseProperty = "base";

// The container that the object is a member of, as the object that holds it.
DbObject* ownerOf(const DbObject* object) {
    IObjectContainer* container = object->container();
    return container ? container->object() : nullptr;
}

// The holder as a container (a drawing or a set), or null.
IObjectContainer* asContainer(DbObject* holder) {
    return holder ? dynamic_cast<IObjectContainer*>(holder) : nullptr;
}

// Takes the object out of its container; it stays alive.
void detachFromContainer(DbObject* object) {
    // The container is told while the object still points to it, since BlockRef::onObjectRemoved
    // ignores an object whose container is another one or null.
    if (IObjectContainer* container = object->container()) container->onObjectRemoved(object);
    object->setContainer(nullptr);
}

// Puts the object back into the holder at the given place.
bool reattach(DbObject* object, DbObject* holder, int index) {
    IObjectContainer* container = asContainer(holder);
    if (!container) return false;
    // The stored index tells the container where to insert; a negative argument leaves it as it
    // is. Automatic naming is off, so an object without an id comes back without one.
    if (index >= 0) object->storeIndex(index);
    return container->append(object, false);
}

// The stored properties of the object's class chain, each a copy: a variable that shared a
// member's value object (a pen, a brush) would follow the member's later changes.
bool readStoredValues(DbObject* object, SavedValues& out) {
    const ClassDefine* definition = object->classDefine();
    if (!definition) return false;
    std::map<std::string, Variable*> read;
    if (!definition->readObjectFields(object, PRR_NORMAL, Variable::SnapshotFlag, false, read))
        return false;
    // The map holds raw pointers that pass into the ownership of out here.
    for (auto& [name, value] : read) out[name].reset(value);
    return true;
}

// Removes every saved value that equals the current one (or, with dropUnreadable, that can no
// longer be read).
void pruneUnchanged(SavedValues& saved, const SavedValues& current, bool dropUnreadable) {
    // With saved values 1 and 2 and current values 1 and 5, only the 2 remains. A name missing
    // from current is kept unless dropUnreadable is set.
    for (auto it = saved.begin(); it != saved.end();) {
        auto now = current.find(it->first);
        const bool unreadable = now == current.end();
        if ((unreadable && dropUnreadable) || (!unreadable && now->second->equal(*it->second))) {
            it = saved.erase(it);
        } else {
            ++it;
        }
    }
}

// Writes each saved value and keeps the value it replaced.
bool swapValues(DbObject* object, SavedValues& saved) {
    bool ok = true;
    for (auto& [name, value] : saved) {
        auto current = std::make_unique<Variable>(value->flags());
        // The current value must be read before the write replaces it. If the object holds 5 and 2
        // is saved, the object ends with 2 and 5 is saved, ready for the opposite step. When the
        // read fails the saved value stays, and a failed write does not stop the remaining names.
        const bool read = object->get(name, *current, PRR_NORMAL) == RES_SUCCESS;
        if (object->set(name, *value, PWR_NORMAL) != RES_SUCCESS) ok = false;
        if (read) value = std::move(current);
    }
    return ok;
}

}  // namespace

// ---- ActionItemObjectAdd

ActionItemObjectAdd::ActionItemObjectAdd(DbObject* object) : object_(object) {}

ActionItemObjectAdd::~ActionItemObjectAdd() {
    clear();
}

bool ActionItemObjectAdd::undo(Model&) {
    DbObject* object = object_.object();
    if (!object || !object->container()) return false;
    // The holder has to be noted before detaching, because redo can no longer get it from the
    // object. A redo without an earlier undo has no holder and fails.
    owner_ = ownerOf(object);
    detachFromContainer(object);
    return true;
}

bool ActionItemObjectAdd::redo(Model&) {
    DbObject* object = object_.object();
    if (!object) return false;
    return reattach(object, owner_.object(), -1);
}

void ActionItemObjectAdd::clear() {
    DbObject* object = object_.object();
    // No container means the creation is undone and this item is what keeps the object; an object
    // still in a container belongs to that container and is left alone.
    if (object && !object->container()) delete object;
    object_ = nullptr;
}

bool ActionItemObjectAdd::submit(Model&) {
    return true;
}

bool ActionItemObjectAdd::empty() const {
    return !object_.isValid();
}

// ---- ActionItemObjectDelete

ActionItemObjectDelete::ActionItemObjectDelete(DbObject* object) : object_(object) {
    if (object && object->container()) {
        owner_ = ownerOf(object);
        // The place is noted while the object is still in its container, so that undo can insert
        // it there again.
        index_ = static_cast<int>(object->index());
        object->setStatus(DbObject::StatusHeldByUndo, true);
    }
}

ActionItemObjectDelete::~ActionItemObjectDelete() {
    clear();
}

bool ActionItemObjectDelete::submit(Model&) {
    if (DbObject* object = object_.object()) {
        submitted_ = true;
        // This also marks an object that had no container when the item was made, which the
        // constructor leaves unmarked.
        object->setStatus(DbObject::StatusHeldByUndo, true);
    }
    return true;
}

bool ActionItemObjectDelete::undo(Model&) {
    DbObject* object = object_.object();
    DbObject* owner = owner_.object();
    if (!object || !asContainer(owner)) return false;
    object->setStatus(DbObject::StatusHeldByUndo, false);
    // The object was not detached after all, so lifting the hold is enough.
    if (object->container()) return true;
    return reattach(object, owner, index_);
}

bool ActionItemObjectDelete::redo(Model&) {
    DbObject* object = object_.object();
    if (!object || !object->container()) return false;
    detachFromContainer(object);
    // The hold is set again so that clear treats the object as deleted, just as after the first
    // submit.
    object->setStatus(DbObject::StatusHeldByUndo, true);
    return true;
}

void ActionItemObjectDelete::clear() {
    DbObject* object = object_.object();
    // Dropping the reference first makes a second call harmless; the destructor calls clear again
    // after Action has done so.
    object_ = nullptr;
    // undo lifts the hold, so a restored object is left in its drawing when the history forgets
    // this item.
    if (!object || !object->status(DbObject::StatusHeldByUndo)) return;
    // The hold must go before erase, which otherwise would just detach the object.
    object->setStatus(DbObject::StatusHeldByUndo, false);
    // An erased object that nothing holds any more goes with the item.
    if (submitted_ || !object->container()) object->erase();
}

bool ActionItemObjectDelete::empty() const {
    return !(object_.isValid() && submitted_);
}

// ---- ActionItemObjectModify

ActionItemObjectModify::ActionItemObjectModify(DbObject* object) : object_(object) {
    // Takes the values before the change, so the item has to be made before the object is touched.
    if (object) readStoredValues(object, saved_);
}

ActionItemObjectModify::~ActionItemObjectModify() {
    clear();
}

bool ActionItemObjectModify::submit(Model&) {
    DbObject* object = object_.object();
    if (!object) return false;
    const bool baseMoved = object->status(DbObject::StatusBaseMoved);
    // The mark is consumed here, so that a later action does not see this move as its own.
    object->setStatus(DbObject::StatusBaseMoved, false);
    SavedValues current;
    if (!readStoredValues(object, current)) return false;
    if (baseMoved && object->isSet()) {
        auto before = saved_.find(kActionBaseProperty);
        auto after = current.find(kActionBaseProperty);
        QPointF from;
        QPointF to;
        if (before != saved_.end() && after != current.end() && before->second->get(from) &&
            after->second->get(to) && from != to) {
            // A base going from (10, 10) to (15, 10) gives the offset (5, 0). It has to be worked
            // out before pruning, which may remove the saved base.
            offset_ = std::make_unique<QPointF>(to - from);
        }
    }
    pruneUnchanged(saved_, current, false);
    return true;
}

bool ActionItemObjectModify::undo(Model&) {
    DbObject* object = object_.object();
    if (!object) return false;
    bool ok = swapValues(object, saved_);
    // Swapping the properties does not cover the set's translation, so it is applied separately.
    // The sign is flipped after each use: an offset of (5, 0) is applied first as (5, 0) and on
    // the next call as (-5, 0).
    if (offset_ && object->isSet()) {
        if (auto* set = object->toDrawingMember()) {
            set->transform(QTransform::fromTranslate(offset_->x(), offset_->y()));
        } else {
            ok = false;
        }
        *offset_ = -*offset_;
    }
    return ok;
}

bool ActionItemObjectModify::redo(Model& model) {
    return undo(model);
}

void ActionItemObjectModify::clear() {
    saved_.clear();
    offset_.reset();
}

bool ActionItemObjectModify::empty() const {
    // After submit an object that did not really change has no saved values left, which makes the
    // item empty.
    return !(object_.isValid() && !saved_.empty());
}

// ---- ActionItemObjectModifyCustomFields

ActionItemObjectModifyCustomFields::ActionItemObjectModifyCustomFields(
    DbObject* object, const std::vector<std::string>& names)
    : object_(object) {
    if (!object) return;
    for (const std::string& name : names) {
        // A repeated name is read once, so "width,color,width" saves two values. Names that cannot
        // be read are left out without an error.
        if (saved_.count(name)) continue;
        auto value = std::make_unique<Variable>(Variable::SnapshotFlag);
        if (object->get(name, *value, PRR_NORMAL) == RES_SUCCESS) saved_[name] = std::move(value);
    }
}

ActionItemObjectModifyCustomFields::~ActionItemObjectModifyCustomFields() {
    clear();
}

bool ActionItemObjectModifyCustomFields::submit(Model&) {
    DbObject* object = object_.object();
    if (!object) return false;
    SavedValues current;
    // Reads back the names that were saved, not the full list that was asked for. A name that has
    // become unreadable since is dropped, unlike in ActionItemObjectModify.
    for (const auto& entry : saved_) {
        auto value = std::make_unique<Variable>(entry.second->flags());
        if (object->get(entry.first, *value, PRR_NORMAL) == RES_SUCCESS)
            current[entry.first] = std::move(value);
    }
    pruneUnchanged(saved_, current, true);
    submitted_ = true;
    return true;
}

bool ActionItemObjectModifyCustomFields::undo(Model&) {
    DbObject* object = object_.object();
    if (!object) return false;
    return swapValues(object, saved_);
}

bool ActionItemObjectModifyCustomFields::redo(Model& model) {
    return undo(model);
}

void ActionItemObjectModifyCustomFields::clear() {
    saved_.clear();
}

bool ActionItemObjectModifyCustomFields::empty() const {
    // Before submit this item counts as empty even when it holds values.
    return !(object_.isValid() && !saved_.empty() && submitted_);
}

// ---- ActionItemModelBasePoint

bool ActionItemModelBasePoint::undo(Model& model) {
    // The sign is flipped before the move: a recorded (3, -2) is undone by moving (-3, 2), and
    // redo, which is the same call, moves (3, -2) again.
    offset_ = -offset_;
    return model.offset(offset_);
}

bool ActionItemModelBasePoint::redo(Model& model) {
    return undo(model);
}

}  // namespace kx
