#include "kiv.tmk/projectdeclaration.h"

#include <string>

#include "kiv.tmk/localfolderexplorerpart.h"
#include "kiv.tmk/projectexplorerpart.h"
#include "kiv.tmk/projectmanager.h"
#include "kiv.tmk/projectview.h"
#include "kiv/kit/dockvaluerows.h"

namespace kiv::tmk {

void declareProjectInterfaces(kit::BundleBuilder& bundle) {
    bundle.known({"kiv.gui.IUiDefine"});
    // The project part's node images and the frames of the wait animation.
    bundle.image("project", L"images/project.png");
    bundle.image("file", L"images/file.png");
    for (int frame = 1; frame <= 8; ++frame) {
        const std::string name = "wait" + std::to_string(frame);
        bundle.image(name, L"images/" + std::wstring(name.begin(), name.end()) + L".png");
    }
    bundle.interface<IProject>(IProject::kInterfaceId);
    using M = IProjectManager;
    bundle.interface<M>(M::kInterfaceId)
        .procedure<&M::workingLocation>("getWorkingLocation")
        .procedure<&M::setWorkingLocation>("setWorkingLocation")
        .procedure<&M::appConfig>("getAppConfig")
        .procedure<&M::setAppConfig>("setAppConfig")
        .procedure<&M::registerProjectType>("registerProjectTypeInfo")
        .procedure<&M::findProjectType>("findProjectType")
        .procedure<&M::projectTypes>("projectTypes")
        .procedure<&M::findProjectTypeByWizard>("findProjectTypeByWizard")
        .procedure<&M::createProject>("createProject")
        .procedure<&M::openProjectFile>("openProject")
        .procedure<&M::closeProject>("closeProject");
    using V = IProjectView;
    bundle.interface<V>(V::kInterfaceId)
        .procedure<&V::title>("getTitle")
        .procedure<&V::setTitle>("setTitle")
        .procedure<&V::dockArea>("getDockArea")
        .procedure<&V::setDockArea>("setDockArea")
        .procedure<&V::isMoveable>("getMoveable")
        .procedure<&V::setMoveable>("setMoveable")
        .procedure<&V::iconId>("getIconId")
        .procedure<&V::setIconId>("setIconId")
        .procedure<&V::isCloseable>("getCloseable")
        .procedure<&V::openProject>("addProject")
        .procedure<&V::closeProject>("removeProject")
        .procedure<&V::createView>("createView")
        .procedure<&V::show>("show")
        .procedure<&V::hide>("hide");
    using P = IProjectExplorerPart;
    bundle.interface<P>(P::kInterfaceId, grid::IExplorerPart::kInterfaceId)
        .procedure<&P::label>("getLabel")
        .procedure<&P::setLabel>("setLabel")
        .procedure<&P::imageId>("getImageId")
        .procedure<&P::setImageId>("setImageId")
        .procedure<&P::notifyProject>("notifyProject")
        .procedure<&P::revealNode>("revealNode");
    using L = ILocalFolderExplorerPart;
    bundle.interface<L>(L::kInterfaceId, P::kInterfaceId)
        .procedure<&L::startMonitoring>("startMonitor")
        .procedure<&L::onRequestSubFoldersAndFiles>("onRequestSubFoldersAndFiles")
        .procedure<&L::setMonitorPath>("setMonitorPath");
}

namespace {

template <class Builder>
void declarePartProperties(Builder& part) {
    using P = IProjectExplorerPart;
    part.template property<&P::label, &P::setLabel>("Label", {"_label"})
        .template property<&P::imageId, &P::setImageId>("ImageId", {"_imageId"});
}

void declareManager(kit::BundleBuilder& bundle, const std::string& id) {
    using M = IProjectManager;
    bundle.component<ProjectManagerImpl>(id)
        .implements<M>()
        .plugSlot("ProjectView", kit::componentType(IProjectView::kInterfaceId), true)
        .plugSlot("Application", kit::componentType(projecttool::kWorkbenchApplicationInterface),
                  true)
        .property<&M::workingLocation, &M::setWorkingLocation>("WorkingLocation", {"_workLocation"})
        .property<&M::appConfig, &M::setAppConfig>("AppConfig",
                                                   {"_organization", "_applicationName"})
        .procedure<&ProjectManagerImpl::registerProjectTypeTexts>("registerProjectType")
        .procedure<&ProjectManagerImpl::applicationOut>("application");
}

void declareView(kit::BundleBuilder& bundle, const std::string& id) {
    auto view = bundle.component<ProjectViewImpl>(id);
    kit::declareDockViewPlugs(view.implements<IProjectView>())
        .plugSlot("ProjectManager", kit::componentType(IProjectManager::kInterfaceId), true)
        .plugSlot("Application", kit::componentType(projecttool::kWorkbenchApplicationInterface),
                  true)
        .procedure<&ProjectViewImpl::explorer>("explorer");
    kit::declareDockValueRows<IProjectView>(view);
}

void declareProjectPart(kit::BundleBuilder& bundle, const std::string& id) {
    auto part = bundle.component<ProjectExplorerPartImpl>(id);
    part.implements<IProjectExplorerPart>()
        .plugSlot("ExplorerNodeHandler",
                  kit::componentType(projecttool::kExplorerNodeHandlerInterface), true)
        .plugSlot("Project", kit::componentType(IProject::kInterfaceId), true)
        .procedure<&ProjectExplorerPartImpl::onCloseProject>("onCloseProject", "$M");
    declarePartProperties(part);
}

void declareLocalFolderPart(kit::BundleBuilder& bundle, const std::string& id) {
    using Impl = LocalFolderExplorerPartImpl;
    constexpr const char* kAdded = "kiv.fileservice.signal.monitor.added";
    constexpr const char* kRemoved = "kiv.fileservice.signal.monitor.removed";
    constexpr const char* kModified = "kiv.fileservice.signal.monitor.modified";
    constexpr const char* kRenamed = "kiv.fileservice.signal.monitor.renamed";
    bundle.known({kAdded, kRemoved, kModified, kRenamed});
    auto part = bundle.component<Impl>(id);
    part.implements<ILocalFolderExplorerPart>()
        .plugSlot("ExplorerNodeHandler",
                  kit::componentType(projecttool::kExplorerNodeHandlerInterface), true)
        .plugSlot("Project", kit::componentType(IProject::kInterfaceId), true)
        .signalSlot<&Impl::onMonitorPathAdded>("onMonitorPathAdded", kAdded, "#C #C")
        .signalSlot<&Impl::onMonitorPathRemoved>("onMonitorPathRemoved", kRemoved, "#C #C")
        .signalSlot<&Impl::onMonitorPathModified>("onMonitorPathModified", kModified, "#C #C")
        .signalSlot<&Impl::onMonitorPathRenamed>("onMonitorPathRenamed", kRenamed, "#C #C #C")
        .procedure<&Impl::onCloseProject>("onCloseProject", "$M")
        .procedure<&Impl::findNodeByUrl>("findNodeByUrl")
        .procedure<&Impl::listingCount>("listingCount");
    declarePartProperties(part);
}

}  // namespace

bool declareProjectClass(kit::BundleBuilder& bundle, const projecttool::ClassRow& row) {
    const std::string id = row.classId;
    if (id == "kiv.tmk.ProjectManager") {
        declareManager(bundle, id);
    } else if (id == "kiv.tmk.ProjectView") {
        declareView(bundle, id);
    } else if (id == "kiv.tmk.ProjectExplorerPart") {
        declareProjectPart(bundle, id);
    } else if (id == "kiv.tmk.LocalFolderExplorerPart") {
        declareLocalFolderPart(bundle, id);
    } else {
        return false;
    }
    return true;
}

}  // namespace kiv::tmk
