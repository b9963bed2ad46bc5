#pragma once
// The "Application" plug slot of the designer's views: the workbench application they belong
// to, found under the slot's name in any case, taken only when it is a workbench application,
// and let go for an empty slot name or its own.

#include <string>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/plugslots.h"

namespace kiv::designer {

class ApplicationSlot {
public:
    static constexpr const char* kName = "Application";

    explicit ApplicationSlot(IComponent* owner) : slot_(kName, owner) {}

    IComponent* component() const { return slot_.component(); }
    bool plug(IComponent* application) { return slot_.plug(application); }
    void unplug() { slot_.unplug(); }

    // What `getPlugs` answers for the slot.
    bool plugs(const std::string& name, std::vector<IComponent*>& out) const {
        if (!equalsIgnoringCase(name, kName)) return false;
        out.push_back(component());
        return true;
    }
    // Whether `installPlugToSlot` takes the component into this slot.
    static bool accepts(const std::string& name, IComponent* plug) {
        return name == kName && plug != nullptr && plug->as("kiv.workbench.IApplication") != nullptr;
    }
    // Whether `uninstallPlugFromSlot` lets the plugged application go.
    bool releases(const std::string& name, IComponent* plug) const {
        return (name.empty() || name == kName) && (plug == nullptr || plug == component());
    }

private:
    PlugSlotS<IComponent> slot_;
};

}  // namespace kiv::designer
