#pragma once
// A parent-child relation: links a parent data table's objects to the child table's objects whose
// link field holds the parent's key.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv {
class BField;
}

namespace kiv::mvc3 {

class IParentChildRelation : public BasicComponent {
public:
    KIV_INTERFACE(IParentChildRelation, "kiv.mvc3.IParentChildRelation")

    // The parent key field ("oid": the parent object's id) and the child link field.
    virtual RESULT getRelation(std::wstring& parentField, std::wstring& childField) = 0;
    virtual RESULT setRelation(const std::wstring& parentField, const std::wstring& childField) = 0;
    virtual RESULT getCascadeDelete(bool& out) = 0;
    virtual RESULT setCascadeDelete(bool cascade) = 0;
    virtual bool setParentDataTable(IComponent* table) = 0;
    virtual bool setChildDataTable(IComponent* table) = 0;
    virtual bool removeParentDataTable() = 0;
    virtual bool removeChildDataTable() = 0;
    virtual RESULT setParentObject(const std::string& id, bool noObject) = 0;
    virtual RESULT getParentObject(std::string& id, bool& noObject) = 0;
    virtual RESULT getParentKeyValue(BField& out) = 0;
    virtual RESULT parentObjectRemoved(const std::string& id) = 0;
    virtual RESULT cancelChild() = 0;
    virtual RESULT childChanged(int code) = 0;
    virtual RESULT isChildModified(bool& out) = 0;
};

}  // namespace kiv::mvc3
