/*
 * Checks a bundle declaration for consistency and returns the findings as a list of problems, so
 * one call can report many mistakes instead of stopping at the first. The entry point builds a
 * temporary checker that first gathers the feature names, then walks interfaces, classes,
 * services, features, events, defines, resources and published components in a fixed order. The
 * checks read the declaration through a const reference and append to one shared problem list.
 * References to interfaces, features and events are satisfied by the bundle's own declarations or
 * by the ids the declaration lists as known. An empty result means that nothing was found.
 */
#include "kiv/kit/declarationcheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "kiv/base/bundlename.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/description.h"
#include "kiv/kit/keykinds.h"

namespace kiv::kit {

namespace {

using data::Record;

// interfaceKnown accepts this id without a declaration or an entry in the known ids, so an
// interface or class may name it directly.
constexpr const char* kRootInterface = "kiv.IComponent";

// Compares plain ASCII ranges, so the result does not depend on the locale. A leading digit is
// allowed here: "2d" is a segment but not an element name.
bool isSegment(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
    }
    return true;
}

// A name that becomes an element name of the description (a record keyword).
bool isElementName(const std::string& text) {
    // isSegment runs first and refuses empty text, so text[0] is a real character.
    return isSegment(text) && !(text[0] >= '0' && text[0] <= '9');
}

// Keeps empty parts: "a..b" gives "a", "" and "b", and an empty id gives one empty part. Callers
// rely on this to notice stray dots.
std::vector<std::string> segmentsOf(const std::string& id) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = id.find('.', start);
        // A count of npos takes the rest of the string, which makes the text after the last dot
        // the final part.
        parts.push_back(id.substr(start, dot == std::string::npos ? dot : dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

// Dotted segments of letters, digits and underscores, at least `minimum` of them.
bool isDottedId(const std::string& id, std::size_t minimum = 2) {
    // "a.b." has three parts and passes the count, but its last part is empty and fails isSegment,
    // so a trailing dot is refused.
    const std::vector<std::string> parts = segmentsOf(id);
    if (parts.size() < minimum) return false;
    for (const std::string& part : parts) {
        if (!isSegment(part)) return false;
    }
    return true;
}

// A value that is not a string reads as empty text. Use hasText where that must be told apart from
// a string that happens to be empty.
std::string textOf(const Record& record, const char* name) {
    const data::Variant& value = record.getValueByName(name);
    return value.type() == type::TYPE_STR ? value.toString() : std::string();
}

bool hasText(const Record& record, const char* name) {
    return record.getValueByName(name).type() == type::TYPE_STR;
}

// A path below the bundle's resource folder: relative, '/' separators, no ".." segment.
bool isResourcePath(const std::wstring& path) {
    if (path.empty() || path[0] == L'/' || path.find(L'\\') != std::wstring::npos) return false;
    std::size_t start = 0;
    // The "<=" matters for a trailing slash: in "icons/" the start reaches 6, equal to the size,
    // so one more round sees an empty segment and refuses the path. For "a/b" the start goes 0, 2,
    // 4 and the loop ends.
    while (start <= path.size()) {
        std::size_t end = path.find(L'/', start);
        if (end == std::wstring::npos) end = path.size();
        const std::wstring segment = path.substr(start, end - start);
        if (segment.empty() || segment == L"..") return false;
        start = end + 1;
    }
    return true;
}

// Made for a single run: the sets of seen ids are not cleared, so a second run would report the
// same interfaces and classes as declared twice. It keeps a reference to the declaration, which
// must outlive it.
class Checker {
public:
    // Feature names are collected before any check runs, so an interface, a class or another
    // feature may refer to a feature that stands later in the record.
    explicit Checker(const BundleDeclaration& declaration) : d_(declaration) {
        const Record& features = *d_.features;
        for (unsigned int i = 0; i < features.count(); ++i) {
            featureIds_.insert(textOf(features.const_at(i), "name"));
        }
    }

    // The call order fixes the order of the reported problems. References are looked up in the
    // whole declaration, so declaring something after its first use is no problem.
    std::vector<Problem> run() {
        checkBundle();
        for (const InterfaceEntry& entry : d_.interfaces) checkInterface(entry);
        for (const ClassEntry& entry : d_.classes) checkClass(entry);
        checkServices();
        checkFeatures();
        checkEvents(d_.signals, ".signal.", "signals");
        checkEvents(d_.notifications, ".notify.", "notifications");
        // Each call keeps its own set of names, so an enum and a struct of the same name do not
        // count as a duplicate.
        checkDefines(*d_.enumDefines);
        checkDefines(*d_.structDefines);
        checkResources();
        checkPublished();
        // problems_ is a member, so a plain return would copy it. The move hands the list to the
        // caller and leaves this object without usable results.
        return std::move(problems_);
    }

private:
    void report(const std::string& where, const std::string& entry, const std::string& message) {
        problems_.push_back(Problem{where, entry, message});
    }

    // One set serves every kind of id: an entry here satisfies an interface, a feature or an event
    // lookup alike, without saying which kind it is.
    bool known(const std::string& id) const { return d_.known.count(id) != 0; }
    bool interfaceKnown(const std::string& id) const {
        return id == kRootInterface || d_.findInterface(id) != nullptr || known(id);
    }
    // A component type may name an interface or a class. A class that this bundle does not declare
    // is accepted only through the known ids, which interfaceKnown consults.
    bool typeKnown(const TypeRef& type) const {
        if (!type.component) return featureKnown(type.id);
        return interfaceKnown(type.id) || d_.findClass(type.id) != nullptr;
    }
    bool featureKnown(const std::string& id) const {
        return featureIds_.count(id) != 0 || known(id);
    }
    // An id of this bundle's class or interface: the bundle name, '.', one segment.
    bool isOwnClassId(const std::string& id) const {
        std::string bundle;
        // The order of the conditions matters: the cut is made only once the id is known to begin
        // with this bundle's name. With bundle "demo.view", "demo.view.Panel" leaves "Panel" after
        // the dot is skipped; a further dot in the rest would fail isElementName.
        return bundleOfClass(id, bundle) && bundle == d_.name &&
               isElementName(id.substr(bundle.size() + 1));
    }

    // Checks the name, the bound function and the agreement between the written key and the
    // function's signature. Slots, property accessors and ordinary procedures all pass through
    // here.
    void checkKey(const std::string& where, const ProcedureEntry& procedure) {
        if (!isElementName(procedure.name)) {
            report(where, procedure.name,
                   "the name is not a letter followed by letters, digits "
                   "and underscores");
        }
        // An unbound procedure is reported for that alone, and its key is not compared with a
        // signature.
        if (procedure.stub == nullptr) {
            report(where, procedure.name, "no function is bound");
            return;
        }
        // Filled by keyMatchesSignature on a mismatch and used as the message.
        std::string why;
        if (!keyMatchesSignature(procedure.key, procedure.signature, why)) {
            report(where, procedure.name, why);
        }
    }

    // Tests only that the key can be parsed, since an event or a feature entry has no bound
    // function to compare with. The parsed codes are dropped.
    void checkEventKey(const std::string& where, const std::string& entry, const std::string& key) {
        std::vector<KeyCode> codes;
        std::string why;
        if (!parseKey(key, codes, why)) report(where, entry, why);
    }

    // The part of an id after "<owner><infix>" of one of the bundle's two event owners (its
    // signal owner, its feature owner), into `rest` unless it is null; false for an id of
    // another owner.
    bool ownEventName(const std::string& id, const std::string& infix, std::string* rest) const {
        // The braced list holds copies of both strings for the length of the loop, so the result
        // of featureEventOwner stays valid.
        for (const std::string& owner : {d_.signalOwner, featureEventOwner(d_)}) {
            // With an empty owner the prefix would be the bare infix, and an id starting with
            // ".signal." would pass as the bundle's own.
            if (owner.empty()) continue;
            const std::string prefix = owner + infix;
            // An id shorter than the prefix simply compares unequal. With owner "demo.view" and
            // infix ".signal.", the id "demo.view.signal.edit.changed" matches and leaves
            // "edit.changed".
            if (id.compare(0, prefix.size(), prefix) == 0) {
                if (rest != nullptr) *rest = id.substr(prefix.size());
                return true;
            }
        }
        return false;
    }

    // An event the class sends or receives: declared by this bundle with the same key, or known.
    void checkEventUse(const std::string& where, const std::string& entry, const std::string& id,
                       const std::string& key, const std::vector<EventDefineEntry>& defined,
                       const char* infix) {
        // For an event of another owner only its presence among the known ids can be tested; those
        // carry no key, so a differing key goes unreported here.
        if (!ownEventName(id, infix, nullptr)) {
            if (!known(id)) report(where, entry, "event " + id + " is declared nowhere");
            return;
        }
        // The first definition with this id decides. Repeated definitions are reported by
        // checkEvents, not here.
        for (const EventDefineEntry& event : defined) {
            if (event.id != id) continue;
            if (event.key != key) {
                report(where, entry,
                       "key \"" + key + "\" differs from the key \"" + event.key +
                           "\" of the event " + id);
            }
            return;
        }
        // An id can carry the bundle's own prefix without being defined here and still be
        // accepted, provided it is listed as known.
        if (!known(id)) report(where, entry, "event " + id + " is declared nowhere");
    }

    void checkBundle() {
        // A valid name is not enough: it must have exactly two segments. The minimum of three
        // segments asked of service and feature ids builds on this, two for the bundle and at
        // least one more.
        if (!isValidBundleName(d_.name) || segmentsOf(d_.name).size() != 2) {
            report("bundle", "name",
                   "\"" + d_.name +
                       "\" is not two dotted segments of letters, "
                       "digits and underscores");
        }
        if (!isDottedId(d_.signalOwner)) {
            report("bundle", "signal owner", "\"" + d_.signalOwner + "\" is not a dotted id");
        }
        // Mistakes already stored in the declaration are passed on as they are, so callers have a
        // single list to look at.
        for (const std::string& mistake : d_.mistakes) report("declaration", "", mistake);
        for (const std::string& id : d_.known) {
            if (!isDottedId(id)) report("known ids", id, "not a dotted id");
        }
    }

    void checkInterface(const InterfaceEntry& entry) {
        const std::string& where = entry.id;
        std::string bundle;
        // A foreign interface is declared here but belongs to another bundle, so its id must not
        // start with this bundle's name. All others must be the bundle name plus one element name.
        if (entry.foreign) {
            if (!bundleOfClass(entry.id, bundle) || bundle == d_.name || !isDottedId(entry.id, 3)) {
                report(where, "", "a foreign interface id names another bundle");
            }
        } else if (!isOwnClassId(entry.id)) {
            report(where, "", "an interface id is the bundle name, '.', one name");
        }
        // insert returns false in .second for an id already present. The repeated entry is still
        // checked in full, so its other mistakes show up too.
        if (!seenInterfaces_.insert(entry.id).second) report(where, "", "declared twice");
        if (!entry.parent.empty() && !interfaceKnown(entry.parent)) {
            report(where, "parent", "interface " + entry.parent + " is declared nowhere");
        }
        // Starting with the interface's own id makes an interface that is its own parent a cycle.
        // For A with parent B and B with parent A, the set grows from A to A and B, then inserting
        // A again fails and ends the walk.
        std::set<std::string> chain{entry.id};
        for (std::string id = entry.parent; !id.empty();) {
            if (!chain.insert(id).second) {
                report(where, "parent", "the parents form a cycle");
                break;
            }
            const InterfaceEntry* parent = d_.findInterface(id);
            // The walk ends at an id without a declared interface, such as the root or a merely
            // known one, because nothing here tells what lies above it.
            id = parent != nullptr ? parent->parent : std::string();
        }
        // After the walk, chain holds this interface and the ids found above it, which is what
        // checkLeadingGroup needs to test its target.
        if (!entry.leadsBefore.empty()) checkLeadingGroup(entry, chain);
        std::set<std::string> names;
        // Getters, setters and procedures share one set of names within an interface. Unbound ones
        // are skipped, so the missing accessor of a one-sided property cannot clash.
        auto unique = [&](const ProcedureEntry& procedure) {
            if (procedure.stub != nullptr && !names.insert(procedure.name).second) {
                report(where, procedure.name, "declared twice");
            }
        };
        for (const PropertyEntry& property : entry.properties) {
            checkProperty(where, property);
            unique(property.get);
            unique(property.set);
        }
        for (const ProcedureEntry& procedure : entry.procedures) {
            checkKey(where, procedure);
            unique(procedure);
        }
        for (const std::string& feature : entry.features) {
            if (!featureKnown(feature)) report(where, feature, "feature declared nowhere");
        }
    }

    // A leading group stands before an interface above its own, and every one of its positions
    // comes before that interface's (no earlier class placed the interface without it).
    void checkLeadingGroup(const InterfaceEntry& entry, const std::set<std::string>& above) {
        const InterfaceEntry* ancestor = d_.findInterface(entry.leadsBefore);
        // The set passed in also contains the entry's own id, hence the separate test against it.
        // An ancestor that is only known by id is refused as well, because its positions are
        // needed below.
        if (entry.leadsBefore == entry.id || above.count(entry.leadsBefore) == 0 ||
            ancestor == nullptr) {
            report(entry.id, "leading group",
                   "leads before " + entry.leadsBefore +
                       ", which is not a declared interface above it");
            return;
        }
        // Collects the positions of the first given number of properties and procedures. The
        // counts are capped by the actual sizes, so a leading count that is too large does not
        // read past the end.
        auto positions = [](const InterfaceEntry& of, std::size_t properties,
                            std::size_t procedures) {
            std::vector<int> out;
            for (std::size_t i = 0; i < properties && i < of.properties.size(); ++i) {
                out.push_back(of.properties[i].get.position);
                out.push_back(of.properties[i].set.position);
            }
            for (std::size_t i = 0; i < procedures && i < of.procedures.size(); ++i) {
                out.push_back(of.procedures[i].position);
            }
            // Entries of -1 take no part in the comparison. With leading positions 3 and 4 and
            // group positions -1 and 7, keeping the -1 would make it the minimum and cause a false
            // report; without it, 4 is compared with 7.
            out.erase(std::remove(out.begin(), out.end(), -1), out.end());
            return out;
        };
        const std::vector<int> leading =
            positions(entry, entry.leadingProperties, entry.leadingProcedures);
        const std::vector<int> group =
            positions(*ancestor, ancestor->properties.size(), ancestor->procedures.size());
        // With nothing to compare there is no conflict, and the iterators below may not be
        // dereferenced for an empty vector.
        if (leading.empty() || group.empty()) return;
        // Comparing the largest leading position with the smallest one of the group covers every
        // pair. Leading 2, 3, 6 against group 5, 8 is reported because 6 is greater than 5.
        if (*std::max_element(leading.begin(), leading.end()) >
            *std::min_element(group.begin(), group.end())) {
            report(entry.id, "leading group",
                   "cannot stand before " + entry.leadsBefore +
                       ": a class without this interface placed that group first");
        }
    }

    void checkProperty(const std::string& where, const PropertyEntry& property) {
        if (!isElementName(property.name)) {
            report(where, property.name,
                   "the property name is not a letter followed by "
                   "letters, digits and underscores");
        }
        // Either accessor may be unbound at this point; only bound ones are checked one by one.
        // accessorProblem then judges the property as a whole and returns empty text when it has
        // no objection.
        if (property.get.stub != nullptr) checkKey(where, property.get);
        if (property.set.stub != nullptr) checkKey(where, property.set);
        const std::string problem = accessorProblem(property);
        if (!problem.empty()) report(where, property.name, problem);
    }

    void checkClass(const ClassEntry& entry) {
        const std::string& where = entry.id;
        if (!isOwnClassId(entry.id)) {
            report(where, "", "a class id is the bundle name, '.', one name");
        }
        if (!seenClasses_.insert(entry.id).second) report(where, "", "declared twice");
        if (entry.factory == nullptr) {
            report(where, "factory", "no factory (an abstract class needs factory())");
        }
        if (entry.interface.empty()) {
            report(where, "interface", "no interface");
        } else if (!interfaceKnown(entry.interface)) {
            report(where, "interface", "interface " + entry.interface + " is declared nowhere");
        }
        // answersAs is optional. When given, it must equal the chain worked out from the declared
        // parents, and the message prints that chain so the two can be compared.
        if (!entry.answersAs.empty() && entry.answersAs != d_.interfaceChain(entry)) {
            std::string chain;
            for (const std::string& id : d_.interfaceChain(entry)) chain += " " + id;
            report(where, "answersAs", "the declared parents give the chain" + chain);
        }
        for (const std::string& feature : entry.features) {
            if (!featureKnown(feature)) report(where, feature, "feature declared nowhere");
        }

        std::vector<const ProcedureEntry*> procedures;
        std::vector<const PropertyEntry*> properties;
        d_.collect(entry, procedures, properties);
        // A derived interface's (or the class's own) procedure hides an inherited one of the
        // same name; one owner naming two different procedures alike is refused.
        for (const auto& [first, second] : d_.callableNames(entry).clashes) {
            report(where, second->name, "declared twice (also by " + first->owner + ")");
        }
        // Unlike procedures, properties cannot hide one another: a name that occurs twice in the
        // collected list is reported, whichever owners the two have.
        std::set<std::string> propertyNames;
        for (const PropertyEntry* property : properties) {
            if (!propertyNames.insert(property->name).second) {
                report(where, property->name, "property declared twice");
            }
            // collect also returns inherited entries. Filtering by owner leaves those of declared
            // interfaces to checkInterface, so a mistake there is not repeated for each class
            // using it. One accessor owned by the class is enough to check the whole property.
            if (property->get.owner == entry.id || property->set.owner == entry.id) {
                checkProperty(where, *property);
            }
        }
        for (const ProcedureEntry* procedure : procedures) {
            if (procedure->owner == entry.id) checkKey(where, *procedure);
        }
        // A sent signal has no function behind it, so its key is checked for form and then against
        // the event definition.
        for (const SignalEntry& signal : entry.signals) {
            checkEventKey(where, signal.id, signal.key);
            checkEventUse(where, signal.id, signal.id, signal.key, d_.signals, ".signal.");
        }
        // A slot is tied down from both sides: checkKey compares its key with the bound function,
        // and checkEventUse compares the same key with the event. Together they ensure that the
        // function takes what the event delivers.
        for (const SlotEntry& slot : entry.signalSlots) {
            checkKey(where, slot.procedure);
            checkEventUse(where, slot.procedure.name, slot.event, slot.procedure.key, d_.signals,
                          ".signal.");
        }
        for (const SlotEntry& slot : entry.notifySlots) {
            checkKey(where, slot.procedure);
            checkEventUse(where, slot.procedure.name, slot.event, slot.procedure.key,
                          d_.notifications, ".notify.");
        }
        // The two calls keep separate name sets, so a plug and a plug slot may share a name.
        checkPlugs(where, entry.plugs, "plug");
        checkPlugs(where, entry.plugSlots, "plug slot");
    }

    void checkPlugs(const std::string& where, const std::vector<PlugEntry>& plugs,
                    const char* what) {
        std::set<std::string> names;
        for (const PlugEntry& plug : plugs) {
            if (!isElementName(plug.name)) {
                report(where, plug.name, std::string(what) + " name is not an element name");
            }
            if (!names.insert(plug.name).second) {
                report(where, plug.name, std::string(what) + " declared twice");
            }
            if (!typeKnown(plug.type)) {
                report(where, plug.name, "type " + plug.type.id + " is declared nowhere");
            }
        }
    }

    void checkServices() {
        std::set<std::string> names;
        for (const ServiceEntry& service : d_.services) {
            std::string bundle;
            // The service id must begin with this bundle's name and have at least three segments,
            // as in "demo.view.open".
            if (!bundleOfResourceName(service.name, bundle) || bundle != d_.name ||
                !isDottedId(service.name, 3)) {
                report("static services", service.name,
                       "a service id is the bundle name followed by dotted names");
            }
            if (!names.insert(service.name).second) {
                report("static services", service.name, "declared twice");
            }
            if (service.function == nullptr) {
                report("static services", service.name, "no function is bound");
            }
            std::string why;
            if (!keyMatchesSignature(service.key, service.signature, why)) {
                report("static services", service.name, why);
            }
        }
    }

    void checkFeatures() {
        std::set<std::string> names;
        const Record& features = *d_.features;
        for (unsigned int i = 0; i < features.count(); ++i) {
            // Features are stored as nested records rather than typed entries, so the values are
            // read by name and the keyword of a child record serves as its name in the reports.
            const Record& feature = features.const_at(i);
            const std::string name = textOf(feature, "name");
            const std::string where = "feature " + name;
            if (!isDottedId(name, 3)) report(where, "", "a feature id is a dotted id");
            if (!names.insert(name).second) report(where, "", "declared twice");
            const std::string parent = textOf(feature, "parent");
            // hasText keeps a feature without a parent from being reported, while a parent given
            // as text must be found.
            if (hasText(feature, "parent") && !featureKnown(parent)) {
                report(where, "parent", "feature " + parent + " is declared nowhere");
            }
            const Record& services = feature.const_at("services");
            for (unsigned int s = 0; s < services.count(); ++s) {
                checkEventKey(where, services.const_at(s).keyword(),
                              textOf(services.const_at(s), "key"));
            }
            const Record& properties = feature.const_at("properties");
            for (unsigned int p = 0; p < properties.count(); ++p) {
                const Record& property = properties.const_at(p);
                // A property may have just one accessor; one that is not given as text is skipped
                // rather than parsed as an empty key.
                for (const char* accessor : {"get", "set"}) {
                    if (hasText(property, accessor)) {
                        checkEventKey(where, property.keyword(), textOf(property, accessor));
                    }
                }
            }
            for (const char* section : {"signals", "signalslots", "notifyslots"}) {
                const Record& events = feature.const_at(section);
                for (unsigned int e = 0; e < events.count(); ++e) {
                    checkEventKey(where, events.const_at(e).keyword(),
                                  textOf(events.const_at(e), "key"));
                }
            }
            for (const char* section : {"plugs", "plugslots"}) {
                const Record& plugs = feature.const_at(section);
                for (unsigned int e = 0; e < plugs.count(); ++e) {
                    const Record& plug = plugs.const_at(e);
                    // A component entry takes precedence; the feature entry is read only when the
                    // component is not given as text. typeKnown then searches the matching kind of
                    // declaration.
                    const TypeRef type = hasText(plug, "component")
                                             ? componentType(textOf(plug, "component"))
                                             : featureType(textOf(plug, "feature"));
                    if (!typeKnown(type)) {
                        report(where, plug.keyword(), "type " + type.id + " is declared nowhere");
                    }
                }
            }
        }
    }

    void checkEvents(const std::vector<EventDefineEntry>& events, const std::string& infix,
                     const std::string& where) {
        std::set<std::string> ids;
        for (const EventDefineEntry& event : events) {
            std::string rest;
            // An id of another owner gives an empty list, so it fails the size test below and gets
            // the same message as a badly formed id.
            const std::vector<std::string> parts = ownEventName(event.id, infix, &rest)
                                                       ? segmentsOf(rest)
                                                       : std::vector<std::string>();
            // Exactly a group and a name must follow the prefix: "edit.changed" passes, "changed"
            // and "a.b.c" do not. The size test comes first and guards the two index accesses.
            if (parts.size() != 2 || !isElementName(parts[0]) || !isElementName(parts[1])) {
                std::string form = "\"" + d_.signalOwner + infix + "<group>.<name>\"";
                const std::string featureOwner = featureEventOwner(d_);
                // The second accepted form is mentioned only if the bundle has a feature owner, in
                // line with ownEventName, which skips an empty one.
                if (!featureOwner.empty()) {
                    form += " or \"" + featureOwner + infix + "<group>.<name>\"";
                }
                report(where, event.id, "an event id is " + form);
            }
            if (!ids.insert(event.id).second) report(where, event.id, "declared twice");
            checkEventKey(where, event.id, event.key);
        }
    }

    // The keyword of the outer record names the section in the reports, which lets one method
    // serve both enum and struct defines.
    void checkDefines(const Record& defines) {
        std::set<std::string> names;
        for (unsigned int i = 0; i < defines.count(); ++i) {
            const Record& define = defines.const_at(i);
            if (!isElementName(define.keyword())) {
                report(defines.keyword(), define.keyword(), "not an element name");
            }
            if (!names.insert(define.keyword()).second) {
                report(defines.keyword(), define.keyword(), "declared twice");
            }
            for (unsigned int m = 0; m < define.count(); ++m) {
                if (!isElementName(define.const_at(m).keyword())) {
                    report(defines.keyword(), define.keyword() + "." + define.const_at(m).keyword(),
                           "not an element name");
                }
            }
        }
    }

    void checkResources() {
        std::set<std::string> names;
        for (const ResourceEntry& resource : d_.resources) {
            if (!isSegment(resource.name)) {
                report("resources", resource.name,
                       "a resource name is letters, digits and "
                       "underscores");
            }
            // Uniqueness holds per section: "images/logo" and "files/logo" can stand side by side,
            // while a second "files/logo" is reported.
            if (!names.insert(resource.section + "/" + resource.name).second) {
                report("resources", resource.name, "declared twice in " + resource.section);
            }
            if (!isResourcePath(resource.path)) {
                report("resources", resource.name,
                       "the path must stay below the resource folder ('/', no \"..\")");
            }
            // The kit declares that file itself for a bundle that publishes anything.
            if (resource.section == "files" && resource.name == "server" && !d_.published.empty()) {
                report("resources", resource.name, "the file \"server\" is the server description");
            }
        }
        // Data values have a name set of their own, so a value may share its name with a resource.
        std::set<std::string> values;
        for (const DataEntry& value : d_.values) {
            if (!isSegment(value.name)) report("data values", value.name, "not a name");
            if (!values.insert(value.name).second)
                report("data values", value.name, "declared twice");
            if (!value.value.isValid()) report("data values", value.name, "no value");
        }
    }

    void checkPublished() {
        // Shared by all published components, described or not, so a full name must be unique
        // across both kinds and across classes.
        std::set<std::string> fullNames;
        for (const PublishedComponent& component : d_.published) {
            const char* where = component.described ? "server description" : "remote services";
            const ClassEntry* entry = d_.findClass(component.classId);
            if (entry == nullptr) {
                report(where, component.classId, "not a class of the bundle");
                // Without a class there are no procedures to compare with, so the services of this
                // component are skipped after the one report.
                continue;
            }
            std::vector<const ProcedureEntry*> procedures;
            std::vector<const PropertyEntry*> properties;
            d_.collect(*entry, procedures, properties);
            std::set<std::string> names;
            for (const ProcedureEntry* procedure : procedures) names.insert(procedure->name);
            for (const PropertyEntry* property : properties) {
                // Bound accessors can be published like ordinary procedures, under the accessor's
                // own name rather than the property's.
                if (property->get.stub != nullptr) names.insert(property->get.name);
                if (property->set.stub != nullptr) names.insert(property->set.name);
            }
            for (const PublishedService& service : component.services) {
                if (names.count(service.procedure) == 0) {
                    report(where, component.classId + "." + service.procedure,
                           "the class has no such procedure");
                }
                // The full name depends on the class id as well, so services of the same procedure
                // name in two classes are compared by what fullNameIn makes of them.
                const std::string fullName = service.fullNameIn(component.classId);
                if (!fullNames.insert(fullName).second) report(where, fullName, "published twice");
            }
        }
    }

    const BundleDeclaration& d_;
    std::set<std::string> featureIds_;
    std::set<std::string> seenInterfaces_;
    std::set<std::string> seenClasses_;
    std::vector<Problem> problems_;
};

}  // namespace

// Joins the parts with colons and leaves out an empty entry, for example "demo.view: resources:
// logo: declared twice in images" or "demo.view: demo.view.Panel: declared twice".
std::string Problem::text(const std::string& bundle) const {
    std::string out = bundle + ": " + where;
    if (!entry.empty()) out += ": " + entry;
    return out + ": " + message;
}

std::vector<Problem> checkDeclaration(const BundleDeclaration& declaration) {
    // The temporary checker lives until the end of this expression, and run() moves the list out
    // of it, so the result does not refer to the checker.
    return Checker(declaration).run();
}

}  // namespace kiv::kit
