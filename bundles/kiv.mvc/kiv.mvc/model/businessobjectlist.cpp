/*
 * Keeps an index of the node's objects that pass the prefix filter, moves a cursor over it and
 * carries a move on to the child lists, views, actions and extension. currentNode_ is the source:
 * reindex() derives index_ from it, and rebuildIndex() renews the guid and tree maps as well. A
 * main list starts on its own root_, while a child list gets its node from the parent's moveTo(),
 * which calls setCurrentNode() and then restores the cursor saved in that node. moveTo() refuses
 * until loaded_ is set and the node is valid, and it queues its view updates instead of running
 * them in place.
 */
#include "kiv.mvc/model/businessobjectlist.h"

#include <algorithm>

#include "kiv.mvc/model/businessobjectlistlog.h"
#include "kiv.mvc/mvcids.h"
#include "kiv.mvc/support/debuglog.h"
#include "kiv/tasks/runlater.h"

namespace kiv::mvc {

BusinessObjectListImpl::BusinessObjectListImpl(MetaObject* meta, IComponent* parent)
    : manager_("BusinessObjectListManager", this),
      metaManager_("MetaManager", this),
      parentList_("ParentList", this),
      childLists_("ChildList", this),
      views_("GridView", this),
      extend_("BusinessObjectListExtend", this) {
    // Of the single slots only the meta manager's has a callback on being filled, since the class
    // meta can be fetched only then. Child lists are hooked on both sides to keep the parent link
    // in step, and installedBy() names installChildList() so that its ancestor check applies on
    // that way in too.
    plugs_.slot(manager_, IBusinessObjectListManager::kInterfaceId)
        .emptiedByName()
        .slot(metaManager_, IMetaManager::kInterfaceId,
              [this](IComponent*) { bindBusinessObjectMeta(); })
        .emptiedByName()
        .slot(parentList_, IBusinessObjectList::kInterfaceId)
        .emptiedByName()
        .multiSlot(
            childLists_, IBusinessObjectList::kInterfaceId,
            [this](IComponent* child) { adoptChild(child); },
            [this](IComponent* child) { disownChild(child); })
        .installedBy([this](IComponent* child) { return installChildList(child); })
        .multiSlot(views_, IDBGridView::kInterfaceId)
        .slot(extend_, IBusinessObjectListExtend::kInterfaceId)
        .emptiedByName();
    runtimeData().create(meta, this, parent, true);
    createActions();
}

BusinessObjectListImpl::~BusinessObjectListImpl() {
    // root_ is declared after currentNode_ and is therefore destroyed before it, so a main list on
    // its own root lets go of the handle here. A child list or a list on an outside node keeps its
    // handle until the members go.
    if (!isChildList() && !externalNode_) currentNode_.reset();
    manager_.unplug();
    metaManager_.unplug();
    parentList_.unplug();
    // Emptied in the destructor's body, while the members that disownChild() reads are still
    // whole.
    childLists_.clear();
    views_.clear();
    extend_.unplug();
    for (Action& action : actions_) action.destroy();
    runtimeData().release();
    meta_.reset();
}

// Answers five names; the meta manager, the child lists and the grid views are not among them and
// give null.
IComponent* BusinessObjectListImpl::getPlug(const std::string& name) {
    if (name == "BusinessObjectMeta") return businessObjectMeta();
    if (name == "BusinessObjectListExtend") return businessObjectListExtend();
    if (name == "ParentList") return parentList();
    if (name == "Logger") return logger();
    if (name == "BusinessObjectListManager") return businessObjectListManager();
    return nullptr;
}

void BusinessObjectListImpl::onInstallPlug(const std::string& slot, IComponent* plug) {
    if (plug != nullptr) plugs_.routeInstall(slot, plug);
}

void BusinessObjectListImpl::adoptChild(IComponent* plug) {
    // Sets the other half of the link: the child's parentList_ is what isSelfOrAncestor() later
    // climbs.
    if (auto* child = IBusinessObjectList::cast(plug)) child->installParentList(this);
}

// The child forgets its parent only when that is this list.
void BusinessObjectListImpl::disownChild(IComponent* plug) {
    // A child the slot reports as being released is left alone, with no call made into it.
    if (childLists_.releasing() == plug) return;
    auto* child = IBusinessObjectList::cast(plug);
    if (child != nullptr && child->parentList() == this) child->uninstallParentList(this);
}

IComponent* BusinessObjectListImpl::businessObjectMeta() {
    return meta_.get();
}
IComponent* BusinessObjectListImpl::businessObjectListExtend() {
    return extend_.component();
}
IComponent* BusinessObjectListImpl::parentList() {
    return parentList_.component();
}
IComponent* BusinessObjectListImpl::logger() {
    return log_.component();
}
IComponent* BusinessObjectListImpl::businessObjectListManager() {
    return manager_.component();
}

bool BusinessObjectListImpl::installBusinessObjectListManager(IComponent* manager) {
    return manager_.plug(manager);
}
bool BusinessObjectListImpl::installMetaManager(IComponent* manager) {
    return metaManager_.plug(manager);
}
bool BusinessObjectListImpl::installParentList(IComponent* list) {
    return parentList_.plug(list);
}

// A list takes neither itself nor one of its ancestors as a child.
bool BusinessObjectListImpl::installChildList(IComponent* list) {
    // The check comes before the add because a cycle would have no end: isSelfOrAncestor() climbs
    // the parents until null, and clear() goes down through the children.
    return !isSelfOrAncestor(list) && childLists_.add(list);
}

bool BusinessObjectListImpl::isSelfOrAncestor(IComponent* list) {
    for (IComponent* up = this; up != nullptr;) {
        // Compared before climbing, so the list itself is caught in the first round. If A is the
        // parent of B and B is asked to take A, the walk sees B, then A, and refuses.
        if (up == list) return true;
        auto* upper = IBusinessObjectList::cast(up);
        up = upper != nullptr ? upper->parentList() : nullptr;
    }
    return false;
}

bool BusinessObjectListImpl::installGridView(IComponent* view) {
    return views_.add(view);
}
bool BusinessObjectListImpl::installBusinessObjectListExtend(IComponent* extend) {
    return extend_.plug(extend);
}
bool BusinessObjectListImpl::uninstallBusinessObjectListManager(IComponent*) {
    // The argument is not looked at: a single slot gives up whatever it holds. The other single
    // slots below do the same.
    return manager_.unplug();
}
bool BusinessObjectListImpl::uninstallMetaManager(IComponent*) {
    return metaManager_.unplug();
}
bool BusinessObjectListImpl::uninstallParentList(IComponent*) {
    return parentList_.unplug();
}
bool BusinessObjectListImpl::uninstallChildList(IComponent* list) {
    // Null stands for all the children, and the answer is then true even when there were none.
    if (list == nullptr) {
        childLists_.clear();
        return true;
    }
    return childLists_.remove(list);
}
bool BusinessObjectListImpl::uninstallGridView(IComponent* view) {
    // As with child lists, null takes out all the views.
    if (view == nullptr) {
        views_.clear();
        return true;
    }
    return views_.remove(view);
}
bool BusinessObjectListImpl::uninstallBusinessObjectListExtend(IComponent*) {
    return extend_.unplug();
}

// Runs when the meta manager's slot is filled and asks for the class that metaClassName_ names at
// that moment; setMetaClassName() only stores a name and does not come back here. When the manager
// has no such meta, meta_ and primaryKey_ stay as they were.
void BusinessObjectListImpl::bindBusinessObjectMeta() {
    IMetaManager* manager = metaManager_.get();
    IComponent* meta = nullptr;
    if (manager == nullptr || manager->getBusinessObjectMeta(metaClassName_, meta) != RESULT_OK ||
        meta == nullptr) {
        return;
    }
    meta_.assign(meta);
    if (auto* typed = IBusinessObjectMeta::cast(meta)) typed->getPrimarykey(primaryKey_);
}

RESULT BusinessObjectListImpl::setID(const std::string& id) {
    id_ = id;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::getID(std::string& id) {
    id = id_;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::setListType(int type) {
    listType_ = type;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::getListType(int& type) {
    type = listType_;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::setDataType(int type) {
    dataType_ = type;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::getDataType(int& type) {
    type = dataType_;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::getReadOnly(bool& readOnly) {
    // A missing modify right reads as read-only too: after setReadOnly(false) with modifyRight_
    // false, the answer is still true.
    readOnly = readOnly_ || !modifyRight_;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::getCount(int& count) {
    // Counts what the filter lets through, not the node's children: with 10 objects of which 3
    // pass, the answer is 3.
    count = static_cast<int>(index_.size());
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::getCursor(int& cursor) {
    const int count = static_cast<int>(index_.size());
    // With objects present, a cursor outside them gives RESULT_NONE and leaves the output
    // untouched. An empty index skips the test, so the caller gets RESULT_OK with the stored
    // value, which is -1 after moveTo() on an empty list.
    if (count != 0 && (cursor_ < 0 || cursor_ >= count)) return RESULT_NONE;
    cursor = cursor_;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::getLoaded(bool& loaded) {
    loaded = loaded_;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::setIsLazy(bool lazy) {
    lazy_ = lazy;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::getIsLazy(bool& lazy) {
    lazy = lazy_;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::setMetaClassName(const std::string& name) {
    metaClassName_ = name;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::getMetaClassName(std::string& name) {
    name = metaClassName_;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::setReferenceName(const std::string& name) {
    referenceName_ = name;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::getReferenceName(std::string& name) {
    name = referenceName_;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::setReferencePath(const std::string& path) {
    referencePath_ = path;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::getReferencePath(std::string& path) {
    path = referencePath_;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::setQueryDialogModule(const std::wstring& id) {
    queryDialogModule_ = id;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::getQueryDialogModule(std::wstring& id) {
    id = queryDialogModule_;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::setMetaDefine(const std::string& define) {
    metaDefine_ = define;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::getMetaDefine(std::string& define) {
    define = metaDefine_;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::getPrimarykey(std::string& key) {
    key = primaryKey_;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::getIsMainDataset(bool& main) {
    main = mainDataset_;
    return RESULT_OK;
}
RESULT BusinessObjectListImpl::getStatue(int& state) {
    state = statue_;
    return RESULT_OK;
}

// The log is made once with the list: its interface is cast again only if the handle changes.
IBusinessObjectListLog* BusinessObjectListImpl::log() const {
    IComponent* component = log_.component();
    if (component != logComponent_) {
        logComponent_ = component;
        logTyped_ = IBusinessObjectListLog::cast(component);
        // Null for a log of another class; logNew() then goes through the interface.
        logOwn_ = dynamic_cast<BusinessObjectListLogImpl*>(logTyped_);
    }
    return logTyped_;
}

void BusinessObjectListImpl::logNew(int position, data::Record& object, const std::string& guid,
                                    std::size_t guidHash) {
    IBusinessObjectListLog* changes = log();
    if (changes == nullptr) return;
    // The list's own log class takes the guid and hash the caller has already read. Another log
    // gets the object itself, with the owner's guid when this is a child list.
    if (logOwn_ != nullptr) {
        logOwn_->logNewKey(position, guid, guidHash);
    } else {
        changes->logNewObject(position, object, isChildList() ? ownerGuid() : std::string());
    }
}

data::Record& BusinessObjectListImpl::node() const {
    // Gives const methods a writable record. It may be invalid when no node is set, so callers
    // test isValid() before they build on it.
    return const_cast<data::RecordRef&>(currentNode_).record();
}

std::string BusinessObjectListImpl::guidOf(const data::Record& object) const {
    std::string guid;
    // An invalid object and one without the guid property both give an empty string.
    if (!object.isValid() || !object.getValueByName(guidKey_, guid)) guid.clear();
    return guid;
}

std::string BusinessObjectListImpl::ownerGuid() const {
    // A child list's node is the container for its reference inside the owner, as moveTo() sets
    // it, so the owner is the node's parent.
    return guidOf(node().const_parent());
}

RESULT BusinessObjectListImpl::init(const std::string& id, const std::string& className,
                                    const std::string& referenceName, int listType, int dataType) {
    id_ = id;
    metaClassName_ = className;
    // A nonzero type makes a child list, which has no node until its parent's moveTo() points it
    // at one. Type 0 works on root_ from the start.
    if (listType != 0) {
        mainDataset_ = false;
        referenceName_ = referenceName;
    } else {
        currentNode_ = root_;
        mainDataset_ = true;
    }
    dataType_ = dataType;
    listType_ = listType;
    // Done last, when the type, names and node are in place for the log to read.
    if (IBusinessObjectListLog* changes = log()) changes->attach(this);
    return RESULT_OK;
}

data::Record& BusinessObjectListImpl::indexObjectAt(int position) const {
    // A position out of range gives the nil record, so callers test the object and not the range.
    if (position < 0 || position >= static_cast<int>(index_.size())) return data::Record::nil();
    return const_cast<data::RecordRef&>(index_[static_cast<std::size_t>(position)]).record();
}

bool BusinessObjectListImpl::indexCurrent(unsigned int unseen) const {
    const data::Record& current = node();
    // Example: 5 objects were indexed and one was appended since, so the node counts 6; with
    // `unseen` 1 the sum fits, and the fifth child must still be the last one indexed. Removing
    // one of the 5 and appending another keeps the count at 5 but puts a different object in fifth
    // place.
    if (indexedCount_ + unseen != current.count()) return false;
    // One object taken and one put keep the count, not the last object indexed at its place.
    return indexedCount_ == 0 || indexedLast_->is(current.const_at(indexedCount_ - 1));
}

// While the index is current it keeps node order, so the object's node position finds it by
// halving, and an object not at its place is hidden. Once objects came or went without a
// rebuild the entries are out of order (gone ones read as nil) and only a walk finds it.
int BusinessObjectListImpl::indexPositionOf(const data::Record& object) const {
    // Only direct children of the node have a position; objects further down give -1.
    if (!object.isValid() || !object.const_parent().is(node())) return -1;
    if (indexCurrent()) {
        const int wanted = object.index();
        // If the index shows the children at places 0, 2 and 5, an object at place 2 is found at
        // index position 1. For a hidden object at place 3 the search stops at the entry for 5,
        // the identity test fails and the answer is -1.
        auto found = std::lower_bound(
            index_.begin(), index_.end(), wanted,
            [](const data::RecordRef& entry, int place) { return entry->index() < place; });
        if (found == index_.end() || !found->record().is(object)) return -1;
        return static_cast<int>(found - index_.begin());
    }
    for (std::size_t i = 0; i < index_.size(); ++i) {
        if (index_[i]->is(object)) return static_cast<int>(i);
    }
    return -1;
}

bool BusinessObjectListImpl::passesFilter(const data::Record& object) const {
    // An enabled filter with an empty value hides nothing.
    if (!filterEnabled_ || filterValue_.empty()) return true;
    const data::Variant& value = object.getValueByName(filterAttribute_);
    // Values that are not wide strings pass. For strings the comparison is exact and from the
    // start: with the filter "Ab", "Abc" passes, while "A" and "ab" do not.
    return value.type() != type::TYPE_WSTR ||
           value.toWString().compare(0, filterValue_.size(), filterValue_) == 0;
}

void BusinessObjectListImpl::reindex() {
    data::Record& current = node();
    index_.clear();
    // Room for appends after the rebuild: the next ones do not move the index (a handle copy
    // each).
    index_.reserve(current.count() + current.count() / 2);
    for (unsigned int i = 0; i < current.count(); ++i) {
        data::Record& object = current.at(i);
        if (!passesFilter(object)) continue;
        index_.emplace_back(object);
    }
    // Counted over the node, hidden objects included: with 6 children and 3 shown this is 6 while
    // index_ holds 3. indexCurrent() compares it with the node's count, so the index size would
    // not do here.
    indexedCount_ = current.count();
    if (indexedCount_ == 0) {
        indexedLast_.reset();
    } else {
        indexedLast_ = current.at(indexedCount_ - 1);
    }
}

// Leaves cursor_ alone, though the index under it may have shrunk; bringing the cursor back into
// range is the work of moveTo() or syncCursor().
RESULT BusinessObjectListImpl::rebuildIndex(bool notify) {
    if (!node().isValid()) return RESULT_NONE;
    reindex();
    loaded_ = true;
    buildGuidMap();
    if (dataType_ == 2) buildTreeMap();
    if (notify) queueRequest(this, ViewRequest::Update);
    return RESULT_OK;
}

// The last object of the node joins a current index and the maps without a rebuild of the rest.
bool BusinessObjectListImpl::indexAppended(data::Record& object, const std::string& guid,
                                           std::size_t guidHash) {
    // The object must already be the node's last child, and the index current but for it.
    // Otherwise appending here would break the node order that indexPositionOf() halves over.
    const bool shown = passesFilter(object);
    if (shown) index_.emplace_back(object);
    // Moved on even for a hidden object; without that, indexCurrent() would take the index for
    // stale after the append.
    indexedCount_ = node().count();
    // A shown object's entry shares its handle.
    if (shown) {
        indexedLast_ = index_.back();
    } else {
        indexedLast_ = object;
    }
    if (!guid.empty()) {
        // Hidden objects enter the guid map too, so getObjectByGuid() can find an object that has
        // no index position.
        if (shown) {
            objectsByGuid_.emplace(guid, index_.back(), guidHash);
        } else {
            objectsByGuid_.emplace(guid, object, guidHash);
        }
        for (unsigned int r = 0; r < definition_.count(); ++r) {
            addRelatedGuids(object, definition_.at(r));
        }
    }
    if (dataType_ == 2) buildTreeMap();
    takeAppendUpdate();
    return shown;
}

RESULT BusinessObjectListImpl::setFilter(const data::Record& condition) {
    bool enabled = false;
    // A condition without "enablefilter" changes nothing; the old filter stays in force.
    if (!condition.getValueByName("enablefilter", enabled)) return RESULT_NONE;
    filterEnabled_ = enabled;
    // Cleared first, so a condition that lacks a name or value does not inherit the previous one.
    // The new filter is kept even when there is no node yet, and a later reindex() applies it.
    filterAttribute_.clear();
    filterValue_.clear();
    condition.getValueByName("attributename", filterAttribute_);
    condition.getValueByName("value", filterValue_);
    // The filter changes the index only: the guid and tree maps stay as they are.
    if (!node().isValid()) return RESULT_NONE;
    reindex();
    loaded_ = true;
    queueRequest(this, ViewRequest::Update);
    // When no object passes, this takes the empty-list path: the cursor goes to -1 and the child
    // lists are cleared.
    return moveTo(0, false);
}

RESULT BusinessObjectListImpl::getObject(int position, data::RecordRef& object) {
    data::Record& found = indexObjectAt(position);
    if (!found.isValid()) {
        // The output is emptied on failure, so a caller reusing one handle does not go on with the
        // earlier object.
        object.reset();
        return RESULT_NONE;
    }
    object = found;
    return RESULT_OK;
}

RESULT BusinessObjectListImpl::getCurrentObject(data::RecordRef& object) {
    // A cursor of -1 falls out of range there and gives RESULT_NONE.
    return getObject(cursor_, object);
}

RESULT BusinessObjectListImpl::getObjectByGuid(const std::string& guid, data::RecordRef& object) {
    const data::RecordRef* found = objectsByGuid_.find(guid);
    // The map can still hold a handle whose object is gone, hence the second test. Unlike
    // getObject(), a miss leaves the output as it was.
    if (found == nullptr || !(*found)->isValid()) return RESULT_NONE;
    object = *found;
    return RESULT_OK;
}

RESULT BusinessObjectListImpl::getObjects(ObjectRefList& objects) {
    objects.clear();
    for (const data::RecordRef& object : index_) objects.push_back(object);
    return RESULT_OK;
}

RESULT BusinessObjectListImpl::getCurrentNode(data::RecordRef& current) {
    // Answers RESULT_OK whether or not there is a node; the caller tests the record it gets.
    current = node();
    return RESULT_OK;
}

RESULT BusinessObjectListImpl::getChildLists(int& count, ComponentList& lists) {
    lists.clear();
    childLists_.components(lists);
    count = static_cast<int>(lists.size());
    return RESULT_OK;
}

RESULT BusinessObjectListImpl::moveTo(int position, bool rebuild) {
    if (!loaded_ || !node().isValid()) return RESULT_NONE;
    // Rebuilt without a notification, because the update is queued further down.
    if (rebuild) rebuildIndex(false);
    const int count = static_cast<int>(index_.size());
    // Any position is accepted on an empty list, so syncCursor() can pass -1. The child lists are
    // cleared as well, since no object is left to own their contents.
    if (count == 0) {
        cursor_ = -1;
        updateActions(2);
        queueRequest(this, ViewRequest::Update);
        for (int i = 0; i < childLists_.count(); ++i) {
            IBusinessObjectList* child = childLists_.at(i);
            child->clear();
            queueRequest(child, ViewRequest::Update);
        }
        return RESULT_OK;
    }
    // A refused position leaves the cursor where it was: with 5 objects and the cursor at 4,
    // moveNext() asks for 5 and gets RESULT_NONE.
    if (position < 0 || position >= count) return RESULT_NONE;
    const int previous = cursor_;
    cursor_ = position;
    // Without a rebuild, a move to the same place stops here, so the child lists keep their own
    // cursors. A rebuild goes on, as the object at that place may be another one.
    if (position == previous && !rebuild) return RESULT_OK;
    // Saves the position in the node itself. For a child list this is the value its parent reads
    // back below when it returns to the same container.
    nodeCursor_.write(node(), position);
    const data::RecordRef& currentRef = index_[static_cast<std::size_t>(cursor_)];
    data::Record& current = indexObjectAt(cursor_);
    if (rebuild) queueRequest(this, ViewRequest::Update);
    // A pending update reloads the views, so a refresh with it would go unread.
    if (!rebuild && viewRefresh_ && !pending_.update) {
        // The row's refresh reads its guid when the request is delivered.
        pending_.refresh = true;
        pending_.refreshed = currentRef;
    }
    takeSelection(currentRef);
    // State 1 ends with the first move that gets this far; other states are kept, so moving the
    // cursor does not reset them.
    if (statue_ == 1) statue_ = 2;
    updateActions(statue_);
    for (int i = 0; i < childLists_.count(); ++i) {
        IBusinessObjectList* child = childLists_.at(i);
        std::string reference;
        child->getReferenceName(reference);
        data::Record& container = current.at(reference);
        if (!container.isValid()) continue;
        // The saved cursor is read before re-pointing writes the child's first position.
        int saved = 0;
        if (!container.getValueByName(cursorKey_, saved)) {
            saved = 0;
            container.setValueByName(cursorKey_, 0);
        }
        // The node must come first: on a child of this class, setCurrentNode() moves to position 0
        // and so overwrites the saved cursor. With 3 saved, the next call then goes from 0 to 3;
        // if the container now holds 2 objects, that move is refused and the cursor stays at 0.
        child->setCurrentNode(container);
        child->moveTo(saved, false);
        queueRequest(child, rebuild ? ViewRequest::Update : ViewRequest::Refresh, nullptr,
                     std::string());
    }
    // Told last, when the actions and child lists already follow the new object.
    if (IBusinessObjectListExtend* extend = extend_.get())
        extend->onCursorChanged(cursor_, rebuild);
    return RESULT_OK;
}

RESULT BusinessObjectListImpl::moveNext() {
    if (moveTo(cursor_ + 1, false) != RESULT_OK) return RESULT_NONE;
    data::Record& current = indexObjectAt(cursor_);
    // On an empty list moveTo() succeeds with the cursor at -1, so success alone does not mean
    // there is an object to select.
    if (!current.isValid()) return RESULT_NONE;
    forEachView([&](IDBGridView& view) { view.selectRow(current); });
    return RESULT_OK;
}

RESULT BusinessObjectListImpl::movePrevious() {
    // From position 0 this asks for -1, which moveTo() refuses while there are objects.
    if (moveTo(cursor_ - 1, false) != RESULT_OK) return RESULT_NONE;
    data::Record& current = indexObjectAt(cursor_);
    if (!current.isValid()) return RESULT_NONE;
    forEachView([&](IDBGridView& view) { view.selectRow(current); });
    return RESULT_OK;
}

// Positions are index positions, so a filtered list lands on the right object.
RESULT BusinessObjectListImpl::moveToObject(const data::Record& object,
                                            const std::string& senderView) {
    qCDebug(mvcLog) << "moveToObject";
    // Matched by guid and not by identity, so a copy of the object finds the listed one. The first
    // match wins.
    const std::string guid = guidOf(object);
    for (std::size_t i = 0; i < index_.size(); ++i) {
        if (guidOf(index_[i].record()) != guid) continue;
        // The result is not needed: the other views are updated even when the cursor was already
        // there.
        moveTo(static_cast<int>(i), false);
        return updateViewsExcept(senderView);
    }
    return RESULT_NONE;
}

RESULT BusinessObjectListImpl::locateObject(const data::Record& object) {
    if (object.isValid()) moveToObject(object, std::string());
    bool refused = false;
    // The answer comes from the views alone. Each one is asked even after another has refused, and
    // a list without views answers RESULT_OK.
    forEachView([&](IDBGridView& view) {
        if (view.selectRow(object) != RESULT_OK) refused = true;
    });
    return refused ? RESULT_NONE : RESULT_OK;
}

void BusinessObjectListImpl::syncCursorTo(const std::string& guid) {
    // The guid map and the index search come first, as they spare reading the guid of each entry.
    // The walk below is for an object they cannot place; if that fails too, the cursor stays where
    // it is.
    const data::RecordRef* known = objectsByGuid_.find(guid);
    const int position = known != nullptr ? indexPositionOf(known->record()) : -1;
    if (position >= 0) {
        if (position != cursor_) moveTo(position, false);
        return;
    }
    const int count = static_cast<int>(index_.size());
    for (int i = 0; i < count; ++i) {
        if (guidOf(indexObjectAt(i)) != guid) continue;
        if (i != cursor_) moveTo(i, false);
        return;
    }
}

void BusinessObjectListImpl::moveToAppended(int position, const std::string& guid) {
    // A negative position means the index place is not known, so the object is looked up by its
    // guid.
    if (position < 0) {
        syncCursorTo(guid);
    } else if (position != cursor_) {
        moveTo(position, false);
    }
}

void BusinessObjectListImpl::syncCursor(const data::Record* object) {
    if (object != nullptr) {
        syncCursorTo(guidOf(*object));
        return;
    }
    // Without an object the cursor is only brought back into range: with the cursor at 4 and 4
    // objects left it goes to 3, and from -1 with objects present it goes to 0. A cursor already
    // inside stays.
    const int count = static_cast<int>(index_.size());
    if (count == 0) {
        moveTo(-1, false);
    } else if (cursor_ == -1) {
        moveTo(0, false);
    } else if (cursor_ >= count) {
        moveTo(count - 1, false);
    }
}

RESULT BusinessObjectListImpl::setCurrentNode(const data::Record& record) {
    if (!record.isValid()) {
        cursor_ = -1;
        loaded_ = false;
        externalNode_ = false;
        updateActions(1);
        index_.clear();
        objectsByGuid_.clear();
        return RESULT_NONE;
    }
    externalNode_ = true;
    // Set before the moveTo() below, which refuses while the list is not loaded.
    loaded_ = true;
    updateActions(2);
    // Must precede rebuildIndex(), which reads its objects from the current node.
    currentNode_ = record;
    rebuildIndex(true);
    buildTreeMap();
    // The rebuild flag matters: cursor_ still holds the position from the previous node, and if
    // that was 0 a plain moveTo(0, false) would return early and leave the child lists on the old
    // object.
    if (!index_.empty()) moveTo(0, true);
    forEachView([](IDBGridView& view) { view.onListDataReset(); });
    return RESULT_OK;
}

RESULT BusinessObjectListImpl::clear() {
    externalNode_ = false;
    loaded_ = false;
    updateActions(1);
    currentNode_.reset();
    // Emptied before the views are told to update, so they do not read entries of the node just
    // let go.
    index_.clear();
    updateAllViews();
    // Each child of this class clears its own children in turn, so the whole tree of lists below
    // is emptied.
    for (int i = 0; i < childLists_.count(); ++i) childLists_.at(i)->clear();
    return RESULT_OK;
}

}  // namespace kiv::mvc
