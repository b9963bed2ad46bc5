#include "kiv/component/plugslots.h"

#include "kiv/component/icomponent.h"

namespace kiv {

MultiplePlugSlot::MultiplePlugSlot(std::string name, IComponent* owner)
    : name_(std::move(name)), owner_(owner) {}

MultiplePlugSlot::~MultiplePlugSlot() {
    for (Entry& entry : entries_) disconnect(entry.component, this);
}

int MultiplePlugSlot::indexOf(const IComponent* component) const {
    if (component == nullptr) return -1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].component == component) return static_cast<int>(i);
    }
    return -1;
}

IComponent* MultiplePlugSlot::at(std::size_t index) const {
    return index < entries_.size() ? entries_[index].component : nullptr;
}

Feature* MultiplePlugSlot::handleAt(std::size_t index) const {
    return index < entries_.size() ? entries_[index].handle.get() : nullptr;
}

void MultiplePlugSlot::appendTo(std::vector<IComponent*>& out) const {
    for (const Entry& entry : entries_) out.push_back(entry.component);
}

void MultiplePlugSlot::add(IComponent* component, std::unique_ptr<Feature> handle) {
    entries_.push_back(Entry{component, std::move(handle)});
    connect(component, this);
    onInstallPlugToSlot(owner_, name_, component);
}

bool MultiplePlugSlot::unplug(IComponent* component) {
    if (component == nullptr) {
        // The owner may unplug others while it hears of one: take the first until none is left.
        while (!entries_.empty()) unplugAt(0, true);
        return true;
    }
    const int index = indexOf(component);
    if (index < 0) return false;
    unplugAt(static_cast<std::size_t>(index), true);
    return true;
}

void MultiplePlugSlot::unplugAt(std::size_t index, bool disconnectIt) {
    IComponent* component = entries_[index].component;
    onUninstallPlugFromSlot(owner_, name_, component);
    // The owner may have changed the slot meanwhile: find the entry again.
    const int now = indexOf(component);
    if (now < 0) return;
    if (disconnectIt) disconnect(component, this);
    entries_.erase(entries_.begin() + now);
}

void MultiplePlugSlot::onComponentRelease(IComponent* component) {
    const int index = indexOf(component);
    if (index < 0) return;
    IComponent* outer = releasing_;
    releasing_ = component;
    unplugAt(static_cast<std::size_t>(index), false);
    releasing_ = outer;
}

}  // namespace kiv
