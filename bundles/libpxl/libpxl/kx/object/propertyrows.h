#pragma once
// What a class definition fills when a property panel asks for an object's rows.

#include "kivcommon/api.h"
#include "kx/value/parametertable.h"

namespace kx {

class DbObject;

class KIV_API IPropertyRows {
public:
    // Adds or merges the row of one class property of the object.
    virtual bool append(DbObject* object, const ParameterTable::Property& property) = 0;

protected:
    ~IPropertyRows() = default;
};

}  // namespace kx
