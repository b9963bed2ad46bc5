#pragma once
// kiv::tmk2::IProjectManager ("kiv.tmk2.IProjectManager"): the second edition's project
// manager. It keeps the project types, creates and opens projects (one default project each),
// closes them on its run-later turn and routes a project's menus, actions and documents.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"
#include "projecttool/editions.h"
#include "projecttool/project/projecttype.h"

namespace kiv::tmk2 {

using ProjectTypeInfo = projecttool::ProjectTypeInfo<projecttool::Edition2>;
using ProjectTypeList = projecttool::ProjectTypeList<projecttool::Edition2>;

class IProjectManager : public PassiveComponent {
public:
    KIV_INTERFACE(IProjectManager, "kiv.tmk2.IProjectManager")

    virtual RESULT setWorkingLocation(const std::wstring& location) = 0;
    virtual RESULT workingLocation(std::wstring& out) = 0;
    // Also makes the working location's folder when it is missing.
    virtual RESULT setAppConfig(const std::wstring& organization,
                                const std::wstring& applicationName) = 0;
    virtual RESULT appConfig(std::wstring& organization, std::wstring& applicationName) = 0;
    virtual IComponent* projectView() = 0;
    virtual IComponent* application() = 0;
    virtual bool setProjectView(IComponent* view) = 0;
    virtual bool setApplication(IComponent* application) = 0;
    virtual bool removeProjectView() = 0;
    virtual bool removeApplication() = 0;
    virtual RESULT registerProjectType(const std::wstring& type, const std::wstring& componentInfo,
                                       const std::wstring& category, const std::wstring& icon,
                                       const std::wstring& name, const std::wstring& description,
                                       const std::wstring& wizard) = 0;
    virtual RESULT findProjectType(const std::wstring& type, ProjectTypeInfo& out) = 0;
    // The open project's feature.
    virtual RESULT getProject(const std::wstring& id, Feature& out) = 0;
    virtual RESULT projectTypes(ProjectTypeList& out) = 0;
    virtual RESULT findProjectTypeByWizard(const std::string& key, ProjectTypeInfo& out) = 0;
    // Always 3; `ok` and `message` tell the outcome.
    virtual RESULT createProject(const ProjectTypeInfo& type, const data::Record& data, bool& ok,
                                 std::wstring& message) = 0;
    virtual RESULT openProjectFile(const std::wstring& path, bool& ok, std::wstring& message) = 0;
    // Queues the close for the run-later turn; 0 when the project is not open.
    virtual RESULT closeProject(const std::wstring& id) = 0;
    virtual RESULT readProjectHeader(const data::Record& project, std::wstring& id,
                                     std::wstring& type, std::wstring& name) = 0;
    virtual RESULT getProjectPopupMenu(const std::wstring& id, const std::string& nodeId,
                                       data::Record& menu) = 0;
    virtual RESULT getActionById(const std::wstring& id, const std::string& actionId,
                                 Feature& out) = 0;
    virtual RESULT noOperation() = 0;
    // Opens the project's file node in the workbench.
    virtual RESULT openProjectDocument(const std::wstring& id, const std::string& nodeId) = 0;
};

}  // namespace kiv::tmk2
