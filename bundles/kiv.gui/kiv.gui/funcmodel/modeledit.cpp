// What the function model does for the form designer: removing parts and groups, purging
// scene parts whose node went, renaming, selecting by name, the title and design properties;
// each change is announced through the owner component.

#include "kiv.gui/designersignals.h"
#include "kiv.gui/funcmodel/model.h"
#include "kiv.gui/signals.h"
#include "kiv/data/variant.h"

namespace ds {

using kiv::data::Record;
using kiv::data::RecordRef;

namespace {

// removePart sends a null item with empty text for an interface feature, and the owner with the
// part's name for an ordinary part, so a receiver can tell the two apart.
void sendRemoved(kiv::IComponent* owner, kiv::IComponent* item, const std::string& text) {
    std::string value = text;
    kiv::gui::sendSignal(owner, kiv::gui::kDesignerRemovedSignal, item, value);
}

// The record value "design" of a part's entry; nil when it has none.
Record& designOf(Part& part) {
    if (!part.entry->isValid()) return Record::nil();
    RecordRef design;
    if (!part.entry->getValueByName("design", design) || !design->isValid()) return Record::nil();
    return design.record();
}

}  // namespace

// Drops the bindings of an interface feature that point to the given part, for properties and
// services alike. Ports are collected first and erased afterwards, because erasing inside the loop
// would change the entries being walked.
void Part::unbindFrom(const Record& partRecord) {
    if (!isInterface) return;
    for (PortMap<Binding>* map : {&propertyBindings, &serviceBindings}) {
        std::vector<RecordRef> gone;
        for (const auto& entry_ : map->entries()) {
            if (entry_.value.part->is(partRecord)) gone.push_back(entry_.port);
        }
        for (const RecordRef& port : gone) map->erase(port.record());
    }
}

// Deletes a part after taking it out of the places that point to it: hover, connection target,
// bindings, selection and the part map. The result is false for null and for a part that the
// model's maps do not hold. On true the pointer is dead.
bool Model::removePart(Part* part) {
    if (part == nullptr) return false;
    if (hoveredPart == part) hoveredPart = nullptr;
    if (targetPart == part) {
        targetPart = nullptr;
        targetPort.reset();
    }
    if (part->isInterface) {
        auto listed = std::find(interfaceFeatures.begin(), interfaceFeatures.end(), part);
        if (listed != interfaceFeatures.end()) interfaceFeatures.erase(listed);
        // Interface features sit in a list and in a map by id; the map entry decides whether the
        // object is deleted. The erase invalidates the iterator, so the function returns from
        // inside the loop instead of advancing it.
        for (auto it = interfaceFeaturesById.begin(); it != interfaceFeaturesById.end(); ++it) {
            if (it->second != part) continue;
            interfaceFeaturesById.erase(it);
            delete part;
            updateInterfaceArea();
            sendRemoved(ownerComponent, nullptr, std::string());
            return true;
        }
        return false;
    }
    // Bindings are matched against the part's record, so this must happen before the part is
    // deleted.
    for (Feature* feature : interfaceFeatures) feature->unbindFrom(part->record);
    auto it = parts.find(part->name());
    // Finding the name is not enough: a different part stored under the same name must not be
    // deleted in place of this one.
    if (it == parts.end() || it->second != part) return false;
    // The name is copied because the removal signal goes out after the part has been deleted.
    const std::string partName = part->name();
    part->flags &= ~uint32_t(kSelected);
    selection.erase(part);
    parts.erase(it);
    delete part;
    sendRemoved(ownerComponent, ownerComponent, partName);
    return true;
}

bool Model::removeGroup(PartGroup* group) {
    if (group == nullptr) return false;
    auto it = groups.find(group->name());
    if (it == groups.end() || it->second != group) return false;
    // Works on a copy, so the loop does not depend on group->members staying unchanged while parts
    // are removed. Members whose part can no longer be found are skipped.
    const std::vector<RecordRef> members = group->members;
    for (const RecordRef& member : members) {
        Part* part = member->isValid() ? partOf(member.record()) : nullptr;
        if (part == nullptr) continue;
        if (part->isScenePart) {
            // As with a single scene part, only the node is removed here; the part itself is left
            // to purgeDetachedParts.
            if (SceneView* view = liveView()) view->removeNode(part->name());
        } else {
            removePart(part);
        }
    }
    groups.erase(group->name());
    delete group;
    return true;
}

// Deletes the scene parts whose entry is no longer valid, then the groups they belonged to. Groups
// wait for a second pass because removeGroup can erase further entries from parts, which could
// invalidate the iterator of the first loop.
bool Model::purgeDetachedParts() {
    std::vector<RecordRef> groupRecords;
    bool any = false;
    for (auto it = parts.begin(); it != parts.end();) {
        Part* part = it->second;
        if (!part->isScenePart || part->entry->isValid()) {
            ++it;
            continue;
        }
        if (hoveredPart == part) hoveredPart = nullptr;
        part->flags &= ~uint32_t(kSelected);
        selection.erase(part);
        if (part->groupRecord->isValid()) groupRecords.push_back(part->groupRecord);
        // erase returns the following entry, so this path must not advance the iterator again.
        it = parts.erase(it);
        delete part;
        any = true;
    }
    for (const RecordRef& ref : groupRecords) {
        // A group that lost two parts is listed twice, so the second lookup has to allow for the
        // group being gone already.
        if (PartGroup* group = ref->isValid() ? groupOf(ref.record()) : nullptr) removeGroup(group);
    }
    if (any) {
        dropIncompleteConnectors();
        updateCanvasSize();
        if (canvas != nullptr) canvas->update();
    }
    return any;
}

// Moves the part to a new key. It fails if the old name is unknown, if the part's own name differs
// from its key, or if the new name is taken; renaming a part to its present name fails too, as
// that key exists.
bool Model::renamePart(const std::string& from, const std::string& to) {
    auto it = parts.find(from);
    if (it == parts.end() || it->second->name() != from || parts.count(to) != 0) return false;
    Part* part = it->second;
    parts.erase(it);
    parts[to] = part;
    // Map key and record keyword must change together, because removePart finds a part through its
    // name(). A valid entry carries the name as well.
    part->record.setKeyword(to);
    if (part->entry->isValid()) part->entry->setKeyword(to);
    part->relayout();
    updateCanvasSize();
    if (canvas != nullptr) canvas->update();
    setModified(true);
    // Sent last, so receivers find the model already under the new name.
    kiv::gui::emitUiDesignerRenamed(ownerComponent, ownerComponent, from, to);
    return true;
}

// Lists the names that setDesignProperty has marked. On false, out is left untouched.
bool Model::changedPropertyNames(const std::string& partName, std::vector<std::string>& out) {
    Part* part = partAt(partName);
    if (part == nullptr) return false;
    const Record& changed = designOf(*part).const_at(std::string("changed_properties"));
    if (!changed.isValid()) return false;
    changed.propertyNameArray(out);
    return true;
}

// The record is both question and answer: its keyword selects the stored property, whose content
// then replaces its own. The keyword is therefore read before the record is cleared.
bool Model::designProperty(const std::string& partName, Record& property) {
    Part* part = partAt(partName);
    if (part == nullptr) return false;
    const Record& stored =
        designOf(*part).const_at(std::string("properties")).const_at(property.keyword());
    if (!stored.isValid()) return false;
    property.clear();
    property.copyFrom(stored, true);
    return true;
}

// Stores a copy of the property and marks its name as changed. Setting "width", for example, fills
// properties/width and sets changed_properties/width to true, which changedPropertyNames then
// reports.
bool Model::setDesignProperty(const std::string& partName, const Record& property) {
    Part* part = partAt(partName);
    if (part == nullptr || !part->entry->isValid()) return false;
    if (!designOf(*part).isValid()) part->entry->setValueByName("design", Record("design"));
    // Fetched again, since the record just passed in was a temporary and the one to fill is the
    // one held by the entry.
    Record& design = designOf(*part);
    if (!design.isValid()) return false;
    Record& properties = design.get("properties");
    Record& target = properties.get(property.keyword());
    target.copyFrom(property, true);
    design.get("changed_properties").setValueByName(property.keyword(), true);
    setModified(true);
    return true;
}

// Makes the named part the sole selection; an unknown name just leaves nothing selected. The
// selecting_ flag turns away calls that come back in while the selection signal is being handled.
// Any new return after the flag is set would have to clear it first.
void Model::selectByName(const std::string& partName) {
    if (selecting_) return;
    selecting_ = true;
    if (!selection.empty()) {
        for (Part* part : selection) part->flags &= ~uint32_t(kSelected);
        selection.clear();
        if (canvas != nullptr) canvas->update();
    }
    const Record& found = recordAt(partName);
    Part* part = found.isValid() ? partOf(found) : nullptr;
    if (part != nullptr && selection.insert(part).second) {
        part->flags |= kSelected;
        if (canvas != nullptr) canvas->update();
        kiv::gui::emitUiDesignerSelected(ownerComponent, ownerComponent, partName);
    }
    selecting_ = false;
}

void Model::setTitle(const std::wstring& title) {
    // The feature is laid out with its new title before the interface area and canvas size are
    // updated.
    moduleFeature.displayName = title;
    moduleFeature.relayout();
    updateInterfaceArea();
    updateCanvasSize();
    if (canvas != nullptr) canvas->update();
    setModified(true);
}

}  // namespace ds
