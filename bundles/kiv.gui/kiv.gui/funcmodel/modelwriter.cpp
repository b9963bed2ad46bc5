// Writing the function model into a module definition record.

#include <algorithm>

#include "kiv.gui/funcmodel/designproperties.h"
#include "kiv.gui/funcmodel/model.h"
#include "kiv.gui/funcmodel/portkind.h"
#include "kiv.gui/modulekeywords.h"
#include "kiv.gui/propertykeys.h"
#include "kiv/base/sysutils.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/data/variant.h"

namespace ds {

using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::data::Variant;

namespace {

bool textValue(const Record& record, const char* name, std::string& out) {
    return record.getValueByName(name, out);
}

// Writes one part outside the scene as an entry keyed by its name. Entries have to be in place
// before writeDesignLayout, which looks them up to add the group's module id.
void writePartEntry(Part& part, Record& components) {
    Record& entry = components.get(part.name());
    if (auto* feature = dynamic_cast<Feature*>(&part)) {
        entry.setValueByName("feature", feature->featureId);
        // The component id is written beside the feature only when one is known, so an entry may
        // carry the feature alone.
        if (!feature->componentId.empty()) entry.setValueByName("component", feature->componentId);
    } else if (auto* component = dynamic_cast<Component*>(&part)) {
        entry.setValueByName("component", component->componentId);
    }
    RecordRef design;
    if (part.entry->isValid() && part.entry->getValueByName("design", design)) {
        const Record& properties = design->const_at(std::string("properties"));
        if (properties.isValid()) {
            Record& copy = entry.push("properties");
            // The properties are copied because the id and the order values change below; the
            // design record held by the part keeps its own. The id becomes the part's name, which
            // is also the entry's key.
            copy.copyFrom(properties, true);
            copy.setValueByName("id", part.name());
            for (unsigned i = 0; i < copy.count(); ++i) {
                Record& child = copy.at(i);
                const Record& port = part.propertySection->const_at(child.keyword());
                std::string order;
                // The order comes from the part's own property section and replaces the copied
                // one. A property with no port there, or with no order on it, keeps what the copy
                // brought.
                if (port.isValid() && textValue(port, kiv::gui::kOrderKey.c_str(), order))
                    child.setValueByName(kiv::gui::kOrderKey,
                                         port.getValueByName(kiv::gui::kOrderKey));
            }
        }
    }
    // Written only when true, so an entry without the value stands for a part that is not
    // external.
    if (part.isExternal) entry.setValueByName("fromslot", true);
}

const Record& propertiesOfDesign(const Record& designDefines) {
    return designDefines.const_at(std::string("properties"));
}

// The scene root part, the view's own design properties and the view's nodes.
void writeScene(Model& model, Component* root, Record& components, Record& module) {
    Record& scene = components.get("scene");
    const std::string rootClass = root != nullptr ? root->componentId : std::string();
    scene.setValueByName("component", rootClass);
    const kiv::MetaObject* meta = kiv::getMetaObject(rootClass);
    SceneView* view = model.liveView();
    // Without a known root class or a live view the scene entry holds just its component name:
    // properties, nested nodes and tab order all have to be read from the running view.
    if (meta == nullptr || view == nullptr) return;
    Record& properties = scene.get("properties");
    properties.setValueByName("id", root->name());
    const Record& defines = propertiesOfDesign(meta->designDefines());
    // The root's design definition decides which properties are stored, while the values come from
    // the view. A definition without a name or a property the view does not deliver is passed
    // over, not treated as a failure of the whole write.
    for (unsigned i = 0; i < defines.count(); ++i) {
        std::string name;
        if (!defines.const_at(i).getValueByName("name", name)) continue;
        Record value(name);
        kiv::Order order;
        if (view->component()->getProperty(name, value, order) != kiv::RESULT_OK) continue;
        Record& child = properties.push(name);
        child.swap(value);
        // Set after the swap, so that the child is keyed by the property's name whatever keyword
        // the value brought along.
        child.setKeyword(name);
        child.setValueByName(kiv::gui::kOrderKey, order.string());
    }
    std::vector<std::string> paths;
    // Leaving here skips the tab order as well as the nodes, but keeps the root properties written
    // above.
    if (view->allPaths(paths) != kiv::RESULT_OK) return;
    view->writeTabOrder(module.get("extend"));
    // The first path is passed over, as the root has its entry already.
    for (size_t k = 1; k < paths.size(); ++k) {
        const std::string& path = paths[k];
        PartType type;
        if (view->itemInfo(path, type) != kiv::RESULT_OK) continue;
        // Paths count from the components record, the same base applySceneNode uses when it reads
        // nodes back, so "scene.button" lands under the entry "scene".
        Record& node = components.atPath(path, true);
        if (!type.featureId.empty()) {
            node.setValueByName("feature", type.featureId);
        } else {
            node.setValueByName("component", type.classId);
        }
        // Nodes have no external mark of their own: they all take that of the scene root. When a
        // scene is applied, the mere presence of this value puts the path among the external
        // names, so it must not be written as false.
        if (root->isExternal) node.setValueByName("fromslot", true);
        Record& nodeProperties = node.get("properties");
        nodeProperties.setValueByName("id", node.keyword());
        for (const std::string& name : designPropertyNames(type)) {
            // The id has been written above from the node's keyword, so a renamed node does not
            // bring an older one back.
            if (name == "Id") continue;
            Record value(name);
            bool has = false;
            if (view->getItemProperty(path, value, has) != kiv::RESULT_OK || !has) continue;
            Record& child = nodeProperties.push(name);
            child.swap(value);
            child.setKeyword(name);
        }
    }
}

// The four kinds that go into a definition; others give null. writeInterfaceConnector tests for
// that, while writeAssembly passes only these four and uses the result directly.
const char* sectionOfKind(int kind) {
    switch (kind) {
        case kPlugPort:
            return "plugs";
        case kPlugSlotPort:
            return "plugslots";
        case kSignalPort:
            return "signals";
        case kSignalSlotPort:
            return "signalslots";
        default:
            return nullptr;
    }
}

const char* entryOfKind(int kind) {
    switch (kind) {
        case kPlugPort:
            return "plug";
        case kPlugSlotPort:
            return "plugslot";
        case kSignalPort:
            return "signal";
        case kSignalSlotPort:
            return "signalslot";
        default:
            return nullptr;
    }
}

void writeInterfaceConnector(const Connector& connector, Record& define,
                             std::map<int, std::set<std::string>>& used) {
    // The ends may come in either order. The b end is the face when its part is an interface;
    // otherwise a is taken as the face without a further test, so the caller has to pass interface
    // connectors only.
    const bool bIsInterface = connector.b.part->isInterface;
    const ConnectorEnd& face = bIsInterface ? connector.b : connector.a;
    const ConnectorEnd& inner = bIsInterface ? connector.a : connector.b;
    const char* section = sectionOfKind(face.kind);
    if (section == nullptr) return;
    Record& entry = define.get(section).push(entryOfKind(face.kind));
    const Record& facePort = face.port.record();
    const Record& innerPort = inner.port.record();
    entry.setValueByName("name", facePort.keyword());
    entry.setValueByName("componentid", inner.part->name());
    // True when the connector ends at the part itself rather than at one of its named ports; the
    // port's record is then the part's own record.
    const bool innerSelf = innerPort.is(inner.part->record);
    if (face.kind == kPlugPort || face.kind == kPlugSlotPort) {
        // A plug leading to the part itself needs no reference, since componentid says it all. A
        // plug slot leaves it out only if that part is also external; for a part of the module's
        // own the keyword is still written.
        const bool omit = face.kind == kPlugPort ? innerSelf : innerSelf && inner.part->isExternal;
        if (!omit) entry.setValueByName("reference", innerPort.keyword());
        std::string type;
        // textValue serves as the test for presence here; the stored value is copied as it is. The
        // feature is preferred, and the component is written only when there is none.
        if (textValue(facePort, "feature", type)) {
            entry.setValueByName("feature", facePort.getValueByName("feature"));
        } else if (textValue(facePort, "component", type)) {
            entry.setValueByName("component", facePort.getValueByName("component"));
        }
        bool singleton = false;
        if (face.kind == kPlugSlotPort && facePort.getValueByName("singleton", singleton))
            entry.setValueByName("singleton", singleton);
    } else {
        entry.setValueByName("reference", innerPort.keyword());
        // For signals the type is taken from the inner port, not from the face, and is left out
        // when that port has none.
        const Variant& type = innerPort.getValueByName("type");
        if (type.isValid()) entry.setValueByName("type", type);
    }
    // Remembered for writeAssembly, which otherwise would list the port a second time as unbound
    // and mark the module invalid.
    used[face.kind].insert(facePort.keyword());
}

// The kind of end a alone decides between a plug and a signal entry. The direction is worked out
// for each end, so a connector drawn from slot to plug gives the same "from" and "to" as one drawn
// the other way.
void writeInnerConnector(const Model& model, const Connector& connector, Record& assembles) {
    const int kind = connector.a.kind;
    const bool plug = kind == kPlugPort || kind == kPlugSlotPort;
    if (!plug && kind != kSignalPort && kind != kSignalSlotPort) return;
    Record& entry = assembles.push(plug ? "plug" : "signal");
    const int outKind = plug ? kPlugPort : kSignalPort;
    auto writePart = [&](const ConnectorEnd& end) {
        // An end on the module itself gets no part name, so a missing "from" or "to" stands for
        // the module.
        if (end.part != &model.moduleFeature)
            entry.setValueByName(end.kind == outKind ? "from" : "to", end.part->name());
    };
    auto writePort = [&](const ConnectorEnd& end, bool always) {
        // A port that is the part itself is left out unless `always` is set. The keys are "plug"
        // and "slot" for signal entries too: the sending port goes under "plug".
        if (always || !end.port->is(end.part->record))
            entry.setValueByName(end.kind == outKind ? "plug" : "slot", end.port->keyword());
    };
    // A plug "out" of part A joined to part B itself gives the order, from = A, plug = out and to
    // = B, with no "slot".
    if (plug) {
        entry.setValueByName("order", connector.order);
        if (connector.sequence > 0) entry.setValueByName("sn", connector.sequence);
        writePart(connector.a);
        writePort(connector.a, false);
        writePart(connector.b);
        writePort(connector.b, false);
        return;
    }
    if (connector.sequence > 0) entry.setValueByName("sn", connector.sequence);
    // Signals name both ports in every case, since an entry with the part alone would not tell
    // which signal is meant.
    writePart(connector.a);
    writePort(connector.a, true);
    writePart(connector.b);
    if (connector.runLater) entry.setValueByName("post", true);
    writePort(connector.b, true);
    // Read from the b end whichever direction the connector runs, and left out when that port has
    // no type.
    const Variant& type = connector.b.port->getValueByName("type");
    if (type.isValid()) entry.setValueByName("type", type);
}

}  // namespace

// Writes the whole model into `module`, replacing what it held. RESULT_OK says that the record was
// written, not that the module is complete; that is told by its "valid" value.
int Model::writeModule(Record& module) {
    if (!module.isValid()) return kiv::RESULT_NONE;
    // Read before the record is cleared and given its new keyword, because the request to leave
    // the save action alone arrives in the old one.
    const bool keepAction = module.keyword() == kiv::gui::kKeepActionKeyword;
    module.clear();
    module.setKeyword("module");
    module.setValueByName("name", moduleFeature.displayName);
    // Generated at the first write and kept in the model, so later writes give the same module the
    // same guid.
    if (guid.empty()) guid = kiv::generateGuid();
    module.setValueByName("guid", guid);
    Record& features = module.get("moduledefine").get("features");
    for (const Feature* feature : interfaceFeatures)
        features.push("feature").setValueByName("name", feature->featureId);
    Record& components = module.get("content").get("components");
    Component* sceneRoot = nullptr;
    bool hasScene = false;
    for (auto& entry_ : parts) {
        Part* part = entry_.second;
        if (part->isScenePart) {
            // The first scene part alone decides the root. Scene parts get no entry of their own
            // here, as writeScene fills the one named "scene".
            if (!hasScene) sceneRoot = dynamic_cast<Component*>(part);
            hasScene = true;
            continue;
        }
        writePartEntry(*part, components);
    }
    if (hasScene) writeScene(*this, sceneRoot, components, module);
    // Runs after the parts and the scene are written, because groups add their module id to
    // entries that must already be there.
    writeDesignLayout(module);
    writeAssembly(module);
    if (!keepAction) saveAction.setEnabled(false);
    return kiv::RESULT_OK;
}

void Model::writeDesignLayout(Record& module) {
    Record& layouts = module.get("extend").get("designlayouts");
    // Every part gets a layout, scene parts included. The "expand" value is written only for
    // expanded parts, so its absence means collapsed.
    for (const auto& entry_ : parts) {
        const Part& part = *entry_.second;
        Record& layout = layouts.push("designlayout");
        layout.setValueByName("path", part.name());
        layout.setValueByName("x", part.rect.x());
        layout.setValueByName("y", part.rect.y());
        if (part.expanded) layout.setValueByName("expand", true);
    }
    Record& groupList = module.get("extend").get("groups");
    Record& components = module.get("content").get("components");
    for (const auto& entry_ : groups) {
        const PartGroup& group = *entry_.second;
        Record& written = groupList.push("group");
        written.setValueByName("x", group.rect.x());
        written.setValueByName("y", group.rect.y());
        written.setValueByName("name", group.name());
        written.setValueByName("label", group.moduleName);
        written.setValueByName("type", int(group.kind));
        written.setValueByName("id", group.moduleId);
        for (const RecordRef& member : group.members) {
            const Part* part = partOf(member.record());
            // A member whose part can no longer be found is left out of the group, while the group
            // itself is still written.
            if (part == nullptr) continue;
            written.push("part").setValueByName("path", part->name());
            // Only groups of kind 0 mark their parts with the module id, and a part without an
            // entry among the components is passed over.
            if (group.kind == 0) {
                Record& component = components.at(part->name());
                if (component.isValid()) component.setValueByName("module", group.moduleId);
            }
        }
    }
}

void Model::writeAssembly(Record& module) {
    Record& assembles = module.get("content").get("assembles");
    Record& define = module.get("moduledefine");
    std::map<int, std::set<std::string>> used;
    bool valid = true;
    std::vector<const Connector*> inner;
    for (const Connector* connector : connectors) {
        // An incomplete connector is not written. If it was the only one on an interface port,
        // that port counts as unbound below and makes the module invalid.
        if (!connector->isComplete()) continue;
        if (connector->isInterface != 0) {
            writeInterfaceConnector(*connector, define, used);
        } else {
            inner.push_back(connector);
        }
    }
    // Two stable sorts give one order: connectors with a positive sequence first, by sequence,
    // then the others by their order value. Given as (order, sequence), A(3, 0), B(1, 2), C(2, 1)
    // and D(1, 0) become B, D, C, A after the first sort and C, B, D, A after the second. Swapping
    // the sorts would lose the lead of the numbered ones.
    std::stable_sort(inner.begin(), inner.end(),
                     [](const Connector* p, const Connector* q) { return p->order < q->order; });
    std::stable_sort(inner.begin(), inner.end(), [](const Connector* p, const Connector* q) {
        return p->sequence > 0 && (q->sequence <= 0 || p->sequence < q->sequence);
    });
    for (const Connector* connector : inner) writeInnerConnector(*this, *connector, assembles);

    // Interface properties and services by name, the first binding of a name deciding.
    auto writeMembers = [&](bool services) {
        // The maps sort members by name and emplace keeps the entry already there, so a member
        // shared by several interface features is written once, with the first feature's record
        // and binding.
        std::map<std::string, RecordRef> names;
        std::map<std::string, Binding> bindings;
        for (const Feature* feature : interfaceFeatures) {
            const RecordRef& section =
                services ? feature->serviceSection : feature->propertySection;
            for (unsigned i = 0; section->isValid() && i < section->count(); ++i)
                names.emplace(section->const_at(i).keyword(), RecordRef(section->const_at(i)));
            const auto& table = services ? feature->serviceBindings : feature->propertyBindings;
            for (const auto& entry_ : table.entries())
                bindings.emplace(entry_.port->keyword(), entry_.value);
        }
        Record& list = define.get(services ? "services" : "properties");
        for (const auto& name : names) {
            Record& entry = list.push(services ? "service" : "property");
            entry.setValueByName("name", name.first);
            auto bound = bindings.find(name.first);
            if (bound != bindings.end()) {
                const Part* part = partOf(bound->second.part.record());
                // A binding counts only while its part is still in the model and its member is
                // valid; one to a removed part falls through to the checks below.
                if (part != nullptr && bound->second.member->isValid()) {
                    entry.setValueByName("componentid", part->name());
                    entry.setValueByName("reference", bound->second.member->keyword());
                    continue;
                }
                const Variant& key = name.second->getValueByName("key");
                // A service bound on purpose to nothing, with neither part nor member, is accepted
                // if it has a key: it is written as ignored and leaves the module valid.
                // Properties have no such way out.
                if (services && !bound->second.part->isValid() &&
                    !bound->second.member->isValid() && key.isValid()) {
                    entry.setValueByName("key", key);
                    entry.setValueByName("ignored", true);
                    continue;
                }
            }
            // Reached by members with no usable binding. Their entry stays with the name alone,
            // and the module is marked invalid.
            valid = false;
        }
    };
    writeMembers(false);
    writeMembers(true);

    const int kinds[] = {kPlugPort, kPlugSlotPort, kSignalPort, kSignalSlotPort};
    // Each of the four sections is fetched once up front, so the definition has them even when the
    // interface features offer no such port.
    for (int kind : kinds) define.get(sectionOfKind(kind));
    for (const Feature* feature : interfaceFeatures) {
        for (int kind : kinds) {
            const RecordRef* section = kind == kPlugPort       ? &feature->plugSection
                                       : kind == kPlugSlotPort ? &feature->plugSlotSection
                                       : kind == kSignalPort   ? &feature->signalSection
                                                               : &feature->signalSlotSection;
            Record& list = define.get(sectionOfKind(kind));
            for (unsigned i = 0; (*section)->isValid() && i < (*section)->count(); ++i) {
                const std::string& portName = (*section)->const_at(i).keyword();
                // Ports bound by a connector have their entry from writeInterfaceConnector. The
                // test is by kind and name, so a plug and a signal of the same name do not hide
                // each other.
                if (used[kind].count(portName) != 0) continue;
                list.push(entryOfKind(kind)).setValueByName("name", portName);
                valid = false;
            }
        }
    }
    // Written last, since the members and the ports above can each turn it to false.
    module.setValueByName("valid", valid);
}

}  // namespace ds
