/*
 * Holds one open project at a time as a record tree and connects it to the record view, the label,
 * the editors and the deploy tool. openProject fills the tree and the paths; tree actions change
 * the tree through operations_ and then show it anew; closeProject empties it. Other components
 * are called by procedure name and can be absent, so methods test for null or go by the call's
 * result. Deploy reports arrive as run-later items and leave as signals.
 */
#include "kiv.pxl/project/projectimpl.h"

#include <QUrl>
#include <filesystem>
#include <set>
#include <system_error>

#include "kiv.gui/platform/desktopopener.h"
#include "kiv.pxl/execactions.h"
#include "kiv.pxl/ids.h"
#include "kiv.pxl/procedurecall.h"
#include "kiv.pxl/project/nodeorder.h"
#include "kiv.pxl/project/projectdata.h"
#include "kiv.pxl/projectpaths.h"
#include "kiv.pxl/screenrunner.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/optionalcomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/data/variant.h"
#include "kiv/kit/accessors.h"
#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"
#include "kiv/runtime/language.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"
#include "kiv/tasks/runlater.h"
#include "kivdeploy/deploylist.h"
#include "kx/base/resource.h"

namespace kiv::pxl {

namespace {

// Serves twice: for the connection to the deploy server and for the signal this component sends on
// itself.
constexpr const char* kProjectPrepareDeployEndSignal =
    "kiv.pxldeploy.signal.deploy.prepareDeployEnd";
constexpr const char* kPrepareDeployEndKey = "!7 #x";
constexpr const char* kProcessLogSignal = "kiv.pxldeploy.signal.deploy.processLog";
constexpr const char* kProcessChangedSignal = "kiv.pxldeploy.signal.deploy.processChanged";
constexpr const char* kDeployServerClass = "kiv.pxldeploy.DeployServer";

// The tree actions in member order.
struct ActionRow {
    const char* name;  // for getAction
    const char* id;
    const char* translationKey;
    const wchar_t* label;
    const char* icon;
};
// One index serves this table, ActionIndex and actions_, so all three keep the same order: row 4
// is "project.ui_run", Run and actions_[4]. A new action needs a row, an enumerator and a larger
// kActionCount.
const ActionRow kActions[ProjectImpl::kActionCount] = {
    {"project.ui_createfolder", "project.uiCreateFolder", "project.uiCreateFolder", L"新建文件夹",
     ":lib/pxl/icon/新建文件夹.png"},
    {"project.ui_create", "project.uiCreate", "project.uiCreate", L"新建组态画面",
     ":lib/pxl/icon/新建组态画面.png"},
    {"project.ui_import_folder", "project.uiImportFolder", "project.uiImport", L"导入文件夹",
     ":lib/pxl/icon/导入文件夹.png"},
    {"project.ui_import_file", "project.uiImportFile", "project.uiImport", L"导入画面",
     ":lib/pxl/icon/导入画面.png"},
    {"project.ui_run", "project.uiRun", "project.uiRun", L"运行", ":lib/pxl/icon/运行.png"},
    {"project.ui_openFolder", "project.uiOpenFolder", "project.uiOpenFolder", L"打开文件夹",
     ":lib/pxl/icon/打开文件夹.png"},
    {"project.ui_remove", "project.uiRemove", "project.uiRemove", L"移除",
     ":lib/pxl/icon/移除.png"},
    {"project.ui_delete", "project.uiDelete", "project.uiDelete", L"删除",
     ":lib/pxl/icon/删除.png"},
    {"project.ui_rename", "project.uiRename", "project.uiRename", L"重命名", ""},
};
// Unscoped, so the switch in onActionExec can compare the names with the plain int that
// actionIndexOf returns.
enum ActionIndex {
    CreateFolder,
    CreateScreen,
    ImportFolder,
    ImportFiles,
    Run,
    OpenFolder,
    Remove,
    Delete,
    Rename
};

// A missing value gives an empty text, which openNode and openScreen take as nothing to open.
std::wstring wideValue(const data::Record& node, const char* key) {
    std::wstring value;
    node.getValueByName(key, value);
    return value;
}

// A url that can't be resolved gives an empty path; for the default theme that makes
// pxl::createTheme fail.
std::wstring resolved(const std::wstring& url) {
    std::wstring out;
    return getResourceUrl(url, out, true) ? out : std::wstring();
}

// The tree the record view shows, as a store tree view; null without one.
BTreeView* displayedTree(IComponent* view) {
    BTree shown;
    if (callProcedure(view, "treeView", shown) != RESULT_OK) return nullptr;
    return shown.treeview();
}

}  // namespace

// A single slot whose component must answer the slot's interface id.
ProjectImpl::ProjectImpl(MetaObject* meta, IComponent* parent)
    : recordView_(kRecordViewSlot, this),
      label_(kLabelSlot, this),
      application_(kApplicationSlot, this),
      dialogs_(this, nullptr),
      editors_(workbench_, [this] { return application_.component(); }),
      operations_(tree_, dialogs_, editors_) {
    plugs_.slot(recordView_, kRecordViewInterface)
        .slot(label_, kLabelInterface)
        .slot(application_, kApplicationInterface);
    runtimeData().create(meta, this, parent, true);
    dialogUtil_ = createComponent(std::string("kiv.gui.DialogUtil"), nullptr);
    dialogUtilHandle_.____attach(dialogUtil_);
    // The member initialisers run before the dialog component exists, so dialogs_ starts out with
    // a null one and is replaced here.
    dialogs_ = GuiProjectDialogs(this, dialogUtil_);
    workbench_ = createComponent(std::string("kiv.workbench.Workbench"), nullptr);
    workbenchHandle_.____attach(workbench_);
    // A missing workbench is logged but does not stop the construction.
    if (workbench_ == nullptr) logWriteRecord(L"pxl", L"工作台 kiv.workbench.Workbench 不存在", 2);
    // Saving goes through saveProject, so whatever the operations save also brings the screen list
    // in "/project.data" up to date.
    operations_.setSave([this] { return saveProject(); });
    operations_.setScreenTemplate(resolved(L":lib/pxl/pxl模版/pxl.tmpl"));
    createActions();
    createDeployServer();
}

ProjectImpl::~ProjectImpl() {
    // The deploy thread was given a pointer to this component, so it goes first, while everything
    // it could reach still exists.
    systemDeploy_.reset();
    if (deployServer_ != nullptr) {
        // The component is fetched through the weak reference before the count is given back,
        // since the reference must not be used afterwards. It is null when the server has already
        // gone.
        IComponent* server = deployServer_->component();
        deployServer_->decRef();
        deployServer_ = nullptr;
        if (server != nullptr) server->release();
    }
    // The slots were built with this component as their owner, so they are emptied while its
    // runtime data is still there.
    recordView_.unplug();
    label_.unplug();
    application_.unplug();
    runtimeData().release();
    dialogUtilHandle_.release();
    workbenchHandle_.release();
}

void ProjectImpl::createActions() {
    for (int i = 0; i < kActionCount; ++i) {
        const ActionRow& row = kActions[i];
        // Stored at the row's own index, on which getAction relies when it finds a name in
        // kActions and returns actions_[i].
        actions_[i] = createExecAction(this, row.id, tr(toWString(row.translationKey), row.label),
                                       row.icon, this);
    }
}

void ProjectImpl::createDeployServer() {
    IComponent* server = createOptionalComponent(kDeployServerClass, nullptr, L"pxl");
    // Deploying is optional: without the class deployServer_ stays null, and the methods that need
    // it test for that.
    if (server == nullptr) return;
    // Only a counted weak reference is kept. Each use asks it for the component again, since the
    // server can go away in the meantime.
    deployServer_ = server->runtimeData().weakRef();
    if (deployServer_ != nullptr) deployServer_->incRef();
    // The receiver is given by name; it must match the signal slot in declareProjectClass.
    connectSignal(server, EventId(kProjectPrepareDeployEndSignal, kPrepareDeployEndKey), this,
                  "onPrepareDeployEnd", false);
}

// --- IComponent -------------------------------------------------------------------------------

IComponent* ProjectImpl::getPlug(const std::string& slotName) {
    return plugs_.getPlug(slotName);
}

bool ProjectImpl::getPlugs(const std::string& slotName, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(slotName, out);
}

bool ProjectImpl::installPlugToSlot(const std::string& slotName, IComponent* plug) {
    return plugs_.install(slotName, plug);
}

void ProjectImpl::uninstallPlugFromSlot(const std::string& slotName, IComponent* plug) {
    plugs_.uninstall(slotName, plug);
}

// Turns the queued reports of a deploy into signals. A record with the keyword "msg" carries a
// text for the log signal; with any other keyword its "value" is read as a number for the progress
// signal. An item that holds no record or no readable "value" is skipped, so it does not hold up
// those after it.
RESULT ProjectImpl::onRunLater(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        data::Record report;
        if (!item.get(report)) continue;
        if (report.keyword() == "msg") {
            std::wstring text;
            if (!report.getValueByName("value", text)) continue;
            // The array starts with the argument count, followed by a pointer to each value. The
            // pointers lead to local variables, which must live until sendEvent returns.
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

RESULT ProjectImpl::setProperty(const std::string& name, const data::Record& values,
                                const Order& order) {
    return kit::setPropertyByName(*this, name, values, order);
}

RESULT ProjectImpl::getProperty(const std::string& name, data::Record& out, Order& order) {
    return kit::getPropertyByName(*this, name, out, order);
}

// --- Identity and slots -----------------------------------------------------------------------

RESULT ProjectImpl::setId(const std::string& id) {
    id_ = id;
    return RESULT_OK;
}
RESULT ProjectImpl::getId(std::string& out) {
    out = id_;
    return RESULT_OK;
}
RESULT ProjectImpl::setName(const std::wstring& name) {
    name_ = name;
    return RESULT_OK;
}
RESULT ProjectImpl::getName(std::wstring& out) {
    out = name_;
    return RESULT_OK;
}
RESULT ProjectImpl::setPrjFile(const std::wstring& path) {
    prjFile_ = path;
    return RESULT_OK;
}
RESULT ProjectImpl::getPrjFile(std::wstring& out) {
    out = prjFile_;
    return RESULT_OK;
}
// Changes the flag alone: nothing is loaded or closed, and no signal goes out.
RESULT ProjectImpl::setIsOpen(bool open) {
    open_ = open;
    return RESULT_OK;
}
RESULT ProjectImpl::isOpen(bool& out) {
    out = open_;
    return RESULT_OK;
}
RESULT ProjectImpl::setWorkingLocation(const std::wstring& folder) {
    // "C:\work\Plant" is kept as "C:/work/Plant", and the operations get the same text, so both
    // work from one form of the path.
    workingLocation_ = replaceWString(folder, L'\\', L'/');
    operations_.setWorkingLocation(workingLocation_);
    return RESULT_OK;
}
RESULT ProjectImpl::getWorkingLocation(std::wstring& out) {
    out = workingLocation_;
    return RESULT_OK;
}

IComponent* ProjectImpl::recordView() {
    return recordView_.component();
}
IComponent* ProjectImpl::projectLabel() {
    return label_.component();
}
IComponent* ProjectImpl::application() {
    return application_.component();
}
bool ProjectImpl::setRecordView(IComponent* view) {
    plugs_.put(kRecordViewSlot, view);
    return true;
}
bool ProjectImpl::setProjectLabel(IComponent* label) {
    plugs_.put(kLabelSlot, label);
    return true;
}
bool ProjectImpl::setApplication(IComponent* application) {
    plugs_.put(kApplicationSlot, application);
    return true;
}
bool ProjectImpl::unsetRecordView() {
    recordView_.unplug();
    return true;
}
bool ProjectImpl::unsetProjectLabel() {
    label_.unplug();
    return true;
}
bool ProjectImpl::unsetApplication() {
    application_.unplug();
    return true;
}

RESULT ProjectImpl::getAction(const std::string& name, IComponent*& out) {
    for (int i = 0; i < kActionCount; ++i) {
        if (name == kActions[i].name) {
            out = actions_[i];
            return RESULT_OK;
        }
    }
    // `out` is left untouched for an unknown name, so a caller must look at the result before
    // using it.
    return RESULT_NONE;
}

// --- Opening, saving, closing -----------------------------------------------------------------

void ProjectImpl::setLabelText(const std::wstring& text) {
    std::wstring label = text;
    callProcedure(label_.component(), "setLabel", label);
}

void ProjectImpl::emitProjectChanged(int kind) {
    // The list goes out empty for both kinds, but it still counts as the second of the two
    // arguments.
    std::vector<std::wstring> list;
    void* args[] = {ProcArgs::countSlot(2), &kind, &list};
    runtimeData().sendEvent(EventId(kProjectChangedSignal, kProjectChangedKey), args);
}

void ProjectImpl::showTree() {
    IComponent* view = recordView_.component();
    if (view == nullptr) return;
    // Sorting on all levels puts new and renamed nodes in their place. It also shifts positions,
    // so an index path taken before this call can lead to another node. Without a view the method
    // has already returned and the tree keeps its order.
    sortNodes(tree_, true);
    bool flag = false;
    callProcedure(view, "setRecord", tree_, flag);
}

RESULT ProjectImpl::openProject(const data::Record& project) {
    const std::wstring folder = toWString(project.keyword());
    std::wstring name;
    project.getValueByName("name", name);
    // The open project is closed before anything of the new one is read. If one of its editors
    // stays open, the call ends here and the old project remains loaded.
    if (open_ && closeProject() != RESULT_OK) return RESULT_NONE;
    tree_.clear();
    if (folder.empty() || !tree_.loadFromRecordFile(folder + L"/project.pxlprj")) {
        // No project is open after a failed load: the earlier one is already closed, and the tree
        // is left empty instead of half filled.
        tree_.clear();
        return RESULT_NONE;
    }
    projectFolder_ = folder;
    operations_.takePageSize(tree_);
    setWorkingLocation(folder);
    name_ = name;
    prjFile_ = folder + L"/project.pxlprj";
    showTree();
    open_ = true;
    setLabelText(folder);
    // Collapsing acts on what the view displays, so it has to follow showTree.
    if (IComponent* view = recordView_.component()) {
        int level = 2;
        callProcedure(view, "collapseToLevel", level);
    }
    // Sent last, so receivers find the tree, the paths and the open flag already set.
    emitProjectChanged(1);
    return RESULT_OK;
}

bool ProjectImpl::saveProject() {
    // closeProject clears the path, so a save that comes after it writes nothing.
    if (prjFile_.empty()) return false;
    const bool listed = writeScreenList(projectFolder_, tree_);
    if (!listed) logWriteRecord(L"pxl", L"无法写入 " + projectDataPath(projectFolder_), 1);
    // The tree is written even when the screen list could not be; the result is true only when
    // both were.
    return tree_.writeToRecordFile(prjFile_) && listed;
}

RESULT ProjectImpl::closeProject() {
    // This comes before any change, so an editor that stays open leaves the project as it was.
    if (!operations_.closeEditorsBelow(tree_)) return RESULT_NONE;
    dropDeployReports();
    deployedPort_ = 0;
    setLabelText(std::wstring());
    prjFile_.clear();
    tree_.clear();
    // Hands the emptied tree to the view, which would otherwise go on showing the old nodes.
    showTree();
    open_ = false;
    emitProjectChanged(2);
    return RESULT_OK;
}

// A deploy still running reports to nobody, and what it queued before is dropped here.
void ProjectImpl::dropDeployReports() {
    IComponent* server = deployServer_ != nullptr ? deployServer_->component() : nullptr;
    IComponent* none = nullptr;
    // The reporter is taken away before the queue is emptied. In the other order a running deploy
    // could queue new items between the two steps.
    if (server != nullptr) callProcedure(server, "setReporter", none);
    RunLaterManager::instance().dropComponent(this);
}

RESULT ProjectImpl::rootNode(data::RecordRef& out) {
    // With an empty tree `out` is left as it was and the result is still RESULT_OK, so the result
    // alone does not tell whether there is a root.
    if (tree_.count() > 0) out = tree_.at(0u);
    return RESULT_OK;
}

RESULT ProjectImpl::projectFolder(std::wstring& out) {
    out = projectFolder_;
    return RESULT_OK;
}

RESULT ProjectImpl::refreshTree() {
    IComponent* view = recordView_.component();
    if (view == nullptr) return RESULT_NONE;
    // Ids of the nodes collapsed in the record view, put back after the rebuild.
    std::set<std::string> folded;
    if (BTreeView* before = displayedTree(view)) before->getFoldStatus(folded);
    showTree();
    // The displayed tree is asked for again, because setRecord may have put another one in place
    // of the one read above.
    if (BTreeView* after = displayedTree(view)) after->setFoldStatus(folded);
    return RESULT_NONE;
}

// --- Data files -------------------------------------------------------------------------------

RESULT ProjectImpl::writeRecordFile(const std::wstring& path, const data::Record& record) {
    return record.writeToRecordFile(path) ? RESULT_OK : RESULT_NONE;
}

RESULT ProjectImpl::addDataModel(const std::wstring& name, const std::wstring& extension,
                                 const std::wstring& path) {
    // The prefix is needed here and in the methods below: inside the class the plain name finds
    // the member and hides the free function from projectdata.cpp.
    return pxl::addDataModel(projectFolder_, name, extension, path) ? RESULT_OK : RESULT_NONE;
}

RESULT ProjectImpl::removeDataModel(const std::wstring& name) {
    return pxl::removeDataModel(projectFolder_, name) ? RESULT_OK : RESULT_NONE;
}

RESULT ProjectImpl::writeDictionary(const std::wstring& path, const data::Record& dictionary) {
    return pxl::saveDictionary(path, dictionary) ? RESULT_OK : RESULT_NONE;
}

RESULT ProjectImpl::listDictionaries(const std::wstring& folder, data::Record& target) {
    pxl::listDictionaries(folder, target);
    return RESULT_OK;
}

RESULT ProjectImpl::createTheme(const std::wstring& name, const std::wstring& path) {
    const std::wstring defaults = resolved(L":lib/pxl/pxl模版/default.them");
    return pxl::createTheme(name, defaults, path) ? RESULT_OK : RESULT_NONE;
}

RESULT ProjectImpl::writeTheme(const std::wstring& path, const data::Record& theme) {
    return pxl::saveTheme(path, theme) ? RESULT_OK : RESULT_NONE;
}

RESULT ProjectImpl::listThemes(const std::wstring& folder, data::Record& target) {
    pxl::listThemes(folder, target);
    return RESULT_OK;
}

// --- Documents, running, deployment -----------------------------------------------------------

bool ProjectImpl::openScreen(const data::Record* node) {
    if (node == nullptr || nodeTypeOf(*node) != kScreenNode) return false;
    // The url in the node is relative to the working location. An empty result means there is no
    // usable path, and nothing is opened.
    const std::wstring path = pathInside(workingLocation_, wideValue(*node, "resourceurl"));
    if (path.empty()) return false;
    return editors_.openDocument(wideValue(*node, "resourcetype"), path,
                                 toWString(node->keyword()));
}

RESULT ProjectImpl::openNode(const std::string& key) {
    if (recordView_.component() == nullptr || !open_) return RESULT_NONE;
    // nodeAt answers with an invalid record when the key leads nowhere, so the reference has to be
    // tested before it is used.
    const data::Record& node = operations_.nodeAt(key);
    if (!node.isValid()) return RESULT_NONE;
    // Only these kinds are opened as documents; folders such as 100 and 101 end in the default
    // branch. 102 is a screen, and 200, 210 and 220 are the record files that writeProjectFile
    // enters in a new project. A new kind with a document needs a case here.
    switch (nodeTypeOf(node)) {
        case 3:
        case 5:
        case 102:
        case 200:
        case 210:
        case 220:
        case 406:
            break;
        default:
            return RESULT_NONE;
    }
    const std::wstring type = wideValue(node, "resourcetype");
    if (type.empty()) return RESULT_NONE;
    const std::wstring path = pathInside(workingLocation_, wideValue(node, "resourceurl"));
    if (path.empty()) return RESULT_NONE;
    return editors_.openDocument(type, path, toWString(node.keyword())) ? RESULT_OK : RESULT_NONE;
}

RESULT ProjectImpl::runScreen(const std::wstring& path, bool antialias) {
    std::wstring relative;
    // The runner takes the screen relative to the project folder; a path for which none can be
    // given is not run.
    if (!screenPathInProject(projectFolder_, path, relative)) return RESULT_NONE;
    return startScreenRunner(projectFolder_, relative, antialias) ? RESULT_OK : RESULT_NONE;
}

std::wstring ProjectImpl::deployFolder() const {
    data::Record config;
    std::wstring target;
    // Read anew on each call, so an edited "deployPath" counts from the next deploy on. A missing
    // file, a missing key and an empty value all fall back to the tool's folder below the user
    // data folder.
    if (config.loadFromRecordFile(projectFolder_ + L"/系统发布/SystemDeployConfig.rec")) {
        config.getValueByName("deployPath", target);
    }
    return target.empty() ? deploy::deployToolFolder(appUserDataFolder()) : target;
}

RESULT ProjectImpl::deployTarget(std::wstring& host, int& port, std::wstring& folder) {
    if (!open_ || projectFolder_.empty()) return RESULT_NONE;
    IComponent* server = deployServer_ != nullptr ? deployServer_->component() : nullptr;
    std::string address;
    int listening = 0;
    // Without a deploy server the host stays empty: nothing can be deployed.
    if (server == nullptr || callProcedure(server, "endpoint", address, listening) != RESULT_OK) {
        address.clear();
        listening = 0;
    }
    host = toWString(address);
    // The port of the last deploy that started goes before the one the server names: with 5001 in
    // deployedPort_ and 5000 from "endpoint" the answer is 5001, and with deployedPort_ at 0 it is
    // 5000. Without an address the port is 0 as well.
    port = !address.empty() && deployedPort_ != 0 ? deployedPort_ : listening;
    folder = deployFolder();
    return RESULT_OK;
}

// Every file of the project goes to the tool, under "<name>/" of its target folder
// (deployFolder), and the tool reaches the server where deployTarget says.
RESULT ProjectImpl::deployProject() {
    if (!open_ || projectFolder_.empty()) return RESULT_NONE;
    // A deploy that does not start listens nowhere: the earlier one's port is not this one's.
    deployedPort_ = 0;
    data::Record request;
    const int files = deploy::projectDeployList(request, projectFolder_, name_);
    const std::wstring target = deployFolder();
    // Without the tool, the deploy server, or one that cannot listen, nothing is started.
    if (!deployerInstalled()) return RESULT_NONE;
    IComponent* server = deployServer_ != nullptr ? deployServer_->component() : nullptr;
    std::string address;
    int configured = 0;  // the port itself comes with the token
    if (server != nullptr) callProcedure(server, "endpoint", address, configured);
    std::string token;
    int port = 0;
    // The progress and the result come back to this project's run-later handler.
    IComponent* self = this;
    // Set before the token is issued, so the reporter is in place by the time a tool can connect.
    if (server != nullptr) callProcedure(server, "setReporter", self);
    // The chain stops at the first failure, so no token is issued when the server did not take the
    // file list.
    const bool handed = server != nullptr &&
                        callProcedure(server, "setFileList", request) == RESULT_OK &&
                        callProcedure(server, "issueToken", token, port) == RESULT_OK;
    if (!handed) {
        logWriteRecord(L"pxl", L"发布服务不可用，工程未发布", 1);
        return RESULT_NONE;
    }
    logWriteRecord(
        L"pxl", L"发布工程 " + name_ + L"：" + std::to_wstring(files) + L" 个文件交给发布工具", 3);
    if (startDeployer(token, port, target, address)) {
        // Remembered only once the tool has started, because deployTarget prefers this port to the
        // server's own.
        deployedPort_ = port;
        return RESULT_OK;
    }
    callProcedure(server, "revokeToken");  // no tool will come: the port goes back
    return RESULT_NONE;
}

// The configuration lies in the project's own folder, never in one rebuilt from its name.
RESULT ProjectImpl::deploySystem() {
    if (!open_ || projectFolder_.empty()) return RESULT_NONE;
    // Made at the first system deploy and kept for later ones.
    if (systemDeploy_ == nullptr) systemDeploy_ = std::make_unique<SystemDeployThread>();
    // Tested before setConfig, so the settings of a running deploy are not changed under it; a
    // second request is refused until the first has ended.
    if (systemDeploy_->isRunning()) {
        logWriteRecord(L"pxl", L"系统发布正在进行", 1);
        return RESULT_NONE;
    }
    systemDeploy_->setConfig(projectFolder_ + L"/系统发布/SystemDeployConfig.rec", this, name_,
                             projectFolder_);
    return systemDeploy_->start() ? RESULT_OK : RESULT_NONE;
}

RESULT ProjectImpl::reserved(int) {
    return RESULT_OK;
}

RESULT ProjectImpl::onPrepareDeployEnd(bool done, const data::Record& data) {
    bool flag = done;
    // The event array takes pointers to modifiable values, which a const reference can't give, so
    // the record is copied before it is sent on.
    data::Record copy;
    copy.copyFrom(data);
    void* args[] = {ProcArgs::countSlot(2), &flag, &copy};
    runtimeData().sendEvent(EventId(kProjectPrepareDeployEndSignal, kPrepareDeployEndKey), args);
    return RESULT_OK;
}

// --- Tree actions -----------------------------------------------------------------------------

int ProjectImpl::actionIndexOf(const Feature& action) {
    return indexOfAction(actions_.data(), kActionCount, action);
}

void ProjectImpl::revealNode(const data::Record* node) {
    IComponent* view = recordView_.component();
    if (node == nullptr || view == nullptr) return;
    // The path is taken from the node now, after refreshTree has sorted the tree; one taken
    // earlier could point at a sibling.
    std::string path = node->indexPath();
    bool announce = true;
    callProcedure(view, "setCurrentPath", path, announce);
    callProcedure(view, "showPath", path);
}

bool ProjectImpl::runNode(const std::string& indexPath) {
    const data::Record& node = operations_.nodeAt(indexPath);
    const int type = nodeTypeOf(node);
    if (!node.isValid() || (type != 102 && type != 112)) return false;
    // The url goes to the runner as the node holds it, already relative to the project folder,
    // whereas runScreen has to derive that form from a path.
    startScreenRunner(projectFolder_, wideValue(node, "resourceurl"), true);
    return false;
}

bool ProjectImpl::openInFileBrowser(const std::string& indexPath) {
    const data::Record& node = operations_.nodeAt(indexPath);
    const int type = nodeTypeOf(node);
    // The range admits the two folder kinds 100 and 101 and the screen kind 102.
    if (!node.isValid() || type < 100 || type > 102) return false;
    const std::wstring path = pathInside(workingLocation_, wideValue(node, "resourceurl"));
    if (path.empty()) return false;
    std::error_code error;
    std::filesystem::path folder = nativePath(path);
    if (type == kScreenNode) {
        if (!std::filesystem::is_regular_file(folder, error)) return false;
        // For a screen the folder around it is shown: "画面/画面1.pxl" opens "画面". The test above
        // makes sure the file is there.
        folder = folder.parent_path();
    }
    const QString shown = QString::fromStdString(folder.string());
    if (!gui::platform::openWithDesktopQuietly(QUrl::fromLocalFile(shown)))
        dialogs_.warn(L"错误", shown.toStdWString() + L"文件夹无法打开！");
    return false;
}

RESULT ProjectImpl::onActionExec(const Feature& action) {
    std::string path;
    if (action.isValid()) {
        data::Record record;
        if (callProcedure(action.component(), "getRecord", record) == RESULT_OK) {
            // "oid" serves as the index path of the node the action is meant for. When the action
            // has no component, no record or no such value, the path stays empty and is passed on
            // like that.
            record.getValueByName("oid", path);
        }
    }
    switch (actionIndexOf(action)) {
        case CreateFolder: {
            data::Record* node = operations_.createFolder(path);
            // The view must show the new node before it can be selected, so the refresh comes
            // first. revealNode ignores a null node.
            refreshTree();
            revealNode(node);
            return RESULT_OK;
        }
        case CreateScreen: {
            data::Record* node = operations_.createScreen("pxl", path);
            refreshTree();
            revealNode(node);
            // A new screen is opened for editing straight away; a null node makes openScreen
            // return false and the action RESULT_NONE.
            return openScreen(node) ? RESULT_OK : RESULT_NONE;
        }
        case ImportFolder:
            operations_.importFolder(path);
            // Refreshed whatever the operation did; refreshTree keeps the collapsed nodes
            // collapsed, so the user's view of the tree is preserved.
            refreshTree();
            break;
        case ImportFiles:
            operations_.importScreenFiles(path);
            refreshTree();
            break;
        case Run:
            runNode(path);
            break;
        case OpenFolder:
            openInFileBrowser(path);
            break;
        case Remove:
            operations_.removeNode(path);
            refreshTree();
            break;
        case Delete:
            operations_.deleteNode(path);
            refreshTree();
            break;
        case Rename:
            operations_.renameNode(path);
            refreshTree();
            break;
        default:
            break;
    }
    return RESULT_OK;
}

}  // namespace kiv::pxl
