#pragma once
// A drawing object as data sources see it: how they keep it, mark it bound, read and write the
// property a field is bound to, and tell it that a value changed it.

#include <string>

#include "kivcommon/api.h"
#include "kx/base/result.h"

namespace kx {

class DbObject;
class IDataSubscriber;
class Variable;

class KIV_API IDataObserver {
public:
    // The object itself, for the weak references the sources keep.
    virtual const DbObject* observedObject() const = 0;
    // The side that takes values and history answers, or null when the object takes none.
    virtual IDataSubscriber* dataSubscriber() = 0;
    virtual void setDataBound(bool bound) = 0;
    // True while the object takes values (bound, or ready).
    virtual bool acceptsData() const = 0;
    virtual bool hasDataProperty(const std::string& name) const = 0;
    virtual RESULT readDataProperty(const std::string& name, Variable& value) const = 0;
    // A write that comes from bound data.
    virtual RESULT writeDataProperty(const std::string& name, const Variable& value) = 0;
    // A subscriber took a value itself: what shows the object is redrawn.
    virtual void repaintForData() = 0;
    // The class name, for the log.
    virtual std::string observerClassName() const = 0;

protected:
    ~IDataObserver() = default;
};

}  // namespace kx
