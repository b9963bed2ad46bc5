#pragma once
// The property editor, as far as object hooks see it.

#include "kx/value/parametertable.h"

namespace kx {

class DbObject;

// The rows of properties that a view shows for its selected objects.
class PropertyEditor {
public:
    PropertyEditor() = default;
    virtual ~PropertyEditor() = default;
    // An editor is linked with its handler; a copy would not be.
    PropertyEditor(const PropertyEditor&) = delete;
    PropertyEditor& operator=(const PropertyEditor&) = delete;
    // Adds a row for the object's property; false when none was added.
    virtual bool append(DbObject* object, const ParameterTable::Property& property) {
        (void)object;
        (void)property;
        return false;
    }
};

}  // namespace kx
