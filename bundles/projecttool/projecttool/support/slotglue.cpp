/*
 * Finds a slot's row by a linear search over the names and acts on the slot behind it. Installs,
 * uninstalls and notifications need the exact name; getPlugs alone ignores case, so it can answer
 * a name that install refuses. The rows hold plain pointers, so the slots must outlive the calls
 * made here.
 */
#include "projecttool/support/slotglue.h"

#include <strings.h>

#include "kiv/component/interfacecast.h"

namespace kiv::projecttool {

namespace {

// Slot names are ASCII letters and digits.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

bool answers(IComponent* plug, const char* interfaceId) {
    return interfaceCast<IComponent>(plug, interfaceId) != nullptr;
}

}  // namespace

const SlotRow* SlotGlue::exact(const std::string& name) const {
    for (const SlotRow& row : rows_) {
        if (row.slot->name() == name) return &row;
    }
    return nullptr;
}

bool SlotGlue::getPlugs(const std::string& name, std::vector<IComponent*>& out) const {
    for (const SlotRow& row : rows_) {
        if (sameIgnoringCase(row.slot->name(), name)) {
            out.push_back(row.slot->component());
            return true;
        }
    }
    return false;
}

bool SlotGlue::install(const std::string& name, IComponent* plug) {
    const SlotRow* row = exact(name);
    // The interface is checked before plugging, so a refused component leaves the slot's present
    // plug untouched.
    if (row == nullptr || !answers(plug, row->interfaceId)) return false;
    return row->slot->plug(plug);
}

void SlotGlue::uninstall(const std::string& name, IComponent* plug) {
    if (name.empty()) {
        for (const SlotRow& row : rows_) {
            if (plug == nullptr || row.slot->component() == plug) row.slot->unplug();
        }
        return;
    }
    const SlotRow* row = exact(name);
    if (row == nullptr) return;
    // If the slot has since taken B, a late uninstall of A finds a different component and leaves
    // B in place.
    if (plug == nullptr || row->slot->component() == plug) row->slot->unplug();
}

// The returned row points into rows_, which is filled only by the constructor, so it stays valid
// while this object lives.
const SlotRow* SlotGlue::notified(const std::string& name, IComponent* plug) const {
    const SlotRow* row = exact(name);
    return row != nullptr && answers(plug, row->interfaceId) ? row : nullptr;
}

void SlotGlue::unplugAll() {
    for (const SlotRow& row : rows_) row.slot->unplug();
}

IComponent* SlotGlue::plugged(const std::string& name) const {
    const SlotRow* row = exact(name);
    return row != nullptr ? row->slot->component() : nullptr;
}

}  // namespace kiv::projecttool
