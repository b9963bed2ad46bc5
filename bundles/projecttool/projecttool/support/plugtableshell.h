#pragma once
// A project tool class whose properties go through its bundle's rows and whose plug-slot
// operations and hooks go through the kit's plug table (single slots and feature slots).

#include <string>
#include <vector>

#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::projecttool {

template <class Interface>
class PlugTableShell : public kit::PropertiesByName<Interface> {
public:
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override {
        return plugs_.getPlugs(name, out);
    }
    bool installPlugToSlot(const std::string& name, IComponent* plug) override {
        return plugs_.install(name, plug);
    }
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override {
        plugs_.uninstall(name, plug);
    }
    void onInstallPlug(const std::string& name, IComponent* plug) override {
        plugs_.routeInstall(name, plug);
    }
    void onUninstallPlug(const std::string& name, IComponent* plug) override {
        plugs_.routeUninstall(name, plug);
    }

protected:
    // Plugs through the table, so the slot's hooks run; a refused plug leaves the slot empty.
    // Always true.
    template <class Slot>
    bool plugInto(Slot& slot, IComponent* plug) {
        plugs_.put(slot.name(), plug);
        return true;
    }

    kit::PlugTable plugs_;
};

}  // namespace kiv::projecttool
