// The module component: the registrations that map the module's interface onto its parts.

#include <set>

#include "kiv/component/componentfactory.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/metaobject.h"
#include "kiv/module/definitionfields.h"
#include "kiv/module/modulecomponent.h"
#include "kiv/module/modulelog.h"
#include "kiv/module/moduleprocedures.h"
#include "kiv/module/partdescription.h"

namespace newmodule {

using kiv::EventId;
using kiv::MetaObject;
using kiv::data::Record;

namespace {

bool isModuleProcedure(const std::string& name) {
    return moduleProcedureOf(name) != ModuleProcedure::None;
}

}  // namespace

template <class T, class... Args>
T& ModuleComponent::makeConnector(Args&&... args) {
    auto connector = std::make_unique<T>(std::forward<Args>(args)...);
    T& made = *connector;
    connectors_.push_back(std::move(connector));
    return made;
}

template <class Table>
bool ModuleComponent::loopsBack(const Table& table, const std::string& name, std::string inner,
                                bool plugs) const {
    for (size_t step = 0; step <= table.size(); ++step) {
        if (plugs && (inner.empty() || inner == "scene")) return false;
        if (inner == name) return true;
        auto it = table.find(inner);
        if (it == table.end() || it->second->part != &ownPart_) return false;
        inner = it->second->innerName;
    }
    return true;
}

bool ModuleComponent::callsBackTo(const std::string& name, const std::string& inner) const {
    std::set<std::string> seen;
    std::vector<std::string> pending{inner};
    while (!pending.empty()) {
        const std::string current = pending.back();
        pending.pop_back();
        // The order of the module's procedure dispatch.
        if (isModuleProcedure(current)) continue;
        if (current == name) return true;
        if (!seen.insert(current).second) continue;
        auto slot = signalSlots_.find(current);
        if (slot != signalSlots_.end()) {
            for (const auto& target : slot->second->targets) {
                if (target.part == &ownPart_) pending.push_back(target.slot);
            }
            continue;
        }
        if (scriptProcedures_.count(current) != 0) continue;
        auto service = services_.find(current);
        if (service != services_.end() && service->second->part == &ownPart_) {
            pending.push_back(service->second->innerName);
        }
    }
    return false;
}

bool ModuleComponent::registerInterfaceProperty(Part* part, const std::string& name,
                                                const std::string& inner) {
    if (part == nullptr) return false;
    if (kiv::IComponent* component = part->component()) {
        return registerPropertyFromClass(part, part->classId, name, inner,
                                         &component->metaObject());
    }
    if (part->has(Part::kFeature)) {
        return registerPropertyFromFeature(part, part->featureType, name, inner,
                                           kiv::findFeatureDefine(part->featureType, true));
    }
    return registerPropertyFromClass(
        part, part->classId, name, inner,
        kiv::ComponentFactory::instance().findMetaObject(part->classId));
}

bool ModuleComponent::registerPropertyFromClass(Part* part, const std::string& classId,
                                                const std::string& name, const std::string& inner,
                                                const MetaObject* meta) {
    if (meta == nullptr) {
        NMODULE_LOG("注册属性: 不能找到Component定义", classId, "", "");
        return false;
    }
    bool made = false;
    for (const char* prefix : {"set", "get"}) {
        std::string key;
        if (meta->getKpcKey(prefix + inner, key)) {
            made = addPropertyAccessor(part, prefix, name, inner, key) || made;
        }
    }
    return finishProperty(part, name, inner, made);
}

bool ModuleComponent::registerPropertyFromFeature(Part* part, const std::string& featureType,
                                                  const std::string& name, const std::string& inner,
                                                  const kiv::FeatureDefine* define) {
    if (define == nullptr) {
        NMODULE_LOG("注册属性: 不能找到Feature定义", featureType, "", "");
        return false;
    }
    const Record& property = define->define().const_at("properties").const_at(inner);
    if (!property.isValid()) {
        NMODULE_LOG("注册属性: 不能找到Feature定义中的属性", featureType, inner, "");
        return false;
    }
    bool made = false;
    for (const char* prefix : {"get", "set"}) {
        if (const std::string* key = stringField(property, prefix)) {
            made = addPropertyAccessor(part, prefix, name, inner, *key) || made;
        }
    }
    return finishProperty(part, name, inner, made);
}

bool ModuleComponent::addPropertyAccessor(Part* part, const std::string& prefix,
                                          const std::string& name, const std::string& inner,
                                          const std::string& key) {
    if (!meta_->registerKpcCallBack(prefix + name, key, nullptr)) return false;
    mapService(part, prefix + name, prefix + inner);
    return true;
}

void ModuleComponent::mapService(Part* part, const std::string& name, const std::string& inner) {
    auto& connector = makeConnector<InterfaceServiceConnector>(part, inner);
    part->addConnector(inner, &connector);
    services_.emplace(name, &connector);
}

bool ModuleComponent::finishProperty(Part* part, const std::string& name, const std::string& inner,
                                     bool accessorMade) {
    if (!accessorMade) {
        NMODULE_LOG("注册属性: 注册映射的属性错误", name, "to " + inner, "");
        return false;
    }
    auto& property = makeConnector<InterfacePropertyConnector>(part, inner);
    part->addConnector(inner, &property);
    properties_.emplace(name, &property);
    return true;
}

bool ModuleComponent::registerInterfaceService(Part* part, const std::string& name,
                                               const std::string& inner) {
    if (part == nullptr) return false;
    // A procedure of the module mapped back onto itself would call itself without end.
    if (part == &ownPart_ && callsBackTo(name, inner)) return false;
    if (kiv::IComponent* component = part->component()) {
        return registerServiceFromClass(part, name, inner, &component->metaObject());
    }
    if (part->has(Part::kFeature)) {
        return registerServiceFromFeature(part, name, inner,
                                          kiv::findFeatureDefine(part->featureType, true));
    }
    return registerServiceFromClass(
        part, name, inner, kiv::ComponentFactory::instance().findMetaObject(part->classId));
}

bool ModuleComponent::registerServiceFromClass(Part* part, const std::string& name,
                                               const std::string& inner, const MetaObject* meta) {
    std::string key;
    if (meta == nullptr || !meta->getKpcKey(inner, key)) return false;
    std::string declared;
    const bool same = meta_->getKpcKey(name, declared) && declared == key;
    if (!same && !meta_->registerKpcCallBack(name, key, nullptr)) return false;
    mapService(part, name, inner);
    return true;
}

bool ModuleComponent::registerServiceFromFeature(Part* part, const std::string& name,
                                                 const std::string& inner,
                                                 const kiv::FeatureDefine* define) {
    if (define == nullptr) return false;
    const std::string* key =
        stringField(define->define().const_at("services").const_at(inner), "key");
    if (key == nullptr) return false;
    std::string declared;
    const bool keyless = meta_->getKpcKey(name, declared) && declared.empty();
    if (!keyless && !meta_->registerKpcCallBack(name, *key, nullptr)) return false;
    if (part != nullptr) mapService(part, name, inner);
    return true;
}

bool ModuleComponent::registerInterfaceSignal(Part* part, const std::string& name,
                                              const std::string& reference,
                                              const std::string& type) {
    // Keyed by its type, a module signal mapped onto the module itself would reach itself.
    if (part == nullptr || part == &ownPart_) return false;
    const PartDescription description = describePart(*part);
    EventId id;
    bool response = false;
    if (description.meta != nullptr) {
        auto declared = description.meta->signalTable().find(type);
        if (declared == description.meta->signalTable().end()) return true;
        id = declared->second.id;
        response = declared->second.response;
    } else if (!description.isFeature) {
        return true;
    } else if (description.define == nullptr) {
        NMODULE_LOG("错误: 没有找到feature定义", part->featureType, part->name, "");
        return false;
    } else if (!description.define->getSignalEventId(name, id, response)) {
        NMODULE_LOG("错误: 没有找到信号槽定义", part->featureType, part->name, name);
        return false;
    }
    auto& connector = makeConnector<InterfaceSignalConnector>(part, reference, id);
    part->addConnector(reference, &connector);
    signals_.emplace(type, &connector);
    meta_->addSignal(id, response);
    return true;
}

bool ModuleComponent::registerInterfaceSignalSlot(Part* part, const std::string& name,
                                                  const std::string& reference) {
    if (part == nullptr) return false;
    if (part == &ownPart_ && callsBackTo(name, reference)) return false;
    const PartDescription description = describePart(*part);
    EventId id;
    if (description.meta != nullptr) {
        if (!description.meta->getSignalSlotEventId(reference, id)) return true;
    } else if (!description.isFeature) {
        return true;
    } else if (description.define == nullptr) {
        NMODULE_LOG("错误: 没有找到feature定义", part->featureType, part->name, "");
        return false;
    } else if (!description.define->getSignalSlotEventId(name, id)) {
        NMODULE_LOG("错误: 没有找到信号槽定义", part->featureType, part->name, name);
        return false;
    }
    InterfaceSignalSlotConnector* connector;
    auto existing = signalSlots_.find(name);
    if (existing == signalSlots_.end()) {
        connector = &makeConnector<InterfaceSignalSlotConnector>(id);
        signalSlots_.emplace(name, connector);
        meta_->addSignalSlot(name, id);
        meta_->registerKpcCallBack(name, id.mask(), nullptr);
    } else {
        connector = existing->second;
    }
    connector->targets.push_back({part, reference});
    part->addConnector(reference, connector);
    return true;
}

bool ModuleComponent::registerInterfaceFeature(const std::string& type) {
    const kiv::FeatureDefine* define = kiv::findFeatureDefine(type, true);
    if (define == nullptr) {
        NMODULE_LOG("注册接口feature: 没有找到feature定义", type, "", "");
        return false;
    }
    const Record& signals = define->define().const_at("signals");
    for (unsigned i = 0; i < signals.count(); ++i) {
        const Record& signal = signals.const_at(i);
        const std::string* signalType = stringField(signal, "signaltype");
        const std::string* key = stringField(signal, "key");
        if (signalType && key)
            meta_->addSignal(EventId(*signalType, *key), boolField(signal, "response", false));
    }
    const Record& slots = define->define().const_at("plugslots");
    for (unsigned i = 0; i < slots.count(); ++i) {
        const Record& slot = slots.const_at(i);
        const bool singleton = boolField(slot, "singleton", true);
        const std::string component = textField(slot, "component");
        const std::string* feature = stringField(slot, "feature");
        if (!component.empty()) {
            meta_->addPlugslotType(slot.keyword(), component, singleton, true);
        } else if (feature != nullptr) {
            meta_->addPlugslotType(slot.keyword(), *feature, singleton, false);
        }
    }
    const Record& notifySlots = define->define().const_at("notifyslots");
    for (unsigned i = 0; i < notifySlots.count(); ++i) {
        const Record& slot = notifySlots.const_at(i);
        const std::string* notifyType = stringField(slot, "notifytype");
        const std::string* key = stringField(slot, "key");
        if (notifyType == nullptr || key == nullptr) continue;
        meta_->addNotifySlot(slot.keyword(), EventId(*notifyType, *key));
        meta_->registerKpcCallBack(slot.keyword(), *key, nullptr);
    }
    if (!type.empty() && kiv::findFeatureDefine(type, true) != nullptr) meta_->addFeature(type);
    return true;
}

bool ModuleComponent::addInterfacePlug(const std::string& name, const std::string& type,
                                       bool isComponent) {
    meta_->addPlugType(name, type, isComponent);
    return true;
}

bool ModuleComponent::addInterfacePlugSlot(const std::string& name, const std::string& type,
                                           bool singleton, bool isComponent) {
    meta_->addPlugslotType(name, type, singleton, isComponent);
    return true;
}

bool ModuleComponent::registerInterfacePlug(Part* part, const std::string& name,
                                            const std::string& reference, const std::string& type,
                                            bool isComponent) {
    if (part == nullptr) return false;
    if (part == &ownPart_ && loopsBack(plugs_, name, reference, true)) return false;
    auto& connector = makeConnector<InterfacePlugConnector>(part, reference);
    part->addConnector(reference, &connector);
    plugs_.emplace(name, &connector);
    return addInterfacePlug(name, type, isComponent);
}

bool ModuleComponent::registerInterfacePlugSlot(Part* part, const std::string& name,
                                                const std::string& reference,
                                                const std::string& type, bool singleton,
                                                bool isComponent) {
    if (part == nullptr) return false;
    if (part == &ownPart_ && loopsBack(plugSlots_, name, reference, false)) return false;
    auto& connector = makeConnector<InterfacePlugSlotConnector>(part, reference);
    part->addConnector(reference, &connector);
    plugSlots_.emplace(name, &connector);
    return addInterfacePlugSlot(name, type, singleton, isComponent);
}

InsidePlugConnector& ModuleComponent::addInsidePlugConnector(Part* from, const std::string& plug,
                                                             Part* to, const std::string& slot) {
    auto& connector = makeConnector<InsidePlugConnector>(from, plug, to, slot);
    from->addConnector(plug, &connector);
    to->addConnector(slot, &connector);
    connector.connect(*from);
    return connector;
}

InsideSignalConnector& ModuleComponent::addInsideSignalConnector(const EventId& id, Part* from,
                                                                 const std::string& plug, Part* to,
                                                                 const std::string& slot,
                                                                 bool post) {
    auto& connector = makeConnector<InsideSignalConnector>(id, from, plug, to, slot, post);
    from->addConnector(plug, &connector);
    to->addConnector(slot, &connector);
    connector.connect(*from);
    return connector;
}

}  // namespace newmodule
