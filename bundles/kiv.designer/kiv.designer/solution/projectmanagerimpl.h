#pragma once
// "kiv.designer.ProjectManager": the open solution, its application projects (each held through
// its "kiv.designer.feature.Project" feature), the solution tree it shows in the plugged record
// view, sorted and with its fold state kept across changes, its sixteen actions and the debug
// project of the solution's debug settings. A node command changes the tree in place and tells
// a view that takes single nodes ("insertNode", "removeNode") about that node alone; any other
// view is given the whole tree again.

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kiv.designer/iprojectmanager.h"
#include "kiv.designer/solution/debugactionstates.h"
#include "kiv.designer/solution/dircompare.h"
#include "kiv.designer/solution/solutionfiles.h"
#include "kiv/component/component.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::designer {

class ProjectManagerImpl : public kit::PropertiesByName<IProjectManager> {
public:
    static constexpr const char* kRecordViewSlot = "RecordView";
    static constexpr const char* kApplicationSlot = "Application";
    static constexpr const char* kDebugProjectPlug = "DebugProject";
    static constexpr int kActionCount = 16;
    // The configuration section and the keys naming the classes of the projects, the workbench
    // and the dialog utility the manager makes (by default "kiv.designer.JaskoProject",
    // "kiv.workbench.Workbench" and "kiv.gui.DialogUtil").
    static constexpr const char* kConfigSection = "kiv.designer.ProjectManager";
    static constexpr const char* kProjectClassKey = "projectClass";
    static constexpr const char* kWorkbenchClassKey = "workbenchClass";
    static constexpr const char* kDialogClassKey = "dialogClass";

    ProjectManagerImpl(MetaObject* meta, IComponent* parent);
    ~ProjectManagerImpl() override;

    // IComponent
    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    // IProjectManager
    RESULT setWorkingLocation(const std::wstring& folder) override;
    RESULT getWorkingLocation(std::wstring& out) override;
    IComponent* getRecordView() override { return recordView_.component(); }
    IComponent* getApplication() override { return application_.component(); }
    IComponent* getDebugProject() override { return debugProject_.component(); }
    bool plugRecordView(IComponent* view) override;
    bool plugApplication(IComponent* application) override;
    bool unplugRecordView() override;
    bool unplugApplication() override;
    RESULT newSolution(const std::wstring& folder, const std::wstring& name,
                       std::wstring& message) override;
    RESULT openSolution(const std::wstring& path, std::wstring& message) override;
    RESULT closeSolution() override;
    RESULT newProject(const std::wstring& name, std::wstring& message) override;
    RESULT openProject(const std::wstring& url, std::wstring& message) override;
    RESULT closeProject(const std::string& id) override;
    RESULT getAction(const std::string& id, IComponent*& out) override;
    RESULT updateProject(const Feature& project) override;
    RESULT getResourceUrls(const std::wstring& type, std::vector<std::wstring>& out) override;
    RESULT importProject(const std::wstring& path, std::wstring& message) override;
    RESULT loadDebugSettings() override;

    // Signal slots.
    RESULT onActionExec(const Feature& action);
    RESULT onDebugRequest(const Feature& request);
    RESULT onDebugServerConnect();
    RESULT onDebugServerDisconnect();
    RESULT onDebugServerConnectError();
    RESULT onGotoLine(const std::wstring& path, int line);

private:
    Feature createProject();
    // Creates the project of that name, adds it to the solution and shows it; with an old
    // project folder, the project imports it.
    RESULT createAndAddProject(const std::wstring& name, const std::wstring* oldProject,
                               std::wstring& message);
    bool registerProject(Feature& project);
    bool copyProjectTree(const std::string& id, const data::Record& projectRoot);
    RESULT addProjectToSolution(Feature& project);
    bool removeProject(Feature& project);
    bool writeSolutionFile();
    data::Record& solutionNode();
    void showTree();
    // A node a project command made, placed in order below the solution-tree node of the index
    // path and handed to the view alone; false when it was not placed (nothing was changed).
    bool showCreated(const std::string& parentPath, const data::Record& created);
    // The solution-tree node of the index path taken out, and the view told; false when there
    // is none.
    bool showRemoved(const std::string& path);
    void saveFoldStatus();
    void restoreFoldStatus();
    void collapseProjectNode(const std::string& id);
    void resetView(int expandLevels);
    void refreshView();
    void switchDebugFile(const std::wstring& debugFile);
    void resetDebugSettings();
    void updateDebugActions();
    void startDebug();
    void stopDebug();
    void showSolutionOptions();
    RESULT runNodeCommand(int action, const std::string& oid);
    RESULT openNodeDocument(const data::Record& node);
    RESULT openModule(const std::wstring& url);
    void inform(const std::wstring& title, const std::wstring& text);
    void createActions();
    int actionIndexOf(const Feature& action);

    PlugSlotS<IComponent> recordView_;
    PlugSlotS<IComponent> application_;
    kit::PlugTable plugs_;
    std::wstring workingLocation_;
    Component workbench_;
    Component directoryUtil_;
    Component dialogUtil_;
    data::Record tree_;
    data::Record solution_;
    data::Record userOptions_;
    SolutionFiles files_;
    std::wstring solutionFolder_;
    DirCompare order_;
    std::map<std::string, Feature> projects_;
    std::set<std::string> folded_;
    std::map<std::string, int> positionsBefore_;
    Component debugger_;
    Component debugProject_;
    std::wstring debugPath_;
    std::wstring executer_;
    std::string host_;
    int port_ = -1;
    DebugState debugState_ = DebugState::Idle;
    bool solutionOpen_ = false;
    std::string projectClass_;
    std::array<IComponent*, kActionCount> actions_{};
};

}  // namespace kiv::designer
