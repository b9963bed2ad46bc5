/*
 * Runs one solution at a time: its record file, the projects it lists, the tree a record view
 * shows, the node commands and the remote debug state. A held project owns its own node tree;
 * tree_ keeps just an outline node for it under the project id, and showSorted joins the two for
 * the view. A node command comes in through onActionExec, is resolved by index path to a project
 * and a path inside it, and is carried out by that project. The result is shown as a one-node
 * change where possible, otherwise by showing the whole tree again.
 */
#include "kiv.designer/solution/projectmanagerimpl.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>

#include "kiv.designer/designerpaths.h"
#include "kiv.designer/ids.h"
#include "kiv.designer/solution/solutiontree.h"
#include "kiv.pxl/execactions.h"
#include "kiv.pxl/moduledialog.h"
#include "kiv.workbench/iui.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/optionalcomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/recordref.h"
#include "kiv/log/log.h"
#include "kiv/module/modulecreation.h"
#include "kiv/runtime/config.h"
#include "kiv/runtime/language.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"

namespace kiv::designer {

namespace {

// The id is what getAction matches, and the label is the source text that createActions passes
// through tr.
struct ActionRow {
    const char* id;
    const wchar_t* label;
    const char* icon;
};

// In table order; the indexes below name the rows.
const ActionRow kActionRows[ProjectManagerImpl::kActionCount] = {
    {"atelix.project.createmetadefine", L"创建元模型", ""},
    {"atelix.project.createmodule", L"创建J+模块", ":lib/atelix/icon/createmodule.png"},
    {"atelix.project.delete", L"删除", ""},
    {"atelix.project.createfolder", L"创建文件夹", ""},
    {"atelix.project.runuimodule", L"运行J+模块", ":lib/atelix/icon/runuimodule.png"},
    {"atelix.project.debuguimodule", L"调试J+模块", ":lib/atelix/icon/debuguimodule.png"},
    {"atelix.project.importfile", L"导入文件", ""},
    {"atelix.project.importfolder", L"导入文件夹", ""},
    {"atelix.project.remove", L"移除", ""},
    {"atelix.project.removeproject", L"移除J+工程", ""},
    {"atelix.solution.option", L"配置解决方案", ""},
    {"atelix.debug.startdebug", L"启动远程调试", ":lib/atelix/icon/startdebug.png"},
    {"atelix.debug.stopdebug", L"停止远程调试", ":lib/atelix/icon/stopdebug.png"},
    {"atelix.debug.debugf10", L"逐过程", ":lib/atelix/icon/debugf10.png"},
    {"atelix.debug.debugf11", L"逐语句", ":lib/atelix/icon/debugf11.png"},
    {"atelix.debug.debugf5", L"运行", ":lib/atelix/icon/debugf5.png"},
};
// Each value is the position of its row in kActionRows and of its action in actions_. StartDebug,
// for example, is 11, the row of "atelix.debug.startdebug". A row added or moved without the same
// change here would make a menu entry run another command.
enum ActionIndex {
    CreateMetaDefine,
    CreateModule,
    DeleteNode,
    CreateFolder,
    RunUiModule,
    DebugUiModule,
    ImportFiles,
    ImportFolders,
    RemoveNode,
    RemoveProject,
    SolutionOption,
    StartDebug,
    StopDebug,
    StepOver,
    StepInto,
    RunDebug
};

constexpr const char* kOptionsDialog = ":lib/atelix/选项配置/解决方案配置.jm";
constexpr const wchar_t* kLogChannel = L"designer";

// The outcome of the lookup is ignored: the value starts out empty, and configuredClass takes an
// empty one as not configured.
std::string narrowValue(const data::Record& record, const char* key) {
    std::string value;
    record.getValueByName(key, value);
    return value;
}

std::string configuredClass(const data::Record& settings, const char* key, const char* fallback) {
    const std::string id = narrowValue(settings, key);
    return id.empty() ? std::string(fallback) : id;
}

std::wstring wideValue(const data::Record& record, const char* key) {
    std::wstring value;
    record.getValueByName(key, value);
    return value;
}

// Every call through a project's feature is skipped when the feature holds nothing.
template <class... Values>
RESULT callProject(Feature& project, const char* name, Values&... values) {
    if (!project.isValid()) return RESULT_NONE;
    // Slot 0 carries the number of values and the rest their addresses, so the callee can write
    // results straight into the caller's variables. That is why the values are taken by non-const
    // reference and callers copy constant input into a local first.
    void* args[] = {ProcArgs::countSlot(sizeof...(Values)), static_cast<void*>(&values)...};
    return project.kpc(name, args);
}

// The id is the key in projects_, the keyword of the outline node and the url of the solution
// entry in narrow form, so these stay comparable with each other. It is empty when the feature
// holds nothing.
std::string projectId(Feature& project) {
    std::string id;
    callProject(project, "getId", id);
    return id;
}

// The project's root, without what lies below it where the project reads that on demand.
data::Record* rootNodeOf(Feature& project) {
    // The caller gets a borrowed pointer that outlives this local reference; it is good only as
    // long as the project keeps the record.
    data::RecordRef root;
    // Not every project component has "getProjectNode"; one without it is asked for its full root
    // instead.
    const bool alone = project.isValid() && project.component()->supportKpc("getProjectNode");
    callProject(project, alone ? "getProjectNode" : "getProjectRoot", root);
    return root.isEmpty() ? nullptr : &root.record();
}

// "readFoldedNode", which a view shown on demand calls; it stands beside the bundle's fixed
// procedure table.
RESULT readFoldedNodeByName(IComponent* component, void** args) {
    // The callback is handed a plain component and an untyped argument array, so the class, the
    // count of one and the pointer are checked before args[1] is read as an index path.
    auto* manager = dynamic_cast<ProjectManagerImpl*>(component);
    if (manager == nullptr || ProcArgs::countOf(args) != 1 || args[1] == nullptr) {
        return RESULT_NONE;
    }
    return manager->readFoldedNode(*static_cast<const std::string*>(args[1]));
}

// The tree is supplied by the caller so that the handle the returned pointer was taken from lives
// as long as the pointer is used. Null means the view gave no tree.
BTreeView* treeViewOf(IComponent* view, BTree& tree) {
    if (callProcedure(view, "getTree", tree) != RESULT_OK) return nullptr;
    return tree.treeview();
}

}  // namespace

// Sets up in dependency order: configuration first, because it names the classes to create, then
// the helper components, then the actions, and last updateDebugActions, which calls into the
// actions. The helpers are created as optional components, so a missing one costs its function and
// not the manager.
ProjectManagerImpl::ProjectManagerImpl(MetaObject* meta, IComponent* parent)
    : recordView_(kRecordViewSlot, this), application_(kApplicationSlot, this) {
    plugs_.slot(recordView_, kRecordViewInterface)
        .heldOnly()
        .slot(application_, kDesignerApplicationInterface)
        .heldOnly();
    runtimeData().create(meta, this, parent, true);
    // The meta object may already carry the procedure from an earlier manager of the same class;
    // the test keeps it from being registered a second time.
    if (meta != nullptr && !meta->hasKpc(kReadFoldedNode)) {
        meta->registerKpcCallBack(kReadFoldedNode, "#B", &readFoldedNodeByName);
    }
    data::Record settings;
    readConfig(kConfigSection, settings);
    projectClass_ = configuredClass(settings, kProjectClassKey, kDefaultProjectClass);
    workbench_ = createOptionalComponent(
        configuredClass(settings, kWorkbenchClassKey, "kiv.workbench.Workbench"), nullptr,
        kLogChannel);
    directoryUtil_ = createOptionalComponent("kiv.utility.DirectoryUtil", nullptr, kLogChannel);
    dialogUtil_ = createOptionalComponent(
        configuredClass(settings, kDialogClassKey, "kiv.gui.DialogUtil"), nullptr, kLogChannel);
    // No message-queue notification component is installed: the step is skipped.
    static const bool logged = logWriteRecord(kLogChannel, L"kiv.vmq.ClientNotifyConfig 不可用", 3);
    (void)logged;
    debugger_ = createOptionalComponent("kiv.debug.Debugger", nullptr, kLogChannel);
    // The slot is found by its name, which must be the one the class declaration gives it.
    connectSignal(debugger_.component(), EventId(kDebugGotoLineSignal, kDebugGotoLineKey), this,
                  "onGotoLine", false);
    debugProject_ = createOptionalComponent("kiv.debug.Project", this, kLogChannel);
    tree_.setKeyword("root");
    createActions();
    resetDebugSettings();
    updateDebugActions();
}

// Closing comes first, while the debug project and the view are still there to be told.
// closeSolution empties projects_, so the loop finds something only when projects were opened
// without a solution, which openProject allows.
ProjectManagerImpl::~ProjectManagerImpl() {
    if (solutionOpen_) closeSolution();
    for (auto& [id, project] : projects_) project.release();
    projects_.clear();
    recordView_.unplug();
    application_.unplug();
    runtimeData().release();
}

void ProjectManagerImpl::createActions() {
    for (int i = 0; i < kActionCount; ++i) {
        const ActionRow& row = kActionRows[i];
        actions_[i] = pxl::createExecAction(
            this, row.id, tr(std::string(kConfigSection), std::wstring(row.label)), row.icon, this);
    }
}

int ProjectManagerImpl::actionIndexOf(const Feature& action) {
    return pxl::indexOfAction(actions_.data(), kActionCount, action);
}

// --- IComponent -------------------------------------------------------------------------------

IComponent* ProjectManagerImpl::getPlug(const std::string& name) {
    // The debug project is answered here although it cannot be installed from outside. Any other
    // name gives null.
    if (name == kRecordViewSlot) return recordView_.component();
    if (name == kApplicationSlot) return application_.component();
    if (name == kDebugProjectPlug) return debugProject_.component();
    return nullptr;
}

bool ProjectManagerImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(name, out);
}

bool ProjectManagerImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return plugs_.install(name, plug);
}

// The view must read the rest before it is taken out, since letViewGo reaches it through the slot.
void ProjectManagerImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    if (name == kRecordViewSlot) letViewGo();
    plugs_.uninstall(name, plug);
}

void ProjectManagerImpl::letViewGo() {
    IComponent* view = recordView_.component();
    // With no solution open there is no tree left to finish reading.
    if (view == nullptr || !solutionOpen_) return;
    // A view shown on demand reads the rest now: it asks this manager no more.
    data::RecordRef whole;
    // The returned record is not used; the call is made for the reading it causes in the view.
    callProcedure(view, "record", whole);
}

// --- Plugs and properties ---------------------------------------------------------------------

RESULT ProjectManagerImpl::setWorkingLocation(const std::wstring& folder) {
    workingLocation_ = folder;
    return RESULT_OK;
}

RESULT ProjectManagerImpl::getWorkingLocation(std::wstring& out) {
    out = workingLocation_;
    return RESULT_OK;
}

// Plugging the same view again is no change of view, so it is not made to read everything. The
// comparison has to come before put, which replaces the old view in the slot.
bool ProjectManagerImpl::plugRecordView(IComponent* view) {
    if (recordView_.component() != view) letViewGo();
    plugs_.put(recordView_.name(), view);
    return true;
}

bool ProjectManagerImpl::plugApplication(IComponent* application) {
    plugs_.put(application_.name(), application);
    return true;
}

bool ProjectManagerImpl::unplugRecordView() {
    // Before unplug, as in uninstallPlugFromSlot: afterwards the slot no longer leads to the view.
    letViewGo();
    recordView_.unplug();
    return true;
}

bool ProjectManagerImpl::unplugApplication() {
    application_.unplug();
    return true;
}

// --- Solutions --------------------------------------------------------------------------------

RESULT ProjectManagerImpl::newSolution(const std::wstring& folder, const std::wstring& name,
                                       std::wstring&) {
    // The name is used to form file names in the folder, so it may not hold a path of its own.
    // Failures from the file checks on are told to the user by dialog; the message parameter stays
    // untouched.
    if (folder.empty() || !isSinglePathSegment(name)) return RESULT_NONE;
    const SolutionFiles files = newSolutionFiles(folder, name);
    std::wstring target = folder;
    if (callProcedure(directoryUtil_.component(), "createFolder", target) != RESULT_OK) {
        return RESULT_NONE;
    }
    // An existing solution file is never overwritten by a new one.
    if (QFileInfo::exists(QString::fromStdWString(files.solution))) {
        inform(L"错误", formatted(L"解决方案%s已存在", files.solution));
        return RESULT_NONE;
    }
    // The new record is built and written apart from solution_ and swapped in only once the file
    // is on disk, so a failed write leaves the current solution in memory as it was.
    data::Record record;
    resetSolutionRecord(record, name, files.solution);
    if (!record.writeToRecordFile(files.solution)) {
        inform(L"错误", formatted(L"保存%s文件失败！", files.solution));
        return RESULT_NONE;
    }
    solution_.swap(record);
    files_ = files;
    solutionFolder_ = folder;
    // The debug project must load the new file before loadDebugSettings copies its values into the
    // fields shown in the options dialog.
    switchDebugFile(files_.debug);
    loadDebugSettings();
    tree_.clearChildren();
    setNodeFields(tree_.push(kSolutionNodeKeyword), kSolutionNodeKeyword, name, kSolutionIcon,
                  SolutionNode, L"", files_.solution);
    showTree();
    // updateDebugActions derives the enabled states from this flag, so the flag is set before that
    // call.
    solutionOpen_ = true;
    updateDebugActions();
    return RESULT_OK;
}

// Both early returns leave the current solution in place and only fill in the message; nothing is
// replaced until the file has loaded and passed as a solution record.
RESULT ProjectManagerImpl::openSolution(const std::wstring& path, std::wstring& message) {
    std::wstring target = path;
    bool exists = false;
    if (callProcedure(directoryUtil_.component(), "exists", target, exists) != RESULT_OK ||
        !exists) {
        message = formatted(L"解决方案文件%s不存在", path);
        return RESULT_NONE;
    }
    data::Record record;
    if (!record.loadFromRecordFile(path) || !isSolutionRecord(record)) {
        message = formatted(L"解决方案文件%s格式错误！", path);
        return RESULT_NONE;
    }
    solution_.swap(record);
    files_ = openedSolutionFiles(path);
    switchDebugFile(files_.debug);
    // Cleared first because the result of loading is not checked: without a readable options file
    // the options of the solution before must not remain.
    userOptions_.clear();
    userOptions_.loadFromRecordFile(files_.options);
    loadDebugSettings();
    tree_.clearChildren();
    setNodeFields(tree_.push(kSolutionNodeKeyword), kSolutionNodeKeyword,
                  wideValue(solution_, "name"), kSolutionIcon, SolutionNode, L"", path);
    const data::Record& projects = solution_.const_at("Projects");
    // A solution without a "Projects" list opens with no projects. An entry that has no url, or
    // whose project cannot be created or opened, is passed over and the others still open.
    for (unsigned int i = 0; projects.isValid() && i < projects.count(); ++i) {
        std::wstring url;
        if (!projects.const_at(i).getValueByName("kprjurl", url)) continue;
        Feature project = createProject();
        if (!project.isValid()) continue;
        // The order matters: the id is asked for only after "open" has succeeded, and the check
        // for an id already held comes before registerProject. Of two entries for the same project
        // the first is kept and the second let go.
        if (callProject(project, "open", url) != RESULT_OK ||
            projects_.count(projectId(project)) != 0 || !registerProject(project)) {
            project.release();
        }
    }
    showTreeOpenTo(1);
    refreshView();
    solutionOpen_ = true;
    updateDebugActions();
    return RESULT_OK;
}

// Takes things down from the outside in: the debug session, the debug project, the projects, then
// the records and the view. Results of the individual calls are ignored, so a project that fails
// to close does not keep the solution open.
RESULT ProjectManagerImpl::closeSolution() {
    if (debugState_ != DebugState::Idle) {
        callProcedure(debugProject_.component(), "stopRemoteDebug");
        debugState_ = DebugState::Idle;
        updateDebugActions();
    }
    callProcedure(debugProject_.component(), "close");
    solutionOpen_ = false;
    updateDebugActions();
    // The manager holds the project components, so each is released here before the map forgets
    // it.
    for (auto& [id, project] : projects_) {
        callProject(project, "close");
        project.release();
    }
    projects_.clear();
    resetDebugSettings();
    tree_.clearChildren();
    shown_.clear();
    solution_.clear();
    // Shows the now empty tree, so that the view does not go on displaying nodes of projects that
    // have been released.
    if (recordView_.component() != nullptr) showTree();
    return RESULT_OK;
}

// --- Projects ---------------------------------------------------------------------------------

Feature ProjectManagerImpl::createProject() {
    // A component without the project feature is of no use here and is released at once, since the
    // invalid feature returned does not lead the caller to it. A valid project belongs to the
    // caller, who must either register or release it.
    IComponent* component = createComponent(projectClass_, nullptr);
    Feature project(kProjectFeature, component);
    if (!project.isValid()) {
        if (component != nullptr) component->release();
        return project;
    }
    component->installPlugToSlot("ProjectManager", this);
    return project;
}

// The message is filled in only for a project that is already open; other failures return without
// one.
RESULT ProjectManagerImpl::openProject(const std::wstring& url, std::wstring& message) {
    Feature project = createProject();
    if (!project.isValid()) return RESULT_NONE;
    std::wstring target = url;
    if (callProject(project, "open", target) != RESULT_OK) {
        project.release();
        return RESULT_NONE;
    }
    // The id is known only after "open", so the check for a project already held comes this late
    // and has to release the second instance.
    const std::string id = projectId(project);
    if (projects_.count(id) != 0) {
        std::wstring name;
        callProject(project, "getName", name);
        message = formatted(L"工程%s已被打开。", name);
        project.release();
        return RESULT_NONE;
    }
    // Must run before the outline changes: the saved fold paths are tied to the project positions
    // of this moment, and restoreFoldStatus compares them with the positions after showTree.
    saveFoldStatus();
    // Two failures are told apart here. If the solution has a "Projects" list, the file could not
    // be written and the project is given up. If there is no list, there is nowhere to record the
    // project, and it is opened all the same.
    if (addProjectToSolution(project) != RESULT_OK && solution_.const_at("Projects").isValid()) {
        project.release();
        return RESULT_NONE;
    }
    registerProject(project);
    showTree();
    restoreFoldStatus();
    // The new project has no saved fold state, so it is closed explicitly, after the states of the
    // others are back.
    collapseProjectNode(id);
    refreshView();
    return RESULT_OK;
}

RESULT ProjectManagerImpl::newProject(const std::wstring& name, std::wstring& message) {
    return createAndAddProject(name, nullptr, message);
}

// The new project takes its name from the last segment of the path: "D:/old/shop" is imported as
// "shop".
RESULT ProjectManagerImpl::importProject(const std::wstring& path, std::wstring& message) {
    const QFileInfo info(QString::fromStdWString(path));
    if (path.empty() || !info.exists()) {
        message = L"导入工程路径：" + path + L"不存在。";
        return RESULT_NONE;
    }
    return createAndAddProject(info.fileName().toStdWString(), &path, message);
}

// The common part of newProject and importProject; oldProject is null for a new project and
// otherwise the path to import from.
RESULT ProjectManagerImpl::createAndAddProject(const std::wstring& name,
                                               const std::wstring* oldProject,
                                               std::wstring& message) {
    if (!isSinglePathSegment(name)) return RESULT_NONE;
    // Works because a project's id equals the narrow form of its entry url, so a name already open
    // is found before any project component is made or asked to create something.
    if (projects_.count(toString(projectEntryUrl(name))) != 0) {
        message = formatted(L"工程%s已被打开。", name);
        return RESULT_NONE;
    }
    Feature project = createProject();
    if (!project.isValid()) return RESULT_NONE;
    std::wstring target = name;
    if (callProject(project, "create", target) != RESULT_OK) {
        project.release();
        return RESULT_NONE;
    }
    saveFoldStatus();
    // As in openProject, only a failed write to an existing "Projects" list gives the project up.
    if (addProjectToSolution(project) != RESULT_OK && solution_.const_at("Projects").isValid()) {
        project.release();
        return RESULT_NONE;
    }
    // Done once the project has its entry in the solution file and before the tree is shown, so
    // the first showing already includes the imported nodes. The result is not checked: the new
    // project stays whatever the import brings.
    if (oldProject != nullptr) {
        std::wstring oldPath = *oldProject;
        callProject(project, "importOldProject", oldPath);
    }
    registerProject(project);
    showTree();
    // Sets a uniform state first; restoreFoldStatus then puts the saved one on top of it.
    resetView(1);
    restoreFoldStatus();
    refreshView();
    return RESULT_OK;
}

// Only passes the request on: the project stays in projects_, in the tree and in the solution
// file. removeProject is what takes it out.
RESULT ProjectManagerImpl::closeProject(const std::string& id) {
    auto found = projects_.find(id);
    if (found == projects_.end()) return RESULT_NONE;
    return callProject(found->second, "close");
}

// The project handed in need not be one the manager holds; outlineProject treats the two kinds
// differently. The copy is needed because callProject takes a non-const feature.
RESULT ProjectManagerImpl::updateProject(const Feature& project) {
    Feature held(project);
    if (!held.isValid()) return RESULT_NONE;
    data::RecordRef root;
    callProject(held, "getProjectRoot", root);
    // A project without a root changes nothing and still counts as success.
    if (!root.isEmpty()) outlineProject(projectId(held), root.record());
    return RESULT_OK;
}

// Also serves as a refresh: for an id already held the map is left alone and only the outline is
// renewed. The node commands call it in that way after a change.
bool ProjectManagerImpl::registerProject(Feature& project) {
    if (!project.isValid()) return false;
    const std::string id = projectId(project);
    if (projects_.count(id) == 0) projects_.emplace(id, project);
    const data::Record* root = rootNodeOf(project);
    return root != nullptr && outlineProject(id, *root);
}

bool ProjectManagerImpl::outlineProject(const std::string& id, const data::Record& projectRoot) {
    data::Record& node = solutionNode();
    if (!node.isValid()) return false;
    // An existing node is reused, so repeated calls do not add the project twice. Its keyword is
    // the id, by which projectTree finds the project again.
    data::Record& outline = node.at(id).isValid() ? node.at(id) : node.push(id);
    // For a held project only the fields of the root are copied; its children come from the
    // project itself whenever the tree is shown or searched. A second copy of them here could fall
    // out of step.
    if (projects_.count(id) != 0) return outline.copyFromWithoutChild(projectRoot, false);
    // A project the manager does not hold is shown as it was last handed over.
    if (!outline.copyFrom(projectRoot, false)) return false;
    sortNodes(outline);
    return true;
}

// Leads from the outline to the live tree of a held project. For any other project the outline
// itself is the full tree, as outlineProject copied it with its children.
data::Record& ProjectManagerImpl::projectTree(data::Record& outline) {
    data::Record* root = projectRoot(outline.keyword());
    return root != nullptr ? *root : outline;
}

// Asks for the full root, which may make the project read what it had put off; projectNode avoids
// that where the project can give its root alone.
data::Record* ProjectManagerImpl::projectRoot(const std::string& id) {
    auto found = projects_.find(id);
    if (found == projects_.end()) return nullptr;
    data::RecordRef root;
    callProject(found->second, "getProjectRoot", root);
    return root.isEmpty() ? nullptr : &root.record();
}

data::Record* ProjectManagerImpl::projectNode(const std::string& id) {
    auto found = projects_.find(id);
    return found == projects_.end() ? nullptr : rootNodeOf(found->second);
}

data::Record& ProjectManagerImpl::nodeAt(const std::string& indexPath) {
    std::string projectNode;
    std::string inside;
    // A path that does not reach a project is answered from tree_ directly.
    if (!splitNodePath(indexPath, projectNode, inside)) return tree_.atIndexPath(indexPath);
    data::Record& outline = tree_.atIndexPath(projectNode);
    // A missing node is reported as the nil record, never as a null pointer, so callers test
    // isValid.
    if (!outline.isValid()) return data::Record::nil();
    data::Record& root = projectTree(outline);
    // `inside` is "0" for the project node, "0.<path below it>" for the nodes under it.
    return inside.size() == 1 ? root : root.atIndexPath(inside.substr(2));
}

void ProjectManagerImpl::collectSolutionUrls(const std::wstring& type,
                                             std::vector<std::wstring>& out) {
    // Walks the outline only to find the projects; the urls come from projectTree, so files added
    // since the tree was last shown are found too.
    data::Record& node = solutionNode();
    for (unsigned int i = 0; node.isValid() && i < node.count(); ++i) {
        collectResourceUrls(projectTree(node.at(i)), type, out);
    }
}

// Not valid while no solution is open, because closeSolution clears the tree; callers test for
// that.
data::Record& ProjectManagerImpl::solutionNode() {
    return tree_.at(kSolutionNodeKeyword);
}

RESULT ProjectManagerImpl::addProjectToSolution(Feature& project) {
    if (!project.isValid()) return RESULT_NONE;
    data::Record& projects = solution_.at("Projects");
    if (!projects.isValid()) return RESULT_NONE;
    std::wstring name;
    callProject(project, "getName", name);
    const std::wstring url = projectEntryUrl(name);
    // A project already listed needs neither a second entry nor another write of the file.
    if (findProjectEntry(solution_, toString(url)) >= 0) return RESULT_OK;
    data::Record& entry = projects.push("Project");
    entry.setValueByName("kprjurl", url);
    // If the file cannot be written the entry is taken back, so that the record in memory keeps
    // matching the file.
    if (writeSolutionFile()) return RESULT_OK;
    projects.remove(entry);
    return RESULT_NONE;
}

// The project has to agree to close first; if it does not, nothing has been changed yet.
bool ProjectManagerImpl::removeProject(Feature& project) {
    if (callProject(project, "close") != RESULT_OK) return false;
    const std::string id = projectId(project);
    data::Record& projects = solution_.at("Projects");
    const int position = findProjectEntry(solution_, id);
    if (position >= 0) {
        // The entry is taken out but not destroyed, so that a failed write can put it back at the
        // same position. Only after a successful write is it released.
        data::Record& taken = projects.takeout(static_cast<unsigned int>(position));
        if (!writeSolutionFile()) {
            projects.insertWithoutClone(position, taken);
            return false;
        }
        data::Record::release(&taken);
    }
    auto found = projects_.find(id);
    if (found != projects_.end()) {
        // The feature is copied before the erase destroys the one in the map, and the component is
        // released last, so projects_ never leads to a released project.
        Feature held = found->second;
        projects_.erase(found);
        held.release();
    }
    data::Record& node = solutionNode().at(id);
    return node.isValid() && node.removeFromParent();
}

// Tells the user about a failure itself; callers only undo their change.
bool ProjectManagerImpl::writeSolutionFile() {
    if (solution_.writeToRecordFile(files_.solution)) return true;
    inform(L"错误", formatted(L"保存%s文件失败！", files_.solution));
    return false;
}

// An unknown id leaves `out` as it was.
RESULT ProjectManagerImpl::getAction(const std::string& id, IComponent*& out) {
    for (int i = 0; i < kActionCount; ++i) {
        if (id == kActionRows[i].id) {
            out = actions_[i];
            return RESULT_OK;
        }
    }
    return RESULT_NONE;
}

RESULT ProjectManagerImpl::getResourceUrls(const std::wstring& type,
                                           std::vector<std::wstring>& out) {
    collectSolutionUrls(type, out);
    return RESULT_OK;
}

// --- The record view --------------------------------------------------------------------------

void ProjectManagerImpl::showSorted(const std::function<void(data::Record&)>& load, bool read) {
    // Only the top level and the list of projects are sorted here; the nodes inside a held project
    // are shown in the order the project keeps them.
    sortChildNodes(tree_);
    sortChildNodes(solutionNode());
    // With `read` the full project roots are fetched; without it projectNode is used, so that a
    // project can hold back its nodes until the view asks for them.
    showWithProjectRoots(
        tree_,
        [this, read](const std::string& id) { return read ? projectRoot(id) : projectNode(id); },
        shown_, load);
}

void ProjectManagerImpl::showTree() {
    IComponent* view = recordView_.component();
    if (view == nullptr) return;
    showSorted([view](data::Record& shown) {
        int flag = 0;
        callProcedure(view, "setRecord", shown, flag);
    });
}

// Tries three ways in turn: a view that reads nodes on demand, one that takes the tree already
// folded, and last a plain setRecord with the folding done afterwards.
void ProjectManagerImpl::showTreeOpenTo(int levels) {
    IComponent* view = recordView_.component();
    if (view == nullptr) return;
    if (view->supportKpc("setRecordOnDemand")) {
        bool shown = false;
        showSorted(
            [this, view, levels, &shown](data::Record& tree) {
                // The procedure takes its arguments by reference, hence the locals. The manager
                // passes itself as the reader, whose "readFoldedNode" the view calls when a folded
                // node is needed.
                int flag = 0;
                int open = levels;
                IComponent* reader = this;
                shown =
                    callProcedure(view, "setRecordOnDemand", tree, flag, open, reader) == RESULT_OK;
            },
            false);
        // Offering the procedure is not enough: when the call fails, the full roots are shown by
        // the other ways below.
        if (shown) return;
    }
    bool folded = false;
    showSorted([view, levels, &folded](data::Record& shown) {
        int flag = 0;
        int open = levels;
        folded = callProcedure(view, "setRecordFolded", shown, flag, open) == RESULT_OK;
        if (!folded) callProcedure(view, "setRecord", shown, flag);
    });
    // The fallback to setRecord knows nothing of levels, so the tree is folded through its handle.
    if (!folded) resetView(levels);
}

// Shows one new node without loading the whole tree again. False means the node could not be
// placed, and the caller must show everything; true also covers the case of no view, where nothing
// is left to do.
bool ProjectManagerImpl::showCreated(const std::string& parentPath, const data::Record& created) {
    data::Record& parent = nodeAt(parentPath);
    // A record without "nodetype" is what remains when the project created nothing, since the
    // callers pass in an empty one.
    if (!parent.isValid() || !created.isValid() || !created.getValueByName("nodetype").isValid()) {
        return false;
    }
    // The parent is the project's live tree, which is expected to hold the node already; the
    // search only finds out where. The position is passed to the view, so parent and view must
    // have the same order.
    int position = placeOfEqual(parent, created, order_);
    if (position < 0) return false;
    IComponent* view = recordView_.component();
    if (view == nullptr) return true;
    std::string path = parentPath;
    data::Record& node = parent.at(static_cast<unsigned int>(position));
    // A view that cannot insert a single node gets the whole tree.
    if (callProcedure(view, "insertNode", path, position, node) != RESULT_OK) showTree();
    return true;
}

// The project has already dropped the node; only the view has to follow, by one node or, if it
// cannot, by the whole tree.
void ProjectManagerImpl::showRemoved(const std::string& path) {
    IComponent* view = recordView_.component();
    if (view == nullptr) return;
    std::string shown = path;
    if (callProcedure(view, "removeNode", shown) != RESULT_OK) showTree();
}

// The first half of a pair with restoreFoldStatus, to be called before projects are added or
// removed. The positions are kept along with the fold paths because the paths contain them.
void ProjectManagerImpl::saveFoldStatus() {
    IComponent* view = recordView_.component();
    if (view == nullptr) return;
    BTree tree;
    if (BTreeView* shown = treeViewOf(view, tree)) {
        folded_.clear();
        shown->getFoldStatus(folded_);
    }
    positionsBefore_ = projectPositions(solutionNode());
}

void ProjectManagerImpl::restoreFoldStatus() {
    IComponent* view = recordView_.component();
    if (view == nullptr) return;
    // Adding or removing a project shifts those behind it. If b is sorted in between a and c, c
    // moves from position 1 to 2, and its fold paths have to move with it or they would apply to
    // b.
    const std::set<std::string> remapped =
        remapFoldStatus(folded_, positionsBefore_, projectPositions(solutionNode()));
    BTree tree;
    if (BTreeView* shown = treeViewOf(view, tree)) shown->setFoldStatus(remapped);
}

// Needs showTree to have run: that sorts the outline, and only then does the node's index path
// name the same place in the view's tree.
void ProjectManagerImpl::collapseProjectNode(const std::string& id) {
    IComponent* view = recordView_.component();
    const data::Record& node = solutionNode().at(id);
    if (view == nullptr || !node.isValid()) return;
    BTree tree;
    if (callProcedure(view, "getTree", tree) != RESULT_OK) return;
    BTree& found = tree.find(node.indexPath());
    if (found.isValid()) found.unexpand(0);
}

void ProjectManagerImpl::resetView(int expandLevels) {
    IComponent* view = recordView_.component();
    if (view == nullptr) return;
    BTree tree;
    if (callProcedure(view, "getTree", tree) == RESULT_OK && tree.isValid()) {
        // Everything is closed first, so the result does not depend on what was open before.
        tree.unexpand(0);
        tree.expand(expandLevels);
    }
}

void ProjectManagerImpl::refreshView() {
    callProcedure(recordView_.component(), "refresh");
}

// --- Node commands ----------------------------------------------------------------------------

RESULT ProjectManagerImpl::onActionExec(const Feature& action) {
    // The solution and debug commands need no node and are finished inside the switch. An index of
    // -1 is an action that is not the manager's, which is no error. The rest act on a node and go
    // on to runNodeCommand.
    const int index = actionIndexOf(action);
    switch (index) {
        case SolutionOption:
            showSolutionOptions();
            return RESULT_OK;
        case StartDebug:
            startDebug();
            return RESULT_OK;
        case StopDebug:
            stopDebug();
            return RESULT_OK;
        // The debugger lets a stopped run go on; a running one ignores them.
        case StepOver:
            callProcedure(debugger_.component(), "stepOver");
            return RESULT_OK;
        case StepInto:
            callProcedure(debugger_.component(), "stepInto");
            return RESULT_OK;
        case RunDebug:
            callProcedure(debugger_.component(), "continueRun");
            return RESULT_OK;
        case -1:
            return RESULT_OK;
        default:
            break;
    }
    data::Record record;
    callProcedure(action.component(), "getRecord", record);
    // "oid" is the index path of the node the action was called on, in the tree as shown.
    return runNodeCommand(index, narrowValue(record, "oid"));
}

// Cases that break out of the switch end in a renewed outline and a full showing of the tree;
// those that return have shown their change themselves or changed nothing in the tree.
RESULT ProjectManagerImpl::runNodeCommand(int action, const std::string& oid) {
    std::string projectNode;
    std::string path;
    // Splits the path into the one of the project's outline node, used on tree_, and the one
    // inside the project, which is what the project's own procedures take.
    if (!splitNodePath(oid, projectNode, path)) return RESULT_NONE;
    const data::Record& projectRecord = tree_.const_atIndexPath(projectNode);
    if (!projectRecord.isValid()) return RESULT_NONE;
    auto found = projects_.find(projectRecord.keyword());
    if (found == projects_.end()) return RESULT_NONE;
    // A copy and not a reference into projects_, because removeProject erases the very entry found
    // here.
    Feature project = found->second;
    const data::Record& node = nodeAt(oid);
    int nodeType = -1;
    // A node without a type is neither file nor folder, so the delete and remove commands do
    // nothing to it.
    const bool typed = node.isValid() && node.getValueByName("nodetype", nodeType);
    bool flag = false;
    std::wstring message;
    RESULT result = RESULT_OK;
    switch (action) {
        case CreateMetaDefine:
        case CreateModule: {
            std::wstring type = action == CreateModule ? L"jm" : L"mdf";
            data::Record created;
            callProject(project, "createFile", type, path, created);
            // When the new node cannot be placed alone, the outline is renewed and everything
            // shown again. The document is opened in either case; openNodeDocument turns away a
            // record that is not a file.
            if (!showCreated(oid, created)) {
                registerProject(project);
                showTree();
            }
            return openNodeDocument(created);
        }
        case DeleteNode:
        case RemoveNode: {
            // Both commands run the same way and differ only in the procedure called on the
            // project, which separates "delete" from "remove".
            const bool remove = action == RemoveNode;
            RESULT removed = RESULT_NONE;
            if (typed && nodeType == FolderNode) {
                removed = callProject(project, remove ? "removeFolder" : "deleteFolder", path, flag,
                                      message);
            } else if (typed && nodeType == FileNode) {
                removed =
                    callProject(project, remove ? "removeFile" : "deleteFile", path, flag, message);
            }
            // The project reports the node gone: the view drops it alone.
            if (removed == RESULT_OK && flag) {
                showRemoved(oid);
                return RESULT_OK;
            }
            // Without a confirmed removal the tree is shown again as the project now has it.
            break;
        }
        case CreateFolder: {
            data::Record created;
            callProject(project, "createFolder", path, created);
            if (showCreated(oid, created)) return RESULT_OK;
            break;
        }
        case RunUiModule:
            // Running or debugging a module leaves the tree as it is, so there is nothing to show
            // again.
            callProject(project, "runUIModule", path);
            return RESULT_OK;
        case DebugUiModule:
            callProject(project, "debugUIModule", path);
            return RESULT_OK;
        case ImportFiles:
            // An import may bring in several nodes and reports none of them, so the whole tree is
            // shown afterwards.
            callProject(project, "importFiles", path);
            break;
        case ImportFolders:
            callProject(project, "importFolders", path);
            break;
        case RemoveProject:
            // The projects behind the removed one move up, so the fold state is saved before and
            // remapped after, as when one is added.
            saveFoldStatus();
            removeProject(project);
            showTree();
            restoreFoldStatus();
            return RESULT_OK;
        default:
            return RESULT_OK;
    }
    registerProject(project);
    showTree();
    return result;
}

// Called by the view, through readFoldedNodeByName, when a node shown without its children is
// needed.
RESULT ProjectManagerImpl::readFoldedNode(const std::string& indexPath) {
    std::string projectPath;
    std::string inside;
    // The root and the solution node hold what the outline holds.
    if (!splitNodePath(indexPath, projectPath, inside)) return RESULT_OK;
    const data::Record& outline = tree_.const_atIndexPath(projectPath);
    if (!outline.isValid()) return RESULT_NONE;
    // projectRoot is called for its effect: asking for the full root makes the project read what
    // was left out when its root was shown alone. A project not held was copied whole into the
    // outline and has nothing more to read.
    return projects_.count(outline.keyword()) == 0 || projectRoot(outline.keyword()) != nullptr
               ? RESULT_OK
               : RESULT_NONE;
}

// Only a file node has a document; a folder, a project or an empty record gives RESULT_NONE
// without troubling the workbench.
RESULT ProjectManagerImpl::openNodeDocument(const data::Record& node) {
    int nodeType = -1;
    if (!node.getValueByName("nodetype", nodeType) || nodeType != FileNode) return RESULT_NONE;
    std::wstring type = wideValue(node, "resourcetype");
    std::wstring url = wideValue(node, "resourceurl");
    data::Record parameters;
    parameters.setValueByName("title", wideValue(node, "name"));
    return callProcedure(workbench_.component(), "openDocument", type, url, parameters);
}

// --- Debugging --------------------------------------------------------------------------------

void ProjectManagerImpl::switchDebugFile(const std::wstring& debugFile) {
    // The old session is stopped and its file closed before the new path is opened, as one debug
    // project component serves every solution in turn. The actions are not updated here;
    // newSolution and openSolution do that at their end.
    IComponent* project = debugProject_.component();
    callProcedure(project, "stopRemoteDebug");
    callProcedure(project, "close");
    std::wstring path = debugFile;
    callProcedure(project, "open", path);
    callProcedure(project, "load");
    debugState_ = DebugState::Idle;
}

// Copies the values out of the debug project into the fields the options dialog starts from.
// Without a debug project the fields keep what they had.
RESULT ProjectManagerImpl::loadDebugSettings() {
    IComponent* project = debugProject_.component();
    if (project == nullptr) return RESULT_OK;
    callProcedure(project, "path", debugPath_);
    callProcedure(project, "executer", executer_);
    callProcedure(project, "hostPort", host_, port_);
    return RESULT_OK;
}

void ProjectManagerImpl::resetDebugSettings() {
    debugPath_.clear();
    executer_.clear();
    host_.clear();
    // A value that no real port can have.
    port_ = -1;
}

void ProjectManagerImpl::updateDebugActions() {
    const DebugActionStates states = debugActionStates(solutionOpen_, debugState_);
    // Only these six actions depend on the state; the three stepping commands share one value. The
    // others are not touched.
    const std::pair<int, bool> enabled[] = {
        {SolutionOption, states.option}, {StartDebug, states.start},  {StopDebug, states.stop},
        {StepOver, states.stepping},     {StepInto, states.stepping}, {RunDebug, states.stepping}};
    for (const auto& [index, state] : enabled) {
        // The procedure takes its argument by non-const reference, which the constant binding
        // cannot give.
        bool value = state;
        callProcedure(actions_[index], "setEnabled", value);
    }
}

void ProjectManagerImpl::startDebug() {
    if (!solutionOpen_) return;
    // Set before the call: if the connect signal arrives while "startRemoteDebug" is still
    // running, the Connected state it sets is not overwritten afterwards. On failure the state
    // goes back to Idle, so that the actions do not stay in the requested state.
    debugState_ = DebugState::Requested;
    updateDebugActions();
    if (callProcedure(debugProject_.component(), "startRemoteDebug") != RESULT_OK) {
        debugState_ = DebugState::Idle;
        updateDebugActions();
        inform(L"调试", L"启动远程调试失败");
    }
}

void ProjectManagerImpl::stopDebug() {
    callProcedure(debugProject_.component(), "stopRemoteDebug");
    debugState_ = DebugState::Idle;
    updateDebugActions();
}

// The state becomes Connected only by this signal; a successful start leaves it at Requested.
RESULT ProjectManagerImpl::onDebugServerConnect() {
    debugState_ = DebugState::Connected;
    updateDebugActions();
    return RESULT_OK;
}

RESULT ProjectManagerImpl::onDebugServerDisconnect() {
    debugState_ = DebugState::Idle;
    updateDebugActions();
    return RESULT_OK;
}

// A failed attempt ends like a lost connection: the state falls from Requested back to Idle.
RESULT ProjectManagerImpl::onDebugServerConnectError() {
    return onDebugServerDisconnect();
}

// A request without a url, or for a module that is not in the open solution, is passed over and
// still answered with RESULT_OK.
RESULT ProjectManagerImpl::onDebugRequest(const Feature& request) {
    Feature held(request);
    std::wstring url;
    if (held.isValid()) {
        void* args[] = {ProcArgs::countSlot(1), &url};
        held.kpc("getModuleUrl", args);
    }
    if (url.empty()) return RESULT_OK;
    std::vector<std::wstring> modules;
    collectSolutionUrls(L"jm", modules);
    if (std::find(modules.begin(), modules.end(), url) == modules.end()) return RESULT_OK;
    bool handled = false;
    // The debugger is told of the module before its document is opened. What it reports in
    // `handled` does not decide anything: the module is opened either way.
    callProcedure(debugger_.component(), "handleModuleRequest", url, handled);
    openModule(url);
    return RESULT_OK;
}

// Like onDebugRequest, follows the debugger only to modules of the open solution.
RESULT ProjectManagerImpl::onGotoLine(const std::wstring& path, int) {
    std::vector<std::wstring> modules;
    collectSolutionUrls(L"jm", modules);
    if (std::find(modules.begin(), modules.end(), path) != modules.end()) openModule(path);
    return RESULT_OK;
}

RESULT ProjectManagerImpl::openModule(const std::wstring& url) {
    // The title is the part after the last separator of either kind: "ui/order/main.jm" gives
    // "main.jm". A url without one is used whole.
    const std::size_t separator = url.find_last_of(L"/\\");
    data::Record parameters;
    parameters.setValueByName("title",
                              separator == std::wstring::npos ? url : url.substr(separator + 1));
    std::wstring type = L"jm";
    std::wstring target = url;
    IComponent* workbench = workbench_.component();
    const RESULT opened = callProcedure(workbench, "openDocument", type, target, parameters);
    // The window is flashed only for a document that did open.
    if (opened != RESULT_OK) return opened;
    auto* ui = workbench::IDesktopUi::cast(workbench->getPlug("ui"));
    if (ui != nullptr) callProcedure(ui->mainWindow(), "flashWindow");
    return RESULT_OK;
}

// Runs the options module as a dialog filled from the debug fields and, if it is accepted, carries
// the new values to the debug project and has it save them.
void ProjectManagerImpl::showSolutionOptions() {
    Feature module(std::string("kiv.common.feature.Module"),
                   createModule(std::string(kOptionsDialog), nullptr));
    if (!module.isValid()) return;
    // A procedure without values still expects the count in the first slot.
    void* none[] = {ProcArgs::countSlot(0)};
    module.kpc("activeModule", none);
    module.kpc("runModule", none);
    // A second feature on the same component, through which values go in and out; it is not
    // released on its own.
    Feature io(std::string("kiv.common.feature.InputOutput"), module.component());
    if (pxl::hasModuleView(module.component()) && io.isValid()) {
        data::Record values;
        values.setValueByName("path", debugPath_);
        values.setValueByName("executer", executer_);
        values.setValueByName("host", host_);
        values.setValueByName("port", port_);
        void* in[] = {ProcArgs::countSlot(1), &values};
        io.kpc("setModuleValue", in);
        const std::wstring title = L"解决方案配置";
        int result = 0;
        // Only a result of 1 takes the values over. After any other the fields and the debug
        // project stay as they were.
        if (pxl::execModuleDialog(module.component(), &title, result) && result == 1) {
            data::Record chosen;
            void* out[] = {ProcArgs::countSlot(1), &chosen};
            io.kpc("getModuleValue", out);
            chosen.getValueByName("path", debugPath_);
            chosen.getValueByName("executer", executer_);
            chosen.getValueByName("host", host_);
            chosen.getValueByName("port", port_);
            // The fields alone would be lost with the solution; the debug project writes them to
            // the debug file that switchDebugFile opened.
            IComponent* project = debugProject_.component();
            callProcedure(project, "setPath", debugPath_);
            callProcedure(project, "setExecuter", executer_);
            callProcedure(project, "setHostPort", host_, port_);
            callProcedure(project, "save");
        }
    }
    // Comes after the last use of `io`, because both features stand on this one component.
    module.release();
}

void ProjectManagerImpl::inform(const std::wstring& title, const std::wstring& text) {
    std::wstring t = title;
    std::wstring x = text;
    callProcedure(dialogUtil_.component(), "information", t, x);
}

}  // namespace kiv::designer
