#pragma once
// ApplicationImpl ("kiv.pxl.Application"): the screen-project designer plugged into the
// workbench. It holds the project component, the perspective with its views and editor kinds,
// its actions with the "file", "run" and "help" menus and the project tool bar, the simulated
// values of the open project, and follows the editors the workbench opens, activates and closes.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv.pxl/app/designeroptions.h"
#include "kiv.pxl/app/designersettings.h"
#include "kiv.pxl/app/projectsimulation.h"
#include "kiv.pxl/iapplication.h"
#include "kiv.pxl/project/guiprojectdialogs.h"
#include "kiv.workbench/applicationdefaults.h"
#include "kiv/component/component.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/feature.h"

namespace kiv {
class MetaObject;
}
namespace kiv::gui {
class IMenuDefine;
}

namespace kiv::pxl {

class ApplicationImpl : public workbench::ApplicationDefaults<IApplication> {
public:
    static constexpr const char* kGuid = "AD365992-6E57-487d-AE8A-1002128D0D51";
    static constexpr const char* kPerspectiveGuid = "AA3DED04-291C-4852-8918-0E3A3022AF6F";
    static constexpr const char* kToolBarName = "kiv.toolbar.project";
    static constexpr int kActionCount = 11;

    // `projectClass`, `workbenchClass` and `libraryClass` are the classes of the project,
    // workbench and symbol library components it creates.
    ApplicationImpl(MetaObject* meta, IComponent* parent, const char* projectClass,
                    const char* workbenchClass = "kiv.workbench.Workbench",
                    const char* libraryClass = "kiv.pxlt.PXLFolder");
    ApplicationImpl(MetaObject* meta, IComponent* parent);
    ~ApplicationImpl() override;

    // workbench::IApplication
    RESULT getId(std::string& out) override;
    RESULT createViews(IComponent* sharedRegistry) override;
    RESULT createActions(IComponent* sharedRegistry, IComponent* ui) override;
    RESULT onEditorCreated(const Feature& editor, const std::wstring& url,
                           const data::Record& parameters) override;
    RESULT onEditorRemoved() override;
    RESULT layoutPerspective(const std::string& viewId, const Feature& view) override;
    RESULT reserved28(const std::string&, const Feature&) override { return RESULT_OK; }
    RESULT onEditorActivated(const Feature& editor) override;
    RESULT onEditorClosed(const Feature& editor) override;

    // IApplication
    RESULT setProjectRootPath(const std::wstring& path) override;
    RESULT getProjectRootPath(std::wstring& out) override;
    IComponent* getProject() override { return project_.component(); }
    RESULT getAction(const std::string& name, IComponent*& out) override;
    RESULT noOperation() override { return RESULT_OK; }
    RESULT openProject(const data::Record& project, int unused) override;
    RESULT closeProject() override;
    RESULT openNode(const std::string& key) override;
    RESULT newProject() override;
    RESULT browseProject() override;

    // Procedures the actions, the workbench, the drawing editors and the notification reach.
    RESULT onActionExec(const Feature& action);
    RESULT onEditorChanged(const Feature& editor);
    RESULT onPxlRun(int applicationType, const std::wstring& url, bool flag);
    RESULT onProjectOpen(const data::Record& record);

    // IComponent
    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string&, std::vector<IComponent*>&) override { return false; }
    bool installPlugToSlot(const std::string&, IComponent*) override { return false; }
    void uninstallPlugFromSlot(const std::string&, IComponent*) override {}
    void onInstallPlug(const std::string&, IComponent*) override {}
    void onUninstallPlug(const std::string&, IComponent*) override {}
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
    RESULT setProperty(const std::string& name, const data::Record& value,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;

    // The action component of one of the eight ids, or null.
    IComponent* action(const std::string& id) const;
    IComponent* perspective() const { return perspective_.component(); }
    IComponent* workbench() const { return workbench_.component(); }
    IComponent* symbolLibrary() const { return symbolLibrary_.component(); }
    IComponent* projectManagerModule() const { return projectManagerModule_.component(); }
    const ProjectSimulation& simulation() const { return simulation_; }

private:
    enum ActionIndex {
        ProjectManager,
        Save,
        SaveAll,
        ComponentDesigner,
        Options,
        Quit,
        Manual,
        About,
        Deploy,
        SimulateStart,
        SimulateStop
    };
    enum class ViewKind { Project, Explorer, Property, ScriptTree, ObjectTree, None };

    void createActionObjects();
    void refreshEditorState();
    void updateActionStates();
    void fillMenus(IComponent* resource);
    void buildRecentMenus(gui::IMenuDefine* menu);
    void fillToolBar(IComponent* resource);
    void registerAction(IComponent* action);
    int actionIndexOf(const Feature& action) const;
    RESULT runRecentAction(const Feature& action);
    RESULT saveAll();
    // Starts the component designer program of the program folder; a missing or failing
    // program is not reported.
    void startComponentDesigner();
    void showAbout();
    RESULT showDeployDialog();
    // Closes the deploy dialog and empties its reports.
    void resetDeployDialog();
    void showOptions();
    void showProjectManager();
    // The dialogs of the new and browsed projects, made on first use.
    ProjectDialogs& projectDialogs();
    bool openProjectRecord(const data::Record& project);
    void registerOptionPage();
    void createProjectManagerModule();
    void releaseRecentActions();
    void setFollowingViews(IComponent* editor);
    // Empties the views that follow the drawing editors; given the closing editor, only the views
    // that follow it leave it.
    void clearFollowingViews(IComponent* closing);
    void connectRunSignal(IComponent* editor);
    // Starts or stops the open project's simulated values.
    RESULT switchSimulation(bool on);

    Component workbench_;
    Component project_;
    Component perspective_;
    Component symbolLibrary_;
    Component aboutModule_;
    Component deployModule_;
    Component projectManagerModule_;
    PxlUtilSettings settings_;
    DesignerOptions options_;
    IComponent* actions_[kActionCount] = {};
    ComponentWeakHandle views_[5];
    std::vector<std::string> recentProjectIds_;
    std::vector<std::string> recentFileIds_;
    std::map<std::string, IComponent*> recentActions_;
    bool changedEditors_ = false;
    bool currentEditorChanged_ = false;
    bool projectOpen_ = false;
    data::Record projectList_;
    Component dialogUtil_;
    std::unique_ptr<GuiProjectDialogs> dialogs_;
    ProjectSimulation simulation_;
    std::wstring projectFolder_;
};

}  // namespace kiv::pxl
