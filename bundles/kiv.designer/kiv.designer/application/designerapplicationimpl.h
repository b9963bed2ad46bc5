#pragma once
// "kiv.designer.DesignerApplication": the application designer in the design workbench. It
// holds the solution manager, the perspective "界面设计" with its views and editor kinds, the
// fourteen own actions with the menus and the project tool bar, the options with the resource
// alias "lib", the recent lists and the application creator, and runs the solution, project,
// file and help commands.

#include <map>
#include <string>
#include <vector>

#include "kiv.designer/application/applicationactions.h"
#include "kiv.designer/application/applicationoptions.h"
#include "kiv.designer/application/recentlists.h"
#include "kiv.designer/idesignerapplication.h"
#include "kiv.workbench/applicationdefaults.h"
#include "kiv/component/component.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/kit/accessors.h"

namespace kiv {
class MetaObject;
}  // namespace kiv
namespace kiv::gui {
class IMenuDefine;
}  // namespace kiv::gui

namespace kiv::designer {

class DesignerApplicationImpl
    : public kit::PropertiesByName<workbench::ApplicationDefaults<IDesignerApplication>> {
public:
    static constexpr const char* kGuid = "02D58C8E-3FB1-448a-8D35-FFE816DBE0EC";
    static constexpr const char* kPerspectiveGuid = "37700A01-CC49-4e48-869E-133A4467B2E7";
    static constexpr const char* kProjectToolBar = "kiv.designer.toolbar.project";
    // The configuration section and key naming the workbench class it reaches (by default
    // "kiv.workbench.Workbench").
    static constexpr const char* kConfigSection = "kiv.designer.DesignerApplication";
    static constexpr const char* kWorkbenchClassKey = "workbenchClass";
    // The debugger the module debug launch asks (by default "kiv.debug.Debugger").
    static constexpr const char* kDebuggerClassKey = "debuggerClass";

    DesignerApplicationImpl(MetaObject* meta, IComponent* parent);
    ~DesignerApplicationImpl() override;

    // workbench::IApplication: the operations the designer serves (ApplicationDefaults answers
    // the others).
    RESULT getId(std::string& out) override;
    RESULT createViews(IComponent* sharedRegistry) override;
    RESULT createActions(IComponent* sharedRegistry, IComponent* ui) override;
    RESULT onEditorCreated(const Feature& editor, const std::wstring& url,
                           const data::Record& parameters) override;
    RESULT onEditorRemoved() override;
    RESULT layoutPerspective(const std::string& viewId, const Feature& view) override;
    RESULT reserved28(const std::string& viewId, const Feature& view) override;
    RESULT onEditorActivated(const Feature& editor) override;

    // IDesignerApplication
    IComponent* getProjectManager() override { return projectManager_.component(); }
    RESULT getAction(const std::string& id, IComponent*& out) override;
    RESULT openProjectNode(const std::string& key) override;
    RESULT getResourceUrls(const std::wstring& type, std::vector<std::wstring>& out) override;

    // Procedures the actions, the workbench and the notifications reach.
    RESULT onActionExec(const Feature& action);
    RESULT onEditorChanged(const Feature& editor);
    RESULT onProjectOpen(const data::Record& record);
    RESULT onStartDebug(const std::wstring& url);

    // IComponent
    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string&, std::vector<IComponent*>&) override { return false; }
    bool installPlugToSlot(const std::string&, IComponent*) override { return false; }
    void uninstallPlugFromSlot(const std::string&, IComponent*) override {}
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    // The debug tool bar "atelix.toolbar.debug" of the open solution, built once it opened and
    // removed when it closes.
    void setUpDebugToolBar();
    void removeDebugToolBar();
    IComponent* debugToolBar() const { return debugToolBar_; }

    // The solution commands (public for the notification and the tests).
    RESULT openSolutionWithDialog();
    void openSolutionUrl(const std::wstring& url);
    RESULT closeSolution();

    IComponent* action(AppAction which) const { return actions_[static_cast<int>(which)]; }
    IComponent* perspective() const { return perspective_.component(); }
    const AppActionFlags& flags() const { return flags_; }
    const std::wstring& currentSolutionFile() const { return currentSolutionFile_; }
    const ApplicationOptions& options() const { return options_; }
    // The recent-entry actions of the menus last built, by id.
    const std::map<std::string, IComponent*>& recentActions() const { return recentActions_; }

private:
    void createActionObjects();
    void updateActions();
    void hookUpDebugger();
    bool loadOptions();
    bool optionsComplete() const;
    bool passOptionsGate();
    // The option dialog, the configuration saved and the options loaded again; true when they
    // are complete.
    bool showOptionDialog();
    void fillMenus(IComponent* resource);
    void buildRecentMenus(gui::IMenuDefine* menu);
    void fillToolBar(IComponent* resource);
    void registerAction(IComponent* action);
    int actionIndexOf(const Feature& action) const;
    void addRecent(RecentLists::Kind kind, const std::wstring& name, const std::wstring& url,
                   const std::wstring& type);
    RESULT reopenRecent(const Feature& action);
    void releaseRecentActions();
    void enterSolution(const std::wstring& solutionFile);
    RESULT runWorkbench(AppAction which);

    // Commands.
    RESULT newSolution();
    RESULT newAppSolution();
    RESULT newProject();
    RESULT addProject();
    RESULT openFile();
    void showAbout();

    Component workbench_;
    Component perspective_;
    Component projectManager_;
    Component appCreator_;
    Component metaTool_;
    Component debugViewHelper_;
    Component newSolutionModule_;
    Component appSolutionModule_;
    Component newProjectModule_;
    Component aboutModule_;
    ComponentWeakHandle projectView_;
    ComponentWeakHandle projectTreeView_;
    IComponent* actions_[kAppActionCount] = {};
    IComponent* debugToolBar_ = nullptr;
    ApplicationOptions options_;
    AppActionFlags flags_;
    std::wstring lastFileFolder_;
    std::wstring lastSolutionFolder_;
    std::wstring currentSolutionFile_;
    RecentLists recent_;
    std::vector<std::string> recentSolutionIds_;
    std::vector<std::string> recentFileIds_;
    std::map<std::string, IComponent*> recentActions_;
};

}  // namespace kiv::designer
