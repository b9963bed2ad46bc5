// The bundle's declaration: the solution manager, the manifest reader and the workspace
// utility in their factory-table order, their procedures in the order of the procedure table,
// the two signals with their enumerations and the workspace module feature.

#include "kiv.jask/ijask.h"
#include "kiv.jask/jaskutilimpl.h"
#include "kiv.jask/ksolutionmanagerimpl.h"
#include "kiv.jask/workspaceutilimpl.h"
#include "kiv/kit/entry.h"

namespace kiv::jask {

namespace {

void declareSolutionManager(kit::BundleBuilder& bundle) {
    using S = IKSolutionManager;
    bundle.interface<IKSolutionManager>(IKSolutionManager::kInterfaceId)
        .procedure<&S::getCurrentWorkspace>("getCurrentWorkspace", ")C )C")
        .procedure<&S::setCurrentWorkspace>("setCurrentWorkspace", "#C #C")
        .procedure<&S::scanSolutions>("scanSolutions", ")x")
        .procedure<&S::getApplicationStatus>("getApplicationStatus", ")x")
        .procedure<&S::startProgram>("startProgram", "#C");
    bundle.component<KSolutionManagerImpl>(kSolutionManagerClass)
        .implements<IKSolutionManager>()
        .signal(kStatusChangedSignal, kStatusChangedKey)
        .notifySlot<&KSolutionManagerImpl::onApplicationStart>("onApplicationStart",
                                                               kApplicationStartNotify, "#x")
        .notifySlot<&KSolutionManagerImpl::onApplicationQuit>("onApplicationQuit",
                                                              kApplicationQuitNotify, "#x")
        .notifySlot<&KSolutionManagerImpl::onApplicationChanged>("onApplicationChanged",
                                                                 kApplicationChangedNotify, "#x");
}

void declareJaskUtil(kit::BundleBuilder& bundle) {
    using J = IJaskUtil;
    bundle.interface<IJaskUtil>(IJaskUtil::kInterfaceId)
        .procedure<&J::addResourcePaths>("addResourcePaths", "#x")
        .procedure<&J::loadApplications>("loadApplications", "#x")
        .procedure<&J::setLibraryPath>("setLibraryPath", "#x")
        .procedure<&J::configure>("configure", "#x")
        .procedure<&J::aliasPath>("aliasPath", "#C )C")
        .procedure<&J::applications>("applications", ")x");
    bundle.component<JaskUtilImpl>(kJaskUtilClass).implements<IJaskUtil>().singleton();
}

void declareWorkspaceUtil(kit::BundleBuilder& bundle) {
    using W = IWorkspaceUtil;
    bundle.interface<IWorkspaceUtil>(IWorkspaceUtil::kInterfaceId)
        .procedure<&W::loadWorkspaces>("loadWorkspaces", ")x")
        .procedure<&W::setWorkspaceRoot>("setWorkspaceRoot", "#C )C")
        .procedure<&W::createWorkspace>("createWorkspace", "#C #C )C")
        .procedure<&W::switchWorkspace>("switchWorkspace", "#C #C #C #C")
        .procedure<&W::setAtelixPath>("setAtelixPath", "#C")
        .procedure<&W::updateWorkspace>("updateWorkspace", "#C #C #C")
        .procedure<&W::currentWorkspace>("currentWorkspace", ")C )C")
        .procedure<&W::hasCurrentWorkspace>("hasCurrentWorkspace", "");
    bundle.component<WorkspaceUtilImpl>(kWorkspaceUtilClass)
        .implements<IWorkspaceUtil>()
        .singleton()
        .signal(kConfigureChangedSignal, kConfigureChangedKey)
        .plugSlot(WorkspaceUtilImpl::kLogTextSlot, kit::componentType("kiv.gui.ITextEdit"), true)
        .plugSlot(WorkspaceUtilImpl::kProgressBarSlot, kit::componentType("kiv.gui.IProgressBar"),
                  true)
        .plugSlot(WorkspaceUtilImpl::kWorkspaceModuleSlot,
                  kit::featureType(kWorkspaceModuleFeature), true);
}

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name(kBundleName);
    bundle.known({"kiv.gui.ITextEdit", "kiv.gui.IProgressBar", kApplicationStartNotify,
                  kApplicationQuitNotify, kApplicationChangedNotify});
    bundle.enumDefine("ApplicationStatus", {{"start", kApplicationStarted},
                                            {"quit", kApplicationQuit},
                                            {"changed", kApplicationChanged}});
    bundle.enumDefine(
        "VConfigChanged",
        {{"loaded", kConfigLoaded}, {"created", kConfigCreated}, {"switched", kConfigSwitched}});
    bundle.signal(kStatusChangedSignal, kStatusChangedKey,
                  "an application started (0), quit (1) or changed (2)");
    bundle.signal(kConfigureChangedSignal, kConfigureChangedKey,
                  "the workspace configuration was loaded (0), created (1) or switched (2)");
    bundle.feature(kWorkspaceModuleFeature).service("updateUI", "");
    declareSolutionManager(bundle);
    declareJaskUtil(bundle);
    declareWorkspaceUtil(bundle);
}

}  // namespace

}  // namespace kiv::jask

KIV_BUNDLE(kiv::jask::declareBundle)
