#pragma once
// A single plug slot of the designer's classes: it takes a component that answers its
// interface id, and an uninstall empties it only when it holds the component named (or when no
// component is named), so a stale uninstall never evicts a newer plug.

#include <string>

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

}  // namespace kiv::designer
