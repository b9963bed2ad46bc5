// The solution manager's interface and class as the bundle declares them.

#include "kiv.designer/bundle.h"
#include "kiv.designer/ids.h"
#include "kiv.designer/solution/projectmanagerimpl.h"
#include "kiv/kit/builder.h"

namespace kiv::designer {

// The member pointers are checked by the compiler, but the quoted names are not: they are what a
// caller by procedure name must spell, so changing one breaks such callers without a build error.
// Only getAction and updateProject also carry a type string, and it has to keep matching the
// member's parameters.
void declareProjectManagerInterface(kit::BundleBuilder& bundle) {
    using P = IProjectManager;
    bundle.interface<IProjectManager>(kProjectManagerInterface)
        .property<&P::getWorkingLocation, &P::setWorkingLocation>("WorkingLocation",
                                                                  {"_workLocation"})
        .procedure<&P::newSolution>("newSolution")
        .procedure<&P::openSolution>("openSolution")
        .procedure<&P::closeSolution>("closeSolution")
        .procedure<&P::newProject>("newProject")
        .procedure<&P::openProject>("openProject")
        .procedure<&P::closeProject>("closeProject")
        .procedure<&P::getAction>("getAction", "#B )ZEkiv.IComponent")
        .procedure<&P::updateProject>("updateProject", "~ZCkiv.designer.feature.Project")
        .procedure<&P::getResourceUrls>("getResourceUrls")
        .procedure<&P::importProject>("importProject")
        .procedure<&P::loadDebugSettings>("loadDebugSettings");
}

// The goto-line signal and key given here are the pair the constructor of ProjectManagerImpl
// connects to the debugger, and it names the slot "onGotoLine" as a string, so the two places must
// change together. The three plug names are those getPlug answers to. Only the record view and the
// application are also slots filled from outside; the debug project is created by the manager
// itself.
void declareProjectManagerClass(kit::BundleBuilder& bundle) {
    using M = ProjectManagerImpl;
    bundle.component<ProjectManagerImpl>(kProjectManagerClass)
        .implements<IProjectManager>()
        .signalSlot<&M::onActionExec>("onActionExec", kActionExecSignal, kActionFeatureKey)
        .signalSlot<&M::onDebugRequest>("onDebugRequest", kDebugRequestSignal, kDebugRequestKey)
        .signalSlot<&M::onDebugServerConnect>("onDebugServerConnect", kDebugConnectSignal, "")
        .signalSlot<&M::onDebugServerDisconnect>("onDebugServerDisconnect", kDebugDisconnectSignal,
                                                 "")
        .signalSlot<&M::onDebugServerConnectError>("onDebugServerConnectError",
                                                   kDebugConnectErrorSignal, "")
        .signalSlot<&M::onGotoLine>("onGotoLine", kDebugGotoLineSignal, kDebugGotoLineKey)
        .plug(M::kRecordViewSlot, kit::componentType(kRecordViewInterface))
        .plug(M::kApplicationSlot, kit::componentType(kDesignerApplicationInterface))
        .plug(M::kDebugProjectPlug, kit::componentType("kiv.debug.IProject"))
        .plugSlot(M::kRecordViewSlot, kit::componentType(kRecordViewInterface), true)
        .plugSlot(M::kApplicationSlot, kit::componentType(kDesignerApplicationInterface), true);
}

}  // namespace kiv::designer
