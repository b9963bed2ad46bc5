/*
 * Writes a sealed declaration as record trees: the bundle description, the design description, the
 * server description and the feature event file. The four root functions clear their output, set
 * the root keyword and then append sections, so nothing the caller left in the record survives.
 * Classes and interfaces share writeMembers, classes with table positions and hiding flags,
 * interfaces with neither. Sections are filled before their next sibling is pushed, so no
 * reference to a section is used after a later push to its parent. mergeDescription works on a
 * finished description and adds to it instead of clearing it.
 */
#include "kiv/kit/description.h"

#include <set>

#include "kiv/data/record.h"

namespace kiv::kit {

namespace {

using data::Record;

using Hiding = std::set<const ProcedureEntry*>;

// A class's entry that hides an inherited one of the same name carries the flag, so that the
// runtime registers it in the inherited one's place.
void writeProperty(Record& properties, const PropertyEntry& property, bool withPositions,
                   const Hiding& hiding) {
    Record& out = properties.push(property.name);
    // A null stub means the property lacks that accessor. A read-only property of a class thus
    // gets "get" and "gi" but neither "set" nor "si".
    if (property.get.stub != nullptr) {
        out.setValueByName("get", property.get.key);
        if (withPositions) out.setValueByName("gi", property.get.position);
        // The set holds addresses, so the lookup works only for the entry object inside the
        // declaration; a copied entry would lose its flag without notice.
        if (hiding.count(&property.get) != 0) out.setValueByName("gethides", true);
    }
    if (property.set.stub != nullptr) {
        out.setValueByName("set", property.set.key);
        if (withPositions) out.setValueByName("si", property.set.position);
        if (hiding.count(&property.set) != 0) out.setValueByName("sethides", true);
    }
    // Written even when empty, unlike the ps of a procedure below.
    out.setValueByName("ps", property.ps);
}

void writeProcedure(Record& services, const ProcedureEntry& procedure, bool withPositions,
                    const Hiding& hiding) {
    Record& out = services.push(procedure.name);
    out.setValueByName("key", procedure.key);
    // Interfaces pass withPositions as false: a position belongs to a class's implementation, and
    // the design description has none.
    if (withPositions) out.setValueByName("methodindex", procedure.position);
    if (hiding.count(&procedure) != 0) out.setValueByName("hides", true);
    if (!procedure.ps.empty()) out.setValueByName("ps", procedure.ps);
}

// The caller names the attribute that holds the event id, "signaltype" or "notifytype"; the rest
// of a slot is the same for both kinds. Positions are written without a switch because slots come
// from classes only.
void writeSlots(Record& section, const std::vector<SlotEntry>& slots, const char* eventName,
                const Hiding& hiding) {
    for (const SlotEntry& slot : slots) {
        Record& out = section.push(slot.procedure.name);
        out.setValueByName(eventName, slot.event);
        out.setValueByName("key", slot.procedure.key);
        out.setValueByName("methodindex", slot.procedure.position);
        if (hiding.count(&slot.procedure) != 0) out.setValueByName("hides", true);
    }
}

void writeFeatures(Record& out, const std::vector<std::string>& ids) {
    // An empty list leaves no "features" element at all.
    if (ids.empty()) return;
    Record& features = out.push("features");
    for (const std::string& id : ids) features.push("feature").setValueByName("name", id);
}

// The "properties" and "services" sections of a class or interface definition.
void writeMembers(Record& out, const std::vector<const PropertyEntry*>& properties,
                  const std::vector<const ProcedureEntry*>& procedures, bool withPositions,
                  const Hiding& hiding) {
    if (!properties.empty()) {
        Record& section = out.push("properties");
        for (const PropertyEntry* property : properties) {
            writeProperty(section, *property, withPositions, hiding);
        }
    }
    if (!procedures.empty()) {
        Record& section = out.push("services");
        for (const ProcedureEntry* procedure : procedures) {
            writeProcedure(section, *procedure, withPositions, hiding);
        }
    }
}

// Fills one "component" element. The members come from declaration.collect, not from the entry's
// own lists, and the pointers it returns are used again further down to work out the access of the
// design properties. Optional sections are pushed only when they have entries.
void describeClass(const BundleDeclaration& declaration, const ClassEntry& entry, Record& out) {
    out.setValueByName("class", entry.id);
    out.setValueByName("interface", entry.interface);
    out.setValueByName("createmethodindex", entry.factoryPosition);
    out.setValueByName("singleton", entry.singleton);
    writeFeatures(out, entry.features);
    std::vector<const ProcedureEntry*> procedures;
    std::vector<const PropertyEntry*> properties;
    declaration.collect(entry, procedures, properties);
    // Computed once and kept as a value, since the members and both kinds of slots are tested
    // against the same set.
    const Hiding hiding = declaration.callableNames(entry).hiding;
    writeMembers(out, properties, procedures, true, hiding);
    if (!entry.signals.empty()) {
        Record& section = out.push("signals");
        for (const SignalEntry& signal : entry.signals) {
            Record& one = section.push("signal");
            one.setValueByName("signaltype", signal.id);
            one.setValueByName("key", signal.key);
            one.setValueByName("response", signal.response);
        }
    }
    if (!entry.signalSlots.empty())
        writeSlots(out.push("signalslots"), entry.signalSlots, "signaltype", hiding);
    if (!entry.notifySlots.empty())
        writeSlots(out.push("notifyslots"), entry.notifySlots, "notifytype", hiding);
    if (!entry.plugs.empty()) {
        Record& section = out.push("plugs");
        for (const PlugEntry& plug : entry.plugs) writePlugType(section.push(plug.name), plug.type);
    }
    if (!entry.plugSlots.empty()) {
        Record& section = out.push("plugslots");
        for (const PlugEntry& slot : entry.plugSlots) {
            Record& one = section.push(slot.name);
            // A plug slot differs from a plug only by this flag; the type is written the same way
            // for both.
            one.setValueByName("singleton", slot.singleton);
            writePlugType(one, slot.type);
        }
    }
    if (!entry.designProperties.empty()) {
        Record& section = out.push("design").push("properties");
        for (const std::string& name : entry.designProperties) {
            Record& one = section.push("property");
            one.setValueByName("name", name);
            // How a designer reaches it: "rw", "r" or "w" by the accessors the class has.
            for (const PropertyEntry* property : properties) {
                // The first property of that name decides and ends the search. With a getter and a
                // setter the access is "rw", with a getter alone "r". A name that matches no
                // collected property is still listed, but without "access".
                if (property->name != name) continue;
                std::string access;
                if (property->get.stub != nullptr) access += 'r';
                if (property->set.stub != nullptr) access += 'w';
                if (!access.empty()) one.setValueByName("access", access);
                break;
            }
        }
    }
}

// "<owner><infix><group>.<name>" as the group and name elements of a "signals" or "notifies"
// section; events of another owner are left out. True when one was described.
bool describeEvents(const std::vector<EventDefineEntry>& events, const std::string& prefix,
                    bool notifications, Record& section) {
    bool described = false;
    for (const EventDefineEntry& event : events) {
        // The prefix ends in a dot, so the owner must match as a whole: "demo.signal." takes
        // "demo.signal.view.opened" but not "demo.feature.signal.view.opened", which goes to the
        // feature event file.
        if (event.id.compare(0, prefix.size(), prefix) != 0) continue;
        described = true;
        const std::string rest = event.id.substr(prefix.size());
        // Only the first dot splits: "view.opened" gives group "view" and name "opened", while
        // "view.tab.closed" gives group "view" and name "tab.closed". Without a dot, find returns
        // npos, npos + 1 wraps to 0, and the whole rest serves as both group and name.
        const std::size_t dot = rest.find('.');
        // The group is fetched with get, not push, so that events of one group gather under one
        // element.
        Record& out = section.get(rest.substr(0, dot)).push(rest.substr(dot + 1));
        out.setValueByName("key", event.key);
        if (!event.ps.empty()) out.setValueByName("ps", event.ps);
        // A topic is written for notifications only; one set on a signal is dropped here.
        if (notifications && !event.topic.empty()) out.setValueByName("topic", event.topic);
        out.setValueByName("response", event.response);
    }
    return described;
}

// Maps a section name to the keyword of its entries. There is no error case: a section other than
// these three gets "module".
const char* resourceEntryKeyword(const std::string& section) {
    if (section == "files") return "file";
    if (section == "icons") return "icon";
    if (section == "images") return "image";
    return "module";
}

void describeResources(const BundleDeclaration& declaration, Record& out) {
    for (const ResourceEntry& resource : declaration.resources) {
        Record& entry = out.get(resource.section).push(resourceEntryKeyword(resource.section));
        entry.setValueByName("name", resource.name);
        entry.setValueByName("value", resource.path);
    }
    // Depends on whether something is published, not on what describeServer returns.
    // runServerDescription looks this entry up as "<bundle>.file.server", so the resource name
    // here and the lookup there have to change together.
    if (!declaration.published.empty()) {
        std::wstring path;
        // Widening character by character is correct for ASCII only, which kServerFile must
        // therefore stay.
        for (const char* c = kServerFile; *c != '\0'; ++c) path.push_back(static_cast<wchar_t>(*c));
        Record& entry = out.get("files").push("file");
        entry.setValueByName("name", kServerResource);
        entry.setValueByName("value", path);
    }
    for (const DataEntry& value : declaration.values) {
        Record& entry = out.get("data").push("value");
        entry.setValueByName("name", value.name);
        entry.setValueByName("value", value.value);
    }
}

void copyProperties(const Record& from, Record& to) {
    for (auto it = from.const_property_begin(); !it.atEnd(); ++it) {
        to.setValueByName(it.name(), it.value());
    }
}

// Appends without comparing, so a child that equals an existing one appears twice.
void appendChildren(const Record& from, Record& to) {
    for (unsigned int i = 0; i < from.count(); ++i) to.push(from.const_at(i));
}

}  // namespace

// The order of the pushes is the order of the sections in the description. The enum and struct
// definitions are left out when empty, but the feature, signal and notify sections are written
// even without entries.
void describeBundle(const BundleDeclaration& declaration, Record& out) {
    out.clear();
    out.setKeyword("bundle");
    out.setValueByName("implement", "cpp");
    // The manifest carries the signal owner, which can differ from declaration.name. The same
    // owner selects the events written at the end.
    out.push("manifest").push("bundle").setValueByName("bundle", declaration.signalOwner);
    if (declaration.enumDefines->count() != 0) out.push(*declaration.enumDefines);
    if (declaration.structDefines->count() != 0) out.push(*declaration.structDefines);
    Record& resources = out.push("resources");
    describeResources(declaration, resources);

    Record& types = out.push("componenttypes");
    for (const InterfaceEntry& entry : declaration.interfaces) {
        // Foreign interfaces are left out here and in describeDesign alike; the two conditions
        // should stay the same.
        if (entry.foreign) continue;
        Record& type = types.push("type");
        type.setValueByName("parent", entry.parent);
        type.setValueByName("child", entry.id);
    }
    Record& services = out.push("staticservices");
    for (const ServiceEntry& service : declaration.services) {
        Record& entry = services.push("service");
        entry.setValueByName("name", service.name);
        entry.setValueByName("methodindex", service.position);
        entry.setValueByName("key", service.key);
        entry.setValueByName("ps", service.ps);
    }
    out.push(*declaration.features);
    Record& classes = out.push("componentdefines");
    for (const ClassEntry& entry : declaration.classes) {
        describeClass(declaration, entry, classes.push("component"));
    }
    // The results are ignored: the section is pushed before describeEvents runs, so it exists even
    // when no event matches.
    describeEvents(declaration.signals, declaration.signalOwner + ".signal.", false,
                   out.push("signals"));
    describeEvents(declaration.notifications, declaration.signalOwner + ".notify.", true,
                   out.push("notifies"));
}

// For a bundle "demo" with signal owner "demo" this gives "demo.feature". If the signal owner is
// itself "demo.feature", it gives an empty string, because describeBundle has then already written
// those events to the bundle description.
std::string featureEventOwner(const BundleDeclaration& declaration) {
    const std::string owner = declaration.name + ".feature";
    return owner == declaration.signalOwner ? std::string() : owner;
}

std::string featureEventFile(const BundleDeclaration& declaration) {
    // The leading ".." steps out of the bundle's folder, so the file lies in a folder beside the
    // bundles.
    return "../featuredefines/" + declaration.name + ".feature.xml";
}

bool describeFeatureEvents(const BundleDeclaration& declaration, Record& out) {
    out.clear();
    out.setKeyword(kFeatureEventRoot);
    const std::string owner = featureEventOwner(declaration);
    // On this path the record is left as a bare root without sections, so the caller must go by
    // the result and not by the record.
    if (owner.empty()) return false;
    bool described =
        describeEvents(declaration.signals, owner + ".signal.", false, out.push("signals"));
    // The |= always evaluates its right side. A || here would skip the notifications as soon as
    // one signal had been described.
    described |=
        describeEvents(declaration.notifications, owner + ".notify.", true, out.push("notifies"));
    return described;
}

void describeDesign(const BundleDeclaration& declaration, Record& out) {
    out.clear();
    out.setKeyword("design");
    Record& interfaces = out.push("interfacedefines");
    for (const InterfaceEntry& entry : declaration.interfaces) {
        if (entry.foreign) continue;
        Record& define = interfaces.push("interface");
        define.setValueByName("interface", entry.id);
        define.setValueByName("parent", entry.parent);
        writeFeatures(define, entry.features);
        std::vector<const PropertyEntry*> properties;
        // writeMembers takes pointers because a class's members are collected from several places;
        // here they simply point into the declaration, which must not change during the call.
        for (const PropertyEntry& property : entry.properties) properties.push_back(&property);
        std::vector<const ProcedureEntry*> procedures;
        for (const ProcedureEntry& procedure : entry.procedures) procedures.push_back(&procedure);
        writeMembers(define, properties, procedures, false, Hiding());
    }
}

bool describeServer(const BundleDeclaration& declaration, Record& out) {
    out.clear();
    out.setKeyword("server");
    bool any = false;
    for (const PublishedComponent& component : declaration.published) {
        // A component that is published but not described stays out of the record, so the
        // description written here does not make applyServerDescription create it.
        if (!component.described) continue;
        any = true;
        Record& entry = out.push("component");
        entry.setValueByName("name", component.classId);
        for (const PublishedService& service : component.services) {
            Record& published = entry.push("service");
            published.setValueByName("name", service.procedure);
            // Left out when empty; applyServerDescription then builds "<class>.<procedure>"
            // itself.
            if (!service.fullName.empty()) published.setValueByName("fullname", service.fullName);
        }
    }
    return any;
}

void writePlugType(Record& out, const TypeRef& type) {
    out.setValueByName(type.component ? "component" : "feature", type.id);
}

// Merges by the keyword of the top-level sections, in one of three ways. The declared content
// stays and the added entries come after it.
void mergeDescription(Record& description, const Record& addition) {
    copyProperties(addition, description);
    for (unsigned int i = 0; i < addition.count(); ++i) {
        const Record& section = addition.const_at(i);
        const std::string& keyword = section.keyword();
        // A section the description lacks is taken over whole, with its own properties. If the
        // addition has a second section of the same keyword, that one is merged into the first.
        if (!description.at(keyword).isValid()) {
            description.push(section);
            continue;
        }
        Record& target = description.at(keyword);
        for (unsigned int c = 0; c < section.count(); ++c) {
            const Record& child = section.const_at(c);
            if (keyword == "manifest") {
                // The manifest's children are single elements, not lists, so their properties are
                // copied onto the existing element. Deeper children are not carried over.
                copyProperties(child, target.get(child.keyword()));
            } else if (keyword == "resources" || keyword == "signals" || keyword == "notifies") {
                // An added "files" group with one "file" puts that entry at the end of the
                // existing "files". Only the group's children are moved, not properties set on the
                // group itself.
                appendChildren(child, target.get(child.keyword()));
            } else {
                target.push(child);
            }
        }
    }
}

}  // namespace kiv::kit
