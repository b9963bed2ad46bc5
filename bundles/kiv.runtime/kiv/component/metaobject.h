#pragma once
// The description of one component class: identity, factory, procedures, features, events,
// plugs and the definition record.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "kiv/base/result.h"
#include "kiv/component/eventid.h"
#include "kiv/component/ibundle.h"
#include "kivcommon/api.h"

namespace kiv {

class ComponentInfo;
class IComponent;
namespace data {
class Record;
}  // namespace data

// A procedure callback: the component and a procedure argument array.
using KpcCallback = RESULT (*)(IComponent* component, void** args);

// Describes one component class. Filled while its bundle loads, then only read. Counted:
// components and owners hold references; the last decRef destroys it.
class KIV_API MetaObject {
public:
    struct Procedure {
        std::string key;
        KpcCallback callback = nullptr;
        bool hides = false;
    };
    struct Signal {
        EventId id;
        bool response = false;
    };
    struct PlugSlotType {
        std::string type;
        bool singleton = false;
        bool component = false;
    };
    struct PlugType {
        std::string type;
        bool component = false;
    };

    MetaObject(IBundle* bundle, const std::string& componentClass,
               const std::string& interfaceClass, ComponentCreateFunction create, bool singleton);
    ~MetaObject();
    MetaObject(const MetaObject&) = delete;
    MetaObject& operator=(const MetaObject&) = delete;

    static MetaObject& nil();
    bool isValid() const { return this != &nil(); }

    void incRef();
    // Destroys the meta object when the count was 1 or less, else lowers it by one.
    void decRef();
    int32_t refCount() const { return refCount_.load(std::memory_order_relaxed); }
    // The bundle is going away: forget it.
    void unload();

    const std::string& componentClass() const { return componentClass_; }
    const std::string& interfaceClass() const;
    data::Record& define() { return *define_; }
    const data::Record& define() const { return *define_; }
    bool isSingleton() const { return singleton_; }
    bool isProxy() const { return create_ == nullptr; }
    IBundle* bundle() const { return bundle_; }
    BundleInfo bundleInfo() const;
    ComponentInfo componentInfo() const;

    // False without a bundle; else whether `id` is a kind of the interface id. An id once
    // answered is remembered, so that later questions skip the class relation table.
    bool as(std::string_view id) const;
    // Null without a bundle or create function.
    IComponent* create(IComponent* parent);
    std::wstring absPath(const std::wstring& relative) const;

    // Procedures.
    // First come: false when the name is registered already.
    bool registerKpcCallBack(const std::string& name, const std::string& key, KpcCallback callback);
    // A derived interface's procedure: takes the place of an inherited one of the same name;
    // false when another hiding procedure holds the name.
    bool registerHidingKpcCallBack(const std::string& name, const std::string& key,
                                   KpcCallback callback);
    bool hasKpc(const std::string& name) const;
    bool getKpcKey(const std::string& name, std::string& key) const;
    // Whether the procedure `name` exists with the key `key` (no copy of the key).
    bool hasKpcKeyed(const std::string& name, const std::string& key) const;
    KpcCallback getKpc(const std::string& name) const;
    RESULT kpc(const std::string& name, IComponent* component, void** args) const;
    // Calls a callback found by getKpc(name) as kpc does; RESULT_NONE for a null one.
    RESULT callKpc(KpcCallback callback, const std::string& name, IComponent* component,
                   void** args) const {
        if (callback == nullptr) return RESULT_NONE;
        try {
            return callback(component, args);
        } catch (...) {
            return kpcFailed(name);
        }
    }

    // Features, ancestors included. A feature match records one on a class that other threads
    // read at the same time: each addition publishes a new set, the ones before stay alive.
    void addFeature(const std::string& type);
    // Answered by a hash of the name: feature names share long prefixes, which a walk of the
    // ordered set compares again at every step.
    bool hasFeature(std::string_view type) const;

    // Events.
    void addSignal(const EventId& id, bool response);
    bool hasSignal(const std::string& name, const std::string& mask) const;
    bool getSignalEventId(const std::string& name, EventId& id, bool& response) const;
    // Whether the signal `name` is declared with the response flag (no copy of its id).
    bool isResponseSignal(const std::string& name) const;
    void addSignalSlot(const std::string& slotName, const EventId& id);
    bool hasSignalSlot(const std::string& slotName, const std::string& name,
                       const std::string& mask) const;
    bool getSignalSlotEventId(const std::string& slotName, EventId& id) const;
    void addNotify(const EventId& id);
    bool hasNotify(const std::string& name, const std::string& mask) const;
    void addNotifySlot(const std::string& slotName, const EventId& id);
    bool hasNotifySlot(const std::string& slotName, const std::string& name,
                       const std::string& mask) const;
    bool getNotifySlotEventId(const std::string& slotName, EventId& id) const;

    // Plugs.
    void addPlugType(const std::string& plugName, const std::string& type, bool component);
    bool plugType(const std::string& plugName, std::string& type, bool& component) const;
    void addPlugslotType(const std::string& slotName, const std::string& type, bool singleton,
                         bool component);
    bool plugslotType(const std::string& slotName, std::string& type, bool& singleton,
                      bool& component) const;
    void getSlotNameArray(std::vector<std::string>& names) const;

    // Definition. `callbacks` (of `count` entries) may be null.
    bool setDefine(data::Record& define, const KpcCallback* callbacks, int count);
    bool addPropertyDefine(const std::string& name, const data::Record& property);
    const data::Record& getPropertyDefine(const std::string& name) const;
    const data::Record& allPropertyDefines() const;
    const data::Record& designDefines() const;
    // A property `name` declared in the definition; when `type` ("get" or "set") is given it
    // must declare that accessor, and when `key` is given with that method key.
    bool hasProperty(const std::string& name, const std::string& type = std::string(),
                     const std::string& key = std::string()) const;
    // A service `name` declared in the definition, with method key `key` when one is given.
    bool hasService(const std::string& name, const std::string& key = std::string()) const;

    // The tables, for the feature definitions and the event system.
    const std::map<std::string, Procedure>& procedures() const { return procedures_; }
    const std::set<std::string, std::less<>>& features() const { return publishedFeatures().names; }
    const std::map<std::string, Signal>& signalTable() const { return signals_; }
    const std::map<std::string, EventId>& signalSlots() const { return signalSlots_; }
    const std::map<std::string, EventId>& notifies() const { return notifies_; }
    const std::map<std::string, EventId>& notifySlots() const { return notifySlots_; }
    const std::map<std::string, PlugSlotType>& plugSlotTypes() const { return plugSlotTypes_; }
    const std::map<std::string, PlugType>& plugTypes() const { return plugTypes_; }

private:
    // The names and a hash index of views of them; never changed once published.
    struct FeatureSet {
        std::set<std::string, std::less<>> names;
        std::unordered_set<std::string_view> index;
    };
    const FeatureSet& publishedFeatures() const {
        return *features_.load(std::memory_order_acquire);
    }
    // Each type with its parent chain; one new set published when any was new.
    void addFeatures(const std::vector<std::string>& types);
    // Logs a procedure that threw; RESULT_EXCEPTION.
    RESULT kpcFailed(const std::string& name) const;

    bool singleton_;
    std::string componentClass_;
    std::map<std::string, Procedure> procedures_;
    std::atomic<const FeatureSet*> features_;
    std::vector<std::unique_ptr<const FeatureSet>> featureSets_;  // all published, newest last
    std::mutex featureLock_;                                      // guards additions
    std::map<std::string, Signal> signals_;
    std::map<std::string, EventId> signalSlots_;
    std::map<std::string, EventId> notifies_;
    std::map<std::string, EventId> notifySlots_;
    std::map<std::string, PlugSlotType> plugSlotTypes_;
    std::map<std::string, PlugType> plugTypes_;
    IBundle* bundle_;
    ComponentCreateFunction create_;
    std::atomic<int32_t> refCount_{0};
    std::unique_ptr<data::Record> define_;
    static constexpr int kAnsweredIds = 4;
    mutable std::atomic<const std::string*> answeredIds_[kAnsweredIds] = {};
};

}  // namespace kiv
