/*
 * Runs every generic plug operation as a walk over the stored slot pointers, in their order.
 * Operations by exact name share one lookup, in which the first match wins.
 */
#include "kiv.pxlt/namedslots.h"

#include "kiv/base/textutils.h"

namespace kiv::pxlt {

bool NamedSlots::getPlugs(const std::string& name, std::vector<IComponent*>& out) const {
    for (NamedSlot* slot : slots_) {
        if (!equalsIgnoringCase(slot->slotName(), name)) continue;
        out.push_back(slot->plugged());
        return true;
    }
    return false;
}

NamedSlot* NamedSlots::find(const std::string& name) const {
    for (NamedSlot* slot : slots_) {
        if (slot->slotName() == name) return slot;
    }
    return nullptr;
}

bool NamedSlots::install(const std::string& name, IComponent* component) {
    NamedSlot* slot = find(name);
    // The null checks stand first so that accepts is reached only with a real slot and a real
    // component.
    if (slot == nullptr || component == nullptr || !slot->accepts(component)) return false;
    return slot->plugComponent(component);
}

void NamedSlots::uninstall(const std::string& name, IComponent* component) {
    if (!name.empty()) {
        NamedSlot* slot = find(name);
        if (slot != nullptr && (component == nullptr || slot->accepts(component))) slot->empty();
        return;
    }
    // Without a name the test is on the interface, not on identity: a component answering two
    // slots' interfaces empties both, whatever they hold.
    for (NamedSlot* slot : slots_) {
        if (component == nullptr || component->as(slot->interfaceId()) != nullptr) slot->empty();
    }
}

void NamedSlots::emptyAll() {
    for (NamedSlot* slot : slots_) slot->empty();
}

NamedSlot* NamedSlots::hooked(const std::string& name, IComponent* component) const {
    NamedSlot* slot = find(name);
    if (slot == nullptr || component == nullptr) return nullptr;
    return component->as(slot->interfaceId()) != nullptr ? slot : nullptr;
}

}  // namespace kiv::pxlt
