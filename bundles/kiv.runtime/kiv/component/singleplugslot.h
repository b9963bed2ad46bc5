#pragma once
// A single plug slot typed by an interface: at most one component of class T, kept as a plain
// pointer and watched for its release.

#include <string>

#include "kiv/component/componentslothelper.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/icomponentwrapper.h"

namespace kiv {

// A member of its owner. Plugging sends the owner the uninstall notice for the component held
// and the install notice for the one kept; a component that is not a T empties the slot. A
// slot never releases its component. Destruction lets go without notices: an owner whose
// notices matter empties the slot in its own destructor.
template <class T>
class PlugSlotS : public IComponentWrapper, protected ComponentSlotHelper {
public:
    PlugSlotS(const std::string& name, IComponent* owner) : name_(name), owner_(owner) {}
    ~PlugSlotS() {
        if (held_ != nullptr) disconnect(held_, this);
    }
    PlugSlotS(const PlugSlotS&) = delete;
    PlugSlotS& operator=(const PlugSlotS&) = delete;

    // Replaces the component held (notices both ways); always true.
    bool plug(IComponent* component) {
        unplug();
        T* kept = component != nullptr ? dynamic_cast<T*>(component) : nullptr;
        if (kept == nullptr) return true;
        held_ = kept;
        connect(held_, this);
        onInstallPlugToSlot(owner_, name_, held_);
        return true;
    }
    // Empties the slot after the uninstall notice; always true.
    bool unplug() {
        T* held = held_;
        if (held == nullptr) return true;
        held_ = nullptr;
        disconnect(held, this);
        onUninstallPlugFromSlot(owner_, name_, held);
        return true;
    }

    T* get() const { return held_; }
    bool isEmpty() const { return held_ == nullptr; }
    const std::string& name() const { return name_; }

    // The runtime releases a connected component: notice, then forget it.
    void onComponentRelease(IComponent* component) override {
        T* held = held_;
        if (held == nullptr) return;
        held_ = nullptr;
        onUninstallPlugFromSlot(owner_, name_, held);
    }

private:
    std::string name_;
    IComponent* owner_;
    T* held_ = nullptr;
};

}  // namespace kiv
