/*
 * Routes plug requests, which arrive as a name and a component, to the slot they are meant for.
 * The anonymous helpers hold the check-then-act steps for the data view and sheet context slots,
 * and the three slot sets combine them with the slots they own or borrow. Installing stops at the
 * first slot that accepts, while removing visits the slots in turn. Installing and noticing are
 * separate calls: install only fills the slot, and the DB view reaches the owner's hook through
 * notice.
 */
#include "kiv.grid3/view/gridslots.h"

#include <utility>

namespace kiv::grid3 {

namespace {

// True only if the check passes and the slot then takes the plug; a failed check leaves the slot
// as it was.
bool installDataView(DataViewSlot& slot, const std::string& name, IComponent* plug) {
    return DataViewSlot::canInstall(name, plug) && slot.plug(plug);
}

void uninstallDataView(DataViewSlot& slot, const std::string& name, IComponent* plug) {
    if (DataViewSlot::canUninstall(name, plug)) slot.unplug();
}

// The result tells whether the notice was about a data view, not whether a hook ran: an empty hook
// still gives true. On removal the hook gets null and the plug is not asked for its DB view.
bool dataViewNotice(const DBViewHook& hook, const std::string& name, IComponent* plug,
                    bool installed) {
    if (!DataViewSlot::concerns(name, plug)) return false;
    if (hook) hook(installed ? dbViewOf(plug) : nullptr);
    return true;
}

bool installSheetContext(SheetContextSlot& slot, const std::string& name, IComponent* plug) {
    return SheetContextSlot::canInstall(name, plug) && slot.plug(plug);
}

// Decides by name alone, unlike the data view helper, which looks at the plug too.
void uninstallSheetContext(SheetContextSlot& slot, const std::string& name) {
    if (SheetContextSlot::canUninstall(name)) slot.unplug();
}

}  // namespace

// The focus group slot is held by reference, so it must outlive this set.
GridSlots::GridSlots(IComponent* owner, gui::FocusGroupSlot& focusGroup, DBViewHook dbViewChanged)
    : focusGroup_(focusGroup),
      popupMenu_(owner),
      dataView_(owner),
      dbViewChanged_(std::move(dbViewChanged)) {}

// An empty slot still answers true, with out set to null. For other names, FocusGroup included,
// out is left untouched.
bool GridSlots::getPlug(const std::string& name, IComponent*& out) const {
    if (name == DataViewSlot::kName) {
        out = dataView_.component();
        return true;
    }
    if (name == PopupMenuSlot::kName) {
        out = popupMenu_.component();
        return true;
    }
    return false;
}

bool GridSlots::getPlugs(const std::string& name, std::vector<IComponent*>& out) const {
    return focusGroup_.getPlugs(name, out) || popupMenu_.getPlugs(name, out) ||
           dataView_.getPlugs(name, out);
}

// Once the popup menu check passes, that slot's answer is final and the data view is not tried.
bool GridSlots::install(const std::string& name, IComponent* plug) {
    if (focusGroup_.install(name, plug)) return true;
    if (PopupMenuSlot::canInstall(name, plug)) return popupMenu_.plug(plug);
    return installDataView(dataView_, name, plug);
}

// No early return: with an empty name one call may have to clear several slots.
void GridSlots::uninstall(const std::string& name, IComponent* plug) {
    focusGroup_.uninstall(name, plug);
    if (PopupMenuSlot::canUninstall(name, plug)) popupMenu_.unplug();
    uninstallDataView(dataView_, name, plug);
}

bool GridSlots::notice(const std::string& name, IComponent* plug, bool installed) {
    return dataViewNotice(dbViewChanged_, name, plug, installed);
}

bool GridSlots::popupMenuAt(int x, int y) const {
    gui::IPopupMenuBlock* block = popupMenu_.block();
    if (block == nullptr) return false;
    block->popup(nullptr, x, y);
    return true;
}

void GridSlots::empty() {
    dataView_.unplug();
    popupMenu_.unplug();
}

// The data view slot is borrowed and must outlive this set; empty() therefore leaves it plugged.
SheetSlots::SheetSlots(IComponent* owner, DataViewSlot& dataView)
    : focusGroup_(owner), dataView_(dataView), sheetContext_(owner) {}

bool SheetSlots::getPlugs(const std::string& name, std::vector<IComponent*>& out) const {
    return focusGroup_.getPlugs(name, out) || dataView_.getPlugs(name, out) ||
           sheetContext_.getPlugs(name, out);
}

bool SheetSlots::install(const std::string& name, IComponent* plug) {
    if (focusGroup_.install(name, plug) || installDataView(dataView_, name, plug)) return true;
    return installSheetContext(sheetContext_, name, plug);
}

void SheetSlots::uninstall(const std::string& name, IComponent* plug) {
    focusGroup_.uninstall(name, plug);
    uninstallDataView(dataView_, name, plug);
    uninstallSheetContext(sheetContext_, name);
}

void SheetSlots::empty() {
    focusGroup_.unplug();
    sheetContext_.unplug();
}

PrintSlots::PrintSlots(IComponent* owner, DBViewHook dbViewChanged)
    : dataView_(owner), sheetContext_(owner), dbViewChanged_(std::move(dbViewChanged)) {}

bool PrintSlots::getPlugs(const std::string& name, std::vector<IComponent*>& out) const {
    return dataView_.getPlugs(name, out) || sheetContext_.getPlugs(name, out);
}

bool PrintSlots::install(const std::string& name, IComponent* plug) {
    return installDataView(dataView_, name, plug) || installSheetContext(sheetContext_, name, plug);
}

// Both helpers run, since a single call can match both slots.
void PrintSlots::uninstall(const std::string& name, IComponent* plug) {
    uninstallDataView(dataView_, name, plug);
    uninstallSheetContext(sheetContext_, name);
}

bool PrintSlots::notice(const std::string& name, IComponent* plug, bool installed) {
    return dataViewNotice(dbViewChanged_, name, plug, installed);
}

void PrintSlots::empty() {
    dataView_.unplug();
    sheetContext_.unplug();
}

}  // namespace kiv::grid3
