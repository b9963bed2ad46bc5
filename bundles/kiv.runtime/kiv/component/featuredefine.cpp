/*
 * Holds feature definitions read from XML files and finds them by type name. findFeatureDefine
 * asks the registry first, then reads the file named by the type's prefix, and last loads the
 * bundle the type seems to belong to. Each definition is a Record plus a table from method names
 * to keys, which setDefine fills from the properties and services. The registry owns the
 * definitions behind a mutex and hands out plain pointers, so cleared ones are retired instead of
 * deleted. The rest of the component code reaches matching and lookup through hooks in
 * componentServices().
 */
#include "kiv/component/featuredefine.h"

#include <atomic>

#include "kiv/base/bundlename.h"
#include "kiv/base/codepage.h"
#include "kiv/base/result.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/eventid.h"
#include "kiv/component/signaldefine.h"
#include "kiv/data/recordxml.h"
#include "kiv/data/variant.h"
#include "kiv/resources/featurefile.h"
#include "kiv/resources/resourcepath.h"

namespace kiv {

namespace {

using data::Record;
using data::Variant;

// Cleared when the registry is torn down at process end.
std::atomic<bool> registryAlive{true};

// The narrow text property `name`, or null.
const std::string* narrowText(const Record& record, const char* name) {
    const Variant& value = record.getValueByName(name);
    // The pointer refers into the record and is good only while the record keeps this value.
    return value.type() == type::TYPE_STR ? &value.toString() : nullptr;
}

const std::string& featureEmptyText() {
    static const std::string empty;
    return empty;
}

bool installFeatureServices() {
    ComponentServices& services = componentServices();
    services.findFeatureDefine = [](const std::string& type) { return findFeatureDefine(type); };
    services.matchFeature = [](const FeatureDefine& define, const MetaObject* meta, bool force,
                               bool checkSignals) {
        return define.match(meta, force, checkSignals);
    };
    services.featureName = [](const FeatureDefine& define) { return define.name(); };
    services.parentFeatureType = [](const FeatureDefine& define) {
        return define.parentFeatureType();
    };
    return true;
}

// Initialised while the library loads, which puts the hooks in place that Feature uses for
// matching and for its name.
const bool featureServicesInstalled = installFeatureServices();

}  // namespace

FeatureDefine::FeatureDefine(const std::string& name) : define_(name) {}

const std::string& FeatureDefine::parentFeatureType() const {
    const std::string* parent = narrowText(define_, "parent");
    return parent ? *parent : featureEmptyText();
}

bool FeatureDefine::addKpcMethod(const std::string& name, const std::string& key) {
    // The first key entered for a name stays; a second one is ignored and answered with false.
    return methods_.emplace(name, key).second;
}

const data::Record& FeatureDefine::getPropertyDefine(const std::string& name) const {
    return define_.const_at("properties").const_at(name);
}

const data::Record& FeatureDefine::allPropertyDefines() const {
    return define_.const_at("properties");
}

const data::Record& FeatureDefine::designDefines() const {
    return define_.const_at("design");
}

bool FeatureDefine::setDefine(data::Record& record) {
    const std::string* nameText = narrowText(record, "name");
    if (nameText == nullptr) {
        define_.clearChildren();
        define_.clearProperty();
        return false;
    }
    // Copied because nameText points into the record, whose contents are swapped away on the next
    // line.
    const std::string name = *nameText;
    // Takes the contents without copying; the caller's record is left with what this definition
    // held before.
    define_.swap(record);
    define_.setKeyword(name);

    const Record& properties = define_.const_at("properties");
    for (unsigned int i = 0; i < properties.count(); ++i) {
        const Record& property = properties.const_at(i);
        if (const std::string* get = narrowText(property, "get")) {
            // A property "width" with a "get" key is entered as method "getwidth", and its "set"
            // key as "setwidth".
            addKpcMethod("get" + property.keyword(), *get);
        }
        if (const std::string* set = narrowText(property, "set")) {
            addKpcMethod("set" + property.keyword(), *set);
        }
    }
    // Entered after the properties, so a service that is also called "getwidth" does not replace
    // the property's key.
    const Record& services = define_.const_at("services");
    for (unsigned int i = 0; i < services.count(); ++i) {
        const Record& service = services.const_at(i);
        if (const std::string* key = narrowText(service, "key")) {
            addKpcMethod(service.keyword(), *key);
        }
    }
    return true;
}

bool FeatureDefine::getSignalEventId(const std::string& name, EventId& id, bool& response) const {
    const Record& signal = define_.const_at("signals").const_at(name);
    const std::string* type = narrowText(signal, "signaltype");
    const std::string* key = narrowText(signal, "key");
    // Both texts are needed; without them id and response keep the values the caller gave them.
    if (type == nullptr || key == nullptr) return false;
    id = EventId(*type, *key);
    response = signal.getValueByName("response").toBool();
    return true;
}

bool FeatureDefine::getSignalSlotEventId(const std::string& name, EventId& id) const {
    const Record& slot = define_.const_at("signalslots").const_at(name);
    const std::string* type = narrowText(slot, "signaltype");
    const std::string* key = narrowText(slot, "key");
    if (type == nullptr || key == nullptr) return false;
    id = EventId(*type, *key);
    return true;
}

FeatureDefineRegistry& FeatureDefineRegistry::instance() {
    static FeatureDefineRegistry registry;
    return registry;
}

bool FeatureDefineRegistry::isRunning() {
    return registryAlive;
}

FeatureDefineRegistry::~FeatureDefineRegistry() {
    // From here on obtain, find and add answer null and clear does nothing.
    registryAlive = false;
}

FeatureDefine* FeatureDefineRegistry::obtain(const std::string& type) {
    if (!registryAlive) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    std::unique_ptr<FeatureDefine>& slot = defines_[type];
    // Unlike find, this creates an empty definition for an unknown type, to be filled by the
    // caller.
    if (!slot) slot = std::make_unique<FeatureDefine>(type);
    return slot.get();
}

FeatureDefine* FeatureDefineRegistry::find(const std::string& type) {
    if (!registryAlive) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = defines_.find(type);
    return it == defines_.end() ? nullptr : it->second.get();
}

FeatureDefine* FeatureDefineRegistry::add(std::unique_ptr<FeatureDefine> define) {
    if (!registryAlive || !define) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    std::unique_ptr<FeatureDefine>& slot = defines_[define->name()];
    // The first definition of a name wins. Two threads may read the same file at once; the later
    // one's object is dropped and it gets the pointer already registered.
    if (!slot) slot = std::move(define);
    return slot.get();
}

void FeatureDefineRegistry::clear() {
    if (!registryAlive) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // Class descriptions and feature handles may still point at these: keep them alive.
    for (auto& entry : defines_) retired_.push_back(std::move(entry.second));
    // Lookups no longer find the old definitions, so the next findFeatureDefine reads the type
    // again.
    defines_.clear();
}

bool loadFeatureDefine(const std::string& type) {
    // The type "a.b.c" is looked for in the file of "a.b"; a type without a dot, or with its only
    // dot in front, names no file.
    const std::size_t dot = type.rfind('.');
    if (dot == std::string::npos || dot == 0) return false;
    const std::string prefix = type.substr(0, dot);
    // The prefix names the file to read: only a plain dotted name may do that.
    if (!isValidBundleName(prefix)) return false;
    std::wstring widePrefix;
    ansiToUnicode(prefix, widePrefix);
    std::wstring path;
    if (!findFeatureFile(widePrefix, L".xml", path)) return false;
    Record root;
    if (readXML(path, false, false, root) != RESULT_OK) return false;

    FeatureDefineRegistry& registry = FeatureDefineRegistry::instance();
    Record& features = root.at("features");
    for (unsigned int i = 0; i < features.count(); ++i) {
        Record& feature = features.at(i);
        const std::string* name = narrowText(feature, "name");
        // One file can define many features; those already registered are kept, since their
        // pointers may be in use.
        if (name == nullptr || registry.find(*name) != nullptr) continue;
        // Filled before it is published, so other threads never see a half-read definition.
        auto define = std::make_unique<FeatureDefine>(*name);
        // Swaps the contents out of root, so name must not be used after this call.
        define->setDefine(feature);
        registry.add(std::move(define));
    }
    readSignalDefines(prefix, root);
    return true;
}

const FeatureDefine* findFeatureDefine(const std::string& type, bool) {
    FeatureDefineRegistry& registry = FeatureDefineRegistry::instance();
    if (const FeatureDefine* define = registry.find(type)) return define;
    if (loadFeatureDefine(type)) {
        // Looked up again because a successful load only means that the file was read, not that it
        // defines this type.
        if (const FeatureDefine* define = registry.find(type)) return define;
    }
    std::vector<std::string> parts;
    splitString(type, '.', parts);
    // For "a.b.c.d" the file prefix was "a.b.c" and the bundle is "a.b". Shorter types skip this
    // step: for "a.b.c" the prefix tried above was already "a.b".
    if (parts.size() >= 4) {
        const std::string bundle = parts[0] + "." + parts[1];
        auto load = componentServices().loadBundle;
        if (load != nullptr && isValidBundleName(bundle)) load(bundle);
    }
    // Finds the type only if loading the bundle registered it; the feature file is not tried a
    // second time here.
    return registry.find(type);
}

}  // namespace kiv
