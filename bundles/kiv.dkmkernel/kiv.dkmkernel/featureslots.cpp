/*
 * Holds the components plugged into an owner by feature and gives a notice when one comes or goes.
 * Both slots connect to what they hold, and a release notice empties the place without a
 * disconnect. The single slot keeps its component only in the feature handle; the list keeps
 * entries owned by a map keyed on the component, plus a vector of raw pointers for the plugging
 * order, and the two containers have to change together.
 */
#include "kiv.dkmkernel/featureslots.h"

namespace kiv::dkmkernel {

FeatureSlot::FeatureSlot(const std::string& name, const std::string& featureId, IComponent* owner)
    : name_(name), owner_(owner), feature_(featureId, nullptr) {}

FeatureSlot::~FeatureSlot() {
    if (IComponent* held = feature_.component()) disconnect(held, this);
}

bool FeatureSlot::plug(IComponent* component) {
    unplug();
    if (component == nullptr || !feature_.____attach(component)) return true;
    IComponent* bound = feature_.component();
    connect(bound, this);
    onInstallPlugToSlot(owner_, name_, bound);
    return true;
}

bool FeatureSlot::unplug() {
    // Read before the detach, because the handle then forgets the component that the disconnect
    // and the notice still need.
    IComponent* held = feature_.component();
    if (held == nullptr) return true;
    disconnect(held, this);
    feature_.____attach(nullptr);
    onUninstallPlugFromSlot(owner_, name_, held);
    return true;
}

void FeatureSlot::onComponentRelease(IComponent*) {
    IComponent* held = feature_.component();
    if (held == nullptr) return;
    feature_.____attach(nullptr);
    onUninstallPlugFromSlot(owner_, name_, held);
}

FeatureSlotList::FeatureSlotList(const std::string& name, const std::string& featureId,
                                 IComponent* owner)
    : name_(name), featureId_(featureId), owner_(owner) {}

FeatureSlotList::~FeatureSlotList() {
    for (auto& [component, entry] : byComponent_) disconnect(component, this);
}

bool FeatureSlotList::plug(IComponent* component) {
    if (component == nullptr || byComponent_.count(component) != 0) return false;
    auto entry = std::make_unique<Entry>(
        Entry{Feature(featureId_, component), component, static_cast<int>(entries_.size())});
    // Refused before the containers or the connection are touched, so there is nothing to undo.
    if (!entry->feature.isValid()) return false;
    // The raw pointer stays valid after the move into the map: ownership moves, the entry does
    // not.
    entries_.push_back(entry.get());
    byComponent_.emplace(component, std::move(entry));
    connect(component, this);
    onInstallPlugToSlot(owner_, name_, component);
    return true;
}

bool FeatureSlotList::unplug(IComponent* component) {
    if (component == nullptr) {
        clear();
        return true;
    }
    return take(component, true);
}

void FeatureSlotList::clear() {
    // Both containers are emptied before the first notice, so a handler finds an empty slot and
    // its changes do not disturb the loop over the local map. Notices follow the map's key order,
    // not the plugging order.
    entries_.clear();
    std::map<IComponent*, std::unique_ptr<Entry>> held;
    held.swap(byComponent_);
    for (auto& [component, entry] : held) {
        onUninstallPlugFromSlot(owner_, name_, component);
        disconnect(component, this);
    }
}

bool FeatureSlotList::take(IComponent* component, bool disconnectIt) {
    if (byComponent_.count(component) == 0) return false;
    // Unlike in `clear`, the component is still listed while its notice runs.
    onUninstallPlugFromSlot(owner_, name_, component);
    if (disconnectIt) disconnect(component, this);
    // The notice may have changed the slot.
    auto found = byComponent_.find(component);
    if (found == byComponent_.end()) return true;
    // Has to precede the erase, which frees the entry that holds the position.
    removeAt(found->second->position);
    byComponent_.erase(found);
    return true;
}

void FeatureSlotList::removeAt(int position) {
    if (position < 0 || position >= static_cast<int>(entries_.size())) return;
    entries_.erase(entries_.begin() + position);
    // Removing position 1 of four entries moves the old 2 and 3 down to 1 and 2; a stale position
    // would make a later removal hit the wrong entry.
    for (std::size_t i = static_cast<std::size_t>(position); i < entries_.size(); ++i) {
        entries_[i]->position = static_cast<int>(i);
    }
}

std::vector<IComponent*> FeatureSlotList::components() const {
    std::vector<IComponent*> out;
    for (const Entry* entry : entries_) out.push_back(entry->component);
    return out;
}

// The handles live inside the entries, so a pointer is good only until its component leaves the
// slot.
std::vector<Feature*> FeatureSlotList::features() const {
    std::vector<Feature*> out;
    for (Entry* entry : entries_) out.push_back(&entry->feature);
    return out;
}

void FeatureSlotList::onComponentRelease(IComponent* component) {
    take(component, false);
}

}  // namespace kiv::dkmkernel
