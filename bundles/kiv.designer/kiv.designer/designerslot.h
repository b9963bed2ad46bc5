#pragma once
// A single plug slot of the designer's classes: it takes a component that answers its
// interface id, and an uninstall empties it only when it holds the component named (or when no
// component is named), so a stale uninstall never evicts a newer plug.

#include <initializer_list>
#include <string>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/component/plugslots.h"

namespace kiv::designer {

class DesignerSlot {
public:
    DesignerSlot(const std::string& name, const char* interfaceId, IComponent* owner)
        : slot_(name, owner), interfaceId_(interfaceId) {}

    const std::string& name() const { return slot_.name(); }
    IComponent* get() const { return slot_.component(); }
    bool accepts(IComponent* component) const {
        return component != nullptr && component->as(interfaceId_) != nullptr;
    }
    // Takes the component when it answers the interface, else empties the slot.
    void plug(IComponent* component) {
        if (accepts(component)) {
            slot_.plug(component);
        } else {
            slot_.unplug();
        }
    }
    void unplug() { slot_.unplug(); }
    // Empties the slot for no component or for the one it holds.
    void uninstall(IComponent* component) {
        if (component == nullptr || component == slot_.component()) slot_.unplug();
    }

private:
    PlugSlotS<IComponent> slot_;
    const char* interfaceId_;
};

// The plug operations of a class over its slots, in declaration order.
// getPlugs: the slot named without regard to case appends what it holds (null when empty).
inline bool getSlotPlugs(std::initializer_list<const DesignerSlot*> slots, const std::string& name,
                         std::vector<IComponent*>& out) {
    for (const DesignerSlot* slot : slots) {
        if (equalsIgnoringCase(name, slot->name())) {
            out.push_back(slot->get());
            return true;
        }
    }
    return false;
}

// installPlugToSlot: the slot named exactly takes a plug that answers its interface.
inline bool installSlotPlug(std::initializer_list<DesignerSlot*> slots, const std::string& name,
                            IComponent* plug) {
    for (DesignerSlot* slot : slots) {
        if (name != slot->name()) continue;
        if (!slot->accepts(plug)) return false;
        slot->plug(plug);
        return true;
    }
    return false;
}

// uninstallPlugFromSlot: the slot named, or with no name every slot, lets go of the plug.
inline void uninstallSlotPlug(std::initializer_list<DesignerSlot*> slots, const std::string& name,
                              IComponent* plug) {
    for (DesignerSlot* slot : slots) {
        if (name.empty() || name == slot->name()) slot->uninstall(plug);
        if (name == slot->name()) return;
    }
}

}  // namespace kiv::designer
