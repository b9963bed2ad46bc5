#pragma once
// The second edition's project manager ("kiv.tmk2.ProjectManager"): project types, the open
// projects by id (one "kiv.tmk2.DefaultProject" each, with its application-project component),
// project files in the record XML form, closing on the run-later turn, and the routing of a
// project's menus, actions and documents.

#include <list>
#include <map>
#include <string>

#include "kiv.tmk2/iprojectmanager.h"
#include "kiv/component/component.h"
#include "kiv/component/feature.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/variant.h"
#include "projecttool/project/projecttyperegistry.h"
#include "projecttool/support/plugtableshell.h"

namespace kiv::tmk2 {

class ProjectManagerImpl : public projecttool::PlugTableShell<IProjectManager> {
public:
    ProjectManagerImpl(MetaObject* meta, IComponent* parent);
    ~ProjectManagerImpl() override;

    // kiv::IComponent
    IComponent* getPlug(const std::string& name) override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    RESULT setWorkingLocation(const std::wstring& location) override;
    RESULT workingLocation(std::wstring& out) override;
    RESULT setAppConfig(const std::wstring& organization,
                        const std::wstring& applicationName) override;
    RESULT appConfig(std::wstring& organization, std::wstring& applicationName) override;
    IComponent* projectView() override;
    IComponent* application() override;
    bool setProjectView(IComponent* view) override;
    bool setApplication(IComponent* application) override;
    bool removeProjectView() override;
    bool removeApplication() override;
    RESULT registerProjectType(const std::wstring& type, const std::wstring& componentInfo,
                               const std::wstring& category, const std::wstring& icon,
                               const std::wstring& name, const std::wstring& description,
                               const std::wstring& wizard) override;
    RESULT findProjectType(const std::wstring& type, ProjectTypeInfo& out) override;
    RESULT getProject(const std::wstring& id, Feature& out) override;
    RESULT projectTypes(ProjectTypeList& out) override;
    RESULT findProjectTypeByWizard(const std::string& key, ProjectTypeInfo& out) override;
    RESULT createProject(const ProjectTypeInfo& type, const data::Record& data, bool& ok,
                         std::wstring& message) override;
    RESULT openProjectFile(const std::wstring& path, bool& ok, std::wstring& message) override;
    RESULT closeProject(const std::wstring& id) override;
    RESULT readProjectHeader(const data::Record& project, std::wstring& id, std::wstring& type,
                             std::wstring& name) override;
    RESULT getProjectPopupMenu(const std::wstring& id, const std::string& nodeId,
                               data::Record& menu) override;
    RESULT getActionById(const std::wstring& id, const std::string& actionId,
                         Feature& out) override;
    RESULT noOperation() override;
    RESULT openProjectDocument(const std::wstring& id, const std::string& nodeId) override;

    // "application": the plugged application through an out argument, as the wizards ask.
    RESULT applicationOut(IComponent*& out);

private:
    // The type's application-project component with its feature; invalid (nothing left made)
    // when it cannot be made or is no application project.
    Feature makeAppProject(const std::wstring& componentInfo);
    // A new default project plugged to this manager and given the application project, which it
    // then owns; invalid, with the application project released, when it cannot be made.
    Feature makeDefaultProject(Feature& appProject, bool workingLocationFirst);
    IComponent* openComponent(const std::wstring& id) const;
    void closeNow(const std::wstring& id);

    PlugSlotS<IComponent> projectView_{"ProjectView", this};
    PlugSlotS<IComponent> application_{"Application", this};
    projecttool::ProjectTypeRegistry<projecttool::Edition2> types_;
    std::wstring workingLocation_;
    std::map<std::wstring, Feature> openProjects_;
    std::wstring organization_;
    std::wstring applicationName_;
    Component workbench_;
};

}  // namespace kiv::tmk2
