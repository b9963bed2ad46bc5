/*
 * Applies a bundle's description to the bundle object and to the shared registries of class
 * relations and features. loadBundleDefines first fetches the three function tables from the
 * bundle and counts them, because the description names functions by their index in these tables;
 * then it works through the sections one after another. An entry without its required properties
 * is skipped silently and does not stop those after it. Resources go through one function whether
 * they come from the description or from the extra resource file.
 */
#include "kiv/bundle/bundledefines.h"

#include "kiv/base/codepage.h"
#include "kiv/bundle/classrelation.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/signaldefine.h"
#include "kiv/data/recordxml.h"
#include "kiv/data/variant.h"

namespace kiv {

namespace {

using data::Record;
using data::Variant;

// The narrow text property, or false when missing or of another kind.
bool readText(const Record& record, const char* name, std::string& out) {
    // out is written only on success. textOrEmpty relies on this: it ignores the answer and
    // returns its still empty string.
    const Variant& value = record.getValueByName(name);
    if (value.type() != type::TYPE_STR) return false;
    out = value.toString();
    return true;
}

std::string textOrEmpty(const Record& record, const char* name) {
    std::string text;
    readText(record, name, text);
    return text;
}

// Entries of a null-ended table.
template <typename Entry>
int countEntries(const Entry* table) {
    // A null table counts as empty. Nothing behind the first null entry can be reached by index.
    int count = 0;
    if (table != nullptr) {
        while (table[count] != nullptr) ++count;
    }
    return count;
}

// The index comes from the description and may be anything: with three entries, -1 and 3 both give
// null instead of a read outside the table.
template <typename Entry>
Entry entryAt(const Entry* table, int count, int index) {
    return table != nullptr && index >= 0 && index < count ? table[index] : nullptr;
}

// Calls `use` with the name and the "value" property (the nil variant when absent) of each
// entry of the list that has a narrow-text "name".
template <class Use>
void forEachNamedEntry(const Record& resources, const char* list, Use use) {
    const Record& entries = resources.const_at(list);
    for (unsigned int i = 0; i < entries.count(); ++i) {
        const Record& entry = entries.const_at(i);
        std::string name;
        // Entries without a name are passed over here, but a missing value is not: each callback
        // has to decide what the nil variant means for it.
        if (readText(entry, "name", name)) use(name, entry.getValueByName("value"));
    }
}

// "files", "icons" and "images": the value is wide text; a narrow text is taken from the code
// page. An entry without text value is skipped.
void registerResourceSection(const Record& resources, const char* section, const char* prefix,
                             DefineType type, IBundle& bundle) {
    forEachNamedEntry(resources, section, [&](const std::string& name, const Variant& value) {
        std::wstring path;
        if (value.type() == type::TYPE_WSTR) {
            path = value.toWString();
        } else if (value.type() != type::TYPE_STR || !ansiToUnicode(value.toString(), path)) {
            // Leaves the lambda, not the loop: only this entry is dropped, and the next one is
            // still tried.
            return;
        }
        // The prefix keeps the sections apart in one set of names: "open" under "icons" becomes
        // "icon.open", under "images" "image.open".
        bundle.addResourceDefine(prefix + name, path, type);
    });
}

void registerRelations(const Record& types) {
    for (unsigned int i = 0; i < types.count(); ++i) {
        const Record& relation = types.const_at(i);
        std::string parent;
        std::string child;
        // A relation needs both ends; with one missing, nothing is inserted.
        if (readText(relation, "parent", parent) && readText(relation, "child", child)) {
            ClassRelationTable::instance().insert(parent, child);
        }
    }
}

void registerServices(const Record& services, const BundleLoadContext& context, IBundle& bundle) {
    for (unsigned int i = 0; i < services.count(); ++i) {
        const Record& service = services.const_at(i);
        std::string name;
        int index = 0;
        if (!readText(service, "name", name) || !service.getValueByName("methodindex", index)) {
            continue;
        }
        // Name and index are required, but the index need not fit the table: outside it the
        // function handed on is null. "key" and "ps" are optional and become empty text.
        BundleServiceFunction function = entryAt(context.services, context.serviceCount, index);
        bundle.registerService(name, textOrEmpty(service, "key"), textOrEmpty(service, "ps"),
                               function);
    }
}

void registerFeatures(Record& features) {
    for (unsigned int i = 0; i < features.count(); ++i) {
        Record& feature = features.at(i);
        std::string name;
        if (!readText(feature, "name", name)) continue;
        FeatureDefineRegistry& registry = FeatureDefineRegistry::instance();
        // Once the registry is running, a feature it already knows keeps its definition. Before
        // that, a later description with the same name calls setDefine on it again.
        if (FeatureDefineRegistry::isRunning() && registry.find(name) != nullptr) continue;
        if (FeatureDefine* define = registry.obtain(name)) define->setDefine(feature);
    }
}

void registerClasses(Record& classes, const BundleLoadContext& context, IBundle& bundle) {
    for (unsigned int i = 0; i < classes.count(); ++i) {
        Record& define = classes.at(i);
        std::string classId;
        std::string interfaceId;
        int createIndex = 0;
        bool singleton = false;
        // All four properties are required; the first one missing skips the class before anything
        // is registered.
        if (!readText(define, "class", classId) || !readText(define, "interface", interfaceId) ||
            !define.getValueByName("createmethodindex", createIndex) ||
            !define.getValueByName("singleton", singleton)) {
            continue;
        }
        ComponentCreateFunction create = entryAt(context.creates, context.createCount, createIndex);
        MetaObject* meta = bundle.registerComponent(classId, interfaceId, create, singleton);
        // The definition is attached only when registration gave a meta object. It gets the whole
        // callback table with its count, not a single entry as for the create function.
        if (meta != nullptr) meta->setDefine(define, context.callbacks, context.callbackCount);
    }
}

}  // namespace

std::string bundleImplementType(const data::Record& description) {
    std::string type;
    // A narrow text at the root wins even when it is empty; the manifest is consulted only when
    // the root has no such text.
    if (readText(description, "implement", type)) return type;
    if (readText(description.const_at("manifest").const_at("bundle"), "implement", type)) {
        return type;
    }
    return std::string();
}

void loadBundleResources(const data::Record& resources, IBundle& bundle) {
    registerResourceSection(resources, "files", "file.", DEFINE_FILE, bundle);
    registerResourceSection(resources, "icons", "icon.", DEFINE_ICON, bundle);
    registerResourceSection(resources, "images", "image.", DEFINE_IMAGE, bundle);
    forEachNamedEntry(resources, "data", [&](const std::string& name, const Variant& value) {
        // Data entries keep their variant whatever its kind, so they go to registerValue and not
        // to the path defines; only an entry without a valid value is left out.
        if (value.isValid()) bundle.registerValue("data." + name, value);
    });
    // Any value registers a module; only wide text gives it a path.
    forEachNamedEntry(resources, "modules", [&](const std::string& name, const Variant& value) {
        if (!value.isValid()) return;
        // Unlike in the files, icons and images sections, narrow text is not converted here: such
        // a module is registered with an empty path.
        const std::wstring path = value.type() == type::TYPE_WSTR ? value.toWString() : L"";
        bundle.addResourceDefine("module." + name, path, DEFINE_MODULE);
    });
}

bool loadBundleDefines(BundleLoadContext& context, IBundle& bundle) {
    // The bundle hands its tables over as untyped pointers, and the casts check nothing: each must
    // really be a null-ended table of the type named here. The context keeps these pointers, not
    // copies, so the tables must outlive its use.
    context.creates = static_cast<const ComponentCreateFunction*>(bundle.context());
    context.createCount = countEntries(context.creates);
    context.services = static_cast<const BundleServiceFunction*>(bundle.contextData());
    context.serviceCount = countEntries(context.services);
    context.callbacks = static_cast<const KpcCallback*>(bundle.contextFunctions());
    context.callbackCount = countEntries(context.callbacks);

    Record& description = context.description;
    bundle.setDefines(description.at("enumdefines"), description.at("structdefines"));

    loadBundleResources(description.const_at("resources"), bundle);
    Record extra;
    std::wstring extraPath = bundle.folder() + L"/resource/____resource.xml";
    // The extra file is optional: any result but RESULT_OK leaves it out without affecting the
    // rest of the load.
    if (readXML(extraPath, true, false, extra) == RESULT_OK) loadBundleResources(extra, bundle);

    registerRelations(description.const_at("componenttypes"));
    registerServices(description.const_at("staticservices"), context, bundle);
    registerFeatures(description.at("features"));
    registerClasses(description.at("componentdefines"), context, bundle);

    const Record& manifestBundle = description.const_at("manifest").const_at("bundle");
    // Signal definitions are read only for a manifest that has a valid "bundle" property; if that
    // is not narrow text, the name passed is empty.
    if (manifestBundle.getValueByName("bundle").isValid()) {
        readSignalDefines(textOrEmpty(manifestBundle, "bundle"), description);
    }
    return true;
}

}  // namespace kiv
