// The module component: procedures, properties and plugs, forwarded to the inner parts or the
// script, and the module's own procedures.

#include <exception>

#include "kiv/component/componentlog.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/module/modulecomponent.h"
#include "kiv/module/moduleprocedures.h"
#include "kiv/module/scriptholder.h"
#include "kiv/runtime/globals.h"

namespace newmodule {

using kiv::IComponent;
using kiv::ProcArgs;
using kiv::RESULT;
using kiv::data::Record;

namespace {

template <class T>
T* argument(void** args, int index) {
    return static_cast<T*>(args[index]);
}

// The first `n` arguments are there and none is null.
bool hasAtLeastArguments(void** args, int64_t n) {
    if (ProcArgs::countOf(args) < n) return false;
    for (int64_t i = 1; i <= n; ++i) {
        if (args[i] == nullptr) return false;
    }
    return true;
}

// The live component of the named entry of a table of parts, written to the out argument.
RESULT answerComponent(Part* part, IComponent** out) {
    IComponent* component = part != nullptr ? part->component() : nullptr;
    *out = component;
    return component != nullptr ? kiv::RESULT_OK : kiv::RESULT_NONE;
}

bool supportsSaveStatus(IComponent* component) {
    bool supported = false;
    ProcArgs args;
    args.push(&supported);
    component->kpc("getSupportSaveStatus", args.data());
    return supported;
}

RESULT callWithRecord(IComponent* component, const char* procedure, Record& record) {
    ProcArgs args;
    args.push(&record);
    return component->kpc(procedure, args.data());
}

bool isEmptyRecord(const Record& record) {
    return record.propertyCount() == 0 && record.count() == 0;
}

}  // namespace

bool ModuleComponent::supportKpc(const std::string& name) const {
    if (meta_->hasKpc(name)) return true;
    kiv::vm::IScript* script = engine();
    return script != nullptr && script->supportKpc(name);
}

RESULT ModuleComponent::kpc(const std::string& name, void** args) {
    try {
        return dispatch(name, args);
    } catch (...) {
        try {
            KIV_COMPONENT_LOG(L"kpc", 1,
                              "Module::kpc() 异常: " + meta_->componentClass() + "::" + name);
        } catch (...) {
            KIV_COMPONENT_LOG(L"kpc", 1, "Module::kpc() 异常: module已经不正确");
        }
        return kiv::RESULT_NONE;
    }
}

RESULT ModuleComponent::dispatch(const std::string& name, void** args) {
    switch (moduleProcedureOf(name)) {
        case ModuleProcedure::GetComponentByPath:
        case ModuleProcedure::GetMemberByName: {
            if (!hasAtLeastArguments(args, 2)) return kiv::RESULT_NONE;
            const std::string& key = *argument<std::string>(args, 1);
            Part* found = name == "getComponentByPath" ? findInnerPart(key) : partByKeyword(key);
            return answerComponent(found, argument<IComponent*>(args, 2));
        }
        case ModuleProcedure::ActiveModule:
            return activeModule();
        case ModuleProcedure::RunModule:
            return runModule();
        case ModuleProcedure::SetSaveStatus:
            return hasAtLeastArguments(args, 1) ? setSaveStatus(*argument<Record>(args, 1))
                                                : kiv::RESULT_NONE;
        case ModuleProcedure::GetSaveStatus:
            return hasAtLeastArguments(args, 1) ? getSaveStatus(*argument<Record>(args, 1))
                                                : kiv::RESULT_NONE;
        case ModuleProcedure::GetMemberNames: {
            if (!hasAtLeastArguments(args, 1)) return kiv::RESULT_NONE;
            auto& names = *argument<std::vector<std::string>>(args, 1);
            for (const auto& entry : partsByKeyword_) names.push_back(entry.first);
            return kiv::RESULT_OK;
        }
        case ModuleProcedure::None:
            break;
    }
    auto slot = signalSlots_.find(name);
    if (slot != signalSlots_.end()) {
        bool called = false;
        for (const InterfaceSignalSlotConnector::Target& target : slot->second->targets) {
            if (IComponent* component = target.part->component()) {
                component->kpc(target.slot, args);
                called = true;
            }
        }
        return called ? kiv::RESULT_OK : kiv::RESULT_NONE;
    }
    // A procedure only the script implements goes to the script even when a part maps the name.
    if (scriptProcedures_.empty() || scriptProcedures_.count(name) == 0) {
        auto service = services_.find(name);
        if (service != services_.end()) {
            IComponent* component = service->second->component();
            return component ? component->kpc(service->second->innerName, args) : kiv::RESULT_NONE;
        }
    }
    kiv::vm::IScript* script = engine();
    return script ? script->kpc(name, args) : kiv::RESULT_EXCEPTION;
}

RESULT ModuleComponent::moveOn(const kiv::EventId& signal, const char* procedure,
                               RESULT (kiv::vm::IScript::*scriptStep)()) {
    ProcArgs none;
    runtimeData().sendEvent(signal, none.data());
    for (const auto& entry : subModules_) {
        if (IComponent* component = entry.second->component()) {
            ProcArgs empty;
            component->kpc(procedure, empty.data());
        }
    }
    if (kiv::vm::IScript* script = engine()) (script->*scriptStep)();
    return kiv::RESULT_OK;
}

RESULT ModuleComponent::activeModule() {
    return moveOn(kiv::moduleActiveEvent(), "activeModule", &kiv::vm::IScript::onModuleActive);
}

RESULT ModuleComponent::runModule() {
    return moveOn(kiv::moduleRunEvent(), "runModule", &kiv::vm::IScript::onModuleRun);
}

RESULT ModuleComponent::setSaveStatus(const Record& status) {
    for (const auto& entry : parts_) {
        const Part& part = *entry.second;
        if (part.has(Part::kModule)) continue;
        const Record& child = status.const_at(entry.first);
        IComponent* component = part.component();
        if (!child.isValid() || component == nullptr || !supportsSaveStatus(component)) continue;
        callWithRecord(component, "setSaveStatus", const_cast<Record&>(child));
    }
    for (const auto& entry : subModules_) {
        const Record& child = status.const_at(entry.first);
        IComponent* component = entry.second->component();
        if (child.isValid() && component != nullptr) {
            callWithRecord(component, "setSaveStatus", const_cast<Record&>(child));
        }
    }
    return kiv::RESULT_OK;
}

RESULT ModuleComponent::getSaveStatus(Record& status) {
    auto collect = [&status](const std::string& name, IComponent* component) {
        Record part(name);
        if (callWithRecord(component, "getSaveStatus", part) != kiv::RESULT_OK ||
            isEmptyRecord(part)) {
            return;
        }
        Record& existing = status.at(name);
        if (existing.isValid()) {
            existing.swap(part);
        } else {
            status.push(part);
        }
    };
    for (const auto& entry : parts_) {
        IComponent* component = entry.second->component();
        if (entry.second->has(Part::kModule) || component == nullptr) continue;
        if (supportsSaveStatus(component)) collect(entry.first, component);
    }
    for (const auto& entry : subModules_) {
        if (IComponent* component = entry.second->component()) collect(entry.first, component);
    }
    return isEmptyRecord(status) ? kiv::RESULT_NONE : kiv::RESULT_OK;
}

RESULT ModuleComponent::setProperty(const std::string& name, const Record& value,
                                    const kiv::Order& order) {
    auto it = properties_.find(name);
    if (it != properties_.end()) {
        IComponent* component = it->second->component();
        return component ? component->setProperty(it->second->innerName, value, order)
                         : kiv::RESULT_NONE;
    }
    kiv::vm::IScript* script = engine();
    return script ? script->setProperty(name, value, order) : kiv::RESULT_NO_PROPERTY;
}

RESULT ModuleComponent::getProperty(const std::string& name, Record& out, kiv::Order& order) {
    auto it = properties_.find(name);
    if (it != properties_.end()) {
        IComponent* component = it->second->component();
        return component ? component->getProperty(it->second->innerName, out, order)
                         : kiv::RESULT_NONE;
    }
    kiv::vm::IScript* script = engine();
    return script ? script->getProperty(name, out, order) : kiv::RESULT_NO_PROPERTY;
}

IComponent* ModuleComponent::getPlug(const std::string& name) {
    if (name == "scene") return sceneView_.get();
    auto it = plugs_.find(name);
    if (it != plugs_.end()) {
        IComponent* component = it->second->component();
        if (component == nullptr || it->second->innerName.empty()) return component;
        return component->getPlug(it->second->innerName);
    }
    kiv::vm::IScript* script = engine();
    return script ? script->getPlug(name) : nullptr;
}

bool ModuleComponent::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    kiv::vm::IScript* script = engine();
    return script != nullptr && script->getPlugs(name, out);
}

bool ModuleComponent::installPlugToSlot(const std::string& name, IComponent* plug) {
    auto it = plugSlots_.find(name);
    if (it != plugSlots_.end()) {
        Part& part = *it->second->part;
        if (part.has(Part::kReference) && it->second->innerName.empty()) {
            part.setComponent(plug);
        } else if (IComponent* component = part.component()) {
            component->installPlugToSlot(it->second->innerName, plug);
        }
    }
    if (kiv::vm::IScript* script = engine()) script->installPlugToSlot(name, plug);
    return true;
}

void ModuleComponent::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    auto it = plugSlots_.find(name);
    if (it != plugSlots_.end()) {
        Part& part = *it->second->part;
        if (part.has(Part::kReference) && it->second->innerName.empty()) {
            part.clearComponent();
        } else if (IComponent* component = part.component()) {
            component->uninstallPlugFromSlot(it->second->innerName, plug);
        }
    }
    if (kiv::vm::IScript* script = engine()) script->uninstallPlugFromSlot(name, plug);
}

bool ModuleComponent::isReady() {
    if (!ready_) return false;
    kiv::vm::IScript* script = engine();
    return script == nullptr || script->isReady();
}

RESULT ModuleComponent::onRunLater(const std::list<kiv::data::Variant>& items) {
    kiv::vm::IScript* script = engine();
    return script ? script->onRunLater(items) : kiv::RESULT_NONE;
}

RESULT ModuleComponent::write(Record& out) {
    kiv::vm::IScript* script = engine();
    return script ? script->write(out) : kiv::RESULT_OK;
}

RESULT ModuleComponent::read(const Record& in) {
    kiv::vm::IScript* script = engine();
    return script ? script->read(in) : kiv::RESULT_OK;
}

void ModuleComponent::onInstallPlug(const std::string& name, IComponent* plug) {
    if (kiv::vm::IScript* script = engine()) script->onInstallPlug(name, plug);
}

void ModuleComponent::onUninstallPlug(const std::string& name, IComponent* plug) {
    if (kiv::vm::IScript* script = engine()) script->onUninstallPlug(name, plug);
}

}  // namespace newmodule
