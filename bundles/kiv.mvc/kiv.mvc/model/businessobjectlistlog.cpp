/*
 * Records the unsaved changes of a main list so that they can be written out for saving or undone.
 * New objects are kept as keys in a guid table, while deleted and changed ones are records holding
 * a snapshot of the object. New keys may first wait in a queue, and methods that need the table
 * enter them through enteredNew. A log whose list is not the main one stores nothing itself; the
 * add, delete and change calls pass on to the main list, which snapshots the owning object. attach
 * has to come first, since without a list nothing is logged. revert plays the entries back onto
 * the list's records, and clear then empties them.
 */
#include "kiv.mvc/model/businessobjectlistlog.h"

#include <algorithm>

#include "kiv/log/log.h"

namespace kiv::mvc {

namespace {

constexpr const wchar_t* kLogChannel = L"界面";

// The record held under the property, or nil.
data::Record& recordProperty(data::Record& entry, const std::string& name) {
    data::Record* held = entry.getValueByName(name).toRecord();
    return held != nullptr ? *held : data::Record::nil();
}

// Searches depth first, each object before what lies below it, and returns the first match.
// Objects of child lists are therefore found as well as direct children.
data::Record& objectWithKey(data::Record& node, const std::string& keyName,
                            const std::string& key) {
    for (unsigned int i = 0; i < node.count(); ++i) {
        data::Record& child = node.at(i);
        std::string own;
        if (child.getValueByName(keyName, own) && own == key) return child;
        data::Record& below = objectWithKey(child, keyName, key);
        if (below.isValid()) return below;
    }
    return data::Record::nil();
}

}  // namespace

// An empty key stands for both a nil object and one without the key attribute; the logging methods
// refuse it.
std::string BusinessObjectListLogImpl::keyOf(const data::Record& object) const {
    std::string key;
    if (!object.isValid() || !object.getValueByName(keyName_, key)) key.clear();
    return key;
}

data::Record& BusinessObjectListLogImpl::dataRecord() {
    data::RecordRef node;
    if (list_ == nullptr || list_->getCurrentNode(node) != RESULT_OK) return data::Record::nil();
    return node.record();
}

data::Record& BusinessObjectListLogImpl::findObject(const std::string& key) {
    data::Record& node = dataRecord();
    if (!node.isValid()) return node;
    return objectWithKey(node, keyName_, key);
}

// Finds a new object's entry that still counts. An empty record means the entry was never handed
// out by findEntry and is still pending; a record that was handed out but is no longer valid has
// been removed by the caller, so the key is forgotten here.
BusinessObjectListLogImpl::NewEntry* BusinessObjectListLogImpl::newEntry(const std::string& key) {
    NewEntry* entry = enteredNew().find(key);
    if (entry == nullptr) return nullptr;
    if (!entry->record.isEmpty() && !entry->record->isValid()) {
        forgetNew(key);
        return nullptr;
    }
    return entry;
}

// Drops the key together with the record handed out for it, so that no entry is left under
// "NEWOBJECTS" without a key.
void BusinessObjectListLogImpl::forgetNew(const std::string& key) {
    GuidTable<NewEntry>& entered = enteredNew();
    NewEntry* entry = entered.find(key);
    if (entry == nullptr) return;
    if (entry->record->isValid()) entry->record->removeFromParent();
    entered.erase(key);
}

// Only keys whose record was handed out can go stale, so only those are checked and not the whole
// table. newEntry erases the stale ones as it looks; the others stay on the list for the next
// check.
void BusinessObjectListLogImpl::pruneNew() {
    if (newHandedOut_.empty()) return;
    std::vector<std::string> kept;
    for (std::string& key : newHandedOut_) {
        if (newEntry(key) != nullptr) kept.push_back(std::move(key));
    }
    newHandedOut_.swap(kept);
}

// Entering the queue and pruning both come before the size is read, so waiting keys count and
// removed ones do not.
std::size_t BusinessObjectListLogImpl::newCount() {
    GuidTable<NewEntry>& entered = enteredNew();
    pruneNew();
    return entered.size();
}

// Stale keys are pruned before the walk, because erasing them during it would change the table
// being walked.
template <typename Visit>
void BusinessObjectListLogImpl::forEachNew(Visit visit) {
    GuidTable<NewEntry>& entered = enteredNew();
    pruneNew();
    entered.forEach([&](const std::string& key, const NewEntry&) { visit(key); });
}

// A change in a child list is kept in the main list's log as a snapshot of the whole owner,
// without path or values. RESULT_NONE means that no owner or main list was found.
RESULT BusinessObjectListLogImpl::forwardToMain(const std::string& key) {
    data::RecordRef owner;
    IComponent* main = nullptr;
    if (list_->findOwnerObject(key, owner, main) != RESULT_OK) return RESULT_NONE;
    auto* mainList = IBusinessObjectList::cast(main);
    if (mainList == nullptr || !owner->isValid()) return RESULT_NONE;
    return mainList->logModifiedObject(owner.record());
}

// The entry's keyword is the object's key; revert and writeLog read it back from there to find the
// object.
data::Record& BusinessObjectListLogImpl::modifiedEntry(const std::string& key,
                                                       const data::Record& object) {
    data::Record& modified = modifiedObjects_.record();
    data::Record& found = modified.at(key);
    if (found.isValid()) return found;
    // The snapshot is taken once, before the object's first change.
    data::Record& entry = modified.push(key);
    entry.setValueByName("index", object.index());
    entry.setValueByName("object", object);
    return entry;
}

// Enters the key at once, so a repeated one is reported in the result. Only the key and the
// position are kept, not the object's content.
RESULT BusinessObjectListLogImpl::logNewObject(int index, data::Record& object,
                                               const std::string&) {
    const std::string key = keyOf(object);
    if (key.empty() || list_ == nullptr) return RESULT_NONE;
    if (!isMain_) return forwardToMain(key);
    // The keys taken before it go first.
    enteredNew();
    return enterNew(index, key, guidHashOf(key)) ? RESULT_OK : RESULT_NONE;
}

// The quick way for many new objects: the key is only queued. RESULT_OK therefore does not tell
// whether the key is new; a repeated one shows up when the queue is entered.
RESULT BusinessObjectListLogImpl::logNewKey(int index, const std::string& key,
                                            std::size_t keyHash) {
    if (key.empty() || list_ == nullptr) return RESULT_NONE;
    if (!isMain_) return forwardToMain(key);
    pendingNew_.push_back(PendingNew{index, key, keyHash});
    return RESULT_OK;
}

// Moves the queued keys into the table and returns it. The queue is swapped out first, so the loop
// runs over a vector that nothing else adds to, and its memory is given back afterwards if the
// queue is still empty. Room is made for at least 64 keys: 10 entered and 30 waiting reserve 64,
// 100 and 30 reserve 130.
GuidTable<BusinessObjectListLogImpl::NewEntry>& BusinessObjectListLogImpl::enteredNew() {
    if (pendingNew_.empty()) return newByKey_;
    std::vector<PendingNew> pending;
    pending.swap(pendingNew_);
    // Room for the whole batch at once.
    newByKey_.reserve(std::max<std::size_t>(newByKey_.size() + pending.size(), 64));
    for (const PendingNew& added : pending) enterNew(added.index, added.key, added.hash);
    // The block serves the next burst.
    pending.clear();
    if (pendingNew_.empty()) pending.swap(pendingNew_);
    return newByKey_;
}

bool BusinessObjectListLogImpl::enterNew(int index, const std::string& key, std::size_t keyHash) {
    auto [entry, made] = newByKey_.tryEmplace(key, keyHash);
    if (!made) {
        // The key is still pending, so the second entry is refused and the first one keeps its
        // index.
        if (entry->record.isEmpty() || entry->record->isValid()) {
            logWriteRecord(kLogChannel, L"错误：数据集日志错误,重复删除记录.", 3);
            return false;
        }
        // Its handed-out entry is gone: the key is logged afresh, as the last one.
        newByKey_.erase(key);
        entry = newByKey_.tryEmplace(key, keyHash).first;
    }
    entry->index = index;
    return true;
}

// Has to be called while the object is still in its parent, since the objects after it are read
// here. Deleting an object that is itself new cancels the two out: its key is forgotten, no
// deletion is logged and the result is RESULT_NONE.
RESULT BusinessObjectListLogImpl::logDeleteObject(int index, data::Record& object,
                                                  const std::string&) {
    const std::string key = keyOf(object);
    if (key.empty() || list_ == nullptr) return RESULT_NONE;
    if (!isMain_) return forwardToMain(key);
    if (newEntry(key) != nullptr) {
        forgetNew(key);
        return RESULT_NONE;
    }
    data::Record& deleted = deletedObjects_.record();
    if (deleted.at(key).isValid()) {
        logWriteRecord(kLogChannel, L"错误：数据集日志错误,重复删除对象.", 3);
        return RESULT_NONE;
    }
    data::Record& entry = deleted.push(key);
    entry.setValueByName("index", index);
    // An object changed before it was deleted comes back as it was before the change.
    data::Record& modified = modifiedObjects_.record().at(key);
    const data::Record& snapshot =
        modified.isValid() ? recordProperty(modified, "object") : data::Record::nil();
    entry.setValueByName("object", snapshot.isValid() ? snapshot : object);
    // The first following object that was there before, to put it back in front of.
    data::Record& parent = object.parent();
    // New objects are passed over because revert removes them. In A, B, C, D with C new, deleting
    // B stores D as "next". If no such object follows, "next" is left out and revert puts the
    // object at the end.
    for (unsigned int i = object.index() + 1; parent.isValid() && i < parent.count(); ++i) {
        const std::string next = keyOf(parent.at(i));
        if (!next.empty() && newEntry(next) == nullptr) {
            entry.setValueByName("next", next);
            break;
        }
    }
    return RESULT_OK;
}

// The first change of an object takes its snapshot, and each change adds a "log" record with path,
// old and new value. It must run before the value is written, or the snapshot would already
// contain the change.
RESULT BusinessObjectListLogImpl::logChange(data::Record& object, const std::string& path,
                                            const data::Variant& oldValue,
                                            const data::Variant& newValue) {
    const std::string key = keyOf(object);
    if (key.empty() || list_ == nullptr) return RESULT_NONE;
    if (!isMain_) return forwardToMain(key);
    // A new object is written whole.
    if (newEntry(key) != nullptr) return RESULT_OK;
    data::Record& change = modifiedEntry(key, object).push("log");
    change.setValueByName("path", path);
    change.setValueByName("oldValue", oldValue);
    change.setValueByName("newValue", newValue);
    return RESULT_OK;
}

RESULT BusinessObjectListLogImpl::logModifyAttribute(data::Record& object, const std::string& path,
                                                     const data::Variant& oldValue,
                                                     const data::Variant& newValue,
                                                     const std::string&) {
    return logChange(object, path, oldValue, newValue);
}

// Its snapshot too is the object before its first change, not before the latest one.
RESULT BusinessObjectListLogImpl::logModifyReference(data::Record& object, const std::string& path,
                                                     const data::Record& oldValue,
                                                     const data::Record& newValue,
                                                     const std::string&) {
    return logChange(object, path, data::Variant(oldValue), data::Variant(newValue));
}

// Takes the snapshot only, with no "log" record. A new object needs none, as it is written whole.
RESULT BusinessObjectListLogImpl::logModifyObject(data::Record& object) {
    const std::string key = keyOf(object);
    if (key.empty() || list_ == nullptr || !isMain_) return RESULT_NONE;
    if (newEntry(key) == nullptr) modifiedEntry(key, object);
    return RESULT_OK;
}

// Puts deleted objects back, then removes new ones, then restores changed ones, and finally clears
// the log. Changed objects come last so that an object just put back can be found as well.
RESULT BusinessObjectListLogImpl::revert() {
    data::Record& node = dataRecord();
    if (list_ != nullptr && node.isValid()) {
        // Deletions go back in reverse order, each in front of the object that followed it.
        data::Record& deleted = deletedObjects_.record();
        // Reverse order makes "next" findable. From A, B, C, first B is deleted (next C) and then
        // C (no next). Going back, C is appended to A, then B is put at position 1 in front of C.
        // The other way round, C would still be missing when B looks for it.
        for (int i = static_cast<int>(deleted.count()) - 1; i >= 0; --i) {
            data::Record& entry = deleted.at(static_cast<unsigned int>(i));
            const data::Record& object = recordProperty(entry, "object");
            int index = -1;
            if (!object.isValid() || !entry.getValueByName("index", index)) continue;
            std::string next;
            // If the "next" object is not among the node's direct children, the index stored at
            // deletion is used.
            if (entry.getValueByName("next", next)) {
                for (unsigned int j = 0; j < node.count(); ++j) {
                    if (keyOf(node.at(j)) == next) {
                        index = static_cast<int>(j);
                        break;
                    }
                }
            } else {
                index = static_cast<int>(node.count());
            }
            node.insert(index, object.keyword()).copyFrom(object, true);
        }
        forEachNew([&](const std::string& key) {
            data::Record& object = findObject(key);
            if (object.isValid()) object.removeFromParent();
        });
        // Latest first: an earlier snapshot of an owner has the last word.
        data::Record& modified = modifiedObjects_.record();
        for (int i = static_cast<int>(modified.count()) - 1; i >= 0; --i) {
            data::Record& entry = modified.at(static_cast<unsigned int>(i));
            const data::Record& saved = recordProperty(entry, "object");
            data::Record& current = findObject(entry.keyword());
            // The copy overwrites the object with everything below it, which also undoes the child
            // list changes that were logged only as a snapshot of the owner.
            if (saved.isValid() && current.isValid()) current.copyFrom(saved, true);
        }
    }
    return clear();
}

RESULT BusinessObjectListLogImpl::clear() {
    // The keys not yet entered are entered first, a repeated one reported.
    enteredNew().clear();
    // Only the contents go; the three group records stay in place, so the handles set in attach
    // remain usable.
    for (data::RecordRef* node : {&newObjects_, &deletedObjects_, &modifiedObjects_}) {
        if ((*node)->isValid()) (*node)->clearChildren();
    }
    newHandedOut_.clear();
    return RESULT_OK;
}

// Waiting keys answer the question without being entered. Any deleted or modified entry counts,
// even a bare snapshot without a "log" record.
RESULT BusinessObjectListLogImpl::isModified(bool& modified) {
    // A key not yet entered is logged as new, or as new already.
    modified = !pendingNew_.empty() || newCount() > 0;
    for (const data::RecordRef* node : {&deletedObjects_, &modifiedObjects_}) {
        if (modified) break;
        if ((*node)->isValid() && (*node)->count() > 0) modified = true;
    }
    return RESULT_OK;
}

// Whether the list is the main one is read once here and kept; this decides if changes are stored
// or forwarded. The three groups are created now because the other methods push into them
// directly.
RESULT BusinessObjectListLogImpl::attach(IComponent* list) {
    list_ = IBusinessObjectList::cast(list);
    if (list_ == nullptr) return RESULT_NONE;
    bool main = false;
    list_->getIsMainDataset(main);
    isMain_ = main;
    newObjects_ = log_.push("NEWOBJECTS");
    deletedObjects_ = log_.push("DELETEOBJECTS");
    modifiedObjects_ = log_.push("MODIFIEDOBJECTS");
    return RESULT_OK;
}

// New and modified objects are looked up in the list and written as they are now, while deleted
// ones come from their snapshot. An object that can no longer be found is left out. The log itself
// keeps its entries, so a failed save can be repeated.
RESULT BusinessObjectListLogImpl::writeLog(data::Record& target) {
    data::Record& added = target.push("NEWOBJECTS");
    if (list_ == nullptr) return RESULT_OK;
    forEachNew([&](const std::string& key) {
        data::Record& object = findObject(key);
        if (object.isValid()) added.push(object.keyword()).setValueByName("object", object);
    });
    // Without a current node the target has only the "NEWOBJECTS" group, so a reader must expect
    // the other two to be missing.
    if (!dataRecord().isValid()) return RESULT_OK;
    data::Record& deleted = target.push("DELETEOBJECTS");
    for (unsigned int i = 0; deletedObjects_->isValid() && i < deletedObjects_->count(); ++i) {
        const data::Record& object = recordProperty(deletedObjects_->at(i), "object");
        if (object.isValid()) deleted.push(object.keyword()).setValueByName("object", object);
    }
    data::Record& modified = target.push("MODIFIEDOBJECTS");
    for (unsigned int i = 0; modifiedObjects_->isValid() && i < modifiedObjects_->count(); ++i) {
        data::Record& object = findObject(modifiedObjects_->at(i).keyword());
        if (object.isValid()) modified.push(object.keyword()).setValueByName("object", object);
    }
    return RESULT_OK;
}

// A new object gets its record only when first asked for, and later calls return the same one. The
// key is noted in newHandedOut_ so that pruneNew notices when the caller removes the record.
RESULT BusinessObjectListLogImpl::findEntry(const std::string& key, data::RecordRef& entry) {
    if (NewEntry* added = newEntry(key); added != nullptr && newObjects_->isValid()) {
        if (added->record.isEmpty()) {
            data::Record& made = newObjects_->push(key);
            made.setValueByName("index", added->index);
            added->record = made;
            newHandedOut_.push_back(key);
        }
        entry = added->record;
        return RESULT_OK;
    }
    // An object that was changed and then deleted is in both groups; the deletion is looked up
    // first and wins.
    for (const data::RecordRef* node : {&deletedObjects_, &modifiedObjects_}) {
        if (!(*node)->isValid()) continue;
        const data::Record& found = (*node)->at(key);
        if (found.isValid()) {
            entry = found;
            return RESULT_OK;
        }
    }
    return RESULT_NONE;
}

}  // namespace kiv::mvc
