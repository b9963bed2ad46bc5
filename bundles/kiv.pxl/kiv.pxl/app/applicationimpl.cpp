/*
 * Ties the workbench, the project, the symbol library and the views together into one designer
 * application. The constructor creates these parts and the actions; the workbench callbacks then
 * register views, fill menus and tool bar, and pass on editors as they come and go. A triggered
 * action arrives in onActionExec, which chooses its handler by the action's index in actions_. The
 * project flag, the two editor-change flags and the simulation decide which actions are enabled,
 * so a handler that changes one of them calls updateActionStates afterwards.
 */
#include "kiv.pxl/app/applicationimpl.h"

#include <algorithm>
#include <functional>

#include "kiv.gui/menu/idefines.h"
#include "kiv.pxl/actionshortcuts.h"
#include "kiv.pxl/app/designeractions.h"
#include "kiv.pxl/app/recentlists.h"
#include "kiv.pxl/applicationsteps.h"
#include "kiv.pxl/execactions.h"
#include "kiv.pxl/ids.h"
#include "kiv.pxl/iproject.h"
#include "kiv.pxl/iprojectview.h"
#include "kiv.pxl/moduledialog.h"
#include "kiv.pxl/procedurecall.h"
#include "kiv.pxl/project/projectcreation.h"
#include "kiv.pxl/project/projectscan.h"
#include "kiv.pxl/usermanual.h"
#include "kiv.workbench/iperspective.h"
#include "kiv.workbench/isharedregistry.h"
#include "kiv.workbench/iui.h"
#include "kiv.workbench/iworkbench.h"
#include "kiv/base/sysutils.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/optionalcomponent.h"
#include "kiv/component/action.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/component/signaldefine.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/module/modulecreation.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/language.h"
#include "kivdeploy/programlauncher.h"

namespace kiv::pxl {

namespace {

constexpr const char* kPxlRunSignal = "kiv.pxlt.signal.pxleditor.pxlRun";
// Must stay the same text as the signature declared for the onPxlRun slot: the application type,
// the screen's url and a flag, in the order onPxlRun takes them.
constexpr const char* kPxlRunKey = "!ZAkiv.pxlt.PxlAppType #C !7";
constexpr const char* kProjectOpenNotify = "kiv.designer.feature.notify.project.projectOpen";
constexpr const char* kDrawingEditorInterface = "kiv.pxlt.IPXLEditor";
constexpr const char* kLogViewGuid = "AF1007D9-F9BF-41ea-983D-40ED9445A862";
constexpr const wchar_t* kPerspectiveTitle = L"组态系统设计器";
constexpr const char* kAboutModule = ":lib/pxl/帮助/关于.jm";
constexpr const wchar_t* kDeployModule = L":lib/pxl/发布/发布工程.jm";
constexpr const wchar_t* kDeployTitle = L"发布工程";
constexpr const char* kComponentDesignerProgram = "pxlt";
constexpr const wchar_t* kProjectManagerModule = L":lib/pxl/工程管理/工程管理.jm";
constexpr const wchar_t* kProjectManagerTitle = L"工程管理";
constexpr const char* kOptionManagerClass = "kiv.tmk2.OptionManager";
constexpr const wchar_t* kOptionPageName = L"PXL.选项配置路径";
constexpr const wchar_t* kOptionPageModule = L":lib/pxl/选项配置/选项配置.jm";
constexpr const wchar_t* kOptionsTitle = L"选项";
constexpr const wchar_t* kOptionsIcon = L":lib/pxl/icon/QM.png";
constexpr const wchar_t* kLogChannel = L"pxl";
constexpr const char* kRecentProjectsMenu = "file.recentproject";
constexpr const char* kRecentFilesMenu = "file.recentfile";

// The guid is what layoutPerspective compares with the view id it is given; the interface is what
// the view's component must answer before it is kept in views_.
struct ViewRow {
    const char* guid;
    const char* classId;
    const char* interface;
};

// The registered views in registration order; the index is the view reference's.
constexpr ViewRow kViews[] = {
    {"7EEC438A-7809-410a-AEF9-AB414A5944AD", "kiv.pxl.ProjectView", "kiv.pxl.IProjectView"},
    {"D2448457-C4E7-45de-8B49-BF70FE6EB6C2", "kiv.pxlt.ExploreView", "kiv.pxlt.IExploreView"},
    {"4910C768-0F4D-4f09-8341-A2B8C78A11CB", "kiv.pxlt.PropertyView", "kiv.pxlt.IPropertyView"},
    {"B8312CEF-8802-4325-856B-4749927C694A", "kiv.pxlt.ScriptTreeView", "kiv.pxlt.IScriptTreeView"},
    {"8F4AFC1A-D96B-436d-B895-9B25A271F22A", "kiv.pxlt.ObjectTreeView", "kiv.pxlt.IObjectTreeView"},
};
// Positions in kViews and in views_ alike. Moving a row of kViews without its constant would, for
// example, send the project's record view and label requests to another view.
constexpr int kProjectView = 0;
constexpr int kExplorerView = 1;
constexpr int kPropertyView = 2;
constexpr int kScriptTreeView = 3;
constexpr int kObjectTreeView = 4;

struct Placement {
    const char* guid;
    int first;
    int area;
};

// Views are named by the guids of kViews. The log view has a place here but no row there, so
// layoutPerspective finds nothing to wire for it.
constexpr Placement kPlacements[] = {
    {"7EEC438A-7809-410a-AEF9-AB414A5944AD", 1, 1}, {kLogViewGuid, 8, 8},
    {"D2448457-C4E7-45de-8B49-BF70FE6EB6C2", 3, 1}, {"4910C768-0F4D-4f09-8341-A2B8C78A11CB", 2, 2},
    {"B8312CEF-8802-4325-856B-4749927C694A", 2, 2}, {"8F4AFC1A-D96B-436d-B895-9B25A271F22A", 2, 2},
};

// Pairs a document type with what edits it: either a module path starting with ":lib/", as for
// "theme", or a component class id, as for "xml".
struct EditorKind {
    const wchar_t* type;
    const char* editor;
};

constexpr EditorKind kEditorKinds[] = {
    {L"dictionary", ":lib/pxl/编辑器/数据词典/数据词典管理.jm"},
    {L"theme", ":lib/pxl/编辑器/主题管理/主题管理.jm"},
    {L"systemdeploy", ":lib/pxl/编辑器/系统发布/系统发布.jm"},
    {L"xml", "kiv.script.XmlEditor"},
    {L"txt", "kiv.script.TextEditor"},
    {L"rec", "kiv.script.RecordEditor"},
    {L"png", "kiv.pxlt.PxlView"},
    {L"pxl", "kiv.pxlt.PXLEditor"},
};

// The view's component, or null when it is gone or does not answer the interface.
IComponent* liveView(const ComponentWeakHandle& view) {
    // The interface was tested when layoutPerspective stored the view, so asking whether the
    // component still lives is enough here.
    return view.get();
}

// Asks for the interface and not for a class, so a different class that answers it counts as a
// drawing editor too. A null editor is none.
bool isDrawingEditor(IComponent* editor) {
    return editor != nullptr && editor->as(kDrawingEditorInterface) != nullptr;
}

// What accepting the options dialog reaches: the option manager, the workbench, the project.
class ApplicationOptionsHost : public OptionsHost {
public:
    ApplicationOptionsHost(IComponent* workbench, IComponent* project,
                           std::function<void()> closeProject)
        : workbench_(workbench), project_(project), closeProject_(std::move(closeProject)) {}

    bool showOptionsDialog() override {
        // One option manager for the whole program: the page registered at start-up is in it.
        Component manager(createOptionalComponent(kOptionManagerClass, nullptr, kLogChannel));
        std::wstring title = kOptionsTitle;
        std::wstring icon = kOptionsIcon;
        return callProcedure(manager.component(), "showOptionsDialog", title, icon) == RESULT_OK;
    }
    bool closeAllEditors() override {
        auto* workbench = workbench::IWorkbench::cast(workbench_);
        // Without a workbench the answer is false, the same as when closing the editors is
        // refused.
        return workbench != nullptr && workbench->closeAllEditors(true) == RESULT_OK;
    }
    void setProjectWorkingLocation(const std::wstring& root) override {
        if (IProject* project = IProject::cast(project_)) project->setWorkingLocation(root);
    }
    // Goes through the callback so that the application's own closeProject runs, which also stops
    // the simulation and resets the flags and the deploy dialog; closing project_ directly would
    // skip all that.
    void closeProject() override { closeProject_(); }

private:
    // Borrowed pointers: the host lives on the stack of showOptions, for the length of one call,
    // while the application owns both components.
    IComponent* workbench_;
    IComponent* project_;
    std::function<void()> closeProject_;
};

}  // namespace

// The ordinary way in: the class names left out here take the defaults of the longer constructor,
// which lets a caller put other classes in place of the project, workbench and library.
ApplicationImpl::ApplicationImpl(MetaObject* meta, IComponent* parent)
    : ApplicationImpl(meta, parent, kProjectClass) {}

ApplicationImpl::ApplicationImpl(MetaObject* meta, IComponent* parent, const char* projectClass,
                                 const char* workbenchClass, const char* libraryClass)
    : options_(settings_) {
    // Created without a parent, so it does not end with the runtime data; the destructor releases
    // it by hand.
    workbench_ = createComponent(std::string(workbenchClass), nullptr);
    // Has to come before the lines below, which use this object as listener, as parent of the
    // project and the perspective, and as owner of the actions.
    runtimeData().create(meta, this, parent, true);
    if (workbench_.isValid()) {
        connectEditorChanged(workbench_.component(), this);
    } else {
        // A missing workbench is logged and construction goes on; that is why later methods cast
        // workbench_ again and test the result before each use.
        logWriteRecord(kLogChannel, L"工作台 kiv.workbench.Workbench 不存在", 2);
    }
    project_ = createComponent(std::string(projectClass), this);
    // Gives the project its way back to the application; the destructor takes it away again with
    // unsetApplication.
    if (IProject* project = IProject::cast(project_.component())) project->setApplication(this);
    symbolLibrary_ = createOptionalComponent(libraryClass, nullptr, kLogChannel);
    // Until the component designer's utilities are installed the library folders stay unset.
    if (!options_.settle()) logWriteRecord(kLogChannel, L"工程根目录或图形库目录未配置", 3);
    perspective_ = createComponent(std::string("kiv.workbench.Perspective"), this);
    if (auto* perspective = workbench::IPerspective::cast(perspective_.component())) {
        perspective->init(kPerspectiveGuid, kPerspectiveTitle, std::string(), this);
    }
    registerOptionPage();
    // The action objects must exist before updateActionStates, which calls setEnabled on entries
    // of actions_.
    createActionObjects();
    updateActionStates();
    createProjectManagerModule();
    // The application designer defines the notification; without it there is nothing to hear.
    std::string key, ps, topic;
    // The three strings are there because the lookup fills them; what counts here is whether the
    // notification is defined at all.
    if (findNotifyDefine(kProjectOpenNotify, key, ps, topic))
        connectNotify(EventId(kProjectOpenNotify, "#x"), this, "onProjectOpen", false);
}

ApplicationImpl::~ApplicationImpl() {
    // The simulation ends first, while the project and the other parts it runs beside still exist.
    simulation_.close();
    // The dialog listens to the project: it goes first.
    deployModule_.release();
    // The recent entries are not in actions_ but in a map of their own, so they are released
    // separately, before the runtime data ends.
    releaseRecentActions();
    disconnectNotify(EventId(kProjectOpenNotify, "#x"), this);
    // Said while the project still lives: as a child it ends with the runtime data two steps
    // below, and project_ could not be called after that.
    if (IProject* project = IProject::cast(project_.component())) project->unsetApplication();
    // The actions, the project and the perspective are children: they end with the runtime data.
    runtimeData().release();
    symbolLibrary_.release();
    aboutModule_.release();
    // The dialogs were built on the component of dialogUtil_, so they go before it.
    dialogs_.reset();
    dialogUtil_.release();
    // The workbench was created first and goes last, after the parts that were made to work with
    // it.
    workbench_.release();
}

// Keeps actions_ parallel to kDesignerActions: entry i is the object for row i. Constants such as
// Save and ProjectManager index both, so onActionExec and updateActionStates depend on this order.
void ApplicationImpl::createActionObjects() {
    for (int i = 0; i < kActionCount; ++i) {
        const DesignerAction& row = kDesignerActions[i];
        actions_[i] =
            createExecAction(this, row.id, tr(toWString(row.id), row.label), row.icon, this);
    }
}

IComponent* ApplicationImpl::action(const std::string& id) const {
    return actionById(kDesignerActions, actions_, id);
}

// --- workbench::IApplication ------------------------------------------------------------------

RESULT ApplicationImpl::getId(std::string& out) {
    out = kGuid;
    return RESULT_OK;
}

// Registers what can be opened, not the views themselves: the five view rows and the editor for
// each document type. Their components reach the application later, through layoutPerspective and
// onEditorCreated. Without a registry nothing is registered and the answer is still RESULT_OK.
RESULT ApplicationImpl::createViews(IComponent* sharedRegistry) {
    auto* registry = workbench::ISharedRegistry::cast(sharedRegistry);
    if (registry == nullptr) return RESULT_OK;
    registerViews(*registry, kViews, this);
    registerDocumentTypes(*registry, kEditorKinds, this);
    return RESULT_OK;
}

RESULT ApplicationImpl::createActions(IComponent*, IComponent* ui) {
    auto* desktop = workbench::IUi::cast(ui);
    if (desktop == nullptr) return RESULT_OK;
    IComponent* resource = perspectiveResource(perspective_.component());
    fillMenus(resource);
    addPerspectiveActions(perspective_.component(), actions_, kActionCount, this);
    fillToolBar(resource);
    placeViews(perspective_.component(), kPlacements);
    // The perspective is handed over once its menus, actions, tool bar and view places are filled
    // in.
    desktop->addPerspective(perspective_.component());
    // Does nothing while the desktop has no main window; onEditorActivated tries again. A property
    // on the window keeps the keys from being installed twice.
    installActionShortcuts(ui);
    return RESULT_OK;
}

// For actions made one at a time, such as the recent entries; the fixed ones go in together
// through addPerspectiveActions.
void ApplicationImpl::registerAction(IComponent* action) {
    addPerspectiveAction(perspective_.component(), action, this);
}

// The entries name their actions by id alone. The objects behind the ids are added to the
// perspective separately, in createActions and, for recent entries, in buildRecentMenus.
void ApplicationImpl::fillMenus(IComponent* resource) {
    gui::IMenuDefine* menu = createMenuDefine(resource);
    if (menu == nullptr) return;
    menu->addMenu("file", L"文件");
    menu->addAction("file", "application.prjManager");
    menu->addSeparator("file", "application.sp3");
    menu->addAction("file", "application.save");
    menu->addAction("file", "application.saveall");
    menu->addAction("file", "application.deploy");
    menu->addSeparator("file", "application.sp4");
    menu->addAction("file", "application.option");
    menu->addAction("file", "application.quit");
    menu->addMenu("run", L"运行");
    menu->addAction("run", "application.simulate.start");
    menu->addAction("run", "application.simulate.stop");
    menu->addMenu("help", L"帮助");
    menu->addAction("help", "application.operationalManual");
    menu->addAction("help", "application.about");
    buildRecentMenus(menu);
}

void ApplicationImpl::buildRecentMenus(gui::IMenuDefine* menu) {
    RecentLists lists;
    lists.load(options_.optionRecord());
    // With nothing stored, neither the separator nor the two submenus are added, so "file" ends
    // with its fixed entries.
    if (menu == nullptr || lists.isEmpty()) return;
    // Entries whose target is gone are not shown and leave the stored lists.
    if (lists.prune()) {
        // The options are written back just when pruning removed something; an unchanged list
        // costs no write at start-up.
        lists.store(options_.optionRecord());
        options_.storeOptionRecord();
    }
    // A menu path is split at "." and "/": "file.recentproject" is "recentproject" in "file".
    // Appended, so they follow their separator at the end of "file" as the layout wants.
    menu->addSeparator("file", "file.recent.sp1");
    menu->addMenu(kRecentProjectsMenu, L"最近的工程");
    menu->addMenu(kRecentFilesMenu, L"最近的文件");
    // Two rounds of the same work, projects first: the flag picks the stored list, the id list to
    // fill and the menu to append to.
    for (const bool projects : {true, false}) {
        const data::Record& entries =
            lists.entries(projects ? RecentLists::Kind::Projects : RecentLists::Kind::Files);
        std::vector<std::string>& ids = projects ? recentProjectIds_ : recentFileIds_;
        const std::string path = projects ? kRecentProjectsMenu : kRecentFilesMenu;
        // The validity test sits in the loop condition, so a list that was never stored gives no
        // rounds and is not asked for its count.
        for (unsigned int i = 0; entries.isValid() && i < entries.count(); ++i) {
            std::string id;
            IComponent* action = createEntryAction(entries.const_at(i), this, id);
            if (action == nullptr) continue;
            // Three records of one entry: the id list tells runRecentAction what kind it is, the
            // map lets releaseRecentActions release it, and the menu path with the id shows it.
            ids.push_back(id);
            recentActions_[id] = action;
            menu->addAction(path, id);
            registerAction(action);
        }
    }
}

void ApplicationImpl::fillToolBar(IComponent* resource) {
    gui::IToolBarDefine* toolBar = createToolBarDefine(resource, kToolBarName);
    if (toolBar == nullptr) return;
    // The id doubles as the item's text here. Separators take ids of their own: sp1, sp2 and sp5
    // on the tool bar, beside sp3 and sp4 in the "file" menu.
    const auto addItem = [toolBar](const char* id) {
        toolBar->addActionItem(id, toWString(id), std::string());
    };
    addItem("application.prjManager");
    toolBar->addSeparator("application.sp1");
    addItem("application.save");
    addItem("application.saveall");
    toolBar->addSeparator("application.sp2");
    addItem("application.pxldesigner");
    toolBar->addSeparator("application.sp5");
    addItem("application.simulate.start");
    addItem("application.simulate.stop");
    toolBar->setMoveable(true);
    toolBar->setStyle(0);
}

RESULT ApplicationImpl::onEditorCreated(const Feature& editor, const std::wstring& url,
                                        const data::Record&) {
    IComponent* component = editor.component();
    Feature module;
    // Editors without the editor module feature are left alone: they get neither the project nor a
    // setData call.
    if (component == nullptr || !module.____attach(kEditorModuleFeature, component)) {
        return RESULT_OK;
    }
    // The project is plugged in before the document is set, so that a module can already reach it
    // while it takes the document.
    component->installPlugToSlot("Project", project_.component());
    // An editor opened without a url keeps its initial state; an empty text is not passed as a
    // document.
    if (!url.empty()) {
        std::wstring document = url;
        callProcedure(component, "setData", document);
    }
    return RESULT_OK;
}

RESULT ApplicationImpl::onEditorRemoved() {
    // Refreshing comes first, because updateActionStates works from the flags read here; the other
    // way round the actions would lag one event behind.
    refreshEditorState();
    updateActionStates();
    return RESULT_OK;
}

// Keeps the view in views_ and connects it to its partners. The project view and the explorer need
// wiring now; the three others are merely remembered, and setFollowingViews gives them their
// editor later.
RESULT ApplicationImpl::layoutPerspective(const std::string& viewId, const Feature& view) {
    // The bound is the number of rows in kViews, and a sixth view needs it raised together with
    // the size of views_.
    for (int i = 0; i < 5; ++i) {
        if (viewId != kViews[i].guid) continue;
        IComponent* component = view.component();
        // A component of the wrong kind is treated as no view at all, so the typed uses further on
        // never meet it.
        if (component != nullptr && component->as(kViews[i].interface) == nullptr) {
            component = nullptr;
        }
        // Assigned even when null, which drops a reference left over from an earlier layout.
        views_[i].assign(component);
        if (component == nullptr) return RESULT_OK;
        if (i == kProjectView) {
            IProject* project = IProject::cast(project_.component());
            if (auto* projectView = IProjectView::cast(component)) {
                projectView->setProject(project_.component());
                IComponent* recordView = nullptr;
                IComponent* label = nullptr;
                // The view owns these two widgets and the project fills them, so they are fetched
                // from the one and handed to the other. Both start as null in case the view sets
                // nothing.
                projectView->recordView(recordView);
                projectView->projectLabel(label);
                if (project != nullptr) {
                    project->setRecordView(recordView);
                    project->setProjectLabel(label);
                }
            }
        } else if (i == kExplorerView) {
            // The explorer's two slots; it relays both into its tool box module.
            IComponent* library = symbolLibrary_.component();
            if (library != nullptr) component->installPlugToSlot("PXLFolder", library);
            component->installPlugToSlot("Application", this);
            std::wstring libraryPath = options_.libraryPath();
            // The path stays empty while the library folder is not configured; the library's own
            // location is then left as it is.
            if (!libraryPath.empty()) {
                callProcedure(library, "changeWorkingLocation", libraryPath);
            }
        }
        return RESULT_OK;
    }
    return RESULT_OK;
}

// The runtime keeps one connection per sender, signal, listener and slot, so activating the same
// drawing editor again adds none: one click runs one screen.
void ApplicationImpl::connectRunSignal(IComponent* editor) {
    connectSignal(editor, EventId(kPxlRunSignal, kPxlRunKey), this, "onPxlRun", false);
}

// The editor goes to the object tree, the script tree and the property view, skipping those not
// laid out or already gone. The symbol library has a procedure of its own for it, since it drops
// symbols onto the current editor.
void ApplicationImpl::setFollowingViews(IComponent* editor) {
    for (int view : {kObjectTreeView, kScriptTreeView, kPropertyView}) {
        if (IComponent* component = liveView(views_[view])) {
            callProcedure(component, "setEditor", editor);
        }
    }
    callProcedure(symbolLibrary_.component(), "setCurrentEditor", editor);
}

// The argument is the drawing editor about to close, or null when another kind of editor comes to
// the front. It is passed on to each view, which can compare it with the editor it follows.
void ApplicationImpl::clearFollowingViews(IComponent* closing) {
    for (int view : {kObjectTreeView, kScriptTreeView, kPropertyView}) {
        if (IComponent* component = liveView(views_[view])) {
            callProcedure(component, "clearEditor", closing);
        }
    }
    // The library drops onto the current editor: a background editor closing leaves it be.
    if (!closesCurrentEditor(workbench_.component(), closing)) return;
    // A variable of type IComponent* makes this the same kind of argument that setFollowingViews
    // passes to setCurrentEditor; a bare nullptr would have a different type.
    IComponent* none = nullptr;
    callProcedure(symbolLibrary_.component(), "setCurrentEditor", none);
}

RESULT ApplicationImpl::onEditorActivated(const Feature& editor) {
    // The main window may have come after the actions: its keys are given with the first tab.
    if (auto* workbench = workbench::IWorkbench::cast(workbench_.component()))
        installActionShortcuts(workbench->ui());
    IComponent* component = editor.component();
    // An activation without a component leaves the views as they were, but the action states are
    // still brought up to date.
    if (component != nullptr) {
        if (isDrawingEditor(component)) {
            connectRunSignal(component);
            std::wstring location;
            if (IProject* project = IProject::cast(project_.component())) {
                project->getWorkingLocation(location);
            }
            // The editor learns the project's folder before the views start to follow it. Without
            // a project the location is the empty string.
            callProcedure(component, "setWorkingLocation", location);
            setFollowingViews(component);
        } else {
            // The views that follow drawings have nothing to show for a script or text editor, so
            // they are emptied until a drawing editor is activated again.
            clearFollowingViews(nullptr);
        }
    }
    refreshEditorState();
    updateActionStates();
    return RESULT_OK;
}

RESULT ApplicationImpl::onEditorClosed(const Feature& editor) {
    // The closing editor is still alive here; the views leave it only when they follow it.
    if (isDrawingEditor(editor.component())) clearFollowingViews(editor.component());
    refreshEditorState();
    updateActionStates();
    return RESULT_OK;
}

// --- IApplication -----------------------------------------------------------------------------

RESULT ApplicationImpl::setProjectRootPath(const std::wstring& path) {
    // The path is kept by the options, not in a field here, so the project manager, newProject and
    // browseProject read the new one at their next use.
    options_.setProjectRootPath(path);
    return RESULT_OK;
}

RESULT ApplicationImpl::getProjectRootPath(std::wstring& out) {
    out = options_.projectRootPath();
    return RESULT_OK;
}

RESULT ApplicationImpl::getAction(const std::string& name, IComponent*& out) {
    // The project manager's action belongs to the application and works without a project; other
    // names are passed on to the project.
    if (name == kDesignerActions[ProjectManager].id) {
        out = actions_[ProjectManager];
        return RESULT_OK;
    }
    IProject* project = IProject::cast(project_.component());
    return project != nullptr ? project->getAction(name, out) : RESULT_NONE;
}

// The answer is RESULT_OK on each path, also when nothing was opened, so it says nothing about
// success; projectOpen_ is the state to look at.
RESULT ApplicationImpl::openProject(const data::Record& record, int) {
    // The current project has to close first. If an editor or the project refuses, or there is no
    // workbench, the method ends here and projectFolder_ and the simulation keep their values.
    if (closeProject() != RESULT_OK) return RESULT_OK;
    IProject* project = IProject::cast(project_.component());
    if (project != nullptr && project->openProject(record) == RESULT_OK) {
        projectOpen_ = true;
        // The record's keyword is the project folder.
        projectFolder_ = toWString(record.keyword());
        // Loads the simulation for this folder but does not start it; starting is left to
        // switchSimulation, which opens the folder again.
        simulation_.open(projectFolder_);
        updateActionStates();
    }
    return RESULT_OK;
}

// Closes in order: editors, then the project, then what the application itself keeps about it. A
// refusal at either of the first two steps returns before any flag changes, so the actions still
// match an open project.
RESULT ApplicationImpl::closeProject() {
    auto* workbench = workbench::IWorkbench::cast(workbench_.component());
    if (workbench == nullptr || workbench->closeAllEditors(true) != RESULT_OK) return RESULT_NONE;
    IProject* project = IProject::cast(project_.component());
    if (project == nullptr || project->closeProject() != RESULT_OK) return RESULT_NONE;
    simulation_.close();
    // The dialog module is kept for the next project; what goes is its window and the reports of
    // this one.
    resetDeployDialog();
    projectFolder_.clear();
    projectOpen_ = false;
    changedEditors_ = false;
    updateActionStates();
    return RESULT_OK;
}

bool ApplicationImpl::openProjectRecord(const data::Record& project) {
    openProject(project, 0);
    // Answers with the flag because openProject returns RESULT_OK whatever happened.
    return projectOpen_;
}

// Made at the first call, so a session that never creates or browses for a project does not load
// them. The utility component comes first because the dialogs are built on it.
ProjectDialogs& ApplicationImpl::projectDialogs() {
    if (!dialogs_) {
        dialogUtil_ = createComponent(std::string("kiv.gui.DialogUtil"), nullptr);
        dialogs_ = std::make_unique<GuiProjectDialogs>(this, dialogUtil_.component());
    }
    return *dialogs_;
}

RESULT ApplicationImpl::newProject() {
    // The starter opens its result through this callback, so a new project takes the same way as
    // any other: the current one is closed first, then the flags and the simulation are set.
    ProjectStarter starter(projectDialogs(), [this](const data::Record& project) {
        return openProjectRecord(project);
    });
    std::wstring screenTemplate;
    getResourceUrl(L":lib/pxl/pxl模版/pxl.tmpl", screenTemplate, true);
    return starter.newProject(options_.projectRootPath(), screenTemplate) ? RESULT_OK : RESULT_NONE;
}

RESULT ApplicationImpl::browseProject() {
    ProjectStarter starter(projectDialogs(), [this](const data::Record& project) {
        return openProjectRecord(project);
    });
    return starter.browseProject(options_.projectRootPath()) ? RESULT_OK : RESULT_NONE;
}

RESULT ApplicationImpl::openNode(const std::string& key) {
    IProject* project = IProject::cast(project_.component());
    return project != nullptr ? project->openNode(key) : RESULT_NONE;
}

// --- procedures -------------------------------------------------------------------------------

void ApplicationImpl::refreshEditorState() {
    auto* workbench = workbench::IWorkbench::cast(workbench_.component());
    // Without a workbench both flags keep their last values.
    if (workbench == nullptr) return;
    readEditorChanges(workbench_.component(), changedEditors_, currentEditorChanged_);
}

// The one place where state becomes enabled or disabled actions. Five actions depend on it; the
// others, such as Options, Deploy and Quit, are not touched here.
void ApplicationImpl::updateActionStates() {
    const ActionStates states =
        actionStates(projectOpen_, currentEditorChanged_, changedEditors_, simulation_.isRunning());
    const std::pair<int, bool> enabling[] = {{ProjectManager, states.projectManager},
                                             {Save, states.save},
                                             {SaveAll, states.saveAll},
                                             {SimulateStart, states.simulateStart},
                                             {SimulateStop, states.simulateStop}};
    for (const auto& [index, enabled] : enabling) {
        // The array is const and so is the bound name; the procedure is given a plain local
        // variable.
        bool value = enabled;
        callProcedure(actions_[index], "setEnabled", value);
    }
}

RESULT ApplicationImpl::onEditorChanged(const Feature&) {
    refreshEditorState();
    updateActionStates();
    return RESULT_OK;
}

RESULT ApplicationImpl::onPxlRun(int applicationType, const std::wstring& url, bool flag) {
    // Runs of other application types are not this slot's business, and ignoring them still counts
    // as RESULT_OK.
    if (applicationType != 1) return RESULT_OK;
    std::wstring path = url;
    // The project runs the screen; the application just passes on the url and the flag it received
    // from the editor.
    callProcedure(project_.component(), "runScreen", path, flag);
    return RESULT_OK;
}

RESULT ApplicationImpl::onProjectOpen(const data::Record&) {
    return RESULT_OK;
}

int ApplicationImpl::actionIndexOf(const Feature& action) const {
    return indexOfAction(actions_, kActionCount, action);
}

RESULT ApplicationImpl::onActionExec(const Feature& action) {
    // Fetched once for the cases that need it. Save and Quit do nothing without a workbench, while
    // the other cases do not use this pointer.
    auto* workbench = workbench::IWorkbench::cast(workbench_.component());
    switch (actionIndexOf(action)) {
        case ProjectManager:
            showProjectManager();
            return RESULT_OK;
        case Options:
            showOptions();
            return RESULT_OK;
        case Save:
            if (workbench != nullptr) workbench->requestSaveCurrentEditor(false);
            return RESULT_NONE;
        case SaveAll:
            return saveAll();
        case ComponentDesigner:
            startComponentDesigner();
            return RESULT_OK;
        case Quit:
            if (workbench != nullptr) workbench->requestExit();
            return RESULT_OK;
        case Manual:
            openUserManual(std::wstring(), L"pxl");
            return RESULT_OK;
        case About:
            showAbout();
            return RESULT_OK;
        case Deploy:
            return showDeployDialog();
        case SimulateStart:
            return switchSimulation(true);
        case SimulateStop:
            return switchSimulation(false);
        // Reached by actions outside actions_, such as those buildRecentMenus makes; they are
        // recognised by their id instead of an index.
        default:
            return runRecentAction(action);
    }
}

// Stopping answers RESULT_OK. Starting needs an open project, a known folder, a successful open
// and a successful start, tested in that order, so that without a project no folder is read.
RESULT ApplicationImpl::switchSimulation(bool on) {
    RESULT result = RESULT_OK;
    if (!on) {
        simulation_.stop();
        logWriteRecord(kLogChannel, L"模拟已停止", 3);
    } else {
        // The dictionaries are read again: variables added since the project opened count.
        const bool started = projectOpen_ && !projectFolder_.empty() &&
                             simulation_.open(projectFolder_) && simulation_.start();
        logWriteRecord(kLogChannel, started ? L"模拟已启动" : L"没有打开的工程，模拟未启动", 3);
        result = started ? RESULT_OK : RESULT_NONE;
    }
    // Done after both branches, since a start that failed may also have changed whether the
    // simulation runs.
    updateActionStates();
    return result;
}

RESULT ApplicationImpl::saveAll() {
    auto* workbench = workbench::IWorkbench::cast(workbench_.component());
    // The project tree is refreshed only when every editor was saved; one failure ends the method
    // with RESULT_NONE before that.
    if (workbench == nullptr || workbench->saveAllEditors() != RESULT_OK) return RESULT_NONE;
    if (IProject* project = IProject::cast(project_.component())) project->refreshTree();
    return RESULT_OK;
}

void ApplicationImpl::startComponentDesigner() {
    const std::string program = deploy::platform::programPath(kComponentDesignerProgram);
    // The other designer is a program of its own. Where it is not installed the path is empty and
    // nothing is started; otherwise it is started with no arguments.
    if (!program.empty()) deploy::platform::startProgram({program});
}

// The deploy dialog starts the deploy and shows its progress and result; without its module
// the project is deployed at once, its progress in the log.
RESULT ApplicationImpl::showDeployDialog() {
    // The module is made at the first showing and kept. Where it cannot be created the handle
    // stays invalid, so each later call tries again before it falls back to a direct deploy.
    if (!deployModule_.isValid()) {
        deployModule_ = createComponent(std::wstring(kDeployModule), nullptr);
        if (!deployModule_.isValid()) return callProcedure(project_.component(), "deployProject");
        // The project must be in its slot before the module is activated and run, because its
        // start-up may already look at the project.
        deployModule_.component()->installPlugToSlot("Project", project_.component());
        callProcedure(deployModule_.component(), "activeModule");
        callProcedure(deployModule_.component(), "runModule");
    }
    // The open project may have changed since the dialog was last shown.
    callProcedure(deployModule_.component(), "showTarget");
    const std::wstring title = kDeployTitle;
    int result = 0;
    execModuleDialog(deployModule_.component(), &title, result);
    return RESULT_OK;
}

// The dialog shows one project's deploy: a closed project's reports go, and so does the dialog.
void ApplicationImpl::resetDeployDialog() {
    IComponent* module = deployModule_.component();
    // There is nothing to reset when the dialog was never shown.
    if (module == nullptr) return;
    // The window is closed and the module stays loaded. It remains plugged to project_, which is
    // the same component for each project opened, so the next showing just needs showTarget.
    closeModuleDialog(module, 0);
    callProcedure(module, "clearReports");
}

void ApplicationImpl::showAbout() {
    // The module is kept between showings, but unlike the deploy dialog it is activated and run
    // again each time, so it starts afresh.
    if (!aboutModule_.isValid()) {
        aboutModule_ = createComponent(std::string(kAboutModule), nullptr);
        if (!aboutModule_.isValid()) return;
    }
    IComponent* module = aboutModule_.component();
    callProcedure(module, "activeModule");
    callProcedure(module, "runModule");
    int result = 0;
    execModuleDialog(module, nullptr, result);
}

void ApplicationImpl::registerOptionPage() {
    // The local handle may go when the method ends: the manager is shared by the whole program,
    // and the page is found there when showOptionsDialog is called later.
    Component manager(createOptionalComponent(kOptionManagerClass, nullptr, kLogChannel));
    if (!manager.isValid()) return;
    std::wstring name = kOptionPageName;
    std::wstring module = kOptionPageModule;
    callProcedure(manager.component(), "registerOptionPage", name, module);
}

void ApplicationImpl::showOptions() {
    // The host lives just for this call. The callback ignores the answer of closeProject, so the
    // options code learns nothing of a refusal from it.
    ApplicationOptionsHost host(workbench_.component(), project_.component(),
                                [this] { closeProject(); });
    options_.showOptions(host);
}

void ApplicationImpl::createProjectManagerModule() {
    // Created once at start-up with the application as parent; the list of projects is not read
    // here but at each showing.
    projectManagerModule_ = createModule(std::wstring(kProjectManagerModule), this);
    IComponent* module = projectManagerModule_.component();
    if (module == nullptr) {
        logWriteRecord(kLogChannel, L"工程管理模块不存在", 2);
        return;
    }
    Feature viewModule;
    // Only a module with the view module feature gets the application in its slot, and it gets it
    // before it is activated and run.
    if (viewModule.____attach(kViewModuleFeature, module)) {
        module->installPlugToSlot("Application", this);
    }
    callProcedure(module, "activeModule");
    callProcedure(module, "runModule");
}

void ApplicationImpl::showProjectManager() {
    IComponent* module = projectManagerModule_.component();
    // Two conditions have to hold before the dialog opens: the module has a view to show, and it
    // has the input and output feature through which it takes its values.
    if (!hasModuleView(module)) return;
    Feature values;
    if (!values.____attach(kInputOutputFeature, module)) return;
    // Scanned anew at each showing, so projects created or removed since the last one, or a
    // changed root path, are seen.
    scanProjects(options_.projectRootPath(), projectList_);
    data::Record request;
    request.setValueByName("projectRootPath", options_.projectRootPath());
    // The request holds the root path under "projectRootPath" and a child "solution" with a copy
    // of the scanned list, so the module works on its own copy and not on projectList_.
    request.push("solution").copyFrom(projectList_, false);
    callProcedure(module, "setModuleValue", request);
    const std::wstring title = kProjectManagerTitle;
    int result = 0;
    execModuleDialog(module, &title, result);
}

RESULT ApplicationImpl::runRecentAction(const Feature& action) {
    std::string id;
    // An action that does not answer getId is not a recent entry, and it is passed over with
    // RESULT_OK.
    if (callProcedure(action.component(), "getId", id) != RESULT_OK) return RESULT_OK;
    const bool file =
        std::find(recentFileIds_.begin(), recentFileIds_.end(), id) != recentFileIds_.end();
    if (!file) return RESULT_OK;
    data::Record entry;
    callProcedure(action.component(), "getRecord", entry);
    std::wstring name;
    std::wstring url;
    std::wstring type;
    entry.getValueByName("name", name);
    entry.getValueByName("url", url);
    entry.getValueByName("type", type);
    data::Record parameters;
    parameters.setValueByName("title", name);
    auto* workbench = workbench::IWorkbench::cast(workbench_.component());
    // The type chooses the editor through the kinds registered in createViews: a stored "xml"
    // opens in kiv.script.XmlEditor. The entry's name travels as the title.
    return workbench != nullptr ? workbench->openDocument(type, url, parameters) : RESULT_NONE;
}

void ApplicationImpl::releaseRecentActions() {
    // The id lists are cleared together with the map, so no id is left that names a released
    // action.
    releaseActions(recentActions_);
    recentProjectIds_.clear();
    recentFileIds_.clear();
}

// --- IComponent -------------------------------------------------------------------------------

IComponent* ApplicationImpl::getPlug(const std::string& name) {
    // Compared exactly, unlike the property names below, where case does not matter.
    if (name == "project") return getProject();
    return nullptr;
}

// Three outcomes: the setter's answer, RESULT_NONE when the record lacks the expected key, and
// RESULT(17) for a name not handled here, which includes read-only ones such as "Title". So
// "projectrootpath" with a record holding "_path" reaches setProjectRootPath.
RESULT ApplicationImpl::setProperty(const std::string& name, const data::Record& value,
                                    const Order&) {
    const auto is = [&name](const char* property) { return equalsIgnoringCase(name, property); };
    if (is("EditorCount")) {
        int count = 0;
        return value.getValueByName("_count", count) ? setEditorCount(count) : RESULT_NONE;
    }
    if (is("OptionDefine")) {
        std::string define;
        return value.getValueByName("_optionDefine", define) ? setOptionDefine(define)
                                                             : RESULT_NONE;
    }
    if (is("ProjectRootPath")) {
        std::wstring path;
        return value.getValueByName("_path", path) ? setProjectRootPath(path) : RESULT_NONE;
    }
    return RESULT(17);
}

RESULT ApplicationImpl::getProperty(const std::string& name, data::Record& out, Order& order) {
    const auto is = [&name](const char* property) { return equalsIgnoringCase(name, property); };
    // Stores the value under its key and notes the key in the order, so both describe the same
    // entry. It is generic because the properties are of three types, and it returns RESULT_OK to
    // fit the conditional expressions below.
    const auto put = [&out, &order](const char* key, const auto& value) {
        out.setValueByName(key, data::Variant(value));
        order.addItem(key);
        return RESULT_OK;
    };
    std::string text;
    std::wstring wide;
    int count = 0;
    // The getter runs first and put only after it succeeded, so a failing getter leaves the record
    // and the order unchanged. The remaining properties follow the same pattern.
    if (is("IconId")) return getIconId(text) == RESULT_OK ? put("_iconId", text) : RESULT_NONE;
    if (is("Guid")) return getId(text) == RESULT_OK ? put("_guid", text) : RESULT_NONE;
    if (is("Title")) return getTitle(wide) == RESULT_OK ? put("_title", wide) : RESULT_NONE;
    if (is("ViewCount"))
        return getViewCount(count) == RESULT_OK ? put("_count", count) : RESULT_NONE;
    // Uses the same key "_count" as ViewCount, so a caller tells the two numbers apart by the
    // property it asked for, not by the key.
    if (is("EditorCount")) {
        return getEditorCount(count) == RESULT_OK ? put("_count", count) : RESULT_NONE;
    }
    if (is("OptionDefine")) {
        return getOptionDefine(text) == RESULT_OK ? put("_optionDefine", text) : RESULT_NONE;
    }
    if (is("ProjectRootPath")) {
        return getProjectRootPath(wide) == RESULT_OK ? put("_path", wide) : RESULT_NONE;
    }
    return RESULT(17);
}

}  // namespace kiv::pxl
