#include "kiv/component/componentslothelper.h"

#include "kiv/component/icomponent.h"

namespace kiv {

void ComponentSlotHelper::connect(IComponent* plugged, IComponentWrapper* slot) {
    if (plugged != nullptr) plugged->runtimeData().connect(slot);
}

void ComponentSlotHelper::disconnect(IComponent* plugged, IComponentWrapper* slot) {
    if (plugged != nullptr && slot != nullptr) plugged->runtimeData().disconnect(slot);
}

void ComponentSlotHelper::onInstallPlugToSlot(IComponent* owner, const std::string& slotName,
                                              IComponent* plug) {
    if (owner != nullptr) owner->onInstallPlug(slotName, plug);
}

void ComponentSlotHelper::onUninstallPlugFromSlot(IComponent* owner, const std::string& slotName,
                                                  IComponent* plug) {
    if (owner != nullptr) owner->onUninstallPlug(slotName, plug);
}

}  // namespace kiv
