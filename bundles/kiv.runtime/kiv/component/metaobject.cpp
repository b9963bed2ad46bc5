#include "kiv/component/metaobject.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <type_traits>

#include "kiv/base/codepage.h"
#include "kiv/base/nativepath.h"
#include "kiv/base/textwords.h"
#include "kiv/component/classgeneration.h"
#include "kiv/component/commanddispatch.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/componentlog.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/procedurelookup.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcepath.h"

namespace kiv {

namespace {

using data::Record;
using data::Variant;

// The narrow text property `key` of `record`.
bool metaReadText(const Record& record, const char* key, std::string& out) {
    const Variant& value = record.getValueByName(key);
    if (value.type() != type::TYPE_STR) return false;
    out = value.toString();
    return true;
}

// A narrow text, or a wide text converted to the local code page.
bool readAnyText(const Record& record, const char* key, std::string& out) {
    const Variant& value = record.getValueByName(key);
    if (value.type() == type::TYPE_WSTR) return unicodeToAnsi(value.toWString(), out);
    return metaReadText(record, key, out);
}

KpcCallback callbackAt(const KpcCallback* callbacks, int count, int index) {
    return callbacks != nullptr && index >= 0 && index < count ? callbacks[index] : nullptr;
}

bool flagOf(const Record& record, const char* key) {
    bool on = false;
    return record.getValueByName(key, on) && on;
}

// A described member; one marked as hiding takes the place of an inherited one.
void registerMember(MetaObject& meta, const std::string& name, const std::string& key,
                    KpcCallback callback, bool hides) {
    if (hides) {
        meta.registerHidingKpcCallBack(name, key, callback);
    } else {
        meta.registerKpcCallBack(name, key, callback);
    }
}

std::string parentTypeOf(const FeatureDefine* define) {
    auto parent = componentServices().parentFeatureType;
    return parent ? parent(*define) : std::string();
}

}  // namespace

// The meta objects' side of the class-table generation.
struct ClassTablesGenerationRaiser {
    static void raise() { ClassTablesGeneration::counter_.fetch_add(1, std::memory_order_acq_rel); }
};

std::atomic<std::uint64_t> ClassTablesGeneration::counter_{1};

namespace {

// ---- the per-thread procedure cache ----

// Raised after every change of a procedure table and when a class goes away; a cached entry
// of an older generation is never used.
void procedureTablesChanged() {
    ClassTablesGenerationRaiser::raise();
}

}  // namespace

namespace {

// A name's length and its first and last eight bytes: together they are the whole name up to
// 16 bytes, so most names compare without reading them again. Read in fixed widths (shorter
// names by overlapping halves), never byte by byte into memory. No member initialisers: the
// per-thread cache below is zeroed thread storage and needs no initialisation guard.
struct NameWords {
    std::uint64_t head;
    std::uint64_t tail;
    std::size_t size;
};

NameWords wordsOfName(const std::string& name) {
    const char* text = name.data();
    const std::size_t size = name.size();
    if (size >= 8) {
        return {loadTextWord<std::uint64_t>(text), loadTextWord<std::uint64_t>(text + size - 8),
                size};
    }
    return {packShortText(text, size), 0, size};
}

// One cached procedure: its class, its name's words and the table's own key string and entry,
// valid while the generation holds.
struct ProcedureCacheEntry {
    const MetaObject* meta;
    std::uint64_t generation;
    NameWords words;
    const std::string* name;
    const MetaObject::Procedure* procedure;
    const DecodedKey* key;

    bool answers(const MetaObject& m, std::uint64_t g, const NameWords& w,
                 const std::string& n) const {
        if (meta != &m || generation != g || words.size != w.size || words.head != w.head ||
            words.tail != w.tail) {
            return false;
        }
        return w.size <= 16 || std::memcmp(name->data() + 8, n.data() + 8, w.size - 16) == 0;
    }
};

static_assert(std::is_trivially_default_constructible_v<ProcedureCacheEntry>,
              "the per-thread cache is zeroed thread storage, never constructed");

constexpr std::size_t kCachedProcedures = 128;  // a power of two
// Tables this small are searched faster than the cache is reached (when no key is wanted).
constexpr std::size_t kSearchedDirectly = 8;

// Zero-initialised plain data: no constructor runs per thread.
thread_local ProcedureCacheEntry procedureCache[kCachedProcedures];

std::size_t procedureCacheSlot(const MetaObject& meta, const NameWords& words) {
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&meta));
    const std::uint64_t mixed = (words.head * 0x9E3779B97F4A7C15ull) ^
                                (words.tail * 0xC2B2AE3D27D4EB4Full) ^ (address >> 4) ^ words.size;
    return static_cast<std::size_t>((mixed * 0x9E3779B97F4A7C15ull) >> 57) &
           (kCachedProcedures - 1);
}

// The procedure without its decoded key: tables this small are searched directly.
const MetaObject::Procedure* procedureNamed(const MetaObject& meta, const std::string& name) {
    const auto& procedures = meta.procedures();
    if (procedures.size() > kSearchedDirectly) return findProcedure(meta, name).procedure;
    const auto found = procedures.find(name);
    return found == procedures.end() ? nullptr : &found->second;
}

}  // namespace

ProcedureLookup findProcedure(const MetaObject& meta, const std::string& name) {
    const auto& procedures = meta.procedures();
    // Read before the table, so that a change made meanwhile leaves an entry of an older
    // generation.
    const std::uint64_t generation = classTablesGeneration();
    const NameWords words = wordsOfName(name);
    // The thread's cache is reached once: every access to it costs a call into the loader.
    ProcedureCacheEntry* const cache = procedureCache;
    ProcedureCacheEntry& entry = cache[procedureCacheSlot(meta, words)];
    if (entry.answers(meta, generation, words, name)) return {entry.procedure, entry.key};
    const auto found = procedures.find(name);
    if (found == procedures.end()) return {};
    const DecodedKey* key = &decodedKey(found->second.key);
    entry = ProcedureCacheEntry{&meta, generation, words, &found->first, &found->second, key};
    return {&found->second, key};
}

MetaObject::MetaObject(IBundle* bundle, const std::string& componentClass,
                       const std::string& interfaceClass, ComponentCreateFunction create,
                       bool singleton)
    : singleton_(singleton),
      componentClass_(componentClass),
      bundle_(bundle),
      create_(create),
      define_(std::make_unique<Record>(interfaceClass)) {
    featureSets_.push_back(std::make_unique<const FeatureSet>());
    features_.store(featureSets_.back().get(), std::memory_order_release);
    if (bundle_ != nullptr) bundle_->addRef();
}

MetaObject::~MetaObject() {
    procedureTablesChanged();
    for (auto& slot : answeredIds_) delete slot.load(std::memory_order_relaxed);
    if (bundle_ != nullptr) bundle_->release();
}

MetaObject& MetaObject::nil() {
    static MetaObject* nilMeta = new MetaObject(nullptr, "", "", nullptr, false);
    return *nilMeta;
}

void MetaObject::incRef() {
    if (isValid()) refCount_.fetch_add(1, std::memory_order_relaxed);
}

void MetaObject::decRef() {
    if (!isValid()) return;
    if (refCount_.fetch_sub(1, std::memory_order_acq_rel) <= 1) delete this;
}

void MetaObject::unload() {
    bundle_ = nullptr;
}

const std::string& MetaObject::interfaceClass() const {
    return define_->keyword();
}

BundleInfo MetaObject::bundleInfo() const {
    return bundle_ != nullptr ? BundleInfo(bundle_->name()) : BundleInfo();
}

ComponentInfo MetaObject::componentInfo() const {
    return ComponentInfo(componentClass_);
}

bool MetaObject::as(std::string_view id) const {
    if (bundle_ == nullptr) return false;
    for (const auto& slot : answeredIds_) {
        const std::string* known = slot.load(std::memory_order_acquire);
        if (known == nullptr) break;
        if (*known == id) return true;
    }
    if (!isKindOfClass(std::string(id), interfaceClass())) return false;
    // A class only gains relations: the answer stays true.
    auto answered = std::make_unique<std::string>(id);
    for (auto& slot : answeredIds_) {
        const std::string* expected = nullptr;
        if (slot.compare_exchange_strong(expected, answered.get(), std::memory_order_acq_rel)) {
            answered.release();
            break;
        }
        if (*expected == id) break;
    }
    return true;
}

IComponent* MetaObject::create(IComponent* parent) {
    if (bundle_ == nullptr || create_ == nullptr) return nullptr;
    return create_(this, parent);
}

std::wstring MetaObject::absPath(const std::wstring& relative) const {
    std::wstring base;
    if (bundle_ != nullptr) {
        base = bundle_->folder();
    } else {
        ansiToUnicode(componentClass_, base);
        const size_t cut = base.find_last_of(L"/\\");
        if (cut != std::wstring::npos) base.resize(cut);
    }
    if (relative.empty() || base.empty()) return base;
    std::wstring resolved;
    if (!getResourceUrl(base, resolved, true)) return base;
    std::error_code error;
    std::filesystem::path full =
        std::filesystem::absolute(nativePath(resolved + L"/" + relative), error);
    if (error) return base;
    return widePath(full.lexically_normal());
}

bool MetaObject::registerKpcCallBack(const std::string& name, const std::string& key,
                                     KpcCallback callback) {
    decodedKey(key);  // decoded now, not on the first call
    const bool added = procedures_.emplace(name, Procedure{key, callback, false}).second;
    if (added) procedureTablesChanged();
    return added;
}

bool MetaObject::registerHidingKpcCallBack(const std::string& name, const std::string& key,
                                           KpcCallback callback) {
    decodedKey(key);
    auto [it, added] = procedures_.emplace(name, Procedure{key, callback, true});
    if (!added) {
        if (it->second.hides) return false;
        it->second = Procedure{key, callback, true};
    }
    procedureTablesChanged();
    return true;
}

bool MetaObject::hasKpc(const std::string& name) const {
    return procedureNamed(*this, name) != nullptr;
}

bool MetaObject::getKpcKey(const std::string& name, std::string& key) const {
    const MetaObject::Procedure* procedure = procedureNamed(*this, name);
    if (procedure == nullptr) return false;
    key = procedure->key;
    return true;
}

bool MetaObject::hasKpcKeyed(const std::string& name, const std::string& key) const {
    const MetaObject::Procedure* procedure = procedureNamed(*this, name);
    return procedure != nullptr && procedure->key == key;
}

KpcCallback MetaObject::getKpc(const std::string& name) const {
    const MetaObject::Procedure* procedure = procedureNamed(*this, name);
    return procedure == nullptr ? nullptr : procedure->callback;
}

RESULT MetaObject::kpc(const std::string& name, IComponent* component, void** args) const {
    return callKpc(getKpc(name), name, component, args);
}

RESULT MetaObject::kpcFailed(const std::string& name) const {
    KIV_COMPONENT_LOG(L"kpc", 1, "MetaObject::kpc() 异常: " + componentClass_ + "::" + name);
    return RESULT_EXCEPTION;
}

void MetaObject::addFeature(const std::string& type) {
    addFeatures({type});
}

void MetaObject::addFeatures(const std::vector<std::string>& types) {
    if (!isValid()) return;
    const std::lock_guard<std::mutex> lock(featureLock_);
    std::unique_ptr<FeatureSet> next;
    for (const std::string& type : types) {
        std::set<std::string> seen;  // a parent chain that loops still ends
        std::string current = type;
        while (!current.empty() && seen.insert(current).second) {
            const FeatureDefine* define = featureDefineOf(current);
            if (define == nullptr) break;
            const FeatureSet& newest = next ? *next : publishedFeatures();
            if (newest.names.count(current) == 0) {
                if (!next) next = std::make_unique<FeatureSet>(FeatureSet{newest.names, {}});
                next->names.insert(current);
            }
            current = parentTypeOf(define);
        }
    }
    if (!next) return;
    next->index.reserve(next->names.size());
    for (const std::string& name : next->names) next->index.insert(std::string_view(name));
    featureSets_.push_back(std::move(next));
    features_.store(featureSets_.back().get(), std::memory_order_release);
}

bool MetaObject::hasFeature(std::string_view type) const {
    return publishedFeatures().index.count(type) != 0;
}

void MetaObject::addSignal(const EventId& id, bool response) {
    if (isValid()) signals_.emplace(id.name(), Signal{id, response});
}

bool MetaObject::hasSignal(const std::string& name, const std::string& mask) const {
    auto it = signals_.find(name);
    return it != signals_.end() && it->second.id.is(name, mask);
}

bool MetaObject::getSignalEventId(const std::string& name, EventId& id, bool& response) const {
    auto it = signals_.find(name);
    if (it == signals_.end()) return false;
    id = it->second.id;
    response = it->second.response;
    return true;
}

bool MetaObject::isResponseSignal(const std::string& name) const {
    auto it = signals_.find(name);
    return it != signals_.end() && it->second.response;
}

void MetaObject::addSignalSlot(const std::string& slotName, const EventId& id) {
    if (isValid() && !slotName.empty()) signalSlots_.emplace(slotName, id);
}

namespace {

bool slotDeclares(const std::map<std::string, EventId>& slots, const std::string& slotName,
                  const std::string& name, const std::string& mask) {
    auto it = slots.find(slotName);
    return it != slots.end() && it->second.is(name, mask);
}

bool slotEventId(const std::map<std::string, EventId>& slots, const std::string& slotName,
                 EventId& id) {
    auto it = slots.find(slotName);
    if (it == slots.end()) return false;
    id = it->second;
    return true;
}

}  // namespace

bool MetaObject::hasSignalSlot(const std::string& slotName, const std::string& name,
                               const std::string& mask) const {
    return slotDeclares(signalSlots_, slotName, name, mask);
}

bool MetaObject::getSignalSlotEventId(const std::string& slotName, EventId& id) const {
    return slotEventId(signalSlots_, slotName, id);
}

void MetaObject::addNotify(const EventId& id) {
    if (isValid()) notifies_.emplace(id.name(), id);
}

bool MetaObject::hasNotify(const std::string& name, const std::string& mask) const {
    return slotDeclares(notifies_, name, name, mask);
}

void MetaObject::addNotifySlot(const std::string& slotName, const EventId& id) {
    if (isValid()) notifySlots_.emplace(slotName, id);
}

bool MetaObject::hasNotifySlot(const std::string& slotName, const std::string& name,
                               const std::string& mask) const {
    return slotDeclares(notifySlots_, slotName, name, mask);
}

bool MetaObject::getNotifySlotEventId(const std::string& slotName, EventId& id) const {
    return slotEventId(notifySlots_, slotName, id);
}

void MetaObject::addPlugType(const std::string& plugName, const std::string& type, bool component) {
    if (!isValid() || plugName.empty() || type.empty()) return;
    plugTypes_.emplace(plugName, PlugType{type, component});
}

bool MetaObject::plugType(const std::string& plugName, std::string& type, bool& component) const {
    auto it = plugTypes_.find(plugName);
    if (it == plugTypes_.end()) return false;
    type = it->second.type;
    component = it->second.component;
    return true;
}

void MetaObject::addPlugslotType(const std::string& slotName, const std::string& type,
                                 bool singleton, bool component) {
    if (!isValid() || slotName.empty() || type.empty()) return;
    plugSlotTypes_.emplace(slotName, PlugSlotType{type, singleton, component});
}

bool MetaObject::plugslotType(const std::string& slotName, std::string& type, bool& singleton,
                              bool& component) const {
    auto it = plugSlotTypes_.find(slotName);
    if (it == plugSlotTypes_.end()) return false;
    type = it->second.type;
    singleton = it->second.singleton;
    component = it->second.component;
    return true;
}

void MetaObject::getSlotNameArray(std::vector<std::string>& names) const {
    for (const auto& slot : plugSlotTypes_) names.push_back(slot.first);
}

bool MetaObject::setDefine(Record& define, const KpcCallback* callbacks, int count) {
    std::string interfaceId;
    if (!metaReadText(define, "interface", interfaceId)) {
        define_->clearChildren();
        define_->clearProperty();
        return false;
    }
    define_->swap(define);
    define_->setKeyword(interfaceId);
    const Record& root = *define_;

    const Record& features = root.const_at("features");
    std::vector<std::string> declared;
    for (unsigned int i = 0; i < features.count(); ++i) {
        std::string name;
        if (metaReadText(features.const_at(i), "name", name) && !name.empty()) {
            declared.push_back(std::move(name));
        }
    }
    addFeatures(declared);

    const Record& properties = root.const_at("properties");
    for (unsigned int i = 0; i < properties.count(); ++i) {
        const Record& property = properties.const_at(i);
        std::string key;
        int index = 0;
        if (metaReadText(property, "get", key) && property.getValueByName("gi", index)) {
            registerMember(*this, "get" + property.keyword(), key,
                           callbackAt(callbacks, count, index), flagOf(property, "gethides"));
        }
        if (metaReadText(property, "set", key) && property.getValueByName("si", index)) {
            registerMember(*this, "set" + property.keyword(), key,
                           callbackAt(callbacks, count, index), flagOf(property, "sethides"));
        }
    }

    const Record& services = root.const_at("services");
    for (unsigned int i = 0; i < services.count(); ++i) {
        const Record& service = services.const_at(i);
        std::string key;
        int index = 0;
        if (metaReadText(service, "key", key) && service.getValueByName("methodindex", index)) {
            registerMember(*this, service.keyword(), key, callbackAt(callbacks, count, index),
                           flagOf(service, "hides"));
        }
    }

    const Record& signalDefines = root.const_at("signals");
    for (unsigned int i = 0; i < signalDefines.count(); ++i) {
        const Record& signal = signalDefines.const_at(i);
        std::string name;
        std::string key;
        if (metaReadText(signal, "signaltype", name) && metaReadText(signal, "key", key)) {
            bool response = false;
            if (!signal.getValueByName("response", response)) response = false;
            addSignal(EventId(name, key), response);
        }
    }

    const Record& signalSlots = root.const_at("signalslots");
    for (unsigned int i = 0; i < signalSlots.count(); ++i) {
        const Record& slot = signalSlots.const_at(i);
        std::string key;
        std::string name;
        int index = 0;
        if (metaReadText(slot, "key", key) && metaReadText(slot, "signaltype", name) &&
            slot.getValueByName("methodindex", index)) {
            addSignalSlot(slot.keyword(), EventId(name, key));
            registerMember(*this, slot.keyword(), key, callbackAt(callbacks, count, index),
                           flagOf(slot, "hides"));
        }
    }

    const Record& notifySlots = root.const_at("notifyslots");
    for (unsigned int i = 0; i < notifySlots.count(); ++i) {
        const Record& slot = notifySlots.const_at(i);
        std::string key;
        std::string name;
        int index = 0;
        if (metaReadText(slot, "key", key) && metaReadText(slot, "notifytype", name) &&
            slot.getValueByName("methodindex", index)) {
            addNotifySlot(slot.keyword(), EventId(name, key));
            registerMember(*this, slot.keyword(), key, callbackAt(callbacks, count, index),
                           flagOf(slot, "hides"));
        }
    }

    const Record& plugs = root.const_at("plugs");
    for (unsigned int i = 0; i < plugs.count(); ++i) {
        const Record& plug = plugs.const_at(i);
        std::string type;
        if (metaReadText(plug, "component", type)) {
            addPlugType(plug.keyword(), type, true);
        } else if (metaReadText(plug, "feature", type)) {
            addPlugType(plug.keyword(), type, false);
        }
    }

    const Record& plugSlots = root.const_at("plugslots");
    for (unsigned int i = 0; i < plugSlots.count(); ++i) {
        const Record& slot = plugSlots.const_at(i);
        bool singleton = false;
        if (!slot.getValueByName("singleton", singleton)) continue;
        std::string type;
        if (readAnyText(slot, "component", type)) {
            addPlugslotType(slot.keyword(), type, singleton, true);
        } else if (metaReadText(slot, "feature", type)) {
            addPlugslotType(slot.keyword(), type, singleton, false);
        }
    }
    return true;
}

bool MetaObject::addPropertyDefine(const std::string& name, const Record& property) {
    if (!property.isValid()) return false;
    const Variant& get = property.getValueByName("get");
    const Variant& set = property.getValueByName("set");
    if (!get.isValid() && !set.isValid()) return false;
    Record& entry = define_->get("properties").get(name);
    entry.setValueByName("set", set);
    entry.setValueByName("get", get);
    entry.setValueByName("ps", property.getValueByName("ps"));
    return true;
}

const Record& MetaObject::getPropertyDefine(const std::string& name) const {
    return define_->const_at("properties").const_at(name);
}

const Record& MetaObject::allPropertyDefines() const {
    return define_->const_at("properties");
}

const Record& MetaObject::designDefines() const {
    return define_->const_at("design");
}

bool MetaObject::hasProperty(const std::string& name, const std::string& type,
                             const std::string& key) const {
    const Record& property = getPropertyDefine(name);
    if (!property.isValid()) return false;
    std::string declared;
    if (!type.empty()) {
        return metaReadText(property, type.c_str(), declared) && (key.empty() || declared == key);
    }
    if (key.empty()) return true;
    return (metaReadText(property, "get", declared) && declared == key) ||
           (metaReadText(property, "set", declared) && declared == key);
}

bool MetaObject::hasService(const std::string& name, const std::string& key) const {
    const Record& service = define_->const_at("services").const_at(name);
    if (!service.isValid()) return false;
    std::string declared;
    return key.empty() || (metaReadText(service, "key", declared) && declared == key);
}

}  // namespace kiv
