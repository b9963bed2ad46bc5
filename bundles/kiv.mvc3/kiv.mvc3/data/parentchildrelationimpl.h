#pragma once
// The parent-child relation component: the two tables, the field pair, the cascade switch and
// the current parent object; the tables do the filtering and deleting.

#include <string>
#include <vector>

#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/iparentchildrelation.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::mvc3 {

class ParentChildRelationImpl
    : public kit::PropertiesByName<kit::PlugsByTable<IParentChildRelation>> {
public:
    ParentChildRelationImpl();
    ~ParentChildRelationImpl() override;

    bool isReady() override;
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
    void onInstallPlug(const std::string& slotName, IComponent* plug) override;
    void onUninstallPlug(const std::string& slotName, IComponent* plug) override;

    RESULT getRelation(std::wstring& parentField, std::wstring& childField) override;
    RESULT setRelation(const std::wstring& parentField, const std::wstring& childField) override;
    RESULT getCascadeDelete(bool& out) override;
    RESULT setCascadeDelete(bool cascade) override;
    bool setParentDataTable(IComponent* table) override;
    bool setChildDataTable(IComponent* table) override;
    bool removeParentDataTable() override;
    bool removeChildDataTable() override;
    RESULT setParentObject(const std::string& id, bool noObject) override;
    RESULT getParentObject(std::string& id, bool& noObject) override;
    RESULT getParentKeyValue(BField& out) override;
    RESULT parentObjectRemoved(const std::string& id) override;
    RESULT cancelChild() override;
    RESULT childChanged(int code) override;
    RESULT isChildModified(bool& out) override;

private:
    // The notices of a table entering or leaving the parent or the child slot.
    void parentEntered(IComponent* plug);
    void childEntered(IComponent* plug);
    void parentLeft(IComponent* plug);
    void childLeft(IComponent* plug);

    PlugSlotS<IDataTable> parent_;
    PlugSlotS<IDataTable> child_;
    std::wstring parentFieldName_;
    std::wstring childFieldName_;
    bool sameTable_ = false;
    // A table is leaving its slot: it is still there until the slot's notice returns.
    bool leaving_ = false;
    bool cascadeDelete_ = true;
    std::string parentObjectId_;
    bool noObject_ = false;
};

}  // namespace kiv::mvc3
