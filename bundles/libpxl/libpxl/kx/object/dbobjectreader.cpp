#include "kx/value/objectref.h"

#include "kx/object/dbobject.h"

namespace kx {

void ObjectWeakRef::decRef() {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void ObjectWeakRef::detach() {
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
    if (this == &none() || ref_ == other.ref_) return *this;
    if (other.ref_) other.ref_->incRef();
    if (ref_) ref_->decRef();
    ref_ = other.ref_;
    return *this;
}

DbObjectReader& DbObjectReader::operator=(const DbObject* object) {
    if (this == &none()) return *this;
    return *this = DbObjectReader(object);
}

bool DbObjectReader::is(const DbObject* object) const {
    return ref_ && ref_->object() == object;
}

DbEntity* DbObjectReader::entity() const {
    DbObject* target = object();
    return target ? target->toEntity() : nullptr;
}

const std::string& DbObjectReader::id() const {
    static const std::string empty;
    const DbObject* target = object();
    return target ? target->id() : empty;
}

RESULT DbObjectReader::get(const std::string& name, Variable& value,
                           PropertyReadReason reason) const {
    const DbObject* target = object();
    return target ? target->get(name, value, reason) : RES_INVALID_OBJECT;
}

const DbObjectReader& DbObjectReader::none() {
    static const DbObjectReader empty;
    return empty;
}

}  // namespace kx
