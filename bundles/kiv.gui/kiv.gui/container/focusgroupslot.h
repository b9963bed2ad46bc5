#pragma once
// The "FocusGroup" slot of the widgets that belong to a focus group (stacked widget, tab widget,
// focus widget container), with the plug hooks of kiv::IComponent: listing compares the name
// without regard to case, installing and removing compare it exactly, and an empty name removes
// whatever is plugged when the plug given is a focus group (or null).

#include <string>
#include <vector>

#include "kiv.gui/container/ifocus.h"
#include "kiv/component/plugslots.h"
#include "kivcommon/api.h"

namespace kiv::gui {

class KIV_API FocusGroupSlot {
public:
    static constexpr const char* kName = "FocusGroup";

    explicit FocusGroupSlot(IComponent* owner) : slot_(kName, owner) {}

    const std::string& name() const { return slot_.name(); }
    IComponent* component() const { return slot_.component(); }
    IFocusGroup* group() const { return slot_.get(); }
    IFocusGroup* get() const { return slot_.get(); }
    // Takes a focus group (the one held before goes); anything else empties the slot.
    bool plug(IComponent* group) { return slot_.plug(group); }
    bool unplug() { return slot_.unplug(); }

    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) const;
    bool install(const std::string& name, IComponent* plug);
    void uninstall(const std::string& name, IComponent* plug);

private:
    PlugSlotS<IFocusGroup> slot_;
};

}  // namespace kiv::gui
