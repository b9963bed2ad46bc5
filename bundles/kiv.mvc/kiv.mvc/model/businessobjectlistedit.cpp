// Editing of the business-object list: new, inserted, deleted and replaced objects, attribute
// and reference changes, each handed to the change log; cancel and save.

#include "kiv.mvc/model/businessobjectlist.h"

#include <algorithm>

#include "kiv.mvc/model/businessobjectlistlog.h"
#include "kiv/base/sysutils.h"
#include "kiv/base/textutils.h"
#include "kiv/log/log.h"
#include "kiv/runtime/runtime.h"

namespace kiv::mvc {

namespace {

// "a/b@name" splits into "a/b" and "name"; false without "@".
bool splitAttributePath(const std::string& path, std::string& records, std::string& name) {
    // Only the first "@" splits, so "@name" gives an empty records part, which modifyReference
    // takes as the object itself. Without "@" both outputs are left untouched.
    const std::size_t at = path.find('@');
    if (at == std::string::npos) return false;
    records = path.substr(0, at);
    name = path.substr(at + 1);
    return true;
}

// A value that is there: neither the nil variant nor one of unknown kind.
bool isPresent(const data::Variant& value) {
    return value.isValid() && value.type() != type::TYPE_UNKNOW;
}

// The kind is compared before the content, so a value that merely changes its kind still counts as
// a change.
bool equalValues(const data::Variant& a, const data::Variant& b) {
    return a.type() == b.type() && a.compare(b) == 0;
}

}  // namespace

// A guid already present is kept. One empty record per child list is then pushed under that list's
// reference name, so a new object starts out with a place for each kind of child.
void BusinessObjectListImpl::prepareNewObject(data::Record& object) {
    if (guidOf(object).empty()) object.setValueByName(guidKey_, generateGuid());
    for (int i = 0; i < childLists_.count(); ++i) {
        std::string reference;
        childLists_.at(i)->getReferenceName(reference);
        object.push(reference);
    }
}

// Lets the main list's log take its snapshot of the owning object, so this has to run before a
// child list touches its records; called afterwards, the snapshot would already hold the change
// and cancel could not bring the old state back. On a list that is not a child list, or when no
// owner is found, it does nothing.
void BusinessObjectListImpl::markOwnerBeforeChange() {
    if (!isChildList()) return;
    auto* parent = parentList_.get();
    const std::string owner = ownerGuid();
    if (parent == nullptr || owner.empty()) return;
    data::RecordRef object;
    IComponent* main = nullptr;
    if (parent->findOwnerObject(owner, object, main) != RESULT_OK) return;
    if (auto* mainList = IBusinessObjectList::cast(main))
        mainList->logModifiedObject(object.record());
}

// Puts a change to the extension. Only RESULT_NONE from validateChange is a refusal, and its error
// text is then shown to the user; any other result, or no extension at all, lets the change pass.
bool BusinessObjectListImpl::approvedByExtend(const data::Record& object, const std::string& path,
                                              const data::Variant& value) {
    IBusinessObjectListExtend* extend = extend_.get();
    if (extend == nullptr) return true;
    std::wstring error;
    if (extend->validateChange(object, path, value, error) != RESULT_NONE) return true;
    prompts_->showMessage(L"错误", error);
    return false;
}

// The object is copied for the extension only when one is plugged.
bool BusinessObjectListImpl::newObjectApproved(const data::Record& object) {
    return extend_.get() == nullptr ||
           approvedByExtend(object, std::string(), data::Variant(object));
}

// Adds a copy of the object at the end of the current node. The order matters: approval comes
// before anything is touched, the owner's snapshot before the copy is pushed, and the index is
// brought up to date before logging and moving the cursor, since both work with index positions.
RESULT BusinessObjectListImpl::appendObject(const data::Record& object) {
    data::Record& current = node();
    if (!current.isValid() || !object.isValid()) return RESULT_NONE;
    if (!newObjectApproved(object)) return RESULT_NONE;
    markOwnerBeforeChange();
    // The copy keeps the guid: its slot in the guid map is fetched while the object is copied.
    std::string guid = guidOf(object);
    std::size_t guidHash = guidHashOf(guid);
    if (!guid.empty()) objectsByGuid_.prefetch(guidHash);
    data::Record& added = current.push(object.keyword());
    added.copyFrom(object, true);
    // An object without identity cannot be logged, found or saved: it gets one.
    if (guid.empty()) {
        guid = generateGuid();
        guidHash = guidHashOf(guid);
        added.setValueByName(guidKey_, guid);
    }
    // Where the object lands in the index when it is shown; -1 leaves it to a search by guid.
    int shownAt = -1;
    // Either the one object is added to the index or the whole index is rebuilt. After a rebuild,
    // or when indexAppended returns false, shownAt stays -1 and moveToAppended has only the guid
    // to go by.
    if (loaded_ && indexCurrent(1)) {
        if (indexAppended(added, guid, guidHash)) shownAt = static_cast<int>(index_.size()) - 1;
    } else {
        rebuildIndex(true);
    }
    // The logged position is the last one in the index after the append: 3 when the index then
    // holds four objects.
    logNew(static_cast<int>(index_.size()) - 1, added, guid, guidHash);
    if (isChildList()) {
        // The notice climbs from parent to parent up to the top list, which updates its own
        // actions; this child list then sets its own state separately.
        if (auto* parent = parentList_.get()) parent->notifyModified();
        moveToAppended(shownAt, guid);
        updateActions(2);
    } else {
        // A cursor moved in state 3 brought the actions up to date already.
        const int cursor = cursor_;
        // The update is skipped only if the state was 3 before the move, the cursor really moved
        // and the state is still 3. Going from 4 to 5 in state 3 skips it; staying at 5 does not.
        const bool pending = statue_ == 3;
        moveToAppended(shownAt, guid);
        if (cursor_ == cursor || !pending || statue_ != 3) updateActions(3);
    }
    return RESULT_OK;
}

// Places a copy directly behind the object shown at the position, not in front of it. The position
// counts in the index, and an invalid one is refused before anything changes.
RESULT BusinessObjectListImpl::insertObject(int position, const data::Record& object) {
    if (!indexObjectAt(position).isValid() || !object.isValid()) return RESULT_NONE;
    if (!newObjectApproved(object)) return RESULT_NONE;
    markOwnerBeforeChange();
    updateActions(3);
    data::Record& current = node();
    const data::Record& after = indexObjectAt(position);
    // The index position is translated into a position among the node's records. If the shown
    // object is record 2 of 3, the new one would be record 3, which is the end, so it is pushed;
    // with 5 records it is inserted at 3.
    const int nodePosition = after.index() + 1;
    const bool atEnd = nodePosition >= static_cast<int>(current.count());
    data::Record& added =
        atEnd ? current.push(object.keyword()) : current.insert(nodePosition, object.keyword());
    added.copyFrom(object, true);
    // The guid has to be there before logging, because the log refuses an object without a key. It
    // is set on the copy, as the argument is const.
    if (guidOf(added).empty()) added.setValueByName(guidKey_, generateGuid());
    // Rebuilt before logging, since indexPositionOf looks the new record up in the index.
    rebuildIndex(true);
    if (IBusinessObjectListLog* changes = log()) {
        changes->logNewObject(indexPositionOf(added), added,
                              isChildList() ? ownerGuid() : std::string());
    }
    if (isChildList()) {
        if (auto* parent = parentList_.get()) parent->notifyModified();
    }
    syncCursor(&added);
    return RESULT_OK;
}

RESULT BusinessObjectListImpl::deleteObject(int position) {
    data::Record& object = indexObjectAt(position);
    if (!object.isValid()) return RESULT_NONE;
    // A deletion is put to the extension as an empty path with a nil value, whereas a new object
    // comes with an empty path and itself as the value.
    if (!approvedByExtend(object, std::string(), data::Variant())) return RESULT_NONE;
    markOwnerBeforeChange();
    // The direct parent is the container of the child records and the one above it is the owner.
    // Both can be reached only while the object is still in the tree.
    const std::string owner = isChildList() ? guidOf(object.parent().parent()) : std::string();
    // Logged before the removal: the log reads the object's position, its content and the objects
    // that follow it in the parent.
    if (IBusinessObjectListLog* changes = log())
        changes->logDeleteObject(object.index(), object, owner);
    object.removeFromParent();
    rebuildIndex(false);
    syncCursor(nullptr);
    // After the cursor moved: an emptied list still has its deletion pending.
    notifyModified();
    queueRequest(this, ViewRequest::Update);
    return RESULT_OK;
}

// Only a list that is not a child list asks for confirmation. The result is RESULT_OK even when
// the user declines or there is no cursor.
RESULT BusinessObjectListImpl::onDeleteAction() {
    int cursor = -1;
    if (getCursor(cursor) != RESULT_OK) return RESULT_OK;
    if (isChildList() || prompts_->confirm(L"警告", L"确定删除当前记录？")) deleteObject(cursor);
    return RESULT_OK;
}

// The local record may go out of scope afterwards, because appendObject puts a copy into the node.
RESULT BusinessObjectListImpl::onAddAction() {
    data::Record object(metaClassName_);
    prepareNewObject(object);
    appendObject(object);
    return RESULT_OK;
}

RESULT BusinessObjectListImpl::onInsertAction() {
    data::Record object(metaClassName_);
    prepareNewObject(object);
    int cursor = -1;
    if (getCursor(cursor) != RESULT_OK) return RESULT_OK;
    // With no current object there is nothing to insert behind, so the new one goes to the end.
    if (cursor < 0) {
        appendObject(object);
    } else {
        insertObject(cursor, object);
    }
    return RESULT_OK;
}

// Takes the object out of the tree without asking the extension and without a log entry, so cancel
// does not bring it back; deleteObject is the logged way.
RESULT BusinessObjectListImpl::removeObject(const data::Record& object) {
    data::Record& container = const_cast<data::Record&>(object).parent();
    if (!container.isValid()) return RESULT_NONE;
    for (int i = 0; i < childLists_.count(); ++i) {
        IBusinessObjectList* child = childLists_.at(i);
        data::RecordRef childNode;
        child->getCurrentNode(childNode);
        // Climbs from the child list's node to the root. The list is cleared if its node lies
        // below any record of the container, not just below the object being removed, and this
        // happens before the record goes away.
        for (const data::Record* up = &childNode.record(); up->isValid();
             up = &up->const_parent()) {
            if (up->const_parent().is(container)) {
                child->clear();
                break;
            }
        }
    }
    const_cast<data::Record&>(object).removeFromParent();
    rebuildIndex(false);
    for (int i = 0; i < childLists_.count(); ++i) childLists_.at(i)->rebuildIndex(false);
    return RESULT_OK;
}

// Overwrites the first direct child of the node that has the same guid, with neither approval nor
// log entry. If none matches, the index is still rebuilt and the result is RESULT_OK.
RESULT BusinessObjectListImpl::updateObject(const data::Record& object) {
    const std::string guid = guidOf(object);
    if (guid.empty()) return RESULT_NONE;
    data::Record& current = node();
    for (unsigned int i = 0; i < current.count(); ++i) {
        if (guidOf(current.at(i)) != guid) continue;
        current.at(i).copyFrom(object, true);
        break;
    }
    rebuildIndex(true);
    return RESULT_OK;
}

// An object of another class is handed to the first child list of that class, and RESULT_NONE
// means there is none. The removal itself is not logged, and an object that is not found still
// gives RESULT_OK.
RESULT BusinessObjectListImpl::deleteObjectRecord(const data::Record& object) {
    if (object.keyword() != metaClassName_) {
        for (int i = 0; i < childLists_.count(); ++i) {
            IBusinessObjectList* child = childLists_.at(i);
            std::string className;
            child->getMetaClassName(className);
            if (className == object.keyword()) return child->deleteObjectRecord(object);
        }
        return RESULT_NONE;
    }
    data::RecordRef found;
    const std::string guid = guidOf(object);
    // The lookup by guid may find an object elsewhere, so only a direct child of the current node
    // is removed.
    if (!guid.empty() && getObjectByGuid(guid, found) == RESULT_OK &&
        found->const_parent().is(node())) {
        found->removeFromParent();
        rebuildIndex(true);
    }
    return RESULT_OK;
}

// Finds the list by class as deleteObjectRecord does, but an unknown guid gives RESULT_NONE here.
// The content is overwritten in place and nothing is logged.
RESULT BusinessObjectListImpl::replaceObject(const data::Record& object) {
    if (object.keyword() != metaClassName_) {
        for (int i = 0; i < childLists_.count(); ++i) {
            IBusinessObjectList* child = childLists_.at(i);
            std::string className;
            child->getMetaClassName(className);
            if (className == object.keyword()) return child->replaceObject(object);
        }
        return RESULT_NONE;
    }
    data::RecordRef found;
    const std::string guid = guidOf(object);
    if (guid.empty() || getObjectByGuid(guid, found) != RESULT_OK) return RESULT_NONE;
    found->copyFrom(object, true);
    // The copy replaces the children the maps pointed into.
    rebuildIndex(false);
    return RESULT_OK;
}

RESULT BusinessObjectListImpl::modifyAttribute(const std::string& guid,
                                               const std::string& attribute,
                                               const data::Variant& value) {
    data::RecordRef found;
    if (getObjectByGuid(guid, found) != RESULT_OK) return RESULT_NONE;
    data::Record& object = found.record();
    const data::Variant& old = object.getValueByName(attribute);
    if (equalValues(old, value)) return RESULT_OK;
    // An attribute that holds no value yet is refused here; modifyReference is the method that can
    // create one.
    if (!old.isValid()) return RESULT_NONE;
    if (!approvedByExtend(object, attribute, value)) return RESULT_NONE;
    markOwnerBeforeChange();
    const data::Variant previous = old;
    // The log comes before the write, because its first entry for an object copies the object as
    // it stands at that moment.
    if (IBusinessObjectListLog* changes = log()) {
        changes->logModifyAttribute(object, attribute, previous, value, std::string());
    }
    object.setValueByName(attribute, value);
    refreshViews(guid, std::string());
    updateActions(3);
    return RESULT_OK;
}

// A path without "@" names a record that is overwritten as a whole; a path with "@" names one
// attribute, which is set, created or removed. Writing goes through the const reference, so the
// target has to be the live record in the list and not a copy.
RESULT BusinessObjectListImpl::modifyReference(const data::Record& target, const std::string& path,
                                               const data::Variant& value) {
    auto& object = const_cast<data::Record&>(target);
    if (!object.isValid()) return RESULT_NONE;
    const std::string guid = guidOf(object);
    // The guid is checked first: an object without one is neither logged nor changed.
    if (guid.empty()) return RESULT_NONE;
    std::string records;
    std::string name;
    if (!splitAttributePath(path, records, name)) {
        data::Record& old = object.atPath(path);
        const data::Record* replacement = value.toRecord();
        if (!old.isValid() || replacement == nullptr || !replacement->isValid()) return RESULT_NONE;
        if (!approvedByExtend(object, path, value)) return RESULT_NONE;
        markOwnerBeforeChange();
        if (IBusinessObjectListLog* changes = log()) {
            changes->logModifyReference(object, path, old, *replacement, std::string());
        }
        old.copyFrom(*replacement, true);
        refreshViews(guid, std::string());
        return RESULT_OK;
    }
    // A temporary attribute is written and shown like any other, but skips the extension, the log
    // and the update of the actions. The flag is looked up by the attribute name alone, without
    // the records part.
    bool temporary = false;
    if (auto* meta = IBusinessObjectMeta::cast(meta_.get())) {
        IComponent* info = nullptr;
        if (meta->findAttribute(name, info) == RESULT_OK) {
            if (auto* attribute = IAttributeInfo::cast(info)) attribute->getTemp(temporary);
        }
    }
    // The holder may be nil when the records part does not exist yet; that counts as having no old
    // value.
    data::Record& holder = records.empty() ? object : object.atPath(records);
    const bool hadValue = holder.isValid() && isPresent(holder.getValueByName(name));
    const data::Variant old = hadValue ? holder.getValueByName(name) : data::Variant();
    const bool hasValue = isPresent(value);
    // Nothing to do when the value is missing both before and after, or when it is the same.
    if ((!hadValue && !hasValue) || (hadValue && hasValue && equalValues(old, value))) {
        return RESULT_OK;
    }
    if (!temporary && !approvedByExtend(object, path, value)) return RESULT_NONE;
    if (!temporary) {
        markOwnerBeforeChange();
        if (IBusinessObjectListLog* changes = log()) {
            changes->logModifyAttribute(object, path, old, value, std::string());
        }
    }
    // A missing value removes the property instead of storing a nil one. For "a/b@n" with no a/b
    // yet, a present value takes the next branch, which creates the path first and then sets n.
    if (!hasValue) {
        if (holder.isValid()) holder.removeProperty(name);
    } else if (!hadValue) {
        data::Record& created = records.empty() ? object : object.createPath(records, true);
        created.setValueByName(name, value);
    } else {
        holder.setValueByName(name, value);
    }
    refreshViews(guid, std::string());
    if (!temporary) updateActions(3);
    return RESULT_OK;
}

// Child lists are asked only until the first one reports a change.
RESULT BusinessObjectListImpl::isModified(bool& modified) {
    modified = false;
    if (IBusinessObjectListLog* changes = log()) changes->isModified(modified);
    for (int i = 0; !modified && i < childLists_.count(); ++i) {
        childLists_.at(i)->isModified(modified);
    }
    return RESULT_OK;
}

// Undoes everything logged since the last clear. The index is rebuilt afterwards because the log
// puts records back and takes them out directly in the node.
RESULT BusinessObjectListImpl::cancel() {
    if (isChildList()) return RESULT_OK;
    if (IBusinessObjectListLog* changes = log()) changes->revert();
    rebuildIndex(false);
    const int count = static_cast<int>(index_.size());
    // The cursor stays where it was if it can: at 7 with five objects left it goes to 4, and an
    // empty list gives -1.
    const int target = count == 0 ? -1 : std::min(cursor_, count - 1);
    moveTo(target, true);
    updateActions(2);
    return RESULT_OK;
}

// Only the top list sets state 3; a child list just passes the notice up.
RESULT BusinessObjectListImpl::notifyModified() {
    if (isChildList()) {
        if (auto* parent = parentList_.get()) parent->notifyModified();
        return RESULT_OK;
    }
    return updateActions(3);
}

RESULT BusinessObjectListImpl::getChanges(data::Record& changes) {
    if (IBusinessObjectListLog* changeLog = log()) changeLog->writeLog(changes);
    return RESULT_OK;
}

RESULT BusinessObjectListImpl::findLogEntry(const std::string& guid, data::RecordRef& entry) {
    IBusinessObjectListLog* changes = log();
    return changes != nullptr ? changes->findEntry(guid, entry) : RESULT_NONE;
}

// Takes a snapshot of the object without noting a particular change. Child lists reach the main
// list through this when something below one of its objects changes.
RESULT BusinessObjectListImpl::logModifiedObject(const data::Record& object) {
    IBusinessObjectListLog* changes = log();
    return changes != nullptr ? changes->logModifyObject(const_cast<data::Record&>(object))
                              : RESULT_NONE;
}

// For a new object findLogEntry creates the entry record on demand. Taking that record out of the
// tree makes the log's handle to it invalid, which is how the log later knows that the key is done
// with.
void BusinessObjectListImpl::dropSavedEntry(const data::Record& object) {
    data::RecordRef entry;
    if (findLogEntry(guidOf(object), entry) == RESULT_OK) entry->removeFromParent();
}

// Sends the changes one by one in the order new, deleted, modified. It walks a separate "LOG"
// record filled by getChanges, so dropping entries from the real log does not disturb the loops.
// Without an extension nothing is sent and the log stays as it is.
RESULT BusinessObjectListImpl::onSaveAction() {
    if (isChildList()) return RESULT_OK;
    data::Record changes("LOG");
    getChanges(changes);
    IBusinessObjectListExtend* extend = extend_.get();
    if (extend == nullptr) return RESULT_OK;
    static const char* const kGroups[][2] = {
        {"NEWOBJECTS", "new"}, {"DELETEOBJECTS", "delete"}, {"MODIFIEDOBJECTS", "modify"}};
    for (const auto& group : kGroups) {
        data::Record& entries = changes.at(group[0]);
        for (unsigned int i = 0; entries.isValid() && i < entries.count(); ++i) {
            data::Record* object = entries.at(i).getValueByName("object").toRecord();
            if (object == nullptr) continue;
            std::wstring error;
            // RESULT_NONE means the object was not stored. The rest is not tried, and both this
            // object and the remaining ones stay in the log for the next save.
            if (extend->saveObject(group[1], *object, error) == RESULT_NONE) {
                prompts_->showMessage(L"错误", error);
                return RESULT_OK;
            }
            // What was stored leaves the log at once: a later save sends only the rest.
            dropSavedEntry(*object);
        }
    }
    return RESULT_OK;
}

// The log is emptied before the cursor is set again and the actions return to state 2, the same
// state that cancel ends in. The extension is told before the views are updated.
RESULT BusinessObjectListImpl::onSaveSuccess(const data::Record& argument) {
    logWriteRecord(toWString(Runtime::instance().applicationName()), L"onSaveSuccess", 3);
    if (IBusinessObjectListLog* changes = log()) changes->clear();
    moveTo(cursor_, true);
    updateActions(2);
    if (IBusinessObjectListExtend* extend = extend_.get()) {
        extend->onActionFinished("saveAction", argument, std::wstring());
    }
    updateAllViews();
    return RESULT_OK;
}

// Only the message is shown; the log keeps its entries, so the changes are still pending.
RESULT BusinessObjectListImpl::onSaveError(const std::wstring& error) {
    prompts_->showMessage(L"保存数据错误", error);
    return RESULT_OK;
}

}  // namespace kiv::mvc
