// Dataset definitions of the business-object list, its guid map and tree items, load through
// the extension and the query dialog.

#include "kiv.mvc/listsignals.h"
#include "kiv.mvc/model/businessobjectlist.h"
#include "kiv.mvc/mvcids.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventid.h"
#include "kiv/component/feature.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/log/log.h"

namespace kiv::mvc {

namespace {

// The five keys of a dataset definition.
struct DataSetKeys {
    // Files the definition in defines_ and goes into tree items as the template id, so it must be
    // unique over the whole definition, not just among siblings.
    std::string id;
    std::string className;
    // The name of the child record of an object that holds the related objects; the walks reach
    // them through object.at(referenceName).
    std::string referenceName;
    // Lets the walks repeat this definition's relations for objects of the same class at deeper
    // levels, by way of registerRecursive.
    bool recurse = false;
    bool asDataset = false;
};

// Returns true only when both id and class name are there. A relation may come without a class
// name, since processDefinition takes it from the class metadata.
bool readDataSetKeys(const data::Record& record, DataSetKeys& keys) {
    keys = DataSetKeys();
    // Both lookups run before the results are combined, so a missing id does not keep the class
    // name from being read.
    const bool hasId = record.getValueByName("id", keys.id);
    const bool hasClass = record.getValueByName("classname", keys.className);
    record.getValueByName("referencename", keys.referenceName);
    record.getValueByName("recurse", keys.recurse);
    record.getValueByName("asdataset", keys.asDataset);
    return hasId && hasClass;
}

// Writes all five keys, empty and false ones too, so a resolved definition can be read back in
// full by readDataSetKeys.
void writeDataSetKeys(data::Record& record, const DataSetKeys& keys) {
    record.setValueByName("id", keys.id);
    record.setValueByName("classname", keys.className);
    record.setValueByName("referencename", keys.referenceName);
    record.setValueByName("recurse", keys.recurse);
    record.setValueByName("asdataset", keys.asDataset);
}

// The four keys of a tree item.
struct TreeItemKeys {
    // The guid of the owning object; empty for an object that stands directly in the list.
    std::string parentId;
    std::string recordId;
    std::string templateId;
    // A number from handleOf that objectByHandle turns back into the object, so that the item
    // itself need not hold a reference to it.
    unsigned long long recordHandle = 0;
};

// Stops at the first missing key and leaves the later ones as they were, so the keys are usable
// only when this returns true.
bool readTreeItemKeys(const data::Record& item, TreeItemKeys& keys) {
    return item.getValueByName("parentid", keys.parentId) &&
           item.getValueByName("recordid", keys.recordId) &&
           item.getValueByName("templateid", keys.templateId) &&
           item.getValueByName("recordhandle", keys.recordHandle);
}

void writeTreeItemKeys(data::Record& item, const TreeItemKeys& keys) {
    item.setValueByName("parentid", keys.parentId);
    item.setValueByName("recordid", keys.recordId);
    item.setValueByName("templateid", keys.templateId);
    item.setValueByName("recordhandle", keys.recordHandle);
}

// The class name of the class meta that the reference of `className` named `reference` leads
// to; empty when any step is missing.
std::string referencedClass(IMetaManager* manager, const std::string& className,
                            const std::string& reference) {
    IComponent* meta = nullptr;
    if (manager == nullptr || manager->getBusinessObjectMeta(className, meta) != RESULT_OK) {
        return std::string();
    }
    auto* classMeta = IBusinessObjectMeta::cast(meta);
    IComponent* info = nullptr;
    // A failed cast is caught together with the next lookup, so each step runs only on a pointer
    // that has been checked.
    if (classMeta == nullptr || classMeta->findReference(reference, info) != RESULT_OK) {
        return std::string();
    }
    auto* referenceInfo = IReferenceInfo::cast(info);
    IComponent* target = nullptr;
    if (referenceInfo == nullptr || referenceInfo->getReferenceType(target) != RESULT_OK) {
        return std::string();
    }
    auto* targetMeta = IBusinessObjectMeta::cast(target);
    std::string name;
    if (targetMeta == nullptr || targetMeta->getName(name) != RESULT_OK) return std::string();
    return name;
}

}  // namespace

// An invalid source or a missing meta manager leaves the present definition untouched. Otherwise
// defines_ and definition_ are rebuilt together. The source must not be definition_ itself, which
// is emptied before the source is read. The guid and tree maps are not renewed here; buildGuidMap
// and buildTreeMap derive them from the new definition when called.
RESULT BusinessObjectListImpl::setDataSetDefine(const data::Record& source) {
    if (!source.isValid() || metaManager_.get() == nullptr) return RESULT_NONE;
    defines_.clear();
    // A new definition replaces the relations of the one before.
    definition_.clear();
    DataSetKeys keys;
    readDataSetKeys(source, keys);
    // The root's keys must be in definition_ before processDefinition runs, because that method
    // reads its own keys from the target and not from the source.
    writeDataSetKeys(definition_, keys);
    // References of the root are resolved against the list's own class, whatever class name the
    // source carries.
    processDefinition(metaClassName_, source, definition_, std::string());
    return RESULT_OK;
}

// Walks the definition depth first and builds two results side by side: the resolved relation tree
// under the target, and a flat entry per id in defines_. The caller must have written the target's
// keys already. The path is the comma-separated chain of reference names from the root, which has
// an empty one.
void BusinessObjectListImpl::processDefinition(const std::string& className,
                                               const data::Record& definition, data::Record& target,
                                               const std::string& path) {
    DataSetKeys own;
    readDataSetKeys(target, own);
    // The reference is used again after the recursive calls have added further ids, so defines_
    // must be a container whose elements stay in place on insertion.
    DataSetDefine& entry = defines_[own.id];
    entry = DataSetDefine{own.id, own.referenceName, own.className, own.recurse, path, {}};
    for (unsigned int i = 0; i < definition.count(); ++i) {
        const data::Record& relation = definition.at(i);
        if (relation.keyword() != "relation") continue;
        DataSetKeys keys;
        readDataSetKeys(relation, keys);
        // The check covers everything entered so far at any depth, so the first definition in
        // depth-first order wins: an id used below the first relation makes a later sibling with
        // the same id drop out, along with its subtree.
        if (defines_.count(keys.id) != 0) {
            logWriteRecord(L"界面",
                           L"错误：kiv.mvc.BusinessObjectList_businessObjectList "
                           L"processPCRelationDefine():dataset 定义中ID出现重复！id：" +
                               toWString(keys.id),
                           3);
            continue;
        }
        // The id is listed before the class is resolved. An id whose class is not found therefore
        // stays in childIds without an entry in defines_, and getTreeNodeInfo and getTreeChild
        // have to skip such ids.
        entry.childIds.push_back(keys.id);
        const std::string target_class =
            referencedClass(metaManager_.get(), className, keys.referenceName);
        if (target_class.empty()) continue;
        // A relation that leads back to the class of a recursing owner does not recurse in its own
        // right: the walks repeat the owner's relations for it, found by class name in
        // relationsToFollow.
        if (target_class == className && own.recurse) keys.recurse = false;
        // The class found in the metadata replaces a class name given in the definition.
        keys.className = target_class;
        data::Record& child = target.push("relation");
        writeDataSetKeys(child, keys);
        // For a reference "orders" at the root the child's path is "orders"; a reference "lines"
        // below it gets "orders,lines".
        processDefinition(target_class, relation, child,
                          path.empty() ? keys.referenceName : path + "," + keys.referenceName);
    }
}

// Wraps a single relation in a root that has the list's own id and class, then takes the same way
// as a full definition. It replaces the earlier definition and does not add to it.
RESULT BusinessObjectListImpl::setRelationDefine(const data::Record& relation) {
    data::Record definition("dataset");
    definition.setValueByName("id", id_);
    definition.setValueByName("classname", metaClassName_);
    definition.push(relation);
    return setDataSetDefine(definition);
}

RESULT BusinessObjectListImpl::getDataSetClassName(const std::string& id, std::string& className) {
    auto found = defines_.find(id);
    if (found == defines_.end()) return RESULT_NONE;
    className = found->second.className;
    return RESULT_OK;
}

// The first recursing definition of a class wins for the length of one walk. Both walks empty the
// table at their start and register the root before its relations, so the root takes precedence
// for its class.
void BusinessObjectListImpl::registerRecursive(const data::Record& relation) {
    DataSetKeys keys;
    readDataSetKeys(relation, keys);
    if (keys.recurse && recursiveDefinitions_.count(keys.className) == 0) {
        recursiveDefinitions_[keys.className] = relation;
    }
}

// Chooses whose child relations apply below an object. Say a recursing root of class Dept has one
// relation "subDepts" that leads to Dept and has no relations itself: the lookup by Dept returns
// the root, so "subDepts" is followed again at each level until the data ends. Without a
// registered definition the relation's own children apply.
const data::Record& BusinessObjectListImpl::relationsToFollow(const data::Record& relation) const {
    std::string className;
    relation.getValueByName("classname", className);
    auto found = recursiveDefinitions_.find(className);
    if (found != recursiveDefinitions_.end() && found->second->isValid()) {
        return found->second.record();
    }
    return relation;
}

// Indexes the list's objects and everything reachable through the relations by guid, for lookups
// such as findOwnerObject. The references it holds reflect the data at the time of the call.
RESULT BusinessObjectListImpl::buildGuidMap() {
    objectsByGuid_.clear();
    recursiveDefinitions_.clear();
    registerRecursive(definition_);
    data::Record& current = node();
    // Room for appends after the rebuild, as in the index: growing moves every entry.
    objectsByGuid_.reserve(current.count(), current.count() / 2);
    for (unsigned int i = 0; i < current.count(); ++i) {
        data::Record& object = current.at(i);
        const std::string guid = guidOf(object);
        // An object without a guid is left out together with everything below it.
        if (guid.empty()) continue;
        // A guid that is there already keeps its first object; the later one is not entered,
        // though its related objects are still walked.
        objectsByGuid_.emplace(guid, object);
        for (unsigned int r = 0; r < definition_.count(); ++r) {
            addRelatedGuids(object, definition_.at(r));
        }
    }
    return RESULT_OK;
}

void BusinessObjectListImpl::addRelatedGuids(data::Record& object, const data::Record& relation) {
    if (guidOf(object).empty()) return;
    std::string reference;
    relation.getValueByName("referencename", reference);
    data::Record& container = object.at(reference);
    // Registered before the descent, so that deeper relations to the same class find this
    // definition.
    registerRecursive(relation);
    const data::Record& follow = relationsToFollow(relation);
    // An object that has no container for the reference gives an invalid record here, which ends
    // the walk on this branch.
    for (unsigned int i = 0; container.isValid() && i < container.count(); ++i) {
        data::Record& related = container.at(i);
        const std::string guid = guidOf(related);
        if (guid.empty()) continue;
        objectsByGuid_.emplace(guid, related);
        for (unsigned int r = 0; r < follow.count(); ++r) addRelatedGuids(related, follow.at(r));
    }
}

// Gives the same object the same number for as long as it lives. Objects are looked up by address,
// and an address can be reused once its object is gone, so the known handle counts only if its
// reference still leads to this very object. Otherwise a new number is given and the address is
// filed under it.
unsigned long long BusinessObjectListImpl::handleOf(data::Record& object) {
    auto known = handlesByObject_.find(&object);
    if (known != handlesByObject_.end()) {
        auto held = objectsByHandle_.find(known->second);
        if (held != objectsByHandle_.end() && held->second->is(object)) return known->second;
    }
    const unsigned long long handle = ++lastHandle_;
    objectsByHandle_[handle] = object;
    handlesByObject_[&object] = handle;
    return handle;
}

// An unknown handle gives the nil record. A known one can still lead to an object that is gone, so
// callers check isValid.
data::Record& BusinessObjectListImpl::objectByHandle(unsigned long long handle) {
    auto found = objectsByHandle_.find(handle);
    if (found == objectsByHandle_.end()) return data::Record::nil();
    return found->second.record();
}

// The handles go first, because the second loop judges an address by whether its handle is still
// there; in the other order the addresses of dead objects would stay until the next call.
void BusinessObjectListImpl::forgetDeadHandles() {
    for (auto it = objectsByHandle_.begin(); it != objectsByHandle_.end();) {
        if (it->second->isValid()) {
            ++it;
            continue;
        }
        it = objectsByHandle_.erase(it);
    }
    for (auto it = handlesByObject_.begin(); it != handlesByObject_.end();) {
        if (objectsByHandle_.count(it->second) != 0) {
            ++it;
            continue;
        }
        it = handlesByObject_.erase(it);
    }
}

// Appends one item per object to the given record without emptying it, each owner ahead of its
// related objects. RESULT_NONE means that an object standing directly in the list had no guid; the
// items of the others have been added all the same.
RESULT BusinessObjectListImpl::getTreeItems(data::Record& items) {
    data::Record& current = node();
    // A list that is not loaded counts as success with no items.
    if (!loaded_ || !current.isValid()) return RESULT_OK;
    // Handles of objects that are gone are dropped, so the tables follow the live objects.
    forgetDeadHandles();
    recursiveDefinitions_.clear();
    bool complete = true;
    std::string rootClass;
    definition_.getValueByName("classname", rootClass);
    for (unsigned int i = 0; i < current.count(); ++i) {
        data::Record& object = current.at(i);
        const std::string guid = guidOf(object);
        if (guid.empty()) {
            complete = false;
            continue;
        }
        // Items of the list's own objects carry the list's id_ as template, so defineOfObject
        // finds their definition only when the root definition was filed under that same id, as
        // setRelationDefine does.
        writeTreeItemKeys(items.push("treeItem"), {std::string(), guid, id_, handleOf(object)});
        registerRecursive(definition_);
        for (unsigned int r = 0; r < definition_.count(); ++r) {
            if (!addRelatedTreeItems(object, definition_.at(r), items)) complete = false;
        }
    }
    return complete ? RESULT_OK : RESULT_NONE;
}

// Follows the same path as addRelatedGuids, but writes an item per related object with the guid of
// its direct owner as parent.
bool BusinessObjectListImpl::addRelatedTreeItems(data::Record& object, const data::Record& relation,
                                                 data::Record& items) {
    const std::string owner = guidOf(object);
    if (owner.empty()) return true;
    DataSetKeys keys;
    readDataSetKeys(relation, keys);
    data::Record& container = object.at(keys.referenceName);
    registerRecursive(relation);
    const data::Record& follow = relationsToFollow(relation);
    bool complete = true;
    for (unsigned int i = 0; container.isValid() && i < container.count(); ++i) {
        data::Record& related = container.at(i);
        const std::string guid = guidOf(related);
        if (guid.empty()) continue;
        // The template is the relation the object was reached through, even when the relations
        // followed below it come from a recursing definition of its class.
        writeTreeItemKeys(items.push("treeItem"), {owner, guid, keys.id, handleOf(related)});
        for (unsigned int r = 0; r < follow.count(); ++r) {
            if (!addRelatedTreeItems(related, follow.at(r), items)) complete = false;
        }
    }
    return complete;
}

// Maps each object to its definition's id by running getTreeItems and resolving the handles. If
// that reports an incomplete tree the map stays empty, so the tree methods then know no object at
// all, while the result is still RESULT_OK.
RESULT BusinessObjectListImpl::buildTreeMap() {
    templateByObject_.clear();
    data::Record items;
    if (getTreeItems(items) != RESULT_OK) return RESULT_OK;
    for (unsigned int i = 0; i < items.count(); ++i) {
        TreeItemKeys keys;
        if (!readTreeItemKeys(items.at(i), keys)) continue;
        data::Record& object = objectByHandle(keys.recordHandle);
        // Keyed by the object's address, so an entry is good only while the object stays where it
        // is; call this again after the data has changed.
        if (object.isValid()) templateByObject_[&object] = keys.templateId;
    }
    return RESULT_OK;
}

// Finds only objects seen by the last buildTreeMap. The pointer leads into defines_ and is void
// once setDataSetDefine clears it.
const DataSetDefine* BusinessObjectListImpl::defineOfObject(const data::Record& object) const {
    auto found = templateByObject_.find(&object);
    if (found == templateByObject_.end()) return nullptr;
    auto define = defines_.find(found->second);
    return define != defines_.end() ? &define->second : nullptr;
}

// Counts the children over all child definitions: an object with 3 records in one container and 2
// in another has 5. Both outputs stay unchanged for an unknown object.
RESULT BusinessObjectListImpl::getTreeNodeInfo(const data::Record& object, std::string& templateId,
                                               int& childCount) {
    const DataSetDefine* define = defineOfObject(object);
    if (define == nullptr) return RESULT_NONE;
    templateId = define->id;
    childCount = 0;
    for (const std::string& childId : define->childIds) {
        auto child = defines_.find(childId);
        if (child == defines_.end()) continue;
        const data::Record& container = object.at(child->second.referenceName);
        if (container.isValid()) childCount += static_cast<int>(container.count());
    }
    return RESULT_OK;
}

// Numbers the children through the containers in the order of childIds, skipping the same ones as
// getTreeNodeInfo, so that n runs from 0 to its count less one. With containers of 3 and 2
// records, n = 4 leaves 1 after the first and gives the second record of the second; n = 5 gives
// RESULT_NONE.
RESULT BusinessObjectListImpl::getTreeChild(const data::Record& object, int n,
                                            data::RecordRef& child) {
    const DataSetDefine* define = defineOfObject(object);
    if (define == nullptr || n < 0) return RESULT_NONE;
    int remaining = n;
    for (const std::string& childId : define->childIds) {
        auto found = defines_.find(childId);
        if (found == defines_.end()) continue;
        const data::Record& container = object.at(found->second.referenceName);
        if (!container.isValid()) continue;
        const int count = static_cast<int>(container.count());
        if (remaining < count) {
            child = container.at(static_cast<unsigned int>(remaining));
            return RESULT_OK;
        }
        remaining -= count;
    }
    return RESULT_NONE;
}

// Finds the child list by the object's template id. RESULT_OK says that the object is in the tree
// map, not that a child list with that id exists.
RESULT BusinessObjectListImpl::selectInChildList(const data::Record& object) {
    std::string templateId;
    int count = 0;
    if (getTreeNodeInfo(object, templateId, count) != RESULT_OK) return RESULT_NONE;
    for (int i = 0; i < childLists_.count(); ++i) {
        IBusinessObjectList* child = childLists_.at(i);
        std::string id;
        child->getID(id);
        if (id != templateId) continue;
        // The child list is first set to the container that holds the object, so that moveToObject
        // searches among the right records.
        child->setCurrentNode(object.const_parent());
        child->moveToObject(object, std::string());
    }
    return RESULT_OK;
}

RESULT BusinessObjectListImpl::selectTreeObject(const data::Record& object) {
    // Stored before the check, so an invalid object clears the selection and getSelectedTreeObject
    // then reports none.
    selectedTreeObject_ = object;
    if (!object.isValid()) return RESULT_NONE;
    const data::Record* top = &object;
    // Climbs two levels at a time, from object to container to owner, until the parent is the
    // list's own node. From an order line this passes the order and ends at the customer in the
    // list.
    while (!top->const_parent().is(node()) && top->const_parent().const_parent().isValid()) {
        top = &top->const_parent().const_parent();
    }
    const int position = indexPositionOf(*top);
    if (position < 0) return RESULT_NONE;
    moveTo(position, false);
    const data::Record& container = object.const_parent();
    for (int i = 0; i < childLists_.count(); ++i) {
        IBusinessObjectList* child = childLists_.at(i);
        std::string reference;
        child->getReferenceName(reference);
        // The container's name is the reference name, which identifies the child list here. An
        // object standing directly in the list usually matches none, so RESULT_NONE can follow
        // although the list has already moved.
        if (reference != container.keyword()) continue;
        std::string className;
        std::string id;
        child->getMetaClassName(className);
        child->moveTo(object.index(), true);
        child->getID(id);
        if (IComponent* manager = manager_.component()) {
            data::RecordRef selected(object);
            // The first slot carries the count of the three addresses after it. They point to
            // locals, so a receiver must copy what it wants to keep beyond the call.
            void* args[] = {ProcArgs::countSlot(3), &id, &className, &selected};
            manager->runtimeData().sendEvent(EventId(kObjectNodeSelectSignal, ""), args);
        }
        return RESULT_OK;
    }
    return RESULT_NONE;
}

RESULT BusinessObjectListImpl::getSelectedTreeObject(data::RecordRef& object) {
    // The reference can outlive the object, so a selection whose object is gone is reported as
    // none and the output is emptied.
    if (!selectedTreeObject_->isValid()) {
        object.reset();
        return RESULT_NONE;
    }
    object = selectedTreeObject_;
    return RESULT_OK;
}

// Leads from an object at any depth to the main list's object above it. A child list looks up the
// guid in its own map, takes the owner two levels up and asks its parent list for that owner. For
// a line in an order of a customer, the answer is the customer and the main list.
RESULT BusinessObjectListImpl::findOwnerObject(const std::string& guid, data::RecordRef& object,
                                               IComponent*& list) {
    if (!isChildList()) {
        list = this;
        return getObjectByGuid(guid, object);
    }
    const data::RecordRef* found = objectsByGuid_.find(guid);
    if (found == nullptr || !(*found)->isValid()) return RESULT_NONE;
    const std::string owner = guidOf((*found)->const_parent().const_parent());
    auto* parent = parentList_.get();
    return parent != nullptr ? parent->findOwnerObject(owner, object, list) : RESULT_NONE;
}

// Only a main list with an extension fetches data; the others index what their node already holds
// and give up the current position. When loadObjects fails, the index stays as it was and the
// result is still RESULT_OK.
RESULT BusinessObjectListImpl::load() {
    IBusinessObjectListExtend* extend = extend_.get();
    if (extend == nullptr || isChildList()) {
        rebuildIndex(true);
        moveTo(-1, false);
        return RESULT_OK;
    }
    if (extend->loadObjects(node()) == RESULT_OK) {
        node().setValueByName(nodeTypeKey_, 0);
        rebuildIndex(true);
    }
    return RESULT_OK;
}

RESULT BusinessObjectListImpl::createExtend(const std::string& componentId) {
    // Class and flag are set before the component is made, so a failed attempt is recorded as
    // well.
    extendClass_ = ComponentInfo(componentId);
    extendCreated_ = true;
    IComponent* created = createComponent(componentId, this);
    if (created == nullptr) return RESULT_NONE;
    // The extension learns its list before it is installed. A component without this interface is
    // installed too, only without being told the list.
    if (auto* extend = IBusinessObjectListExtend::cast(created))
        extend->setBusinessObjectList(this);
    installBusinessObjectListExtend(created);
    return RESULT_OK;
}

// The definition goes to the metadata of the list's class, which the meta manager looks up by
// name, and not into the list.
RESULT BusinessObjectListImpl::loadMetaDefine(const data::Record& define) {
    IMetaManager* manager = metaManager_.get();
    IComponent* meta = nullptr;
    if (manager == nullptr || manager->getBusinessObjectMeta(metaClassName_, meta) != RESULT_OK) {
        return RESULT_NONE;
    }
    auto* classMeta = IBusinessObjectMeta::cast(meta);
    return classMeta != nullptr ? classMeta->setMetaDefineData(define) : RESULT_NONE;
}

// Builds the dialog around the query module, runs it and applies the answer as a filter. RESULT_OK
// comes back in every case, also when the dialog cannot be made or is cancelled.
RESULT BusinessObjectListImpl::onQueryAction() {
    Component dialog(createComponent(std::string("kiv.gui.Dialog"), nullptr));
    if (!dialog.isValid()) return RESULT_OK;
    IComponent* module = createComponent(queryDialogModule_, dialog.component());
    if (module != nullptr) {
        Feature content("kiv.gui.feature.DialogFeature", module);
        Feature query(feature::kQueryModule, module);
        // The plugs are set only when the module offers both features, and before the module is
        // activated and run, so that it has the list by then.
        if (content.isValid() && query.isValid()) {
            query.component()->installPlugToSlot("MainBusinessObjectList", this);
            dialog.component()->installPlugToSlot("dialogFeature", content.component());
        }
        Feature runnable("kiv.common.feature.Module", module);
        if (IComponent* modular = runnable.component()) {
            callProcedure(modular, "activeModule");
            callProcedure(modular, "runModule");
        }
        // Starts at 0, so an exec that delivers no answer counts as a cancelled dialog.
        int answer = 0;
        callProcedure(dialog.component(), "exec", answer);
        if (answer != 0 && query.isValid()) {
            data::Record condition;
            callProcedure(query.component(), "getQueryCondition", condition);
            // A condition that carries the filter switch is applied as the list's filter.
            bool enabled = false;
            if (condition.getValueByName("enablefilter", enabled)) setFilter(condition);
        }
    }
    // Released only after the condition has been read, since the module was created under the
    // dialog; the feature wrappers have gone out of scope by now.
    dialog.release();
    return RESULT_OK;
}

}  // namespace kiv::mvc
