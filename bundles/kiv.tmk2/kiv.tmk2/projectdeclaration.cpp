// The kit rows of the project manager and the default project.

#include <string>

#include "kiv.tmk2/bundle.h"
#include "kiv.tmk2/defaultproject.h"
#include "kiv.tmk2/projectmanager.h"
#include "kiv.tmk2/projectview.h"
#include "kiv/kit/dockvaluerows.h"

namespace kiv::tmk2 {

namespace {

// The signal id and its argument key are used as a pair by the onActionExec row of the default
// project; the key names the feature kiv.common.feature.Action that the signal carries.
constexpr const char* kActionSignal = "kiv.common.feature.signal.action.exec";
constexpr const char* kActionSignalKey = "~ZCkiv.common.feature.Action";
// Key of an Action feature handed out. Both getActionById rows append it to the entries of their
// string arguments, so the default project and the manager describe the result in the same way.
constexpr const char* kActionOutKey = ")ZCkiv.common.feature.Action";

// Publishes the default project in two steps, first the interface rows, then the component that
// implements them. The manager reaches a project by these row names through callProcedure, for
// example "existed", "create", "open", "close" and "getFile", so renaming a row still compiles but
// breaks the call at run time.
void declareDefaultProject(kit::BundleBuilder& bundle) {
    using I = IDefaultProject;
    // The C++ type Feature does not say which feature it holds, so the setAppProject,
    // getAppProject and getActionById rows spell out an argument key with the feature id. The
    // other rows give a name alone.
    bundle.interface<I>("kiv.tmk2.IDefaultProject")
        .procedure<&I::getId>("getId")
        .procedure<&I::setId>("setId")
        .procedure<&I::getName>("getName")
        .procedure<&I::setName>("setName")
        .procedure<&I::getDescription>("getDescription")
        .procedure<&I::setDescription>("setDescription")
        .procedure<&I::getPrjFile>("getPrjFile")
        .procedure<&I::setPrjFile>("setPrjFile")
        .procedure<&I::getPostfix>("getPostfix")
        .procedure<&I::setPostfix>("setPostfix")
        .procedure<&I::getIsOpen>("getIsOpen")
        .procedure<&I::setIsOpen>("setIsOpen")
        .procedure<&I::getWorkingLocation>("getWorkingLocation")
        .procedure<&I::setWorkingLocation>("setWorkingLocation")
        .procedure<&I::create>("create")
        .procedure<&I::open>("open")
        .procedure<&I::close>("close")
        .procedure<&I::createFile>("createFile")
        .procedure<&I::createFolder>("createFolder")
        .procedure<&I::getFile>("getFile")
        .procedure<&I::getFolder>("getFolder")
        .procedure<&I::deleteFile>("deleteFile")
        .procedure<&I::deleteFolder>("deleteFolder")
        .procedure<&I::existed>("existed")
        .procedure<&I::getProjectRecord>("getProjectRecord")
        .procedure<&I::findNode>("findNode")
        .procedure<&I::findNodeIdByPath>("findNodeIdByPath")
        .procedure<&I::setAppProject>("setAppProject", "#ZCkiv.tmk2.feature.AppProject")
        .procedure<&I::getAppProject>("getAppProject", ")ZCkiv.tmk2.feature.AppProject")
        .procedure<&I::getProjectPopupMenu>("getProjectPopupMenu")
        .procedure<&I::openFile>("openFile")
        .procedure<&I::updateView>("updateView")
        .procedure<&I::save>("save")
        .procedure<&I::getActionById>("getActionById", std::string("#B ") + kActionOutKey);
    using Impl = DefaultProjectImpl;
    // Besides the interface, the component carries the feature kiv.tmk2.feature.Project, which the
    // manager requires when it wraps a new project. The slot name "ProjectManager" is the one
    // makeDefaultProject plugs itself into. The setOpenedFile row belongs to the implementation
    // class and not to the interface, so it can be reached by procedure name but not through
    // IDefaultProject.
    bundle.component<Impl>("kiv.tmk2.DefaultProject")
        .implements<I>()
        .feature("kiv.tmk2.feature.Project")
        .plugSlot("ProjectManager", kit::componentType("kiv.tmk2.IProjectManager"), true)
        .property<&I::getId, &I::setId>("Id", {"_id"})
        .property<&I::getName, &I::setName>("Name", {"_name"})
        .property<&I::getDescription, &I::setDescription>("Description", {"_description"})
        .property<&I::getPrjFile, &I::setPrjFile>("PrjFile", {"_prjFile"})
        .property<&I::getPostfix, &I::setPostfix>("Postfix", {"_postfix"})
        .property<&I::getIsOpen, &I::setIsOpen>("IsOpen", {"_isOpen"})
        .property<&I::getWorkingLocation, &I::setWorkingLocation>("WorkingLocation",
                                                                  {"_workingLocation"})
        .signalSlot<&Impl::onActionExec>("onActionExec", kActionSignal, kActionSignalKey)
        .procedure<&Impl::setOpenedFile>("setOpenedFile");
}

// Publishes the project view. Several dock value rows have names that differ from their C++
// methods, such as title() under "getTitle"; callers by name must use the row's text. The methods
// that return a component or plug one in get no row here; the plugs are declared as slots on the
// component.
void declareProjectView(kit::BundleBuilder& bundle) {
    using I = IProjectView;
    // Shared by openProject, closeProject and updateProject, which have the same signature. It has
    // one entry for each parameter, in order and separated by spaces: the project feature, the
    // success flag and the message. A change to one of these signatures needs its own key.
    constexpr const char* kProjectArgs = "#ZCkiv.tmk2.feature.Project )7 )C";
    bundle.interface<I>("kiv.tmk2.IProjectView")
        .procedure<&I::title>("getTitle")
        .procedure<&I::setTitle>("setTitle")
        .procedure<&I::dockArea>("getDockArea")
        .procedure<&I::setDockArea>("setDockArea")
        .procedure<&I::isMoveable>("getMoveable")
        .procedure<&I::setMoveable>("setMoveable")
        .procedure<&I::iconId>("getIconId")
        .procedure<&I::setIconId>("setIconId")
        .procedure<&I::isCloseable>("getCloseable")
        .procedure<&I::openProject>("openProject", kProjectArgs)
        .procedure<&I::closeProject>("closeProject", kProjectArgs)
        .procedure<&I::registerImage>("registerImage")
        .procedure<&I::registerAnimal>("registerAnimal")
        .procedure<&I::updateProject>("updateProject", kProjectArgs)
        .procedure<&I::createView>("createView")
        .procedure<&I::show>("show")
        .procedure<&I::hide>("hide");
    bundle.known({"kiv.gui.IUiDefine", "kiv.gui.IFocusUnit"});
    auto view = bundle.component<ProjectViewImpl>("kiv.tmk2.ProjectView");
    // The kit helper adds the plugs of a dock view and returns the builder, so this view's own two
    // slots are chained after them.
    kit::declareDockViewPlugs(view.implements<I>())
        .plugSlot("ProjectManager", kit::componentType("kiv.tmk2.IProjectManager"), true)
        .plugSlot("Application", kit::componentType("kiv.workbench.IApplication"), true);
    kit::declareDockValueRows<I>(view);
}

// Publishes the project manager. The argument keys of getProject and getActionById list the string
// arguments first and the feature handed out last, following the C++ parameter order.
void declareProjectManager(kit::BundleBuilder& bundle) {
    using I = IProjectManager;
    bundle.interface<I>("kiv.tmk2.IProjectManager")
        .procedure<&I::workingLocation>("workingLocation")
        .procedure<&I::setWorkingLocation>("setWorkingLocation")
        .procedure<&I::appConfig>("appConfig")
        .procedure<&I::setAppConfig>("setAppConfig")
        .procedure<&I::registerProjectType>("registerProjectType")
        .procedure<&I::findProjectType>("findProjectType")
        .procedure<&I::getProject>("getProject", "#C )ZCkiv.tmk2.feature.Project")
        .procedure<&I::projectTypes>("projectTypes")
        .procedure<&I::findProjectTypeByWizard>("findProjectTypeByWizard")
        .procedure<&I::createProject>("createProject")
        .procedure<&I::openProjectFile>("openProjectFile")
        .procedure<&I::closeProject>("closeProject")
        .procedure<&I::readProjectHeader>("readProjectHeader")
        .procedure<&I::getProjectPopupMenu>("getProjectPopupMenu")
        .procedure<&I::getActionById>("getActionById", std::string("#C #B ") + kActionOutKey)
        .procedure<&I::noOperation>("noOperation")
        .procedure<&I::openProjectDocument>("openProjectDocument");
    using Impl = ProjectManagerImpl;
    // The slot names equal those of the PlugSlotS members in ProjectManagerImpl. AppConfig is one
    // property over two stored values, so it lists two names, in the order of appConfig's out
    // arguments. The "application" row uses applicationOut because application() itself returns a
    // pointer and not a RESULT with an out argument.
    bundle.component<Impl>("kiv.tmk2.ProjectManager")
        .implements<I>()
        .plugSlot("ProjectView", kit::componentType("kiv.tmk2.IProjectView"), true)
        .plugSlot("Application", kit::componentType("kiv.workbench.IApplication"), true)
        .property<&I::workingLocation, &I::setWorkingLocation>("WorkingLocation", {"_workLocation"})
        .property<&I::appConfig, &I::setAppConfig>("AppConfig",
                                                   {"_organization", "_applicationName"})
        .procedure<&Impl::applicationOut>("application");
}

}  // namespace

// Declares one of this bundle's three own classes when the row's class id matches, and returns
// whether it did. The comparison is exact, so an id such as "kiv.tmk2.projectview" matches
// nothing.
bool declareOwnClass(kit::BundleBuilder& bundle, const projecttool::ClassRow& row) {
    const std::string id = row.classId;
    if (id == "kiv.tmk2.ProjectView") {
        declareProjectView(bundle);
        return true;
    }
    if (id == "kiv.tmk2.DefaultProject") {
        // Announced before the rows that mention it: the getActionById key and the signal slot of
        // the default project both name this feature.
        bundle.known({"kiv.common.feature.Action"});
        declareDefaultProject(bundle);
        // The pictures of the three actions of its popup menu.
        bundle.icon("newfolder", L"icons/newfolder.png")
            .icon("deletefolder", L"icons/deletefolder.png")
            .icon("closeproject", L"icons/closeproject.png");
        return true;
    }
    if (id == "kiv.tmk2.ProjectManager") {
        declareProjectManager(bundle);
        // Declared by id alone, with no C++ type and no procedure rows. The manager asks an
        // application project for this interface before it accepts it.
        bundle.interface("kiv.tmk2.IProject");
        return true;
    }
    // No branch matched and nothing was declared, which leaves the row to the caller.
    return false;
}

}  // namespace kiv::tmk2
