/*
 * Lets readers refer to a drawing object without keeping it alive. The object makes its link
 * record on first request, each reader adds a count to it, and the dying object clears the
 * record's pointer and gives back its own count. Readers then see null, and the last count
 * released deletes the record.
 */
#include "kx/value/objectref.h"

#include "kx/source/databinding.h"

namespace kx {

DbObject::~DbObject() {
    if (status(StatusBound)) unbind(this);
    if (weakRef_) weakRef_->detach();
}

ObjectWeakRef* DbObject::weakRef() const {
    if (!weakRef_) weakRef_ = new ObjectWeakRef(const_cast<DbObject*>(this));
    return weakRef_;
}

const QRectF& DbEntity::boundRect() const {
    boundRect_ = onGetBoundRect();
    return boundRect_;
}

void ObjectWeakRef::decRef() {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void ObjectWeakRef::detach() {
    // Only the call that takes the pointer out gives back the object's count; a repeated call
    // returns early.
    DbObject* object = object_.exchange(nullptr, std::memory_order_acq_rel);
    if (!object) return;
    object->weakRef_ = nullptr;
    decRef();
}

DbObjectReader::DbObjectReader(const DbObject* object) {
    if (object) {
        ref_ = object->weakRef();
        ref_->incRef();
    }
}

DbObjectReader::DbObjectReader(const DbObjectReader& other) : ref_(other.ref_) {
    if (ref_) ref_->incRef();
}

DbObjectReader::~DbObjectReader() {
    if (ref_) ref_->decRef();
}

DbObjectReader& DbObjectReader::operator=(const DbObjectReader& other) {
    // Counting up before releasing keeps the record alive when both sides share it,
    // self-assignment included.
    if (other.ref_) other.ref_->incRef();
    if (ref_) ref_->decRef();
    ref_ = other.ref_;
    return *this;
}

DbObjectReader& DbObjectReader::operator=(const DbObject* object) {
    return *this = DbObjectReader(object);
}

bool DbObjectReader::is(const DbObject* object) const {
    return ref_ && ref_->object() == object;
}

DbEntity* DbObjectReader::entity() const {
    return dynamic_cast<DbEntity*>(object());
}

const DbObjectReader& DbObjectReader::none() {
    static const DbObjectReader empty;
    return empty;
}

}  // namespace kx
