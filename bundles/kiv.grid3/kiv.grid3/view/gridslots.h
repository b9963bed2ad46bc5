#pragma once
// The plug-slot sets of the grid, record view, sheet and print components. A set answers the
// plug hooks of kiv::IComponent for its slots: listing compares the name without regard to
// case and appends the plugged component (null for an empty slot); installing needs the exact
// name and a plug of the slot's interface; removing with the exact name empties that slot for
// a plug of its interface or no plug, with an empty name every slot whose interface the plug
// answers, in declaration order, or every slot for no plug. The "DataView" notices reach the
// owner's one hook with the DB view to bind, or null to unbind.

#include <functional>
#include <string>
#include <vector>

#include "kiv.grid3/data/dataviewslot.h"
#include "kiv.grid3/view/sheetcontextslot.h"
#include "kiv.grid3/widget/popupmenuslot.h"
#include "kiv.gui/container/focusgroupslot.h"

namespace kiv::grid3 {

// The owner's hook: the DB view a plugged data view hands out, or null when it goes.
using DBViewHook = std::function<void(IComponent* dbView)>;

// "FocusGroup", "PopupMenuBlock", "DataView". The focus group slot is the focus widget base's.
class GridSlots {
public:
    GridSlots(IComponent* owner, gui::FocusGroupSlot& focusGroup, DBViewHook dbViewChanged);

    DataViewSlot& dataView() { return dataView_; }
    const DataViewSlot& dataView() const { return dataView_; }
    PopupMenuSlot& popupMenu() { return popupMenu_; }

    // The plugged component of "DataView" or "PopupMenuBlock" (exact name); false for others.
    bool getPlug(const std::string& name, IComponent*& out) const;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) const;
    bool install(const std::string& name, IComponent* plug);
    void uninstall(const std::string& name, IComponent* plug);
    // A plug notice: false when it concerns no data view in the slot.
    bool notice(const std::string& name, IComponent* plug, bool installed);
    // The plugged block pops up at the global position, with no owner; false without one.
    bool popupMenuAt(int x, int y) const;
    // Empties the slots the set holds itself (the focus group's is its base's).
    void empty();

private:
    gui::FocusGroupSlot& focusGroup_;
    PopupMenuSlot popupMenu_;
    DataViewSlot dataView_;
    DBViewHook dbViewChanged_;
};

// "FocusGroup", "DataView", "SheetContext". The data view slot is the data-bound base's, which
// also binds its widget on the notices.
class SheetSlots {
public:
    SheetSlots(IComponent* owner, DataViewSlot& dataView);

    gui::FocusGroupSlot& focusGroup() { return focusGroup_; }
    SheetContextSlot& sheetContext() { return sheetContext_; }

    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) const;
    bool install(const std::string& name, IComponent* plug);
    void uninstall(const std::string& name, IComponent* plug);
    void empty();

private:
    gui::FocusGroupSlot focusGroup_;
    DataViewSlot& dataView_;
    SheetContextSlot sheetContext_;
};

// "DataView", "SheetContext".
class PrintSlots {
public:
    PrintSlots(IComponent* owner, DBViewHook dbViewChanged);

    DataViewSlot& dataView() { return dataView_; }
    SheetContextSlot& sheetContext() { return sheetContext_; }

    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) const;
    bool install(const std::string& name, IComponent* plug);
    void uninstall(const std::string& name, IComponent* plug);
    bool notice(const std::string& name, IComponent* plug, bool installed);
    void empty();

private:
    DataViewSlot dataView_;
    SheetContextSlot sheetContext_;
    DBViewHook dbViewChanged_;
};

}  // namespace kiv::grid3
