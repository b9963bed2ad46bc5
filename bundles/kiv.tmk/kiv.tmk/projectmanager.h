#pragma once
// ProjectManagerImpl ("kiv.tmk.ProjectManager"): the first edition's project types and open
// projects. A project file (".prj", record text or binary) names its id and type; the type's
// component opens it and hands out the explorer part the project view shows as a branch.

#include <map>
#include <memory>
#include <string>

#include "kiv.tmk/interfaces.h"
#include "kiv/component/component.h"
#include "kiv/component/plugslots.h"
#include "projecttool/project/projecttyperegistry.h"
#include "projecttool/support/plugtableshell.h"

namespace kiv::tmk {

class ProjectManagerImpl : public projecttool::PlugTableShell<IProjectManager> {
public:
    ProjectManagerImpl();
    ~ProjectManagerImpl() override;

    IComponent* getPlug(const std::string& name) override;

    RESULT setWorkingLocation(const std::wstring&) override { return RESULT_OK; }
    RESULT workingLocation(std::wstring&) override { return RESULT_OK; }
    RESULT setAppConfig(const std::wstring& organization,
                        const std::wstring& applicationName) override;
    RESULT appConfig(std::wstring& organization, std::wstring& applicationName) override;
    IComponent* projectView() override { return view_.component(); }
    IComponent* application() override { return application_.component(); }
    bool setProjectView(IComponent* view) override { return plugInto(view_, view); }
    bool setApplication(IComponent* application) override {
        return plugInto(application_, application);
    }
    bool removeProjectView() override { return view_.unplug(); }
    bool removeApplication() override { return application_.unplug(); }
    RESULT registerProjectType(const ProjectTypeInfo& type) override;
    RESULT findProjectType(const std::string& type, ProjectTypeInfo& out) override;
    RESULT projectTypes(ProjectTypeList& out) override;
    RESULT findProjectTypeByWizard(const std::string& key, ProjectTypeInfo& out) override;
    RESULT createProject(const ProjectTypeInfo& type, const data::Record& data, bool& created,
                         std::wstring& error) override;
    RESULT openProjectFile(const std::wstring& path, bool& opened, std::wstring& error) override;
    RESULT closeProject(IComponent* project) override;

    // The eight texts of a type in their order, as callers by procedure hand them over.
    RESULT registerProjectTypeTexts(const std::string& projectType,
                                    const std::string& metaAttributeName,
                                    const std::string& projectComponentInfo,
                                    const std::wstring& category, const std::string& icon,
                                    const std::wstring& name, const std::wstring& description,
                                    const std::wstring& wizard);
    // The application, for the wizards that ask by procedure.
    RESULT applicationOut(IComponent*& out) {
        out = application();
        return RESULT_OK;
    }

    // The folder holding the folder of the last project file opened.
    const std::wstring& projectsFolder() const { return projectsFolder_; }
    // The open project of that id, or null.
    IComponent* openProject(const std::string& id) const;

private:
    // The type's project component, made with the manager as parent; null when it is none.
    IProject* makeProject(const ProjectTypeInfo& type);
    // Holds the project open and shows its part.
    void keepOpen(const std::string& id, IProject* project, IComponent* part);
    void showPart(IComponent* part);
    void showAllParts();

    PlugSlotS<IComponent> view_{"ProjectView", this};
    PlugSlotS<IComponent> application_{"Application", this};
    projecttool::ProjectTypeRegistry<Edition> types_;
    std::wstring projectsFolder_;
    std::map<std::string, std::unique_ptr<Component>> projects_;
    std::wstring organization_;
    std::wstring applicationName_;
};

}  // namespace kiv::tmk
