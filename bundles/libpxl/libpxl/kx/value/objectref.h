#pragma once
// Handles of drawing objects: weak references by value and the link record they go through.
// The objects themselves are declared in kx/object; the handles need only their names.

#include <atomic>
#include <string>

#include "kivcommon/api.h"
#include "kx/base/result.h"

namespace kx {

class DbObject;
class DbEntity;
class Variable;
enum PropertyReadReason : int;

// The link record of one object: the object (null once it is gone) and an atomic count, one for
// the living object and one for each reference that leads through it. The last release deletes
// the record, so references may be released on any thread.
class ObjectWeakRef {
public:
    ObjectWeakRef(const ObjectWeakRef&) = delete;
    ObjectWeakRef& operator=(const ObjectWeakRef&) = delete;

    DbObject* object() const { return object_.load(std::memory_order_acquire); }
    void incRef() { count_.fetch_add(1, std::memory_order_relaxed); }
    void decRef();
    // Called by the dying object: references lead to nothing from now on.
    void detach();

private:
    friend class DbObject;
    explicit ObjectWeakRef(DbObject* object) : object_(object) {}
    ~ObjectWeakRef() = default;

    std::atomic<DbObject*> object_;
    std::atomic<int> count_{1};
};

// A weak reference to a drawing object, held by value; copies share the link record.
class KIV_API DbObjectReader {
public:
    DbObjectReader() = default;
    DbObjectReader(const DbObject* object);  // NOLINT: an object converts to its reference
    DbObjectReader(const DbObjectReader& other);
    ~DbObjectReader();

    // Re-points the reference; the shared none reference never changes.
    DbObjectReader& operator=(const DbObjectReader& other);
    DbObjectReader& operator=(const DbObject* object);

    // The object, or null when the reference is empty or the object is gone.
    DbObject* object() const { return ref_ ? ref_->object() : nullptr; }
    operator DbObject*() const { return object(); }
    DbObject* operator->() const { return object(); }
    // False for an empty reference; else whether the referenced object is exactly the argument
    // (a reference whose object is gone answers true for null).
    bool is(const DbObject* object) const;
    bool isValid() const { return object() != nullptr; }
    // The object when it exists and is an entity, else null.
    DbEntity* entity() const;
    // The object's id, or the empty string.
    const std::string& id() const;
    // The object's property, or RES_INVALID_OBJECT when the object is gone.
    RESULT get(const std::string& name, Variable& value, PropertyReadReason reason) const;

    static const DbObjectReader& none();

private:
    ObjectWeakRef* ref_ = nullptr;
};

}  // namespace kx
