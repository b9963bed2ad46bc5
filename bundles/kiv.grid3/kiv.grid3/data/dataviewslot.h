#pragma once
// The "DataView" slot of the data-bound classes, with the plug hooks of kiv::IComponent:
// listing compares the name without regard to case, installing and removing compare it
// exactly; an empty name removes whatever is plugged when the plug given is a data view (or
// null). The slot takes only data views.

#include <string>
#include <vector>

#include "kiv.mvc3/idataview.h"
#include "kiv/component/plugslots.h"

namespace kiv::grid3 {

class DataViewSlot {
public:
    static constexpr const char* kName = "DataView";

    explicit DataViewSlot(IComponent* owner) : slot_(kName, owner) {}

    IComponent* component() const { return slot_.component(); }
    mvc3::IDataView* view() const { return slot_.get(); }
    bool plug(IComponent* view) { return slot_.plug(view); }
    bool unplug() { return slot_.unplug(); }

    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) const;
    // Whether the name and plug pass; the owner then plugs (or unplugs) through its interface.
    static bool canInstall(const std::string& name, IComponent* plug);
    static bool canUninstall(const std::string& name, IComponent* plug);
    // Whether a plug notice concerns a data view in this slot.
    static bool concerns(const std::string& name, IComponent* plug);

private:
    PlugSlotS<mvc3::IDataView> slot_;
};

// The DB view a data view hands out for its widgets, or null.
IComponent* dbViewOf(IComponent* dataView);

}  // namespace kiv::grid3
