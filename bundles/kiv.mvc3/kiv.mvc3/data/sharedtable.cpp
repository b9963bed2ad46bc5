/*
 * Keeps one store table in step with the handles that show it. A store event enters through the
 * DataTableObject callbacks, which bring the visible ids up to date where needed and then play the
 * event on the owner and its sharers in attach order. Log events take another path: appended ids
 * wait in a queue that is emptied into the change log before the log is next used. The content
 * reaches its handles through `shared`; while that is null, no handle hears anything.
 */
#include "kiv.mvc3/data/sharedtable.h"

#include <algorithm>
#include <utility>

#include "kiv.mvc3/data/datatableimpl.h"
#include "kiv.mvc3/ids.h"
#include "kiv.mvc3/iparentchildrelation.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/store/bfield.h"

namespace kiv::mvc3 {

SharedTable::SharedTable(DataTableImpl* owner) : owner_(owner) {}

TableHandles SharedTable::handles() const {
    // Mostly the owner alone: its place is inline, and no range is inserted.
    TableHandles all(1, owner_);
    for (DataTableImpl* sharer : sharers_) all.push_back(sharer);
    return all;
}

// A handle is listed once however often it is added, or it would hear each event twice.
void SharedTable::addSharer(DataTableImpl* handle) {
    if (std::find(sharers_.begin(), sharers_.end(), handle) == sharers_.end()) {
        sharers_.push_back(handle);
    }
}

void SharedTable::removeSharer(DataTableImpl* handle) {
    sharers_.erase(std::remove(sharers_.begin(), sharers_.end(), handle), sharers_.end());
}

// The swap leaves this list empty at once, so the caller can work through the taken handles while
// the shared table no longer names them.
std::vector<DataTableImpl*> SharedTable::takeSharers() {
    std::vector<DataTableImpl*> taken;
    taken.swap(sharers_);
    return taken;
}

DataTableObject::DataTableObject() {
    table.create(BTableType(0));
    table.setEventHandler(this);
}

DataTableObject::~DataTableObject() {
    // The table is declared before the log and the visible ids, so it is destroyed after them;
    // unhooked here, it cannot call back into members already gone.
    table.setEventHandler(nullptr);
}

TableHandles DataTableObject::handles() const {
    return shared != nullptr ? shared->handles() : TableHandles();
}

IParentChildRelation* DataTableObject::relationInForce() const {
    if (shared == nullptr) return nullptr;
    if (IParentChildRelation* relation = shared->owner()->parentRelation()) return relation;
    for (DataTableImpl* sharer : shared->sharers()) {
        if (IParentChildRelation* relation = sharer->parentRelation()) return relation;
    }
    return nullptr;
}

// With a relation in force the owner does the filtering; if the relation cannot give its parent
// object, the former ids stay. `shared` is tested a second time because the filter call runs code
// outside this class.
void DataTableObject::rebuildVisibleIds() {
    if (shared == nullptr) return;
    if (IParentChildRelation* relation = relationInForce()) {
        std::string parentId;
        bool noObject = false;
        if (relation->getParentObject(parentId, noObject) == RESULT_OK) {
            shared->owner()->filterByParent(parentId);
        }
    } else {
        showAll();
    }
    if (shared == nullptr) return;
    shared->owner()->playReset();
    for (DataTableImpl* sharer : shared->sharers()) sharer->playRefresh(false);
}

void DataTableObject::visibleIdArray(std::vector<std::string>& out) const {
    if (allVisible_) {
        table.getIdArray(out);
    } else {
        out = visibleIds_;
    }
}

void DataTableObject::setVisibleIds(std::vector<std::string> ids) {
    visibleIds_ = std::move(ids);
    allVisible_ = false;
}

void DataTableObject::showAll() {
    // Every object of the table shows: its ids are not copied.
    visibleIds_.clear();
    allVisible_ = true;
}

void DataTableObject::removeVisibleId(const std::string& id) {
    // The table no longer holds it: a view of all its objects has nothing to drop.
    if (allVisible_) return;
    auto found = std::find(visibleIds_.begin(), visibleIds_.end(), id);
    if (found != visibleIds_.end()) visibleIds_.erase(found);
}

void DataTableObject::linkNewObject(const std::string& id, IParentChildRelation* relation) {
    if (relation == nullptr) return;
    const int row = table.objectIndex(id);
    if (row < 0) return;
    std::wstring parentField;
    std::wstring childField;
    relation->getRelation(parentField, childField);
    std::string parentId;
    bool noObject = false;
    relation->getParentObject(parentId, noObject);
    // Linked by "oid", the child field takes the parent's id itself: with current parent "p7" the
    // new row's field becomes "p7". Another parent field needs a key value, looked up below.
    if (parentField == L"oid") {
        // Under a parent that is no object (a group node) the new object is linked to nothing,
        // which that parent shows.
        if (!noObject) table.setValue(row, childField, parentId);
        return;
    }
    IParentChildRelation* ownerRelation = shared->owner()->parentRelation();
    if (ownerRelation == nullptr) return;
    BField key;
    if (ownerRelation->getParentKeyValue(key) == RESULT_OK) table.setValue(row, childField, key);
}

void DataTableObject::onChanged(int reason) {
    rebuildVisibleIds();
    // handles() returns a copy, so a change to the list of sharers during a call does not disturb
    // this loop.
    for (DataTableImpl* handle : handles()) handle->playLoaded(reason);
}

void DataTableObject::onReset(int) {
    rebuildVisibleIds();
    for (DataTableImpl* handle : handles()) handle->playReset();
}

void DataTableObject::onObjectAppended(const std::string& id) {
    IParentChildRelation* relation = relationInForce();
    // The link field is filled before the ids are rebuilt below, so a filter that reads it finds
    // the new object already under its parent.
    linkNewObject(id, relation);
    if (relation == nullptr) {
        // Without a filter the new object simply joins the visible ids (N appends stay
        // linear); the views still hear a reset, then the append.
        if (!allVisible_) visibleIds_.push_back(id);
        // A lone owner gets reset and append in one call; returning here keeps the last loop from
        // playing the append again.
        if (shared != nullptr && shared->sharers().empty()) {
            shared->owner()->playResetThenAppended(id);
            return;
        }
        if (shared != nullptr) {
            shared->owner()->playReset();
            for (DataTableImpl* sharer : shared->sharers()) sharer->playRefresh(false);
        }
    } else {
        rebuildVisibleIds();
    }
    for (DataTableImpl* handle : handles()) handle->playAppended(id);
}

void DataTableObject::onObjectRemoved(const std::string& id) {
    removeVisibleId(id);
    for (DataTableImpl* handle : handles()) handle->playRemoved(id, true);
}

void DataTableObject::onValueChanged(const std::string& id, const std::wstring& field) {
    for (DataTableImpl* handle : handles()) handle->playValueChanged(id, field);
}

void DataTableObject::onDestroyed() {
    for (DataTableImpl* handle : handles()) handle->playDestroyed();
}

// Pending appends go in first, so a new object's entry comes before any change to it: append a,
// then modify a, gives onNewObject(a), then onModifyObject(a).
BTableLog& DataTableObject::log() {
    logNewObjects();
    return log_;
}

const BTableLog& DataTableObject::log() const {
    logNewObjects();
    return log_;
}

void DataTableObject::logNewObjects() const {
    if (newObjects_.empty()) return;
    newObjects_.drain([this](const std::string& id) { log_.onNewObject(id); });
}

void DataTableObject::logNewObject(const std::string& id) {
    newObjects_.push(id);
}
void DataTableObject::logRemoveObject(const std::string& id) {
    log().onRemoveObject(id);
}
void DataTableObject::logDeleteObject(const std::string& id) {
    log().onDeleteObject(id);
}
void DataTableObject::logModifyObject(const std::string& id, const std::wstring& field) {
    log().onModifyObject(id, field);
}
void DataTableObject::logModifyObjectAt(int index, const std::string& id,
                                        const std::wstring& field) {
    log().onModifyObject(id, field, index);
}
void DataTableObject::logModifyColumnAt(int index, const std::string& id, const std::wstring& field,
                                        const FieldHandle& column) {
    log().onModifyObject(id, field, index, &column);
}
void DataTableObject::clearLog() {
    // Appends not yet entered go with the rest.
    newObjects_.clear();
    log_.clear();
}

bool DataTableObject::cancelChanges() {
    static const EventId requestCancel(signal::kViewRequestCancel, "");
    for (DataTableImpl* handle : handles()) {
        // The views of all handles are asked before anything is undone, so one refusal ends the
        // call with the log not yet cancelled.
        if (!handle->viewsAgree(requestCancel, ProcArgs().data())) return false;
    }
    if (!log().cancel()) return false;
    rebuildVisibleIds();
    for (DataTableImpl* handle : handles()) handle->playAfterCancel();
    // A second loop, so that every handle has played its part before the first signal goes out.
    for (DataTableImpl* handle : handles()) handle->sendAfterCancelSignal();
    return true;
}

}  // namespace kiv::mvc3
