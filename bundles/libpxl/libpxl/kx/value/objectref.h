#pragma once
// Drawing objects as far as values need them, and weak references to them.
// The object model extends DbObject and DbEntity; values only need identity, the link record
// that weak references go through, and an entity's bounding rectangle.

#include <QRectF>
#include <atomic>
#include <cstdint>
#include <string>

#include "kx/base/result.h"

namespace kx {

class ObjectWeakRef;
class Variable;

// Why a property is read or written; passed through to the object's hooks.
enum PropertyReadReason { PropertyReadNormal = 0 };
enum PropertyWriteReason { PropertyWriteNormal = 0, PropertyWriteFromData = 1 };
// What an object asks of the model that holds it.
enum RequestModelAction { RequestModelRepaint = 0 };

// Base of every drawing object: here only its identity and its link record.
class DbObject {
public:
    virtual ~DbObject();
    DbObject(const DbObject&) = delete;
    DbObject& operator=(const DbObject&) = delete;

    // The object's link record, made on first demand.
    ObjectWeakRef* weakRef() const;

    // Status bit: bound to live data.
    static constexpr uint16_t StatusBound = 0x0400;
    // Status bit: set when made; an insert keeps it only while its drawing is loaded.
    static constexpr uint16_t StatusReady = 0x2000;

    // True when any bit of the mask is set.
    bool status(uint16_t mask) const { return (status_ & mask) != 0; }
    void setStatus(uint32_t mask, bool on);

    // Property access: "bind" is answered here, every other name by onGet / onSet. In run mode a
    // user or script write of a bound property is first offered to its data source; a refused
    // write is not made and answers RESULT_ERROR.
    RESULT get(const std::string& name, Variable& value, PropertyReadReason reason);
    RESULT set(const std::string& name, const Variable& value, PropertyWriteReason reason);
    // Offers the value to the bound data source, then writes it as a write from data (the nil
    // variable is only offered); false when the data source refused it.
    bool submit(const std::string& name, const Variable& value);

    // Whether the object's class defines the property; none without a class.
    virtual bool hasProperty(const std::string& name) const;
    // Asks the model that holds the object to handle the request; false without a model.
    virtual bool requestModel(RequestModelAction action);
    virtual std::string className() const;

protected:
    DbObject() = default;

    virtual RESULT onGet(const std::string& name, Variable& value, PropertyReadReason reason);
    virtual RESULT onSet(const std::string& name, const Variable& value,
                         PropertyWriteReason reason);

private:
    friend class ObjectWeakRef;
    mutable ObjectWeakRef* weakRef_ = nullptr;
    uint16_t status_ = StatusReady;
};

// A drawable object: here only its bounding rectangle in its own coordinates.
class DbEntity : public DbObject {
public:
    const QRectF& boundRect() const;

protected:
    virtual QRectF onGetBoundRect() const = 0;

private:
    mutable QRectF boundRect_;
};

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
class DbObjectReader {
public:
    DbObjectReader() = default;
    DbObjectReader(const DbObject* object);  // NOLINT: an object converts to its reference
    DbObjectReader(const DbObjectReader& other);
    ~DbObjectReader();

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

    static const DbObjectReader& none();

private:
    ObjectWeakRef* ref_ = nullptr;
};

}  // namespace kx
