#include "kiv/script/scriptplugslots.h"

#include <algorithm>

#include "kiv/component/componentweakref.h"
#include "kiv/component/icomponent.h"
#include "kiv/script/lua/componentvalue.h"

namespace kiv::lua {

PlugSlotS::~PlugSlotS() {
    if (plug_) plug_->decRef();
}

void PlugSlotS::install(IComponent* plug) {
    uninstall();
    if (!plug) return;
    bindWeakRef(plug_, plug);
    if (owner_) owner_->onInstallPlug(name_, plug);
}

void PlugSlotS::uninstall() {
    if (!plug_) return;
    IComponent* old = plug_->component();
    plug_->decRef();
    plug_ = nullptr;
    if (owner_ && old) owner_->onUninstallPlug(name_, old);
}

IComponent* PlugSlotS::plug() const {
    return plug_ ? plug_->component() : nullptr;
}

PlugSlotM::~PlugSlotM() {
    for (ComponentWeakRef* ref : plugs_) ref->decRef();
}

bool PlugSlotM::install(IComponent* plug) {
    if (!plug) return false;
    for (ComponentWeakRef* ref : plugs_) {
        if (ref->component() == plug) return false;
    }
    ComponentWeakRef* ref = nullptr;
    bindWeakRef(ref, plug);
    if (!ref) return false;
    plugs_.push_back(ref);
    if (owner_) owner_->onInstallPlug(name_, plug);
    return true;
}

bool PlugSlotM::uninstall(IComponent* plug) {
    if (!plug) {
        std::vector<ComponentWeakRef*> all;
        all.swap(plugs_);
        for (ComponentWeakRef* ref : all) {
            IComponent* old = ref->component();
            ref->decRef();
            if (owner_ && old) owner_->onUninstallPlug(name_, old);
        }
        return true;
    }
    auto it = std::find_if(plugs_.begin(), plugs_.end(),
                           [plug](ComponentWeakRef* ref) { return ref->component() == plug; });
    if (it == plugs_.end()) return false;
    ComponentWeakRef* ref = *it;
    plugs_.erase(it);
    ref->decRef();
    if (owner_) owner_->onUninstallPlug(name_, plug);
    return true;
}

std::vector<IComponent*> PlugSlotM::plugs() const {
    std::vector<IComponent*> out;
    for (ComponentWeakRef* ref : plugs_) {
        if (IComponent* plug = ref->component()) out.push_back(plug);
    }
    return out;
}

}  // namespace kiv::lua
