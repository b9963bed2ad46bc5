/*
 * Runs the PXL designer's application object within the workbench, from start-up through menus,
 * files and options to deployment. The constructor creates the utilities and the workbench, and
 * initialize() then loads options, settles the library folders and makes the actions and the
 * deploy server. The workbench calls in for views, menus and editor changes, and user commands
 * arrive in onActionExec. Editor callbacks refresh three flags that decide which actions are
 * enabled. Many calls to other components go by procedure name, so those names and their argument
 * order must match the other side.
 */
#include "kiv.pxlt/app/applicationimpl.h"

#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "kiv.gui/menu/idefines.h"
#include "kiv.pxl/actionshortcuts.h"
#include "kiv.pxl/applicationsteps.h"
#include "kiv.pxl/execactions.h"
#include "kiv.pxl/libraryroot.h"
#include "kiv.pxl/moduledialog.h"
#include "kiv.pxl/usermanual.h"
#include "kiv.pxlt/deploy/librarydeploylist.h"
#include "kiv.pxlt/deploy/systemdeploythread.h"
#include "kiv.pxlt/ids.h"
#include "kiv.pxlt/library/newlibrary.h"
#include "kiv.pxlt/library/newsymbol.h"
#include "kiv.pxlt/library/pxlfolderimpl.h"
#include "kiv.pxlt/support/documentdialogs.h"
#include "kiv.pxlt/support/documentnames.h"
#include "kiv.workbench/iperspective.h"
#include "kiv.workbench/isharedregistry.h"
#include "kiv.workbench/iui.h"
#include "kiv.workbench/iworkbench.h"
#include "kiv/base/nativepath.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/guiabout.h"
#include "kiv/bundle/optionalcomponent.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/action.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/variant.h"
#include "kiv/kit/accessors.h"
#include "kiv/log/log.h"
#include "kiv/module/modulecreation.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"
#include "kiv/runtime/language.h"
#include "kiv/runtime/quitrequest.h"
#include "kivdeploy/deploylist.h"
#include "kivdeploy/programlauncher.h"
#include "kivdeploy/toolarguments.h"
#include "kx/base/resource.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"

namespace kiv::pxlt {

namespace {

// The server raises this signal, and onPrepareDeployEnd raises it again from the application under
// the same name and key.
constexpr const char* kPrepareDeployEndSignal = "kiv.pxldeploy.signal.deploy.prepareDeployEnd";
// A bool and a record, as onPrepareDeployEnd is declared. Connecting and sending both use this
// key, so a change here has to be made in the declaration as well.
constexpr const char* kPrepareDeployEndKey = "!7 #x";
constexpr const char* kProcessLogSignal = "kiv.pxldeploy.signal.deploy.processLog";
constexpr const char* kProcessChangedSignal = "kiv.pxldeploy.signal.deploy.processChanged";
constexpr const char* kDeployServerClass = "kiv.pxldeploy.DeployServer";
constexpr const char* kOptionRecord = "kiv.pxlt.option";
constexpr const char* kOptionManagerClass = "kiv.tmk2.OptionManager";
constexpr const wchar_t* kOptionPageName = L"PXL图元设计器.图元存储根路径";
constexpr const wchar_t* kOptionPageModule = L":lib/pxlt/选项配置/选项配置.jm";
constexpr const wchar_t* kNewFileModule = L":lib/pxlt/工作台/新建文件.jm";
constexpr const wchar_t* kLibManagerModule = L":lib/pxlt/工作台/图元库管理器.jm";
constexpr const wchar_t* kDeployModule = L":lib/pxlt/属性视图/系统发布/系统发布.jm";
constexpr const wchar_t* kAboutModule = L":lib/pxlt/帮助/关于.jm";
constexpr const char* kLibManagerFeature = "kiv.pxlt.feature.LibManagerModule";
constexpr const char* kDeployModuleFeature = "kiv.pxlt.feature.PxlDeployModule";
constexpr const wchar_t* kLogChannel = L"pxlt";
// The library manager's dialog result that asks for a new library.
constexpr int kNewLibraryResult = 2;
constexpr const char* kDeployProgram = "pxldeployer";
// The run tree's configuration may name the user manual's address.
constexpr const char* kManualRecord = "kiv.pxlt.manual";

// One action: menus and the toolbar name it by id, while tr() gets labelKey with label as the
// built-in text. The id and labelKey can differ, as in "application.newpxl" with
// "application.new".
struct ActionRow {
    const char* id;
    const char* labelKey;
    const wchar_t* label;
    const char* icon;
};

// The fourteen actions in member and dispatch order.
constexpr ActionRow kActions[ApplicationImpl::kActionCount] = {
    {"application.libmanager", "application.libmanager", L"图库管理",
     ":lib/pxlt/icon/libmanager.png"},
    {"application.newpxl", "application.new", L"新建图元文件", ":lib/pxlt/icon/newpxl.png"},
    {"application.openpxl", "application.open", L"打开图元文件", ":lib/pxlt/icon/openpxl.png"},
    {"application.closepxl", "application.closepxl", L"关闭当前文件", ":lib/pxlt/icon/关闭.png"},
    {"application.closeallpxl", "application.closeallpxl", L"关闭全部文件",
     ":lib/pxlt/icon/全部关闭.png"},
    {"application.save", "application.save", L"保存", ":lib/pxlt/icon/save.png"},
    {"application.saveall", "application.saveall", L"全部保存", ":lib/pxlt/icon/saveall.png"},
    {"application.saveas", "application.saveas", L"另存为", ":lib/pxlt/icon/saveas.png"},
    {"application.option", "application.option", L"选项", ":lib/pxlt/icon/选项.png"},
    {"application.test", "application.test", L"刷新图库", ":lib/pxlt/icon/refresh.png"},
    {"application.deploy", "application.deploy", L"发布图元", ":lib/pxlt/icon/发布.png"},
    {"application.quit", "application.quit", L"退出", ":lib/pxlt/icon/退出.png"},
    {"application.operationalManual", "application.operationalManual", L"用户手册",
     ":lib/pxlt/icon/操作手册.png"},
    {"application.about", "application.about", L"关于", ":lib/pxlt/icon/关于.png"},
};

// Positions in kActions, and so in actions_, since row i is stored as actions_[i]. Deploy is 10,
// and kActions[10] is "application.deploy". A row added or moved in one list has to be added or
// moved in the other, or a menu entry runs another command.
enum ActionIndex {
    LibManager,
    NewFile,
    OpenFile,
    ClosePxl,
    CloseAll,
    Save,
    SaveAll,
    SaveAs,
    Option,
    RefreshLibrary,
    Deploy,
    Quit,
    Manual,
    About
};

// The "file" menu in order; an id of "application.sp" is a separator.
constexpr const char* kFileMenu[] = {
    "application.libmanager",  "application.newpxl", "application.openpxl", "application.closepxl",
    "application.closeallpxl", "application.sp1",    "application.save",    "application.saveall",
    "application.saveas",      "application.sp2",    "application.option",  "application.sp3",
    "application.test",        "application.deploy", "application.sp4",     "application.quit"};
constexpr const char* kToolBar[] = {"application.libmanager", "application.newpxl",
                                    "application.openpxl", "application.save",
                                    "application.saveall"};

// One view of the perspective. layoutPerspective keeps a component only when it answers the row's
// interface; the last row has none and lies beyond the rows layoutPerspective looks at.
struct ViewRow {
    const char* guid;
    const char* classId;  // null: placed, not registered
    const char* interface;
    int first;
    int area;
};

// The perspective's views in placing order; the index is the view reference's.
constexpr ViewRow kViews[] = {
    {"D2448457-C4E7-45de-8B49-BF70FE6EB6C2", kExploreViewClass, "kiv.pxlt.IExploreView", 3, 1},
    {"4910C768-0F4D-4f09-8341-A2B8C78A11CB", kPropertyViewClass, "kiv.pxlt.IPropertyView", 3, 2},
    {"4910C768-0F4D-4f09-8341-F4B8C78A1234", nullptr, "kiv.pxlt.IPropertyView1", 3, 2},
    {"B8312CEF-8802-4325-856B-4749927C694A", kScriptTreeViewClass, "kiv.pxlt.IScriptTreeView", 3,
     2},
    {"8F4AFC1A-D96B-436d-B895-9B25A271F22A", kObjectTreeViewClass, "kiv.pxlt.IObjectTreeView", 3,
     2},
    {"AF1007D9-F9BF-41ea-983D-40ED9445A862", nullptr, nullptr, 8, 8},
};
constexpr int kExplorerView = 0;
// Rows 0 to 4 of kViews, so the sixth row is left out. The loops that hand editors on start at 1
// and skip the explorer. A row inserted among the first five shifts both constants' meaning.
constexpr int kFollowingViewCount = 5;  // the explorer and the four views that follow editors

// An editor counts as a drawing editor when it answers IPXLEditor; null and other kinds of editor
// give false.
bool isComponentEditor(IComponent* editor) {
    return editor != nullptr && editor->as("kiv.pxlt.IPXLEditor") != nullptr;
}

// Writes the record through a temporary file beside it, so a failed write leaves the old file.
bool writeRecordAtomically(const data::Record& record, const std::wstring& path) {
    // The path is empty when the application has no data folder; the deploy configuration then
    // lives in memory only.
    if (path.empty()) return false;
    const std::filesystem::path target = nativePath(path);
    std::filesystem::path temporary = target;
    // += adds to the file name without a separator: "a/list.rec" becomes "a/list.rec.tmp". Being
    // in the same folder, the temporary file can be renamed onto the target without crossing file
    // systems.
    temporary += ".tmp";
    std::error_code error;
    // A failure here is not tested by itself: without the folder the write below fails and gives
    // false.
    std::filesystem::create_directories(target.parent_path(), error);
    if (!record.writeToRecordFile(widePath(temporary))) return false;
    // The old file is replaced only now, after the new one was written in full. The call also sets
    // error afresh, so what create_directories left in it does not count.
    std::filesystem::rename(temporary, target, error);
    if (!error) return true;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
}

}  // namespace

// Takes the regular workbench; the constructor below accepts other workbench and directory classes
// by name.
ApplicationImpl::ApplicationImpl(MetaObject* meta, IComponent* parent)
    : ApplicationImpl(meta, parent, "kiv.workbench.Workbench") {}

// The directory utility is optional and may be invalid afterwards, which openFile tests. The
// runtime data is created before initialize(), because initialize() hands this object to others as
// parent, plug and signal receiver.
ApplicationImpl::ApplicationImpl(MetaObject* meta, IComponent* parent, const char* workbenchClass,
                                 const char* directoryClass) {
    dirUtil_ = createOptionalComponent(directoryClass, nullptr, kLogChannel);
    pxlUtil_ = createComponent(std::string(kPxlUtilClass), nullptr);
    workbench_ = createComponent(std::string(workbenchClass), nullptr);
    runtimeData().create(meta, this, parent, true);
    initialize();
}

// Takes things down from users to used: first the worker, which copies through dirUtil_, then the
// modules and the browser, some of which hold this object in a slot, then the children, and last
// the utilities and the workbench.
ApplicationImpl::~ApplicationImpl() {
    // A running deploy ends before its owner does.
    deployThread_.reset();
    newFileModule_.release();
    libManagerModule_.release();
    deployModule_.release();
    aboutModule_.release();
    libraryBrowser_.release();
    // The server is released by hand. The reference is cleared first, so that deployServer_ no
    // longer leads to it while it goes away.
    if (IComponent* server = deployServer_.get()) {
        deployServer_.reset();
        server->release();
    }
    // The actions and the perspective are children: they end with the runtime data.
    runtimeData().release();
    pxlUtil_.release();
    dirUtil_.release();
    workbench_.release();
}

// The order of the steps matters. The browser has to exist before the library manager gets it as a
// plug, loadOptions() fills libRootPath_ before settleLibraryPaths() tests it, and the actions
// have to exist before updateActionStates() enables or disables them.
void ApplicationImpl::initialize() {
    anyChanged_ = currentChanged_ = documentOpen_ = false;
    libraryBrowser_ = createOptionalComponent(kFolderClass, nullptr, kLogChannel);
    if (IComponent* browser = libraryBrowser_.component())
        browser->installPlugToSlot("Application", this);
    // From here on, changes in the workbench's editors are reported to this object, which answers
    // by refreshing its flags and actions.
    if (workbench_.isValid()) {
        pxl::connectEditorChanged(workbench_.component(), this);
    }
    loadOptions();
    // Ended by a quit request during a question or the warning: the designer is set up no
    // further (no deploy file, no server).
    const bool settled = settleLibraryPaths();
    if (isQuitRequested()) return;
    if (!settled) {
        showGuiAbout(nullptr, L"警告", L"配置不全，请先在选项卡中配置");
        if (isQuitRequested()) return;
    }
    // Created as a child of this object, so the runtime data ends it; createActions fills it
    // later.
    perspective_ = createComponent(std::string("kiv.workbench.Perspective"), this);
    if (auto* perspective = workbench::IPerspective::cast(perspective_.component())) {
        perspective->init(kPerspectiveGuid, L"图元设计器", std::string(), this);
    }
    Component manager(createOptionalComponent(kOptionManagerClass, nullptr, kLogChannel));
    if (manager.isValid()) {
        std::wstring name = kOptionPageName;
        std::wstring module = kOptionPageModule;
        callProcedure(manager.component(), "registerOptionPage", name, module);
    }
    defineLibraryManager();
    createActionComponents();
    updateActionStates();
    setUpDeployConfig();
}

// Stores row i as actions_[i], which lets actionIndexOf turn an action back into its ActionIndex
// value.
void ApplicationImpl::createActionComponents() {
    for (int i = 0; i < kActionCount; ++i) {
        const ActionRow& row = kActions[i];
        actions_[i] = pxl::createExecAction(this, row.id, tr(toWString(row.labelKey), row.label),
                                            row.icon, this);
    }
}

IComponent* ApplicationImpl::action(const std::string& id) const {
    return pxl::actionById(kActions, actions_, id);
}

// Searches actions_ by the action's feature; an index that matches no case ends in onActionExec's
// default and does nothing.
int ApplicationImpl::actionIndexOf(const Feature& action) const {
    return pxl::indexOfAction(actions_, kActionCount, action);
}

// --- workbench::IApplication ------------------------------------------------------------------

RESULT ApplicationImpl::getId(std::string& out) {
    out = kGuid;
    return RESULT_OK;
}

// Registers the views and ties both document types, "pxl" and "ppxl", to the same editor class;
// newFile chooses between the two types. A null view class in kViews marks a view that is only
// placed, later, by createActions.
RESULT ApplicationImpl::createViews(IComponent* sharedRegistry) {
    auto* registry = workbench::ISharedRegistry::cast(sharedRegistry);
    if (registry == nullptr) return RESULT_OK;
    pxl::registerViews(*registry, kViews, this);
    registry->registerDocumentType(L"pxl", kEditorClass, this);
    registry->registerDocumentType(L"ppxl", kEditorClass, this);
    return RESULT_OK;
}

// Fills the perspective completely, with menus, actions, toolbar and views, before handing it to
// the desktop. The shortcuts are installed here too, but the main window may not be there yet, so
// onEditorActivated installs them again.
RESULT ApplicationImpl::createActions(IComponent*, IComponent* ui) {
    auto* desktop = workbench::IUi::cast(ui);
    if (desktop == nullptr) return RESULT_OK;
    IComponent* resource = pxl::perspectiveResource(perspective_.component());
    fillMenus(resource);
    pxl::addPerspectiveActions(perspective_.component(), actions_, kActionCount, this);
    fillToolBar(resource);
    pxl::placeViews(perspective_.component(), kViews);
    desktop->addPerspective(perspective_.component());
    pxl::installActionShortcuts(ui);
    return RESULT_OK;
}

void ApplicationImpl::fillMenus(IComponent* resource) {
    gui::IMenuDefine* menu = pxl::createMenuDefine(resource);
    if (menu == nullptr) return;
    menu->addMenu("file", L"文件");
    for (const char* id : kFileMenu) {
        // A test for the prefix: "application.sp1" becomes a separator, while "application.save"
        // stays an action. No action id may therefore begin with "application.sp".
        if (std::string(id).rfind("application.sp", 0) == 0) {
            menu->addSeparator("file", id);
        } else {
            menu->addAction("file", id);
        }
    }
    menu->addMenu("help", L"帮助");
    menu->addAction("help", kActions[Manual].id);
    menu->addAction("help", kActions[About].id);
}

void ApplicationImpl::fillToolBar(IComponent* resource) {
    gui::IToolBarDefine* toolBar = pxl::createToolBarDefine(resource, kToolBarName);
    if (toolBar == nullptr) return;
    for (const char* id : kToolBar) toolBar->addActionItem(id, toWString(id), std::string());
    toolBar->setMoveable(true);
    toolBar->setStyle(0);
}

// Remembers the component of each of the first five views in views_, for the calls that follow
// editors. A component without the row's interface is stored as null, and those calls pass over
// it. An unknown id, or that of the sixth row, changes nothing and still answers RESULT_OK.
RESULT ApplicationImpl::layoutPerspective(const std::string& viewId, const Feature& view) {
    for (int i = 0; i < kFollowingViewCount; ++i) {
        if (viewId != kViews[i].guid) continue;
        IComponent* component = view.component();
        if (component != nullptr && component->as(kViews[i].interface) == nullptr) {
            component = nullptr;
        }
        views_[i].assign(component);
        // The explorer gets the browser and the application before the browser is told its folder,
        // so both are connected when the location changes. With no settled library folder,
        // libPath_ is empty and the location is left alone.
        if (i == kExplorerView && component != nullptr) {
            component->installPlugToSlot("PXLFolder", libraryBrowser_.component());
            component->installPlugToSlot("Application", this);
            if (!libPath_.empty()) {
                std::wstring root = libPath_;
                callProcedure(libraryBrowser_.component(), "changeWorkingLocation", root);
            }
        }
        return RESULT_OK;
    }
    return RESULT_OK;
}

// --- editor tracking --------------------------------------------------------------------------

void ApplicationImpl::updateChangeFlags() {
    // Both flags are read anew from the workbench, so they do not depend on which callback ran or
    // in what order.
    pxl::readEditorChanges(workbench_.component(), anyChanged_, currentChanged_);
}

// Shows the flags as they stand, so callers refresh them first. With two drawings open and only
// the background one changed, currentChanged_ is false and anyChanged_ true: Save is off, SaveAll
// is on, and the close actions are on through documentOpen_.
void ApplicationImpl::updateActionStates() {
    const std::pair<int, bool> enabling[] = {{ClosePxl, documentOpen_},
                                             {CloseAll, documentOpen_},
                                             {SaveAs, documentOpen_},
                                             {Save, currentChanged_},
                                             {SaveAll, anyChanged_}};
    for (const auto& [index, enabled] : enabling) {
        bool value = enabled;
        callProcedure(actions_[index], "setEnabled", value);
    }
}

// Starts at 1, since the explorer shows the library and not an editor. The browser gets the editor
// as well, because it drops symbols onto the current one.
void ApplicationImpl::setFollowingViews(IComponent* editor) {
    for (int i = 1; i < kFollowingViewCount; ++i) {
        if (IComponent* view = views_[i].get()) callProcedure(view, "setEditor", editor);
    }
    callProcedure(libraryBrowser_.component(), "setCurrentEditor", editor);
}

// Tells the views which editor to let go of; null is passed when another kind of editor came up
// and no particular drawing is meant.
void ApplicationImpl::clearFollowingViews(IComponent* editor) {
    for (int i = 1; i < kFollowingViewCount; ++i) {
        if (IComponent* view = views_[i].get()) callProcedure(view, "clearEditor", editor);
    }
    // The browser drops onto the current editor: a background editor closing leaves it be.
    if (!pxl::closesCurrentEditor(workbench_.component(), editor)) return;
    IComponent* none = nullptr;
    callProcedure(libraryBrowser_.component(), "setCurrentEditor", none);
}

// The feature is not used: a change in a background editor matters too, for SaveAll, so both flags
// are read from the workbench.
RESULT ApplicationImpl::onEditorChanged(const Feature&) {
    updateChangeFlags();
    updateActionStates();
    return RESULT_OK;
}

// documentOpen_ falls only once no editor is left. The count starts at 0, so the flag also falls
// when there is no workbench to ask.
RESULT ApplicationImpl::onEditorRemoved() {
    auto* workbench = workbench::IWorkbench::cast(workbench_.component());
    int count = 0;
    if (workbench != nullptr) workbench->getEditorCount(count);
    if (count == 0) documentOpen_ = false;
    updateChangeFlags();
    updateActionStates();
    return RESULT_OK;
}

RESULT ApplicationImpl::onEditorActivated(const Feature& editor) {
    // The main window may have come after the actions: its keys are given with the first tab.
    if (auto* workbench = workbench::IWorkbench::cast(workbench_.component()))
        pxl::installActionShortcuts(workbench->ui());
    if (IComponent* component = editor.component()) {
        // Only a drawing editor sets documentOpen_. Another kind empties the views but leaves the
        // flag as it was, so drawings open in background tabs still count.
        if (isComponentEditor(component)) {
            setFollowingViews(component);
            documentOpen_ = true;
        } else {
            clearFollowingViews(nullptr);
        }
    }
    updateChangeFlags();
    updateActionStates();
    return RESULT_OK;
}

// Leaves documentOpen_ alone; onEditorRemoved settles it by counting the editors that remain.
RESULT ApplicationImpl::onEditorClosed(const Feature& editor) {
    // The feature's component is the closing editor itself, alive during this call. Another
    // kind of editor emptied the views when it came up: its closing leaves them be.
    if (isComponentEditor(editor.component())) clearFollowingViews(editor.component());
    updateChangeFlags();
    updateActionStates();
    return RESULT_OK;
}

// --- commands ---------------------------------------------------------------------------------

RESULT ApplicationImpl::onActionExec(const Feature& action) {
    auto* workbench = workbench::IWorkbench::cast(workbench_.component());
    // Folds every result other than RESULT_OK into RESULT_NONE. Save and SaveAll go through it,
    // while the two close commands hand on the workbench's own result.
    const auto answer = [](RESULT result) { return result == RESULT_OK ? RESULT_OK : RESULT_NONE; };
    switch (actionIndexOf(action)) {
        case LibManager:
            return showLibraryManager();
        case NewFile:
            return newFile();
        case OpenFile:
            return openFile();
        case ClosePxl:
            return workbench != nullptr ? workbench->requestCloseCurrentEditor(true) : RESULT_NONE;
        case CloseAll:
            return workbench != nullptr ? workbench->closeAllEditors(true) : RESULT_NONE;
        case Save:
            return workbench != nullptr ? answer(workbench->requestSaveCurrentEditor(false))
                                        : RESULT_NONE;
        case SaveAll:
            return workbench != nullptr ? answer(workbench->saveAllEditors()) : RESULT_NONE;
        case SaveAs:
            return saveFileAs();
        case Option:
            return showOptions();
        case RefreshLibrary:
            refreshLibrary();
            return RESULT_OK;
        case Deploy:
            showDeployDialog();
            return RESULT_OK;
        case Quit:
            if (workbench != nullptr) workbench->requestExit();
            return RESULT_OK;
        case Manual:
            showUserManual();
            return RESULT_OK;
        case About:
            showAbout();
            return RESULT_OK;
        default:
            return RESULT_OK;
    }
}

RESULT ApplicationImpl::openFile() {
    // Without the directory utility (its creation logged once) there is no file dialog.
    if (!dirUtil_.isValid()) return RESULT_NONE;
    std::wstring caption = L"选择PXL文件";
    std::wstring start = lastPath_;
    std::wstring filter = L"PXL文件(*.pxl)";
    std::wstring path;
    // Leaving the dialog without a file is no failure, so the command still answers RESULT_OK.
    if (callProcedure(dirUtil_.component(), "getOpenFileName", caption, start, filter, path) !=
        RESULT_OK) {
        return RESULT_OK;
    }
    std::wstring folder;
    std::wstring name;
    // The last folder changes only when the utility gives one back, so a path without a folder
    // keeps the old starting point for the next dialog.
    if (callProcedure(dirUtil_.component(), "folderOfFile", path, folder) == RESULT_OK &&
        !folder.empty()) {
        lastPath_ = folder;
    }
    callProcedure(dirUtil_.component(), "fileName", path, name);
    // The stored record is read again before one value is changed, so the other options in it,
    // such as the library root, survive the write.
    data::Record options;
    readConfig(kOptionRecord, options);
    options.setValueByName("lastPxlPath", lastPath_);
    writeConfig(kOptionRecord, options);
    saveConfig();
    return openComponentFile(name, path);
}

RESULT ApplicationImpl::newFile() {
    // The module is created at the first use and kept for later ones.
    if (!newFileModule_.isValid())
        newFileModule_ = createModule(std::wstring(kNewFileModule), nullptr);
    IComponent* module = newFileModule_.component();
    if (module == nullptr) return RESULT_OK;
    // A new symbol goes into the library open in the browser, when there is one.
    auto* browser = dynamic_cast<PXLFolderImpl*>(libraryBrowser_.component());
    const std::wstring library = browser != nullptr ? browser->currentLibraryFolder() : L"";
    data::Record request("data");
    // Without an open library the dialog starts in the folder used last.
    request.setValueByName("path", library.empty() ? lastPath_ : library);
    callProcedure(module, "setModuleValue", request);
    int result = 0;
    // Only result 1 means the dialog was accepted; everything else ends the command without a
    // message.
    if (!pxl::execModuleDialog(module, nullptr, result) || result != 1) return RESULT_OK;
    data::Record answer;
    callProcedure(module, "getModuleValue", answer);
    std::wstring name;
    // Stays false unless the answer says otherwise. It decides only which document type is opened
    // at the end; the file is written the same way for both.
    bool part = false;
    answer.getValueByName("name", name);
    answer.getValueByName("path", lastPath_);
    answer.getValueByName("pxlPart", part);
    // The file goes where the dialog's folder and a name that stays inside it say.
    if (!isPlainFileName(name)) {
        documentDialogs().showFailure(L"文件名不合法：" + name);
        return RESULT_NONE;
    }
    std::wstring path = joinFolder(lastPath_, name);
    std::error_code error;
    // Stays false for a new file. A file that exists and may be overwritten takes the plain branch
    // below even inside a library, so no new index entry is made for it.
    const bool exists = std::filesystem::exists(nativePath(path), error);
    if (exists && !documentDialogs().confirmOverwrite(path)) {
        return RESULT_OK;
    }
    const std::wstring suffix = L".pxl";
    // The name has to be longer than the suffix: "pump.pxl" gives the symbol "pump", while ".pxl"
    // alone is none. The comparison minds case, so "pump.PXL" is written as a plain drawing even
    // in a library folder.
    const bool symbolName = name.size() > suffix.size() &&
                            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    if (!exists && symbolName &&
        std::filesystem::exists(nativePath(joinFolder(lastPath_, L"_lib.info")), error)) {
        // Into a library: its index lists the new symbol and its page shows it.
        const std::wstring symbol = name.substr(0, name.size() - suffix.size());
        if (createSymbolFile(lastPath_, symbol, path) != NewSymbolOutcome::Created) {
            documentDialogs().showFailure(L"无法写入 " + path);
            return RESULT_NONE;
        }
        if (browser != nullptr) browser->reload();
    } else {
        // A folder that is not there yet is made.
        std::filesystem::create_directories(nativePath(lastPath_), error);
        kx::Data content("pxl");
        newDrawingContent(name, content);
        // A folder that could not be made shows up here as a failed write, so the user gets one
        // message for both.
        if (!kx::writePxlFile(path, content, kx::PXL_TEXT)) {
            documentDialogs().showFailure(L"无法写入 " + path);
            return RESULT_NONE;
        }
    }
    auto* workbench = workbench::IWorkbench::cast(workbench_.component());
    if (workbench == nullptr) return RESULT_NONE;
    data::Record open;
    open.setValueByName("title", name);
    return workbench->openDocument(part ? L"ppxl" : L"pxl", path, open);
}

// The workbench's save-as call takes no path, so the target is set by renaming the open editor
// first and saving it afterwards. A save that does not succeed is followed by a second rename back
// to the old path and title.
RESULT ApplicationImpl::saveFileAs() {
    auto* workbench = workbench::IWorkbench::cast(workbench_.component());
    if (workbench == nullptr) return RESULT_NONE;
    Feature current(pxl::kEditorFeature, nullptr);
    workbench->getCurrentEditor(current);
    IComponent* editor = current.component();
    std::wstring url;
    data::Record ignored;
    if (editor != nullptr) callProcedure(editor, "getDocumentUrl", url, ignored);
    // Catches three cases at once: no current editor, an editor that gives no address, and a
    // document that has none yet.
    if (url.empty()) return RESULT_NONE;
    std::wstring folder;
    std::wstring name;
    callProcedure(dirUtil_.component(), "folderOfFile", url, folder);
    callProcedure(dirUtil_.component(), "fileName", url, name);
    // The proposal for the dialog is built from the current folder and name; when it comes back
    // empty there is nothing to offer and the command ends.
    std::wstring chosen = copyProposal(folder, name);
    if (chosen.empty()) return RESULT_NONE;
    std::wstring title = L"提示";
    std::wstring filter = L"图元文件(*.pxl)";
    std::wstring proposal = chosen;
    bool picked = false;
    if (callProcedure(dirUtil_.component(), "getSaveFileName", title, proposal, filter, picked,
                      chosen) != RESULT_OK ||
        !picked || chosen == url) {
        return RESULT_NONE;
    }
    // With slashes throughout, the text after the last one is the file name: "C:\a\b.pxl" becomes
    // "C:/a/b.pxl" and gives the title "b.pxl". A path without any slash is its own title.
    std::replace(chosen.begin(), chosen.end(), L'\\', L'/');
    const std::size_t slash = chosen.rfind(L'/');
    std::wstring newName = slash == std::wstring::npos ? chosen : chosen.substr(slash + 1);
    callProcedure(editor, "rename", chosen, newName);
    if (workbench->requestSaveAsCurrentEditor(false) == RESULT_OK) return RESULT_OK;
    // Not written: the editor goes back to the file it shows.
    std::wstring oldUrl = url;
    callProcedure(editor, "rename", oldUrl, name);
    return RESULT_NONE;
}

// For dialogs whose result does not matter, such as deploy and about. The module is activated and
// run before its dialog opens, and callers have checked that it is not null.
void ApplicationImpl::showModule(IComponent* module) {
    callProcedure(module, "activeModule");
    callProcedure(module, "runModule");
    int result = 0;
    pxl::execModuleDialog(module, nullptr, result);
}

// Made once at start-up, with its two plugs set for good, so the browser has to exist by then.
void ApplicationImpl::defineLibraryManager() {
    libManagerModule_ = createModule(std::wstring(kLibManagerModule), nullptr);
    IComponent* module = libManagerModule_.component();
    if (module == nullptr) return;
    module->installPlugToSlot("Application", this);
    module->installPlugToSlot("PXLFolder", libraryBrowser_.component());
}

// The manager shows the root and its libraries; closed with 2 it asks for a new library of
// the name it gives back, which the browser makes and opens.
RESULT ApplicationImpl::showLibraryManager() {
    IComponent* module = libManagerModule_.component();
    if (module == nullptr) return RESULT_NONE;
    // Without a view there is nothing to show, which is not treated as a failure.
    if (!pxl::hasModuleView(module)) return RESULT_OK;
    data::Record input("data");
    input.setValueByName("libRoot", libPath_);
    input.setValueByName("libraries", libraryNames());
    // The root and the libraries are read anew for each showing and set before the module runs, so
    // it starts with the present list.
    callProcedure(module, "setModuleValue", input);
    // The steps of showModule, written out because the dialog's result is needed here.
    callProcedure(module, "activeModule");
    callProcedure(module, "runModule");
    int result = 0;
    pxl::execModuleDialog(module, nullptr, result);
    if (result != kNewLibraryResult) return RESULT_OK;
    data::Record answer;
    callProcedure(module, "getModuleValue", answer);
    std::wstring name;
    answer.getValueByName("name", name);
    auto* browser = dynamic_cast<PXLFolderImpl*>(libraryBrowser_.component());
    // Without a browser the outcome is NoRoot, so the user still gets a message instead of a
    // dialog that closes with no effect.
    const NewLibraryOutcome outcome =
        browser != nullptr ? browser->createLibrary(name) : NewLibraryOutcome::NoRoot;
    if (outcome == NewLibraryOutcome::Created) {
        showGuiAbout(nullptr, L"提示", newLibraryMessage(outcome, name));
    } else {
        documentDialogs().showFailure(newLibraryMessage(outcome, name));
    }
    return outcome == NewLibraryOutcome::Created ? RESULT_OK : RESULT_NONE;
}

// One line a library of the browser's tree, folders before their libraries.
std::wstring ApplicationImpl::libraryNames() const {
    // For a tree with the folder "a" holding the library "b", followed by the library "c", the
    // text is "a/b" and "c", each on its own line and each line ended by a newline. An empty tree
    // gives empty text.
    data::Record tree;
    callProcedure(libraryBrowser_.component(), "folderTree", tree);
    std::wstring lines;
    // A std::function, since the lambda calls itself by name, which a variable declared auto could
    // not do in its own initializer.
    std::function<void(const data::Record&, const std::wstring&)> walk =
        [&](const data::Record& node, const std::wstring& prefix) {
            for (unsigned i = 0; i < node.count(); ++i) {
                const data::Record& child = node.const_at(i);
                std::wstring name;
                child.getValueByName("name", name);
                // Only libraries make lines; a folder adds its name to the prefix and is walked in
                // turn, and a node with another keyword is passed over.
                if (child.keyword() == "lib") lines += prefix + name + L"\n";
                if (child.keyword() == "folder") walk(child, prefix + name + L"/");
            }
        };
    walk(tree, std::wstring());
    return lines;
}

void ApplicationImpl::refreshLibrary() {
    callProcedure(libraryBrowser_.component(), "refresh");
}

void ApplicationImpl::showDeployDialog() {
    if (!deployModule_.isValid())
        deployModule_ = createComponent(std::wstring(kDeployModule), nullptr);
    IComponent* module = deployModule_.component();
    if (module == nullptr) return;
    Feature deploy;
    // The plugs are given only to a module that has the deploy feature; another module is still
    // shown, without them.
    if (deploy.____attach(kDeployModuleFeature, module)) {
        module->installPlugToSlot("Application", this);
        module->installPlugToSlot("PXLFolder", libraryBrowser_.component());
    }
    showModule(module);
}

void ApplicationImpl::showUserManual() {
    data::Record manual;
    std::wstring address;
    // Without the record, or without a "url" in it, the address goes on empty.
    if (readConfig(kManualRecord, manual)) manual.getValueByName("url", address);
    pxl::openUserManual(address, kLogChannel);
}

void ApplicationImpl::showAbout() {
    if (!aboutModule_.isValid())
        aboutModule_ = createComponent(std::wstring(kAboutModule), nullptr);
    if (IComponent* module = aboutModule_.component()) showModule(module);
}

// --- options and library paths ----------------------------------------------------------------

void ApplicationImpl::loadOptions() {
    // On a first run there is no record yet; it is stored as it stands, so that later reads find
    // one.
    if (!readConfig(kOptionRecord, options_)) {
        writeConfig(kOptionRecord, options_);
        saveConfig();
    }
    options_.getValueByName("pxlLibRootPath", libRootPath_);
    options_.getValueByName("lastPxlPath", lastPath_);
    // Falls back to the user's documents folder, in memory only; openFile stores a folder once a
    // file was picked.
    if (lastPath_.empty()) {
        lastPath_ =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdWString();
    }
}

// The options dialog changes the stored record, not this object, so the options are loaded again
// afterwards and the root compared with the one before. Only a changed root goes on to be checked,
// to have the editors closed and to move the library.
RESULT ApplicationImpl::showOptions() {
    const std::wstring old = libRootPath_;
    Component manager(createOptionalComponent(kOptionManagerClass, nullptr, kLogChannel));
    if (!manager.isValid()) return RESULT_NONE;
    std::wstring title = L"选项";
    std::wstring icon = L":lib/pxlt/icon/ys.png";
    callProcedure(manager.component(), "showOptionsDialog", title, icon);
    loadOptions();
    if (libRootPath_ == old) return RESULT_OK;
    // A root without its two folders is refused: the user is told which is missing and the
    // option goes back to the root in force.
    if (!libRootPath_.empty()) {
        const pxl::LibraryRootProblem problem = pxl::checkLibraryRoot(libRootPath_);
        if (problem != pxl::LibraryRootProblem::None) {
            // The notice is a callable that may not be set; the option is put back either way.
            if (pxl::libraryNotice()) {
                pxl::libraryNotice()(L"选项", pxl::libraryRootMessage(problem, libRootPath_));
            }
            restoreLibraryRootOption(old);
            return RESULT_OK;
        }
    }
    auto* workbench = workbench::IWorkbench::cast(workbench_.component());
    // Documents of the old library stay open when closing them was refused: so does its root.
    if (workbench == nullptr || workbench->closeAllEditors(true) != RESULT_OK) {
        libRootPath_ = old;
        return RESULT_OK;
    }
    if (!libRootPath_.empty()) {
        // A root "/data/pxl" gives "/data/pxl/lib" and "/data/pxl/sys". Storing also updates
        // libPath_, which is read right after this, so the browser moves to the new folder and not
        // to the old one.
        setLibraryPaths(libRootPath_ + L"/lib", libRootPath_ + L"/sys", true);
        std::wstring root = libPath_;
        callProcedure(libraryBrowser_.component(), "changeWorkingLocation", root);
    }
    return RESULT_OK;
}

// The stored folders when they are there; the default root (made and stored) when nothing is
// stored; a stored root that is gone is reported and the default offered for this run.
bool ApplicationImpl::settleLibraryPaths() {
    std::wstring library;
    std::wstring system;
    callProcedure(pxlUtil_.component(), "readLibraryPaths", library, system);
    const pxl::LibraryStartFolders folders =
        pxl::chooseLibraryFolders(library, system, pxl::libraryQuestion(), pxl::libraryNotice());
    // Leaves libPath_ and sysPath_ untouched and makes initialize() show its warning.
    if (!folders.usable) return false;
    // The members are set before the call because setLibraryPaths, when told not to store, takes
    // the aliases from them and not from its parameters. A default folder offered for this run
    // only thus takes effect without being written down.
    libPath_ = folders.library;
    sysPath_ = folders.system;
    setLibraryPaths(libPath_, sysPath_, folders.store);
    // The options page shows the root in force when none was typed there yet.
    const std::wstring root = pxl::rootOfLibraryFolders(libPath_, sysPath_);
    // A root the user typed is left alone, and when no root can be told from the two folders
    // nothing is written.
    if (libRootPath_.empty() && !root.empty()) restoreLibraryRootOption(root);
    return true;
}

// Puts the root in three places that have to agree: the member, the stored record and options_.
// The stored record is read first, so its other values are kept.
void ApplicationImpl::restoreLibraryRootOption(const std::wstring& root) {
    libRootPath_ = root;
    data::Record options;
    readConfig(kOptionRecord, options);
    options.setValueByName("pxlLibRootPath", root);
    writeConfig(kOptionRecord, options);
    saveConfig();
    options_.setValueByName("pxlLibRootPath", root);
}

// With store set, the folders are written through the utility and become the members. Without it
// the parameters are not used, so the caller must have set libPath_ and sysPath_ already.
void ApplicationImpl::setLibraryPaths(const std::wstring& library, const std::wstring& system,
                                      bool store) {
    if (store) {
        std::wstring l = library;
        std::wstring s = system;
        callProcedure(pxlUtil_.component(), "writeLibraryPaths", l, s);
        libPath_ = library;
        sysPath_ = system;
    }
    // From here on, addresses beginning with ":lib" and ":sys" lead to these folders, and
    // startDeployTool asks for the same two when it starts the tool.
    kx::appendResourceAlias(L"lib", libPath_);
    logWriteRecord(kLogChannel, L"Application: pxl lib path: " + libPath_, 3);
    kx::appendResourceAlias(L"sys", sysPath_);
    logWriteRecord(kLogChannel, L"Application: pxl sys path: " + sysPath_, 3);
}

// --- deployment -------------------------------------------------------------------------------

void ApplicationImpl::setUpDeployConfig() {
    // Without a named application there is no folder of its own to keep the file in.
    const std::wstring folder = appUserDataFolder();
    if (!folder.empty()) deployConfigPath_ = folder + L"/deployConig.rec";
    bool write = false;
    // A missing or unreadable file leads to defaults, as does an empty path, for which no load is
    // tried.
    if (deployConfigPath_.empty() || !deployConfig_.loadFromRecordFile(deployConfigPath_)) {
        deployConfig_.setValueByName("deployPath", std::wstring());
        deployConfig_.setValueByName("lastPxlPath", std::wstring());
        // The three lists have to be present even when empty; one that is already there is not
        // pushed a second time.
        for (const char* list : {"externalPxlFileList", "pxlLibFileList", "dependPxlLibFileList"}) {
            if (!deployConfig_.const_at(list).isValid()) deployConfig_.push(list);
        }
        write = true;
    }
    // Without a deploy folder of the user's the symbols go where the deployment tool deploys by
    // default: "deploy" in its data folder, beside this program's.
    std::wstring target;
    deployConfig_.getValueByName("deployPath", target);
    // The default is derived from the application's own data folder, so without that folder the
    // target stays empty.
    if (target.empty() && !folder.empty()) {
        deployConfig_.setValueByName("deployPath", deploy::deployToolFolder(folder));
        write = true;
    }
    // The result is not needed: if the file cannot be written, the configuration in memory still
    // serves this run.
    if (write) writeRecordAtomically(deployConfig_, deployConfigPath_);
    deployServer_.reset();
    IComponent* server = createOptionalComponent(kDeployServerClass, nullptr, kLogChannel);
    deployServer_.assign(server);
    if (server != nullptr) {
        // The server's end-of-preparation signal arrives in onPrepareDeployEnd. Without a server
        // there is nothing to connect, and startDeployTool answers RESULT_NONE.
        connectSignal(server, EventId(kPrepareDeployEndSignal, kPrepareDeployEndKey), this,
                      "onPrepareDeployEnd", false);
    }
}

// The file is written first and the memory follows only when that worked, so after a failure both
// still hold the old configuration.
RESULT ApplicationImpl::setDeployConfig(const data::Record& config) {
    data::Record copy;
    copy.copyFrom(config, true);
    if (!writeRecordAtomically(copy, deployConfigPath_)) return RESULT_NONE;
    deployConfig_.copyFrom(copy, true);
    return RESULT_OK;
}

// Hands out a copy; changes to it take effect only through setDeployConfig.
RESULT ApplicationImpl::getDeployConfig(data::Record& out) {
    out.copyFrom(deployConfig_, true);
    return RESULT_OK;
}

// Gives the server its reporter and file list, finds the program, gets a token and starts the
// tool. The token comes after the checks that can end the run early, so those leave no listening
// port behind; a failed start afterwards revokes it.
RESULT ApplicationImpl::startDeployTool() {
    IComponent* server = deployServer_.get();
    if (server == nullptr) return RESULT_NONE;
    data::Record files;
    libraryDeployList(deployConfig_, files);
    IComponent* self = this;
    callProcedure(server, "setReporter", self);
    if (callProcedure(server, "setFileList", files) != RESULT_OK) return RESULT_NONE;
    const std::string program = deploy::platform::programPath(kDeployProgram);
    if (program.empty()) return RESULT_NONE;
    // A fresh one-time token for this run; none when the server cannot listen.
    std::string token;
    int port = 0;
    if (callProcedure(server, "issueToken", token, port) != RESULT_OK) return RESULT_NONE;
    std::wstring library;
    std::wstring system;
    std::wstring target;
    // Asked through the aliases, so the tool gets the folders in force in this run, even when they
    // were not stored.
    kx::getResourceUrl(L":lib", library);
    kx::getResourceUrl(L":sys", system);
    deployConfig_.getValueByName("deployPath", target);
    std::vector<std::string> argv = {program, "-pxllib", toString(library), "-pxlsys",
                                     toString(system)};
    // The tool reaches the server where it listens (the address its endpoint answers).
    std::string address;
    int configured = 0;
    // Only the address is used from this answer; the port handed to the tool is the one issueToken
    // gave.
    callProcedure(server, "endpoint", address, configured);
    const std::vector<std::string> where = deploy::deployToolArguments(target, address);
    argv.insert(argv.end(), where.begin(), where.end());
    // Token and port travel in the environment, apart from the argument list that process listings
    // show.
    if (deploy::platform::startProgram(
            argv, {"KIV_DEPLOY_TOKEN=" + token, "KIV_DEPLOY_PORT=" + std::to_string(port)})) {
        return RESULT_OK;
    }
    callProcedure(server, "revokeToken");  // no tool will come: the port goes back
    return RESULT_NONE;
}

RESULT ApplicationImpl::startSymbolDeploy() {
    // The worker copies through the application's directory utility (it ends first).
    if (!deployThread_) deployThread_ = std::make_unique<SystemDeployThread>(dirUtil_.component());
    // One run at a time: a second start while the first copies is refused.
    if (deployThread_->isRunning()) {
        logWriteRecord(kLogChannel, L"图元发布正在进行", 2);
        return RESULT_NONE;
    }
    // The configuration is handed over anew for each run, so changes since the last one count.
    // This comes after the test above because a running worker must not have it changed
    // underneath.
    deployThread_->setConfig(deployConfig_, this);
    return deployThread_->start() ? RESULT_OK : RESULT_NONE;
}

RESULT ApplicationImpl::onPrepareDeployEnd(bool success, const data::Record& value) {
    // The event takes pointers to plain objects, and a const record does not convert to void*,
    // hence the local copies. They live until sendEvent returns.
    bool flag = success;
    data::Record copy;
    copy.copyFrom(value);
    // The first slot holds the argument count, and the others follow the order of the key: the
    // bool, then the record.
    void* args[] = {ProcArgs::countSlot(2), &flag, &copy};
    runtimeData().sendEvent(EventId(kPrepareDeployEndSignal, kPrepareDeployEndKey), args);
    return RESULT_OK;
}

// Turns queued reports into signals. A record with the keyword "msg" sends its text as a log line,
// and one with another keyword sends its number as progress: a value of 40 goes out as 40. An item
// that is no record, or has no fitting value, is skipped without holding up those behind it.
RESULT ApplicationImpl::onRunLater(const std::list<data::Variant>& queued) {
    for (const data::Variant& item : queued) {
        data::Record report;
        if (!item.get(report)) continue;
        if (report.keyword() == "msg") {
            std::wstring text;
            if (!report.getValueByName("value", text)) continue;
            void* args[] = {ProcArgs::countSlot(1), &text};
            runtimeData().sendEvent(EventId(kProcessLogSignal, "#C"), args);
        } else {
            int percent = 0;
            if (!report.getValueByName("value", percent)) continue;
            void* args[] = {ProcArgs::countSlot(1), &percent};
            runtimeData().sendEvent(EventId(kProcessChangedSignal, "!l"), args);
        }
    }
    return RESULT_OK;
}

// --- IApplication -----------------------------------------------------------------------------

RESULT ApplicationImpl::forwardToLibraryBrowser(void* first, void* second) {
    // The two pointers go on unread, and the browser's answer is handed back as it is.
    IComponent* browser = libraryBrowser_.component();
    if (browser == nullptr) return RESULT_NONE;
    return callProcedure(browser, "forwardRequest", first, second);
}

// Opens with the type "pxl" in every case; newFile therefore calls the workbench itself, since it
// may need "ppxl".
RESULT ApplicationImpl::openComponentFile(const std::wstring& title, const std::wstring& url) {
    auto* workbench = workbench::IWorkbench::cast(workbench_.component());
    if (workbench == nullptr) return RESULT_NONE;
    data::Record request;
    request.setValueByName("title", title);
    return workbench->openDocument(L"pxl", url, request);
}

RESULT ApplicationImpl::isDocumentOpen(const std::wstring& url, bool& open) {
    // Set first, so the caller reads "not open" when there is no workbench to ask.
    open = false;
    if (auto* workbench = workbench::IWorkbench::cast(workbench_.component()))
        workbench->hasEditor(url, open);
    return RESULT_OK;
}

RESULT ApplicationImpl::setProperty(const std::string& name, const data::Record& values,
                                    const Order& order) {
    return kit::setPropertyByName(*this, name, values, order);
}

RESULT ApplicationImpl::getProperty(const std::string& name, data::Record& out, Order& order) {
    return kit::getPropertyByName(*this, name, out, order);
}

}  // namespace kiv::pxlt
