/*
 * Makes and breaks the live connections behind a module's connectors. Each connect and disconnect
 * looks up the components of its parts at the moment of the call and does nothing when an end is
 * missing. The interface signal connector also keeps a list of listeners, so that a connection
 * requested before the part has a component can be made when connect runs later. The inside
 * connectors keep no such list and work from their two fixed parts.
 */
#include "kiv/module/connectors.h"

#include <algorithm>

#include "kiv/component/eventconnections.h"
#include "kiv/component/icomponent.h"
#include "kiv/module/part.h"

namespace newmodule {

kiv::IComponent* PartConnector::component() const {
    return part->component();
}

void InterfaceSignalConnector::prune() {
    // After this no entry has a null component, so the loops in connect and disconnect pass the
    // pointer on without a check.
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const Listener& l) { return l.component.get() == nullptr; }),
                     listeners_.end());
}

void InterfaceSignalConnector::connect(Part&) {
    prune();
    kiv::IComponent* inner = component();
    if (inner == nullptr) return;
    for (const Listener& listener : listeners_) {
        kiv::connectSignal(inner, id, listener.component.get(), listener.slot.c_str(), false);
    }
}

void InterfaceSignalConnector::disconnect(Part&) {
    prune();
    kiv::IComponent* inner = component();
    if (inner == nullptr) return;
    for (const Listener& listener : listeners_) {
        kiv::disconnectSignal(inner, id, listener.component.get(), listener.slot.c_str());
    }
}

void InterfaceSignalConnector::addListener(kiv::IComponent* listener, const char* slot) {
    if (listener == nullptr || slot == nullptr) return;
    prune();
    // Component and slot together identify an entry. One listener may be kept for two slots, but a
    // repeated request adds no second entry that connect would go through again.
    const bool known = std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
        return l.component.get() == listener && l.slot == slot;
    });
    if (!known) listeners_.push_back(Listener{kiv::ComponentWeakHandle(listener), slot});
    if (kiv::IComponent* inner = component()) {
        kiv::connectSignal(inner, id, listener, slot, false);
    }
}

void InterfaceSignalConnector::removeListener(kiv::IComponent* listener, const char* slot) {
    if (listener == nullptr) return;
    const bool all = slot == nullptr || *slot == '\0';
    // The slot is compared only when `all` is false, so a null slot never reaches the string
    // comparison.
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](const Listener& l) {
                                        return l.component.get() == listener &&
                                               (all || l.slot == slot);
                                    }),
                     listeners_.end());
    prune();
    if (kiv::IComponent* inner = component()) {
        kiv::disconnectSignal(inner, id, listener, all ? nullptr : slot);
    }
}

kiv::IComponent* InsidePlugConnector::sourcePlug() const {
    kiv::IComponent* from = source->component();
    if (from == nullptr || plug.empty()) return from;
    return from->getPlug(plug);
}

void InsidePlugConnector::connect(Part&) {
    kiv::IComponent* to = target->component();
    kiv::IComponent* plugged = sourcePlug();
    if (to != nullptr && plugged != nullptr) to->installPlugToSlot(slot, plugged);
}

void InsidePlugConnector::disconnect(Part&) {
    kiv::IComponent* to = target->component();
    // The plug is looked up again, not remembered from connect, so both components must still be
    // bound when this runs.
    kiv::IComponent* plugged = sourcePlug();
    if (to != nullptr && plugged != nullptr) to->uninstallPlugFromSlot(slot, plugged);
}

void InsideSignalConnector::connect(Part&) {
    kiv::IComponent* from = source->component();
    kiv::IComponent* to = target->component();
    if (from != nullptr && to != nullptr) kiv::connectSignal(from, id, to, slot.c_str(), post);
}

void InsideSignalConnector::disconnect(Part&) {
    kiv::IComponent* from = source->component();
    kiv::IComponent* to = target->component();
    if (from != nullptr && to != nullptr) kiv::disconnectSignal(from, id, to, slot.c_str());
}

}  // namespace newmodule
