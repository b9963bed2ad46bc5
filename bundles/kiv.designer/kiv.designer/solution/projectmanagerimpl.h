#pragma once
// "kiv.designer.ProjectManager": the open solution, its application projects (each held through
// its "kiv.designer.feature.Project" feature), the solution tree it shows in the plugged record
// view, sorted and with its fold state kept across changes, its sixteen actions and the debug
// project of the solution's debug settings. The manager keeps an outline of the tree (the
// solution node and one node per project); below a project node the tree is the project's own,
// which the project keeps in DirCompare's order, so it is read there and never copied. A node
// command tells a view that takes single nodes ("insertNode", "removeNode") about the node the
// project changed alone; any other view is given the whole tree again. An opened solution is
// shown folded below the solution node; a view that takes it so loads nothing folded. A project
// that answers its root alone ("getProjectNode") reads its tree when it is first asked for; a
// view that asks the manager for a folded node's children ("setRecordOnDemand",
// "readFoldedNode") is shown an opened solution without any project's tree read.

#include <array>
#include <functional>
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
    // The procedure a view shown on demand calls (readFoldedNode), registered by name.
    static constexpr const char* kReadFoldedNode = "readFoldedNode";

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

    // Asked by a view shown the solution on demand before it makes the children of the folded
    // node of the index path: a project node's project reads its tree.
    RESULT readFoldedNode(const std::string& indexPath);

private:
    Feature createProject();
    // Creates the project of that name, adds it to the solution and shows it; with an old
    // project folder, the project imports it.
    RESULT createAndAddProject(const std::wstring& name, const std::wstring* oldProject,
                               std::wstring& message);
    bool registerProject(Feature& project);
    // The project's node in the outline, made or updated with the fields of its root; for a
    // project the manager does not hold, a sorted copy of its whole tree.
    bool outlineProject(const std::string& id, const data::Record& projectRoot);
    // The root of the open project's own tree; null for an unknown id or a project without one.
    data::Record* projectRoot(const std::string& id);
    // The same root, its tree not read where the project reads it on demand.
    data::Record* projectNode(const std::string& id);
    // What lies below the outline's project node: the project's own tree, else the copy in the
    // outline.
    data::Record& projectTree(data::Record& outline);
    // The node of a solution-tree index path: the root and the solution node from the outline,
    // a project node and what lies below it from the project's own tree.
    data::Record& nodeAt(const std::string& indexPath);
    // Appends, in the order shown, the urls of the file nodes of that type in every project.
    void collectSolutionUrls(const std::wstring& type, std::vector<std::wstring>& out);
    RESULT addProjectToSolution(Feature& project);
    bool removeProject(Feature& project);
    bool writeSolutionFile();
    data::Record& solutionNode();
    // The sorted tree, made in `shown_` with the projects' own roots (`read`: their trees read
    // first), handed to `load`.
    void showSorted(const std::function<void(data::Record&)>& load, bool read = true);
    void showTree();
    // The tree shown with the nodes down to `levels` open and the rest folded: a view that
    // asks for a folded node's children ("setRecordOnDemand") is given the project nodes as
    // they are; one that loads folded nodes only when they open ("setRecordFolded") is given
    // it so with every project's tree read, reading the projects' nodes in place; any other
    // view is given it whole and folded after.
    void showTreeOpenTo(int levels);
    // Before the record view is unplugged: it is given what it has not read yet.
    void letViewGo();
    // A node a project command made (`created` is a copy of it), found in its place below the
    // node of the index path and handed to the view alone; false when it is not there.
    bool showCreated(const std::string& parentPath, const data::Record& created);
    // The view told that the project took the node of the index path away.
    void showRemoved(const std::string& path);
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
    data::Record tree_;   // the outline: root, solution node, project nodes without children
    data::Record shown_;  // the top levels of the tree last shown, kept while it is shown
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
