#pragma once
// The base through which plug slots observe plugged components and tell their owner.

#include <string>

#include "kivcommon/api.h"

namespace kiv {

class IComponent;
class IComponentWrapper;

// Used by the plug-slot templates of the bundles.
class KIV_API ComponentSlotHelper {
protected:
    // Enters `slot` as a release observer of the plugged component.
    static void connect(IComponent* plugged, IComponentWrapper* slot);
    static void disconnect(IComponent* plugged, IComponentWrapper* slot);
    // Tell the owning component that a plug was installed or removed.
    static void onInstallPlugToSlot(IComponent* owner, const std::string& slotName,
                                    IComponent* plug);
    static void onUninstallPlugFromSlot(IComponent* owner, const std::string& slotName,
                                        IComponent* plug);
};

}  // namespace kiv
