#pragma once
// The first edition's interfaces: those both editions share, under this edition's ids.

#include <string>

#include "kiv.grid/iexplorer.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/dockvalues.h"
#include "projecttool/editions.h"
#include "projecttool/iappshelltool.h"
#include "projecttool/ifunctionexplorerpart.h"
#include "projecttool/imodulecontainereditor.h"
#include "projecttool/inodes.h"
#include "projecttool/ioptionmanager.h"
#include "projecttool/ipropertyview.h"
#include "projecttool/iwizards.h"
#include "projecttool/project/projecttype.h"

namespace kiv::tmk {

using Edition = projecttool::Edition1;
using IAppShellTool = projecttool::IAppShellTool<Edition>;
using IPropertyView = projecttool::IPropertyView<Edition>;
using IFolder = projecttool::IFolder<Edition>;
using IFile = projecttool::IFile<Edition>;
using IFileCustom = projecttool::IFileCustom<Edition>;
using IOptionManager = projecttool::IOptionManager<Edition>;
using IOptionManagerInner = projecttool::IOptionManagerInner<Edition>;
using IModuleContainerEditor = projecttool::IModuleContainerEditor<Edition>;
using IFunctionExplorerPart = projecttool::IFunctionExplorerPart<Edition>;

using IWizardDialog = projecttool::IWizardDialog<Edition>;
using IWizard = projecttool::IWizard<Edition>;
using INewWizard = projecttool::INewWizard<Edition>;
using IProjectWizard = projecttool::IProjectWizard<Edition>;
using IWizardPage = projecttool::IWizardPage<Edition>;
using IProjectSelectedWizardPage = projecttool::IProjectSelectedWizardPage<Edition>;
using IDBWizardPage = projecttool::IDBWizardPage<Edition>;
using ICategoryNodeHandler = projecttool::ICategoryNodeHandler<Edition>;
using IProjectWizardNodeHandler = projecttool::IProjectWizardNodeHandler<Edition>;

using ProjectTypeInfo = projecttool::ProjectTypeInfo<Edition>;
using ProjectTypeList = projecttool::ProjectTypeList<Edition>;

// A project component of one project type (made from the type's "projectcomponentinfo"): what
// the project manager and the explorer parts ask of it, in this order.
class IProject : public PassiveComponent {
public:
    KIV_INTERFACE(IProject, "kiv.tmk.IProject")

    // The id the project is held open under.
    virtual RESULT projectId(std::string& out) = 0;
    virtual RESULT projectName(std::wstring& out) = 0;
    virtual RESULT setOpened(bool opened) = 0;
    // The projects folder; called before `open`.
    virtual RESULT setLocation(const std::wstring& folder) = 0;
    // Node paths of the project's part are relative to this folder.
    virtual RESULT projectFolder(std::wstring& out) = 0;
    virtual IComponent* projectManager() = 0;
    virtual RESULT setProjectManager(IComponent* manager) = 0;
    // 3 and a part answering IProjectExplorerPart.
    virtual RESULT create(const ProjectTypeInfo& type, const data::Record& data,
                          IComponent*& part) = 0;
    virtual RESULT open(const std::string& id, const data::Record& project, IComponent*& part) = 0;
    // 3 when the project agrees to close.
    virtual RESULT close() = 0;
    virtual RESULT explorerPart(IComponent*& out) = 0;
    // Kind 1 project, 3 folder, 4 file.
    virtual RESULT nodeInfo(const std::string& path, std::wstring& label, int& kind,
                            std::wstring& text) = 0;
    virtual RESULT nodeChildCount(const std::string& path, int& count) = 0;
    // 3 for a node that stands for a document.
    virtual RESULT nodeDocument(const std::string& path, std::wstring& relativePath,
                                std::wstring& title, data::Variant& value,
                                std::wstring& documentType) = 0;
    virtual RESULT nodeMenu(const std::string& path, const std::wstring& documentType,
                            const std::wstring& fullPath, IComponent* menu) = 0;
    // 3, and exists true when a project of that data is there already.
    virtual RESULT projectExists(const data::Record& data, bool& exists, std::wstring& error) = 0;
};

// The first edition's project manager: the project types and the open projects.
class IProjectManager : public PassiveComponent {
public:
    KIV_INTERFACE(IProjectManager, "kiv.tmk.IProjectManager")

    // No effect: 3.
    virtual RESULT setWorkingLocation(const std::wstring& folder) = 0;
    virtual RESULT workingLocation(std::wstring& out) = 0;
    virtual RESULT setAppConfig(const std::wstring& organization,
                                const std::wstring& applicationName) = 0;
    virtual RESULT appConfig(std::wstring& organization, std::wstring& applicationName) = 0;
    virtual IComponent* projectView() = 0;
    virtual IComponent* application() = 0;
    virtual bool setProjectView(IComponent* view) = 0;
    virtual bool setApplication(IComponent* application) = 0;
    virtual bool removeProjectView() = 0;
    virtual bool removeApplication() = 0;
    virtual RESULT registerProjectType(const ProjectTypeInfo& type) = 0;
    virtual RESULT findProjectType(const std::string& type, ProjectTypeInfo& out) = 0;
    virtual RESULT projectTypes(ProjectTypeList& out) = 0;
    virtual RESULT findProjectTypeByWizard(const std::string& key, ProjectTypeInfo& out) = 0;
    // Always 3; `created` tells.
    virtual RESULT createProject(const ProjectTypeInfo& type, const data::Record& data,
                                 bool& created, std::wstring& error) = 0;
    virtual RESULT openProjectFile(const std::wstring& path, bool& opened, std::wstring& error) = 0;
    virtual RESULT closeProject(IComponent* project) = 0;
};

// The project view: the open projects as branches of one explorer.
class IProjectView : public kit::ISettableDockValues<IProjectView, PassiveComponent> {
public:
    KIV_INTERFACE(IProjectView, "kiv.tmk.IProjectView")

    virtual IComponent* uiDefine() = 0;
    virtual IComponent* focusUnit() = 0;
    virtual IComponent* application() = 0;
    virtual bool setProjectManager(IComponent* manager) = 0;
    virtual bool setApplication(IComponent* application) = 0;
    virtual bool removeProjectManager() = 0;
    virtual bool removeApplication() = 0;
    // The part's project's branch, under the project's id; 0 for a null part or one without
    // project.
    virtual RESULT openProject(IComponent* part) = 0;
    virtual RESULT closeProject(IComponent* part) = 0;
    virtual RESULT registerImage() = 0;
    virtual RESULT registerAnimal() = 0;
    virtual RESULT createView() = 0;
    virtual RESULT show() = 0;
    virtual RESULT hide() = 0;
};

// An explorer part showing one project: its label and image and the project it asks.
class IProjectExplorerPart : public grid::IExplorerPart {
public:
    KIV_INTERFACE(IProjectExplorerPart, "kiv.tmk.IProjectExplorerPart")

    virtual RESULT setLabel(const std::wstring& label) = 0;
    virtual RESULT label(std::wstring& out) = 0;
    virtual RESULT setImageId(const std::string& imageId) = 0;
    virtual RESULT imageId(std::string& out) = 0;
    virtual IComponent* project() = 0;
    virtual bool setProject(IComponent* project) = 0;
    virtual bool removeProject() = 0;
    virtual RESULT notifyProject(const data::Variant& value) = 0;
    // Opens every ancestor of the node in the tree.
    virtual RESULT revealNode(const std::string& path) = 0;
};

// A disk folder as a lazy tree that directory monitors keep current.
class ILocalFolderExplorerPart : public IProjectExplorerPart {
public:
    KIV_INTERFACE(ILocalFolderExplorerPart, "kiv.tmk.ILocalFolderExplorerPart")

    virtual RESULT startMonitoring() = 0;
    // A listing's answer: the node's path, its folder, then the sub-folder and file names.
    virtual RESULT onRequestSubFoldersAndFiles(const std::string& path, const std::wstring& folder,
                                               const ByteArray& folders,
                                               const ByteArray& files) = 0;
    virtual RESULT setMonitorPath(const std::wstring& folder) = 0;
};

}  // namespace kiv::tmk
