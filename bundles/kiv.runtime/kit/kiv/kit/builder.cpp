#include "kiv/kit/builder.h"

#include "kiv/data/record.h"
#include "kiv/kit/description.h"

namespace kiv::kit {

namespace detail {

PropertyEntry& propertyIn(std::vector<PropertyEntry>& properties, const std::string& name,
                          const std::string& ps) {
    for (PropertyEntry& property : properties) {
        if (property.name != name) continue;
        if (property.ps.empty()) property.ps = ps;
        return property;
    }
    PropertyEntry added;
    added.name = name;
    added.ps = ps;
    properties.push_back(std::move(added));
    return properties.back();
}

ProcedureEntry procedureEntry(const std::string& owner, std::string_view name, std::string_view key,
                              std::string_view ps, KpcCallback stub, StubSignature signature) {
    ProcedureEntry entry;
    entry.owner = owner;
    entry.name = name;
    entry.key = key;
    entry.ps = ps;
    entry.stub = stub;
    entry.signature = signature;
    return entry;
}

void addProcedure(const std::string& owner, std::vector<ProcedureEntry>& procedures,
                  std::string_view name, std::string_view key, std::string_view ps,
                  KpcCallback stub, StubSignature signature) {
    procedures.push_back(procedureEntry(owner, name, key, ps, stub, signature));
}

void addAccessor(const std::string& owner, std::vector<PropertyEntry>& properties, bool setter,
                 std::string_view property, std::string_view key, std::string_view ps,
                 KpcCallback stub, StubSignature signature) {
    const std::string name(property);
    PropertyEntry& entry = propertyIn(properties, name, std::string(ps));
    (setter ? entry.set : entry.get) =
        procedureEntry(owner, (setter ? "set" : "get") + name, key, ps, stub, signature);
}

void setRecordKeys(std::vector<PropertyEntry>& properties, std::string_view property,
                   std::string_view ps, std::initializer_list<const char*> recordKeys) {
    propertyIn(properties, std::string(property), std::string(ps))
        .recordKeys.assign(recordKeys.begin(), recordKeys.end());
}

}  // namespace detail

data::Record& FeatureBuilder::define() {
    return declaration_.features->at(index_);
}

FeatureBuilder& FeatureBuilder::service(const std::string& name, const std::string& key) {
    define().get("services").push(name).setValueByName("key", key);
    return *this;
}

FeatureBuilder& FeatureBuilder::property(const std::string& name, const std::string& getKey,
                                         const std::string& setKey) {
    data::Record& property = define().get("properties").push(name);
    if (!getKey.empty()) property.setValueByName("get", getKey);
    if (!setKey.empty()) property.setValueByName("set", setKey);
    return *this;
}

FeatureBuilder& FeatureBuilder::signal(const std::string& name, const std::string& signalId,
                                       const std::string& key, bool response) {
    data::Record& signal = define().get("signals").push(name);
    signal.setValueByName("signaltype", signalId);
    signal.setValueByName("key", key);
    signal.setValueByName("response", response);
    return *this;
}

FeatureBuilder& FeatureBuilder::signalSlot(const std::string& name, const std::string& signalId,
                                           const std::string& key) {
    data::Record& slot = define().get("signalslots").push(name);
    slot.setValueByName("signaltype", signalId);
    slot.setValueByName("key", key);
    return *this;
}

FeatureBuilder& FeatureBuilder::notifySlot(const std::string& name, const std::string& notifyId,
                                           const std::string& key) {
    data::Record& slot = define().get("notifyslots").push(name);
    slot.setValueByName("notifytype", notifyId);
    slot.setValueByName("key", key);
    return *this;
}

FeatureBuilder& FeatureBuilder::plug(const std::string& name, const TypeRef& type) {
    writePlugType(define().get("plugs").push(name), type);
    return *this;
}

FeatureBuilder& FeatureBuilder::plugSlot(const std::string& name, const TypeRef& type,
                                         bool singleton) {
    data::Record& slot = define().get("plugslots").push(name);
    slot.setValueByName("singleton", singleton);
    writePlugType(slot, type);
    return *this;
}

BundleBuilder& BundleBuilder::name(const std::string& name) {
    declaration_.name = name;
    if (declaration_.signalOwner.empty()) declaration_.signalOwner = name;
    return *this;
}

BundleBuilder& BundleBuilder::signalOwner(const std::string& owner) {
    declaration_.signalOwner = owner;
    return *this;
}

std::size_t BundleBuilder::addInterface(const std::string& id, const std::string& parent) {
    InterfaceEntry entry;
    entry.id = id;
    entry.parent = parent;
    declaration_.interfaces.push_back(std::move(entry));
    return declaration_.interfaces.size() - 1;
}

BundleBuilder& BundleBuilder::rawService(const std::string& name, const std::string& key,
                                         const std::string& ps, BundleServiceFunction function) {
    declaration_.services.push_back(ServiceEntry{name, key, ps, function, StubSignature{}});
    return *this;
}

BundleBuilder& BundleBuilder::threadGate(ThreadGate gate) {
    declaration_.threadGate = gate;
    return *this;
}

BundleBuilder& BundleBuilder::onStart(StartHook hook) {
    declaration_.onStart = hook;
    return *this;
}

BundleBuilder& BundleBuilder::onStop(StopHook hook) {
    declaration_.onStop = hook;
    return *this;
}

FeatureBuilder BundleBuilder::feature(const std::string& id, const std::string& parent) {
    data::Record& define = declaration_.features->push("feature");
    define.setValueByName("name", id);
    if (!parent.empty()) define.setValueByName("parent", parent);
    return FeatureBuilder(declaration_, declaration_.features->count() - 1);
}

BundleBuilder& BundleBuilder::signal(const std::string& id, const std::string& key,
                                     const std::string& ps, bool response) {
    declaration_.signals.push_back(EventDefineEntry{id, key, ps, std::string(), response});
    return *this;
}

BundleBuilder& BundleBuilder::notification(const std::string& id, const std::string& key,
                                           const std::string& ps, const std::string& topic,
                                           bool response) {
    declaration_.notifications.push_back(EventDefineEntry{id, key, ps, topic, response});
    return *this;
}

BundleBuilder& BundleBuilder::enumDefine(
    const std::string& name, std::initializer_list<std::pair<const char*, int>> values) {
    data::Record& define = declaration_.enumDefines->push(name);
    for (const auto& [member, value] : values) define.push(member).setValueByName("value", value);
    return *this;
}

BundleBuilder& BundleBuilder::structDefine(
    const std::string& name, std::initializer_list<std::pair<const char*, const char*>> fields) {
    data::Record& define = declaration_.structDefines->push(name);
    for (const auto& [field, type] : fields) {
        define.push(field).setValueByName("type", std::string(type));
    }
    return *this;
}

BundleBuilder& BundleBuilder::resource(const char* section, const std::string& name,
                                       const std::wstring& path) {
    declaration_.resources.push_back(ResourceEntry{section, name, path});
    return *this;
}

BundleBuilder& BundleBuilder::file(const std::string& name, const std::wstring& path) {
    return resource("files", name, path);
}

BundleBuilder& BundleBuilder::icon(const std::string& name, const std::wstring& path) {
    return resource("icons", name, path);
}

BundleBuilder& BundleBuilder::image(const std::string& name, const std::wstring& path) {
    return resource("images", name, path);
}

BundleBuilder& BundleBuilder::module(const std::string& name, const std::wstring& path) {
    return resource("modules", name, path);
}

BundleBuilder& BundleBuilder::value(const std::string& name, const data::Variant& value) {
    declaration_.values.push_back(DataEntry{name, value});
    return *this;
}

BundleBuilder& BundleBuilder::known(std::initializer_list<std::string> ids) {
    declaration_.known.insert(ids.begin(), ids.end());
    return *this;
}

PublishedComponent& BundleBuilder::publication(const std::string& classId, bool described) {
    for (PublishedComponent& component : declaration_.published) {
        if (component.classId == classId && component.described == described) return component;
    }
    declaration_.published.push_back(PublishedComponent{classId, {}, described});
    return declaration_.published.back();
}

BundleBuilder& BundleBuilder::publish(const std::string& classId,
                                      std::initializer_list<std::string> procedures) {
    PublishedComponent& component = publication(classId, true);
    for (const std::string& procedure : procedures) {
        component.services.push_back(PublishedService{procedure, std::string()});
    }
    return *this;
}

BundleBuilder& BundleBuilder::publishAs(const std::string& classId, const std::string& procedure,
                                        const std::string& fullName) {
    publication(classId, true).services.push_back(PublishedService{procedure, fullName});
    return *this;
}

BundleBuilder& BundleBuilder::remoteServices(std::initializer_list<std::string> fullNames) {
    for (const std::string& fullName : fullNames) {
        const std::size_t dot = fullName.rfind('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == fullName.size()) {
            declaration_.mistakes.push_back(fullName +
                                            ": a remote service is a class id, '.', "
                                            "a procedure");
            continue;
        }
        publication(fullName.substr(0, dot), false)
            .services.push_back(PublishedService{fullName.substr(dot + 1), std::string()});
    }
    return *this;
}

BundleBuilder& BundleBuilder::remoteServicesAs(
    const std::string& classId,
    std::initializer_list<std::pair<std::string, std::string>> procedures) {
    PublishedComponent& component = publication(classId, false);
    for (const auto& [procedure, fullName] : procedures) {
        component.services.push_back(PublishedService{procedure, fullName});
    }
    return *this;
}

}  // namespace kiv::kit
