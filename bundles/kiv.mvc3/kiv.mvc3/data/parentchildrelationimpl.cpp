#include "kiv.mvc3/data/parentchildrelationimpl.h"

#include "kiv/base/textutils.h"

namespace kiv::mvc3 {

ParentChildRelationImpl::ParentChildRelationImpl()
    : parent_("ParentDataTable", this), child_("ChildDataTable", this) {}

ParentChildRelationImpl::~ParentChildRelationImpl() {
    parent_.unplug();
    child_.unplug();
}

bool ParentChildRelationImpl::getPlugs(const std::string& slotName, std::vector<IComponent*>& out) {
    for (PlugSlotS<IDataTable>* slot : {&parent_, &child_}) {
        if (equalsIgnoringCase(slotName, slot->name())) {
            out.push_back(slot->component());
            return true;
        }
    }
    return false;
}

bool ParentChildRelationImpl::installPlugToSlot(const std::string& slotName, IComponent* plug) {
    if (IDataTable::cast(plug) == nullptr) return false;
    if (slotName == parent_.name()) return setParentDataTable(plug);
    if (slotName == child_.name()) return setChildDataTable(plug);
    return false;
}

void ParentChildRelationImpl::uninstallPlugFromSlot(const std::string& slotName, IComponent* plug) {
    if (plug != nullptr && plug->as(IDataTable::kInterfaceId) == nullptr) return;
    if (slotName == parent_.name() || slotName.empty()) removeParentDataTable();
    if (slotName == child_.name() || slotName.empty()) removeChildDataTable();
}

bool ParentChildRelationImpl::isReady() {
    return !sameTable_ && !parentFieldName_.empty() && !childFieldName_.empty() &&
           parent_.get() != nullptr && child_.get() != nullptr;
}

void ParentChildRelationImpl::onInstallPlug(const std::string& slotName, IComponent* plug) {
    IDataTable* table = IDataTable::cast(plug);
    if (table == nullptr) return;
    if (slotName == child_.name()) {
        table->setParentRelation(this);
        if (parent_.get() != nullptr) sameTable_ = parent_.component()->is(plug);
        if (isReady()) table->relationChanged(1);
    } else if (slotName == parent_.name()) {
        if (child_.get() != nullptr) {
            sameTable_ = child_.component()->is(plug);
            if (!sameTable_) table->addChildRelation(this);
            if (isReady()) child_.get()->relationChanged(1);
        } else {
            table->addChildRelation(this);
        }
    }
}

void ParentChildRelationImpl::onUninstallPlug(const std::string& slotName, IComponent* plug) {
    IDataTable* table = IDataTable::cast(plug);
    // A table being released is not called any more.
    if (table == nullptr || parent_.releasing() == plug || child_.releasing() == plug) {
        sameTable_ = false;
        return;
    }
    if (slotName == child_.name()) {
        sameTable_ = false;
        table->setParentRelation(nullptr);
        table->relationChanged(0);
    } else if (slotName == parent_.name()) {
        table->removeChildRelation(this);
        sameTable_ = false;
        if (IDataTable* child = child_.get()) child->relationChanged(0);
    }
}

RESULT ParentChildRelationImpl::getRelation(std::wstring& parentField, std::wstring& childField) {
    parentField = parentFieldName_;
    childField = childFieldName_;
    return RESULT_OK;
}

RESULT ParentChildRelationImpl::setRelation(const std::wstring& parentField,
                                            const std::wstring& childField) {
    parentFieldName_ = parentField;
    childFieldName_ = childField;
    if (isReady()) child_.get()->relationChanged(1);
    return RESULT_OK;
}

RESULT ParentChildRelationImpl::getCascadeDelete(bool& out) {
    out = cascadeDelete_;
    return RESULT_OK;
}

RESULT ParentChildRelationImpl::setCascadeDelete(bool cascade) {
    cascadeDelete_ = cascade;
    return RESULT_OK;
}

bool ParentChildRelationImpl::setParentDataTable(IComponent* table) {
    return parent_.plug(table);
}
bool ParentChildRelationImpl::setChildDataTable(IComponent* table) {
    return child_.plug(table);
}
bool ParentChildRelationImpl::removeParentDataTable() {
    return parent_.unplug();
}
bool ParentChildRelationImpl::removeChildDataTable() {
    return child_.unplug();
}

RESULT ParentChildRelationImpl::setParentObject(const std::string& id, bool noObject) {
    if (id == parentObjectId_) return RESULT_OK;
    parentObjectId_ = id;
    noObject_ = noObject;
    return isReady() ? child_.get()->filterByParent(id) : RESULT_OK;
}

RESULT ParentChildRelationImpl::getParentObject(std::string& id, bool& noObject) {
    id = parentObjectId_;
    noObject = noObject_;
    return RESULT_OK;
}

RESULT ParentChildRelationImpl::getParentKeyValue(BField& out) {
    IDataTable* parent = parent_.get();
    if (parent == nullptr || parentFieldName_ == L"oid") return RESULT_NONE;
    return parent->getValue(parentObjectId_, parentFieldName_, out);
}

RESULT ParentChildRelationImpl::parentObjectRemoved(const std::string& id) {
    if (!isReady() || !cascadeDelete_) return RESULT_OK;
    return child_.get()->deleteByParent(id);
}

RESULT ParentChildRelationImpl::cancelChild() {
    return isReady() ? child_.get()->cancel() : RESULT_OK;
}

RESULT ParentChildRelationImpl::childChanged(int code) {
    IDataTable* parent = parent_.get();
    return parent != nullptr ? parent->childChanged(code) : RESULT_NONE;
}

RESULT ParentChildRelationImpl::isChildModified(bool& out) {
    IDataTable* child = child_.get();
    if (child == nullptr) {
        out = false;
        return RESULT_NONE;
    }
    return child->isModified(out);
}

}  // namespace kiv::mvc3
