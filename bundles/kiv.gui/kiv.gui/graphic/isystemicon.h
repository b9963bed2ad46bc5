#pragma once
// "kiv.gui.ISystemIcon": icons by name, handed out through one shared icon component.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"

namespace kiv::gui {

class ISystemIcon : public BasicComponent {
public:
    KIV_INTERFACE(ISystemIcon, "kiv.gui.ISystemIcon")

    // 0 (and null) for a name not in the table or when no icon component can be made.
    virtual RESULT icon(const std::wstring& name, IComponent*& out) = 0;
    // Releases the shared icon component and empties the table.
    virtual RESULT clear() = 0;

    // Without effect; named by their table position (each class gives the answer).
    virtual RESULT reserved1294(data::Record&) = 0;
};

}  // namespace kiv::gui
