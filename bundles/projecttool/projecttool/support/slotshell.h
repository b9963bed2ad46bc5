#pragma once
// A project tool class whose properties go through its bundle's rows and whose generic plug
// operations go through its slot glue.

#include <string>
#include <vector>

#include "kiv/kit/accessors.h"
#include "projecttool/support/slotglue.h"

namespace kiv::projecttool {

template <class Interface>
class SlotShell : public kit::PropertiesByName<Interface> {
public:
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override {
        return glue().getPlugs(name, out);
    }
    bool installPlugToSlot(const std::string& name, IComponent* plug) override {
        return glue().install(name, plug);
    }
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override {
        glue().uninstall(name, plug);
    }

protected:
    virtual SlotGlue& glue() = 0;
};

}  // namespace kiv::projecttool
