#pragma once
// A project tool class whose properties go through its bundle's rows and whose plug-slot
// operations and hooks go through the kit's plug table (single slots and feature slots).

#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::projecttool {

template <class Interface>
class PlugTableShell : public kit::PropertiesByName<kit::PlugsByTable<Interface>> {
protected:
    // Plugs through the table, so the slot's hooks run; a refused plug leaves the slot empty.
    // Always true.
    template <class Slot>
    bool plugInto(Slot& slot, IComponent* plug) {
        this->plugs_.put(slot.name(), plug);
        return true;
    }
};

}  // namespace kiv::projecttool
