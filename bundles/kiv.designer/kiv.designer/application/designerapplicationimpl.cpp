/*
 * Builds the designer's application object and connects it to the workbench, the project manager
 * and the debugger. The constructor makes these partners, loads the options and creates the
 * actions; createViews and createActions then fill the desktop's registry, menus, tool bar and
 * perspective. An executed action arrives in onActionExec, which finds its row in kAppActions or
 * treats it as a recent entry, checks the options where locations are needed and calls the
 * command. Editor callbacks and solution commands record what is open or modified in flags_, and
 * updateActions must follow such a change to enable or disable the actions.
 */
#include "kiv.designer/application/designerapplicationimpl.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <tuple>

#include "kiv.designer/application/applicationkeys.h"
#include "kiv.designer/application/applicationperspective.h"
#include "kiv.designer/application/designerdialogs.h"
#include "kiv.designer/ids.h"
#include "kiv.designer/iprojectmanager.h"
#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.pxl/applicationsteps.h"
#include "kiv.pxl/execactions.h"
#include "kiv.workbench/iperspective.h"
#include "kiv.workbench/isharedregistry.h"
#include "kiv.workbench/iui.h"
#include "kiv.workbench/iworkbench.h"
#include "kiv/base/bundlename.h"
#include "kiv/base/sysutils.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/bundle/optionalcomponent.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/action.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procedurecall.h"
#include "kiv/component/signaldefine.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"
#include "kiv/runtime/language.h"
#include "kiv/runtime/quitrequest.h"
#include "kx/base/resource.h"
#include "platform/datafolder.h"

namespace kiv::designer {

namespace {

// Whether a component of the class can be made: registered, or registered by its bundle once
// the runtime loaded it.
bool classAvailable(const std::string& classId) {
    if (ComponentFactory::instance().isRegistered(classId)) return true;
    std::string bundle;
    // The bundle manager is asked only when a bundle name could be derived from the class id.
    if (!bundleOfClass(classId, bundle) || !BundleManager::instance().isAvailable(bundle)) {
        return false;
    }
    // What the call returns is not looked at; whether loading the bundle registered the class is
    // found out by asking the factory a second time.
    kiv_bundle_get(bundle.c_str());
    return ComponentFactory::instance().isRegistered(classId);
}

constexpr const wchar_t* kAppLogChannel = L"designer";
// The constructor connects and the destructor disconnects with this same id; together with the key
// it identifies the connection.
constexpr const char* kDebugStartNotify = "kiv.script.feature.notify.debug.start";
constexpr const wchar_t* kPerspectiveTitle = L"界面设计";
constexpr const char* kPerspectiveIcon = "kiv.designer.icon.designerperspective";
constexpr const wchar_t* kOptionPagePath = L"应用设计器.设计工程";
constexpr const wchar_t* kOptionPageModuleUrl = L":lib/atelix/选项配置/设计工程位置.jm";
constexpr const wchar_t* kOptionsDialogTitle = L"选项";
constexpr const char* kRecentSolutionsMenu = "file.recentsolution";
constexpr const char* kRecentFilesMenu = "file.recentfile";
// The menu entry of the new-project action names its own id; getAction still answers the old
// one.
constexpr const char* kNewProjectMenuId = "atelix.file.new.newkprj";

// The solution manager's actions the perspective carries besides the application's own.
constexpr const char* kManagerPerspectiveActions[] = {
    "atelix.solution.option", "atelix.debug.startdebug", "atelix.debug.stopdebug",
    "atelix.debug.debugf10",  "atelix.debug.debugf11",   "atelix.debug.debugf5",
};

// The manager may be missing or may not offer the interface, so callers test the returned pointer
// each time instead of keeping it.
IProjectManager* managerOf(const Component& manager) {
    return IProjectManager::cast(manager.component());
}

workbench::IWorkbench* workbenchOf(const Component& workbench) {
    return workbench::IWorkbench::cast(workbench.component());
}

}  // namespace

// The order matters: the workbench class is read from the configuration first, the runtime data
// must exist before this object can be a parent or receive signals, and the creator and manager
// must exist before the options are loaded, since loadOptions passes locations to both.
DesignerApplicationImpl::DesignerApplicationImpl(MetaObject* meta, IComponent* parent) {
    data::Record settings;
    readConfig(kConfigSection, settings);
    // The standard class stands in for a configuration that names no other workbench.
    std::string workbenchClass = "kiv.workbench.Workbench";
    settings.getValueByName(kWorkbenchClassKey, workbenchClass);
    workbench_ = createOptionalComponent(workbenchClass, nullptr, kAppLogChannel);
    // From here on `this` can be handed out. The workbench above was made without a parent, so it
    // does not depend on this step and is released by hand in the destructor.
    runtimeData().create(meta, this, parent, true);

    pxl::connectEditorChanged(workbench_.component(), this);
    metaTool_ = createComponent(std::string("kiv.designer.MetaTool"), nullptr);
    appCreator_ = createComponent(std::string("kiv.designer.AppCreator"), nullptr);
    // The perspective and the project manager get this object as their parent and end with its
    // runtime data. The two components before them have none and need their own release.
    perspective_ = createComponent(std::string("kiv.workbench.Perspective"), this);
    projectManager_ = createComponent(std::string(kProjectManagerClass), this);
    // The shipped designer library answers ":lib" after the user's project location.
    appendJaskResourceAlias(L"lib", L"kproject");
    // The result is kept until the end of the constructor: the options dialog for incomplete
    // options should come up only when the actions exist.
    const bool complete = loadOptions();
    if (IProjectManager* manager = managerOf(projectManager_)) manager->plugApplication(this);
    if (auto* perspective = workbench::IPerspective::cast(perspective_.component())) {
        perspective->init(kPerspectiveGuid, kPerspectiveTitle, kPerspectiveIcon, this);
    }
    // Needed just long enough to register the option page, so it is a local and not a member.
    Component optionManager(
        createOptionalComponent("kiv.tmk2.OptionManager", nullptr, kAppLogChannel));
    std::wstring page = kOptionPagePath;
    std::wstring pageModule = kOptionPageModuleUrl;
    callProcedure(optionManager.component(), "registerOptionPage", page, pageModule);
    hookUpDebugger();
    lastSolutionFolder_ = options_.solutionLocation();
    // Loaded here so that addRecent extends the stored lists even if the menus are never built;
    // buildRecentMenus reads them once more.
    readConfig(RecentLists::kRecordName, recent_.record());
    // The objects must exist before updateActions sets their enabled state.
    createActionObjects();
    updateActions();
    // The answer is not used here. Commands that need the locations ask again through
    // passOptionsGate.
    if (!complete) showOptionDialog();

    // A notification nobody defines (its bundle is not installed) has nothing to hear.
    for (const auto& [notify, key, slot] :
         {std::tuple{kDebugStartNotify, "#C", "onStartDebug"},
          std::tuple{kProjectOpenNotify, "#x", "onProjectOpen"}}) {
        // findNotifyDefine fills these three, but only its result counts here.
        std::string defined, signature, topic;
        if (findNotifyDefine(notify, defined, signature, topic)) {
            connectNotify(EventId(notify, key), this, slot, false);
        }
    }
}

// Takes things down in dependency order: first the notifications, so that none reaches a
// half-released object, then the recent actions and dialog modules, then the children, and last
// the parentless components, with the workbench at the end.
DesignerApplicationImpl::~DesignerApplicationImpl() {
    // Runs whether or not the constructor made the connection; the id and key must equal those
    // used there.
    disconnectNotify(EventId(kDebugStartNotify, "#C"), this);
    disconnectNotify(EventId(kProjectOpenNotify, "#x"), this);
    releaseRecentActions();
    for (Component* module :
         {&newSolutionModule_, &appSolutionModule_, &newProjectModule_, &aboutModule_}) {
        module->release();
    }
    // The manager holds this application since plugApplication. It has to let go while it still
    // exists, thus before the runtime data ends it as a child.
    if (IProjectManager* manager = managerOf(projectManager_)) manager->unplugApplication();
    // The actions, the perspective and the manager are children: they end with the runtime data.
    runtimeData().release();
    // These four were created with no parent, so releasing the runtime data does not end them.
    appCreator_.release();
    metaTool_.release();
    debugViewHelper_.release();
    workbench_.release();
}

// Joins three parts: the debugger gets the view helper, the manager hears the debugger's signals,
// and both debugger and helper get the manager's debug project. The debugger and helper are
// optional, so the designer also starts without them. It runs after the project manager has been
// created, which it needs as receiver.
void DesignerApplicationImpl::hookUpDebugger() {
    Component debugger(createOptionalComponent("kiv.debug.Debugger", nullptr, kAppLogChannel));
    debugViewHelper_ =
        createOptionalComponent("kiv.debugview.DebugViewHelper", nullptr, kAppLogChannel);
    IComponent* helper = debugViewHelper_.component();
    if (helper != nullptr) callProcedure(debugger.component(), "setDebugViewHelper", helper);
    IComponent* manager = projectManager_.component();
    // Signals need both ends; without a debugger or a manager nothing is connected and no debug
    // project is handed over.
    if (debugger.isValid() && manager != nullptr) {
        IComponent* source = debugger.component();
        // The manager itself is the receiver of the four debugger signals, so debugging events do
        // not pass through this application's slots.
        connectSignal(source, EventId(kDebugRequestSignal, kDebugRequestKey), manager,
                      "onDebugRequest", false);
        connectSignal(source, EventId(kDebugConnectSignal, ""), manager, "onDebugServerConnect",
                      false);
        connectSignal(source, EventId(kDebugDisconnectSignal, ""), manager,
                      "onDebugServerDisconnect", false);
        connectSignal(source, EventId(kDebugConnectErrorSignal, ""), manager,
                      "onDebugServerConnectError", false);
        IComponent* project = manager->getPlug("DebugProject");
        // The plug is checked for the debug project interface first, because it is passed on as a
        // plain component.
        if (project != nullptr && project->as("kiv.debug.IProject") != nullptr) {
            callProcedure(helper, "setProject", project);
            callProcedure(source, "setProject", project);
        }
    }
}

// Fills actions_ so that actions_[i] belongs to kAppActions[i]. updateActions and onActionExec go
// from one to the other by index and depend on this.
void DesignerApplicationImpl::createActionObjects() {
    for (int i = 0; i < kAppActionCount; ++i) {
        const AppActionRow& row = kAppActions[i];
        const std::string id = row.id;
        // Drops the seven characters of "atelix." and puts the designer's prefix there:
        // "atelix.file.save" is translated under "kiv.designer.file.save". An id in the table must
        // therefore start with "atelix.".
        const std::string section = "kiv.designer." + id.substr(std::string("atelix.").size());
        actions_[i] =
            pxl::createExecAction(this, id, tr(section, std::wstring(row.label)), row.icon, this);
    }
}

// Recomputes the state of every action from flags_ and keeps nothing of its own, so calling it
// once too often does no harm, while a missed call leaves the menus showing the old state.
void DesignerApplicationImpl::updateActions() {
    for (int i = 0; i < kAppActionCount; ++i) {
        bool enabled = isAppActionEnabled(kAppActions[i].action, flags_);
        callProcedure(actions_[i], "setEnabled", enabled);
    }
}

// A negative index means the action is not one of the table's; onActionExec then looks for it
// among the recent entries.
int DesignerApplicationImpl::actionIndexOf(const Feature& action) const {
    return pxl::indexOfAction(actions_, kAppActionCount, action);
}

// --- options ----------------------------------------------------------------------------------

bool DesignerApplicationImpl::loadOptions() {
    // Runs at start and again after the options dialog, and each time passes the locations on to
    // the creator, the manager and the aliases. The result says whether the options are complete;
    // incomplete ones are still applied as far as they go.
    data::Record option;
    readConfig(ApplicationOptions::kRecordName, option);
    const bool complete = options_.take(option);
    // The locations are folders the designer writes into: made when they are missing.
    for (const std::wstring* folder :
         {&options_.solutionLocation(), &options_.projectLocation(), &options_.bundleLocation()}) {
        // mkpath makes missing parent folders too and accepts a folder that already exists. Its
        // result is not looked at, so a folder that cannot be made shows up only when something is
        // written there.
        if (!folder->empty()) QDir().mkpath(QString::fromStdWString(*folder));
    }
    IComponent* creator = appCreator_.component();
    std::wstring location = options_.solutionLocation();
    // An empty location is not passed on; the creator then keeps what it had. The same holds for
    // the two other locations below.
    if (!location.empty()) callProcedure(creator, "setKSLNLocation", location);
    location = options_.projectLocation();
    if (!location.empty()) {
        // Replaces the alias's own folder; the shipped library stays its second one.
        appendResourceAlias(L"lib", location);
        if (IProjectManager* manager = managerOf(projectManager_)) {
            manager->setWorkingLocation(location);
        }
        callProcedure(creator, "setKPJLocation", location);
    }
    location = options_.bundleLocation();
    if (!location.empty()) callProcedure(creator, "setBundleLocation", location);
    // The graphics library's folders, as written or else the run tree's.
    std::wstring library;
    option.getValueByName("pxltlib", library);
    if (library.empty()) getResourceUrl(L"jask/pxltroot/lib", library, true);
    std::wstring projects;
    option.getValueByName("pxlprj", projects);
    if (projects.empty()) getResourceUrl(L"jask/prj", projects, true);
    // The graphics library has an alias table of its own. Its "lib" names the graphics library's
    // folder, while "lib" in the table used above names the user's projects.
    if (!library.empty()) kx::appendResourceAlias(L"lib", library);
    // "prj" is entered in both tables, so that urls with this alias lead to the same folder on
    // either side.
    if (!projects.empty()) {
        kx::appendResourceAlias(L"prj", projects);
        appendResourceAlias(L"prj", projects);
    }
    return complete;
}

// Reads the stored record anew instead of trusting options_, so the answer reflects the
// configuration as it is now.
bool DesignerApplicationImpl::optionsComplete() const {
    data::Record option;
    readConfig(ApplicationOptions::kRecordName, option);
    return ApplicationOptions::isComplete(option);
}

// True means the locations can be used. The dialog appears only when something is missing, and its
// outcome then decides.
bool DesignerApplicationImpl::passOptionsGate() {
    return optionsComplete() || showOptionDialog();
}

bool DesignerApplicationImpl::showOptionDialog() {
    // The option page offers folders below the user's data folder for the locations still
    // empty; they become the options only when the user accepts them.
    data::Record defaults(ApplicationOptions::kDefaultsRecordName);
    ApplicationOptions::fillDefaults(defaults, toWString(platform::dataFolder()) + L"/kivdesigner");
    // The defaults travel under a record name of their own, apart from the options, so writing
    // them does not make the options complete.
    writeConfig(ApplicationOptions::kDefaultsRecordName, defaults);
    designerDialogs().showOptions(kOptionsDialogTitle);
    // A dialog ended by a quit request answered nothing to keep.
    if (isQuitRequested()) return false;
    // What the dialog changed is saved first and then applied by loadOptions, whose result becomes
    // the answer. Options left incomplete therefore still close the gate.
    saveConfig();
    return loadOptions();
}

// --- workbench::IApplication ------------------------------------------------------------------

RESULT DesignerApplicationImpl::getId(std::string& out) {
    out = kGuid;
    return RESULT_OK;
}

// A component that is not a shared registry is passed over with RESULT_OK, and nothing is
// registered.
RESULT DesignerApplicationImpl::createViews(IComponent* sharedRegistry) {
    auto* registry = workbench::ISharedRegistry::cast(sharedRegistry);
    if (registry == nullptr) return RESULT_OK;
    // A view whose class no bundle of the run tree provides is left out: the desktop would
    // only log it as not available at every solution opening.
    for (const AppView& view : kAppViews) {
        if (classAvailable(view.classId)) registry->registerView(view.guid, view.classId, this);
    }
    pxl::registerDocumentTypes(*registry, kAppEditors, this);
    std::wstring module;
    // The "mdf" type is opened with the module when its url resolves and with the fallback editor
    // otherwise. The resolved path serves only as the test; the url itself is registered.
    const bool moduleEditor =
        getResourceUrl(toWString(std::string(kMetaDefineEditorModule)), module, true);
    registry->registerDocumentType(
        L"mdf", moduleEditor ? kMetaDefineEditorModule : kMetaDefineFallbackEditor, this);
    return RESULT_OK;
}

// Fills the perspective completely before the desktop gets it: menus, the application's actions,
// the manager's actions, tool bar and view positions come first, addPerspective after them.
RESULT DesignerApplicationImpl::createActions(IComponent*, IComponent* ui) {
    auto* desktop = workbench::IUi::cast(ui);
    if (desktop == nullptr) return RESULT_OK;
    IComponent* resource = pxl::perspectiveResource(perspective_.component());
    fillMenus(resource);
    pxl::addPerspectiveActions(perspective_.component(), actions_, kAppActionCount, this);
    if (IProjectManager* manager = managerOf(projectManager_)) {
        for (const char* id : kManagerPerspectiveActions) {
            IComponent* found = nullptr;
            manager->getAction(id, found);
            // An id the manager does not answer leaves `found` null and is left out, though its
            // menu entry has already been defined in fillMenus.
            if (found != nullptr) registerAction(found);
        }
    }
    fillToolBar(resource);
    pxl::placeViews(perspective_.component(), kAppViewPlacements);
    desktop->addPerspective(perspective_.component());
    // onEditorActivated installs the same shortcuts again, for the case that the main window does
    // not exist yet at this point.
    pxl::installActionShortcuts(ui, kApplicationKeys);
    return RESULT_OK;
}

// Used for actions outside actions_: those of the solution manager and the recent entries.
void DesignerApplicationImpl::registerAction(IComponent* action) {
    pxl::addPerspectiveAction(perspective_.component(), action, this);
}

// Menu entries refer to actions by id alone, so an id here must equal that of an action registered
// with the perspective. A submenu's path repeats its parent's, as "file.new" does below "file".
void DesignerApplicationImpl::fillMenus(IComponent* resource) {
    gui::IMenuDefine* menu = pxl::createMenuDefine(resource);
    if (menu == nullptr) return;
    menu->addMenu("file", L"文件");
    menu->addMenu("file.new", L"新建");
    menu->addAction("file.new", "atelix.file.new.newksln");
    menu->addAction("file.new", "atelix.file.new.newappstartprj");
    // The table is indexed by the enum value, so its rows must stand in the order of AppAction for
    // this to find the right one.
    menu->addAction("file.new", kAppActions[static_cast<int>(AppAction::NewProject)].id);
    menu->addSeparator("file", "atelix.file.sp1");
    menu->addMenu("file.open", L"打开文件");
    menu->addAction("file.open", "atelix.file.open.openksln");
    menu->addAction("file.open", "atelix.file.open.addkprj");
    menu->addAction("file.open", "atelix.file.open.openfile");
    menu->addSeparator("file", "atelix.file.sp2");
    menu->addAction("file", "atelix.file.close");
    menu->addAction("file", "atelix.file.closeksln");
    // buildRecentMenus places its separator and submenus relative to this id; it must exist by
    // then and keep its name.
    menu->addSeparator("file", "atelix.file.sp3");
    menu->addAction("file", "atelix.file.save");
    menu->addAction("file", "atelix.file.saveall");
    menu->addSeparator("file", "atelix.file.sp4");
    menu->addAction("file", "atelix.file.option");
    menu->addAction("file", "atelix.file.quit");
    menu->addMenu("solution", L"解决方案");
    menu->addAction("solution", "atelix.solution.option");
    menu->addMenu("debug", L"调试");
    menu->addAction("debug", "atelix.debug.startdebug");
    menu->addAction("debug", "atelix.debug.stopdebug");
    menu->addSeparator("debug", "atelix.debug.sp1");
    menu->addAction("debug", "atelix.debug.debugf10");
    menu->addAction("debug", "atelix.debug.debugf11");
    menu->addAction("debug", "atelix.debug.debugf5");
    menu->addMenu("help", L"帮助");
    menu->addAction("help", "atelix.help.developerGuide");
    menu->addAction("help", "atelix.help.about");
    // Comes last because it inserts into the finished "file" menu.
    buildRecentMenus(menu);
}

// Reads the lists anew, gives each entry whose file still exists an action and a menu item, and
// drops the others. With no entries at all, the separator and the two submenus are left out.
void DesignerApplicationImpl::buildRecentMenus(gui::IMenuDefine* menu) {
    readConfig(RecentLists::kRecordName, recent_.record());
    if (menu == nullptr || recent_.isEmpty()) return;
    menu->insertSeparator("file", "atelix.file.recent.sp1", "atelix.file.sp3");
    menu->insertMenu(kRecentSolutionsMenu, L"最近的解决方案", "atelix.file.sp3");
    menu->insertMenu(kRecentFilesMenu, L"最近的文件", "atelix.file.sp3");
    const auto addEntry = [this, menu](const data::Record& entry, const char* path,
                                       std::vector<std::string>& ids) {
        std::string id;
        IComponent* action = pxl::createEntryAction(entry, this, id);
        if (action == nullptr) return;
        // The id goes into the list of its kind, which is how reopenRecent later tells a solution
        // from a file. recentActions_ keeps the component until releaseRecentActions.
        ids.push_back(id);
        recentActions_[id] = action;
        menu->addAction(path, id);
        registerAction(action);
    };
    // Solutions are plain paths; files are resource urls resolved through the aliases.
    const bool prunedSolutions =
        recent_.prune(RecentLists::Kind::Solutions, [&](const data::Record& entry) {
            std::wstring url;
            entry.getValueByName("url", url);
            if (url.empty() || !QFileInfo(QString::fromStdWString(url)).isFile()) return false;
            addEntry(entry, kRecentSolutionsMenu, recentSolutionIds_);
            return true;
        });
    const bool prunedFiles =
        recent_.prune(RecentLists::Kind::Files, [&](const data::Record& entry) {
            std::wstring url;
            std::wstring path;
            entry.getValueByName("url", url);
            // The resolved path is needed only to see that the file can be found; the entry keeps
            // its url, so it still works when an alias points elsewhere later.
            if (url.empty() || !getResourceUrl(url, path, true)) return false;
            addEntry(entry, kRecentFilesMenu, recentFileIds_);
            return true;
        });
    // The configuration is written only when an entry was dropped.
    if (prunedSolutions || prunedFiles) {
        writeConfig(RecentLists::kRecordName, recent_.record());
        saveConfig();
    }
}

void DesignerApplicationImpl::fillToolBar(IComponent* resource) {
    auto* typed = gui::IResource::cast(resource);
    IComponent* made = nullptr;
    if (typed == nullptr) return;
    // An existing definition is taken over and a new one is made only if there is none.
    if (typed->toolBarDefine(kProjectToolBar, made) != RESULT_OK || made == nullptr) {
        made = nullptr;
        if (typed->createToolBarDefine(kProjectToolBar, made) != RESULT_OK) return;
    }
    auto* toolBar = gui::IToolBarDefine::cast(made);
    if (toolBar == nullptr) return;
    // A definition taken over may already hold items; without clearing it the buttons would be
    // added a second time.
    toolBar->clear();
    const auto addButton = [toolBar](const char* id) {
        toolBar->addActionItem(id, toWString(std::string(id)), std::string());
    };
    addButton("atelix.file.open.openksln");
    toolBar->addSeparator("kiv.designer.file.sp2");
    addButton("atelix.file.save");
    addButton("atelix.file.saveall");
    toolBar->setMoveable(true);
}

// An invalid editor leaves the flag as it is and does not clear it: clearing is the business of
// onEditorRemoved, onEditorActivated and closeSolution.
RESULT DesignerApplicationImpl::onEditorCreated(const Feature& editor, const std::wstring&,
                                                const data::Record&) {
    if (editor.isValid()) flags_.editorOpen = true;
    updateActions();
    return RESULT_OK;
}

RESULT DesignerApplicationImpl::onEditorRemoved() {
    // Both counts start at 0, so without a workbench the state becomes that of no open editor.
    int open = 0;
    int modified = 0;
    if (auto* workbench = workbenchOf(workbench_)) {
        workbench->getEditorCount(open);
        workbench->getChangedEditorCount(modified);
    }
    flags_.anyEditorModified = modified > 0;
    // With the last editor gone all three flags fall. While some remain, for example two open and
    // one modified, anyEditorModified becomes true and currentEditorModified keeps its value until
    // the next activation or change.
    if (open < 1) {
        flags_.anyEditorModified = false;
        flags_.currentEditorModified = false;
        flags_.editorOpen = false;
    } else {
        flags_.editorOpen = true;
    }
    updateActions();
    return RESULT_OK;
}

RESULT DesignerApplicationImpl::onEditorActivated(const Feature& editor) {
    // The main window may have come after the actions: its keys are given with the first tab.
    if (auto* workbench = workbenchOf(workbench_))
        pxl::installActionShortcuts(workbench->ui(), kApplicationKeys);
    int modified = 0;
    if (auto* workbench = workbenchOf(workbench_)) workbench->getChangedEditorCount(modified);
    flags_.anyEditorModified = modified > 0;
    if (editor.isValid()) {
        bool changed = false;
        // If the editor does not answer, currentEditorModified keeps its earlier value.
        if (callProcedure(editor.component(), "getChanged", changed) == RESULT_OK) {
            flags_.currentEditorModified = changed;
        }
        flags_.editorOpen = true;
    } else {
        // No valid editor means no current tab, so the commands for the current editor lose their
        // ground. anyEditorModified above still comes from the workbench's count.
        flags_.currentEditorModified = false;
        flags_.editorOpen = false;
    }
    updateActions();
    return RESULT_OK;
}

// The changed editor itself is not looked at; both flags are read anew from the workbench, so the
// result does not depend on which editor sent the signal.
RESULT DesignerApplicationImpl::onEditorChanged(const Feature&) {
    pxl::readEditorChanges(workbench_.component(), flags_.anyEditorModified,
                           flags_.currentEditorModified);
    updateActions();
    return RESULT_OK;
}

// Called with a view and its id. The project view gets the manager and this application plugged
// in; the debug views are handed to the debug helper; other ids are ignored.
RESULT DesignerApplicationImpl::layoutPerspective(const std::string& viewId, const Feature& view) {
    IComponent* component = view.component();
    if (viewId == kProjectViewGuid) {
        // A component without the project view interface counts as no view, so projectView_ is
        // cleared instead of holding something the slots below do not fit.
        if (component != nullptr && component->as("kiv.designer.IProjectView") == nullptr) {
            component = nullptr;
        }
        projectView_.assign(component);
        if (component == nullptr) return RESULT_OK;
        component->installPlugToSlot("ProjectManager", projectManager_.component());
        component->installPlugToSlot("Application", this);
        // The explorer hands its record view by "recordView" (a stand-in by "getTreeView").
        IComponent* treeView = nullptr;
        if (callProcedure(component, "recordView", treeView) != RESULT_OK || treeView == nullptr) {
            callProcedure(component, "getTreeView", treeView);
        }
        // openProjectNode reads the solution tree from here. If neither procedure gave a view,
        // this is null and nodes cannot be opened.
        projectTreeView_.assign(treeView);
        return RESULT_OK;
    }
    struct DebugView {
        const char* guid;
        const char* interface;
        const char* setter;
    };
    static constexpr DebugView kDebugViews[] = {
        {"3e9f5237-8564-468c-8aab-7fcff4bd4c71", "kiv.debugview.IStackView", "setStackView"},
        {"9888d4da-db7f-4a00-aa31-66b190eb6446", "kiv.debugview.IVariableView", "setVariableView"},
        {"51f501d3-81d8-4640-82a8-e497c5b2392d", "kiv.debugview.IOutputView", "setOutputView"},
        {"206bdd17-9a65-4932-b506-7c0d8091552c", "kiv.debugview.IBreakPointView",
         "setBreakPointView"},
    };
    // The table pairs a view's id with the interface it must have and the helper's procedure that
    // takes it. A further debug view needs just another row.
    for (const DebugView& debugView : kDebugViews) {
        if (viewId != debugView.guid) continue;
        if (component != nullptr && component->as(debugView.interface) != nullptr) {
            callProcedure(debugViewHelper_.component(), debugView.setter, component);
        }
    }
    return RESULT_OK;
}

// The counterpart of layoutPerspective for the project view: it takes the same two plugs out of
// the same slots. Debug views are passed over.
RESULT DesignerApplicationImpl::reserved28(const std::string& viewId, const Feature& view) {
    if (viewId != kProjectViewGuid) return RESULT_OK;
    IComponent* component = view.component();
    if (component != nullptr && component->as("kiv.designer.IProjectView") == nullptr) {
        component = nullptr;
    }
    projectView_.assign(component);
    if (component == nullptr) return RESULT_OK;
    component->uninstallPlugFromSlot("ProjectManager", projectManager_.component());
    component->uninstallPlugFromSlot("Application", this);
    return RESULT_OK;
}

// --- IDesignerApplication ---------------------------------------------------------------------

RESULT DesignerApplicationImpl::getAction(const std::string& id, IComponent*& out) {
    // The ids answered by the application itself; any other id goes to the project manager. The
    // names are matched against this list and not against kAppActions, so the new-project action
    // is found under an id that differs from its menu entry's.
    const std::pair<const char*, AppAction> own[] = {
        {"atelix.file.new.newksln", AppAction::NewSolution},
        {"atelix.file.open.openksln", AppAction::OpenSolution},
        {kNewProjectMenuId, AppAction::NewProject},
        {"atelix.file.open.addkprj", AppAction::AddProject},
    };
    for (const auto& [name, which] : own) {
        if (id != name) continue;
        out = action(which);
        return RESULT_OK;
    }
    IProjectManager* manager = managerOf(projectManager_);
    return manager != nullptr ? manager->getAction(id, out) : RESULT_NONE;
}

RESULT DesignerApplicationImpl::getResourceUrls(const std::wstring& type,
                                                std::vector<std::wstring>& out) {
    IProjectManager* manager = managerOf(projectManager_);
    return manager != nullptr ? manager->getResourceUrls(type, out) : RESULT_NONE;
}

// --- dispatch ---------------------------------------------------------------------------------

RESULT DesignerApplicationImpl::onActionExec(const Feature& action) {
    const int index = actionIndexOf(action);
    // An action outside the table may be a recent entry. It passes the same gate, since reopening
    // can need the aliases that the options set up.
    if (index < 0) return passOptionsGate() ? reopenRecent(action) : RESULT_NONE;
    const AppAction which = kAppActions[index].action;
    // These must stay ahead of the gate: with incomplete options, quitting or reading the guide
    // would otherwise bring up the options dialog first, and the Options command could show it
    // twice.
    switch (which) {
        case AppAction::Options:
            showOptionDialog();
            return RESULT_OK;
        case AppAction::Quit:
            if (auto* workbench = workbenchOf(workbench_)) workbench->requestExit();
            return RESULT_OK;
        case AppAction::DeveloperGuide:
            designerDialogs().previewDocument(L":lib/atelix/帮助/开发指南.pdf");
            return RESULT_OK;
        case AppAction::About:
            showAbout();
            return RESULT_OK;
        case AppAction::CloseSolution:
            return closeSolution();
        default:
            break;
    }
    // Turning the dialog down ends the command with RESULT_OK and runs nothing.
    if (!passOptionsGate()) return RESULT_OK;
    switch (which) {
        case AppAction::NewSolution:
            return newSolution();
        case AppAction::NewAppSolution:
            return newAppSolution();
        case AppAction::OpenSolution:
            return openSolutionWithDialog();
        case AppAction::OpenFile:
            return openFile();
        case AppAction::NewProject:
            return newProject();
        case AppAction::AddProject:
            return addProject();
        default:
            // Close, Save and SaveAll are left by now; they concern the workbench's editors and
            // not solutions or projects.
            return runWorkbench(which);
    }
}

RESULT DesignerApplicationImpl::runWorkbench(AppAction which) {
    auto* workbench = workbenchOf(workbench_);
    if (workbench == nullptr) return RESULT_NONE;
    switch (which) {
        case AppAction::Close:
            return workbench->requestCloseCurrentEditor(true);
        case AppAction::Save:
            return workbench->requestSaveCurrentEditor(false);
        case AppAction::SaveAll:
            return workbench->saveAllEditors();
        // An action not handled here is accepted without doing anything.
        default:
            return RESULT_OK;
    }
}

// --- recent lists -----------------------------------------------------------------------------

void DesignerApplicationImpl::addRecent(RecentLists::Kind kind, const std::wstring& name,
                                        const std::wstring& url, const std::wstring& type) {
    // When the list reports no change, nothing is written. The menus are not rebuilt here; a new
    // entry gets its menu item when buildRecentMenus next runs.
    if (!recent_.add(kind, name, url, type)) return;
    writeConfig(RecentLists::kRecordName, recent_.record());
    saveConfig();
}

// Receives any action that is not in the table. One without an id, or with an id in neither recent
// list, is ignored with RESULT_OK.
RESULT DesignerApplicationImpl::reopenRecent(const Feature& action) {
    std::string id;
    if (callProcedure(action.component(), "getId", id) != RESULT_OK) return RESULT_OK;
    const auto listed = [&id](const std::vector<std::string>& ids) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    const bool solution = listed(recentSolutionIds_);
    if (!solution && !listed(recentFileIds_)) return RESULT_OK;
    data::Record entry;
    // The action carries the entry's record, so name, url and type come from it and the recent
    // lists need not be searched again.
    callProcedure(action.component(), "getRecord", entry);
    std::wstring name;
    std::wstring url;
    std::wstring type;
    entry.getValueByName("name", name);
    entry.getValueByName("url", url);
    entry.getValueByName("type", type);
    if (solution) {
        // A solution goes through openSolutionUrl, which closes the open one first; a file is
        // added to the workbench as one more document under its stored type.
        openSolutionUrl(url);
        return RESULT_OK;
    }
    data::Record parameters;
    parameters.setValueByName("title", name);
    auto* workbench = workbenchOf(workbench_);
    return workbench != nullptr ? workbench->openDocument(type, url, parameters) : RESULT_NONE;
}

// The id lists are emptied together with the actions, since an id without its action would have
// nothing to reopen.
void DesignerApplicationImpl::releaseRecentActions() {
    pxl::releaseActions(recentActions_);
    recentSolutionIds_.clear();
    recentFileIds_.clear();
}

// --- IComponent -------------------------------------------------------------------------------

IComponent* DesignerApplicationImpl::getPlug(const std::string& name) {
    // The name must equal the plug declared for the class in the bundle; other names get null.
    if (name == "projectManager") return projectManager_.component();
    return nullptr;
}

}  // namespace kiv::designer
