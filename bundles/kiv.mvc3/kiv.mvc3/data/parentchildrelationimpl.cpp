/*
 * Links a parent table to a child table through one field on each side, so that the child follows
 * the object selected in the parent. Tables arrive and leave through two plug slots, whose
 * handlers register the relation with the tables and tell the child by relationChanged, 1 for
 * linked and 0 for unlinked. Selection and cascading deletes then travel down to the child, while
 * change codes travel up to the parent. Most downward calls pass through isReady first.
 */
#include "kiv.mvc3/data/parentchildrelationimpl.h"

namespace kiv::mvc3 {

ParentChildRelationImpl::ParentChildRelationImpl()
    : parent_("ParentDataTable", this), child_("ChildDataTable", this) {
    plugs_
        .slot(
            parent_, IDataTable::kInterfaceId, [this](IComponent* plug) { parentEntered(plug); },
            [this](IComponent* plug) { parentLeft(plug); })
        .slot(
            child_, IDataTable::kInterfaceId, [this](IComponent* plug) { childEntered(plug); },
            [this](IComponent* plug) { childLeft(plug); });
}

// Unplugs in the body, while the fields that the leave handlers use still exist.
ParentChildRelationImpl::~ParentChildRelationImpl() {
    parent_.unplug();
    child_.unplug();
}

// Needs both tables and both field names, so tables and names may be set in either order. A table
// joined to itself is never ready, nor is a relation whose parent is just leaving.
bool ParentChildRelationImpl::isReady() {
    return !sameTable_ && !leaving_ && !parentFieldName_.empty() && !childFieldName_.empty() &&
           parent_.get() != nullptr && child_.get() != nullptr;
}

void ParentChildRelationImpl::onInstallPlug(const std::string& slotName, IComponent* plug) {
    if (IDataTable::cast(plug) != nullptr) plugs_.routeInstall(slotName, plug);
}

void ParentChildRelationImpl::onUninstallPlug(const std::string& slotName, IComponent* plug) {
    // A table being released is not called any more.
    if (IDataTable::cast(plug) == nullptr || parent_.releasing() == plug ||
        child_.releasing() == plug) {
        // The handlers are skipped here, so the flag they would have reset is cleared by hand.
        sameTable_ = false;
        return;
    }
    plugs_.routeUninstall(slotName, plug);
}

void ParentChildRelationImpl::parentEntered(IComponent* plug) {
    IDataTable* table = IDataTable::cast(plug);
    if (child_.get() != nullptr) {
        // Whether both ends are one table can be told only once both are in; with the parent
        // entering first, childEntered decides it.
        sameTable_ = child_.component()->is(plug);
        if (!sameTable_) table->addChildRelation(this);
        if (isReady()) child_.get()->relationChanged(1);
    } else {
        table->addChildRelation(this);
    }
}

void ParentChildRelationImpl::childEntered(IComponent* plug) {
    IDataTable* table = IDataTable::cast(plug);
    // Set before relationChanged, so that the child already holds this relation when it is told of
    // the link.
    table->setParentRelation(this);
    if (parent_.get() != nullptr) sameTable_ = parent_.component()->is(plug);
    if (isReady()) table->relationChanged(1);
}

void ParentChildRelationImpl::parentLeft(IComponent* plug) {
    IDataTable::cast(plug)->removeChildRelation(this);
    sameTable_ = false;
    IDataTable* child = child_.get();
    if (child == nullptr) return;
    const bool outer = leaving_;
    // Makes isReady false during the call, so a child calling back cannot have the link treated as
    // live. The former value is put back rather than false, which keeps a nested call from ending
    // the outer one's guard.
    leaving_ = true;
    child->relationChanged(0);
    leaving_ = outer;
}

void ParentChildRelationImpl::childLeft(IComponent* plug) {
    sameTable_ = false;
    IDataTable* table = IDataTable::cast(plug);
    table->setParentRelation(nullptr);
    table->relationChanged(0);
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
    // Selecting "A" twice filters the child once. The id is stored even when the relation is not
    // ready, and getParentObject still gives it.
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
    // "oid" is not read as a field of the parent: the caller gets RESULT_NONE with `out`
    // untouched, and can take the id from getParentObject.
    if (parent == nullptr || parentFieldName_ == L"oid") return RESULT_NONE;
    return parent->getValue(parentObjectId_, parentFieldName_, out);
}

RESULT ParentChildRelationImpl::parentObjectRemoved(const std::string& id) {
    // Without cascading, or while not ready, the child's objects stay and the result is still
    // RESULT_OK.
    if (!isReady() || !cascadeDelete_) return RESULT_OK;
    return child_.get()->deleteByParent(id);
}

RESULT ParentChildRelationImpl::cancelChild() {
    return isReady() ? child_.get()->cancel() : RESULT_OK;
}

RESULT ParentChildRelationImpl::childChanged(int code) {
    // Needs only the parent, not a ready relation. No guard against cycles of relations is kept
    // here; the table's childChanged has its own.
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
