#pragma once
// The plug-slot half of a project tool class's generic operations: its single slots by name,
// each taking only a component that answers the slot's interface id (the runtime's checked
// interface cast, whether the plug comes through installPlugToSlot, an uninstall or a
// notification).
//
//   getPlugs        slot name without regard to case; the slot's component, null included
//   install         exact name and a plug of the slot's interface, else false
//   uninstall       exact name: null empties the slot, a plug empties it only while it holds
//                   that plug; empty name: a plug leaves every slot that holds it, null empties
//                   all; any other name does nothing
//   notified        the slot an exact name and a plug of its interface name, else null

#include <string>
#include <vector>

#include "kiv/component/icomponent.h"
#include "kiv/component/plugslots.h"

namespace kiv::projecttool {

using SlotMember = PlugSlotS<IComponent>;

struct SlotRow {
    const char* interfaceId;
    SlotMember* slot;
};

class SlotGlue {
public:
    explicit SlotGlue(std::vector<SlotRow> rows) : rows_(std::move(rows)) {}
    SlotGlue(const SlotGlue&) = delete;
    SlotGlue& operator=(const SlotGlue&) = delete;

    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) const;
    bool install(const std::string& name, IComponent* plug);
    void uninstall(const std::string& name, IComponent* plug);
    const SlotRow* notified(const std::string& name, IComponent* plug) const;
    // Every slot emptied in row order (the owner hears of each plug that goes).
    void unplugAll();

    // The component in the named slot (exact name), else null.
    IComponent* plugged(const std::string& name) const;

private:
    const SlotRow* exact(const std::string& name) const;

    std::vector<SlotRow> rows_;
};

}  // namespace kiv::projecttool
