// The module component's event hook: connections and emissions of mapped module signals go to
// the inner component that carries the signal.

#include "kiv/component/eventid.h"
#include "kiv/module/modulecomponent.h"
#include "kiv/runtime/globals.h"

namespace newmodule {

using kiv::EventId;
using kiv::IComponent;

namespace {

bool isLifeCycleSignal(const EventId& id) {
    return id.is(kiv::moduleInitEvent()) || id.is(kiv::moduleActiveEvent()) ||
           id.is(kiv::moduleRunEvent());
}

}  // namespace

InterfaceSignalConnector* ModuleComponent::redirectedSignal(const EventId& id) const {
    if (isLifeCycleSignal(id)) return nullptr;
    auto it = signals_.find(id.name());
    return it == signals_.end() ? nullptr : it->second;
}

bool ModuleComponent::onConnect(const EventId& id, const IComponent* listener, const char* slot) {
    InterfaceSignalConnector* connector = redirectedSignal(id);
    if (connector == nullptr) return false;
    connector->addListener(const_cast<IComponent*>(listener), slot);
    return true;
}

bool ModuleComponent::onDisconnect(const EventId& id, const IComponent* listener,
                                   const char* slot) {
    InterfaceSignalConnector* connector = redirectedSignal(id);
    if (connector == nullptr) return false;
    connector->removeListener(const_cast<IComponent*>(listener), slot);
    return true;
}

bool ModuleComponent::onDisconnectComponent(const IComponent* listener) {
    for (const auto& entry : signals_) {
        entry.second->removeListener(const_cast<IComponent*>(listener), nullptr);
    }
    return false;  // the module's own table drops the listener's connections too
}

kiv::RESULT ModuleComponent::onSend(const EventId& id, void** args) {
    InterfaceSignalConnector* connector = redirectedSignal(id);
    if (connector == nullptr || !id.is(connector->id)) return kiv::RESULT_NO_LISTENER;
    IComponent* inner = connector->component();
    if (inner == nullptr) return kiv::RESULT_NO_LISTENER;
    return inner->runtimeData().sendEvent(connector->id, args);
}

}  // namespace newmodule
