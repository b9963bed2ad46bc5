// The drawing's objects for the script API: the object tree (ids, class names, labels and
// handles, the members of a set below it) and each object's member lists, read through the
// model's drawing view.

#include <string>
#include <vector>

#include "kiv.pxlt/script/membersignatures.h"
#include "kiv.pxlt/script/scriptdefinemodel.h"
#include "kiv/data/record.h"
#include "kx/entity/dbinsert.h"
#include "kx/entity/set.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/value/variable.h"
#include "kx/view/viewhandles.h"

namespace kiv::pxlt {

namespace {

struct ObjectTreeEntry {
    std::string id;
    std::string entityName;
    std::string className;
    std::string url;
    bool isSet = false;
};

ObjectTreeEntry objectTreeEntry(const kx::DbObject& object) {
    ObjectTreeEntry entry;
    const kx::ClassDefine* classDefine = nullptr;
    if (const auto* insert = dynamic_cast<const kx::DbInsert*>(&object)) {
        classDefine = insert->block().classDefine();
    } else {
        classDefine = object.classDefine();
    }
    if (classDefine == nullptr) classDefine = &kx::ClassDefine::none();
    entry.id = object.id();
    entry.entityName = classDefine->entityName();
    entry.className = classDefine->name();
    entry.isSet = object.isSet();
    if (entry.entityName == "svg" || entry.entityName == "image") {
        kx::Variable value;
        if (object.get("url", value) != kx::RES_SUCCESS || !value.get(entry.url)) entry.url.clear();
    }
    return entry;
}

// Ids, entity names, class names and urls are escaped: the label is rich text.
std::string objectTreeLabel(const ObjectTreeOptions& options, const ObjectTreeEntry& entry) {
    std::string label;
    if (!entry.id.empty()) {
        label += "<font color=\"black\">" + htmlEscaped(entry.id) + "</font>&nbsp;";
    } else if (options.displayNullId) {
        label += "<font color=\"gray\">" + htmlEscaped(entry.entityName) + "</font>&nbsp;";
    }
    if (options.displayType && !entry.id.empty()) {
        label += "<font color=\"gray\">" + htmlEscaped(entry.entityName) + "</font>&nbsp;";
    }
    if (options.displayResource) {
        if (entry.entityName == "svg" || entry.entityName == "image") {
            label += "<font color=\"#64A600\">" + htmlEscaped(entry.url) + "</font>";
        } else if (entry.entityName == "insert") {
            label += "<font color=\"#64A600\">" + htmlEscaped(entry.className) + "</font>";
        }
    }
    return label;
}

data::Record& appendObjectTreeNode(data::Record& parent, const std::string& keyword,
                                   const ObjectTreeEntry& entry, const std::string& label,
                                   unsigned long long handle) {
    data::Record& node = parent.push(keyword);
    node.setValueByName("id", entry.id);
    node.setValueByName("name", entry.className);
    node.setValueByName("label", label);
    node.setValueByName("handle", handle);
    return node;
}

bool appendSetMembersToTree(const ObjectTreeOptions& options, kx::Model& model,
                            const kx::DbSet& set, data::Record& node);

// One object below the parent: a set keyed by its entity name with its members (a set without
// an id goes when it shows none, or with hideNullIdSet on), any other object keyed by its id
// when it has one or displayNullId is on.
void appendObjectToTree(const ObjectTreeOptions& options, kx::Model& model,
                        const kx::DbObject& object, data::Record& parent) {
    const ObjectTreeEntry entry = objectTreeEntry(object);
    const std::string label = objectTreeLabel(options, entry);
    const unsigned long long handle = model.objectHandles().issue(&object);
    const auto* set = entry.isSet ? dynamic_cast<const kx::DbSet*>(&object) : nullptr;
    if (set != nullptr) {
        if (options.hideNullIdSet && entry.id.empty()) return;
        data::Record& child = appendObjectTreeNode(parent, entry.entityName, entry, label, handle);
        appendSetMembersToTree(options, model, *set, child);
        if (!options.hideNullIdSet && child.count() == 0 && entry.id.empty()) {
            child.removeFromParent();
        }
        return;
    }
    if (options.displayNullId || !entry.id.empty()) {
        appendObjectTreeNode(parent, entry.id, entry, label, handle);
    }
}

// A member set with an id stays with hideNullIdSet on, as at the top level.
bool appendSetMembersToTree(const ObjectTreeOptions& options, kx::Model& model,
                            const kx::DbSet& set, data::Record& node) {
    if (set.count() < 1) return true;
    for (int i = 0; i < set.count(); ++i) {
        kx::DbObjectReader reader;
        if (!set.at(i, reader) || reader.object() == nullptr) continue;
        appendObjectToTree(options, model, *reader.object(), node);
    }
    return true;
}

}  // namespace

bool ScriptDefineModel::buildObjectTree(const data::Record& options, data::Record& out) {
    objectTreeOptions_.hideNullIdSet = false;
    options.getValueByName("displayType", objectTreeOptions_.displayType);
    options.getValueByName("displayResource", objectTreeOptions_.displayResource);
    options.getValueByName("displayNullId", objectTreeOptions_.displayNullId);
    options.getValueByName("hideNullIdSet", objectTreeOptions_.hideNullIdSet);
    out.setKeyword("对象树");
    kx::Model* model = drawing();
    if (model == nullptr) return false;
    out.clear();
    for (kx::DbObject* object : model->block().objects()) {
        if (object == nullptr || objectTreeEntry(*object).entityName.empty()) continue;
        appendObjectToTree(objectTreeOptions_, *model, *object, out);
    }
    return true;
}

kx::Model* ScriptDefineModel::drawing() const {
    return kx::findViewModel(view_);
}

bool ScriptDefineModel::collectObjectMembers(std::vector<ObjectMemberRecord>& out) const {
    kx::Model* model = drawing();
    if (model == nullptr) return false;
    out.clear();
    ScriptedMembers scripted;
    scriptedMembers(scripted);
    for (kx::DbObject* object : model->block().objects()) {
        if (object == nullptr || object->id().empty()) continue;
        const kx::ClassDefine* classDefine = object->classDefine();
        if (classDefine == nullptr) classDefine = &kx::ClassDefine::none();
        ObjectMemberRecord record;
        record.className = classDefine->name();
        record.objectId = object->id();
        record.hasCode = false;
        collectObjectSignalSlots(scripted, record, *classDefine);
        collectObjectDelegates(scripted, record, *classDefine);
        out.push_back(std::move(record));
    }
    return true;
}

}  // namespace kiv::pxlt
