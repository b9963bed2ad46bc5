// The designer application's solution, project, file and help commands and the opening of
// solutions and solution-tree nodes.

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <algorithm>

#include "kiv.designer/application/designerapplicationimpl.h"
#include "kiv.designer/application/designerdialogs.h"
#include "kiv.designer/designerpaths.h"
#include "kiv.designer/iprojectmanager.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.pxl/moduledialog.h"
#include "kiv.workbench/iworkbench.h"
#include "kiv/base/sysutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcealias.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/language.h"
#include "kiv/store/btree.h"

namespace kiv::designer {

namespace {

// The run tree above the program's folder: its lib/ holds the runtime, its include/ kiv_c.h.
std::wstring runTreeFolder() {
    // The program folder's parent is worked out as text only, without asking the disk:
    // "/opt/kiv/bin" gives "/opt/kiv". QDir::cleanPath also turns native separators into "/".
    const wchar_t* program = kiv_runtime_exepath_get();
    const QString folder = QString::fromWCharArray(program != nullptr ? program : L"");
    return QDir::cleanPath(folder + QStringLiteral("/..")).toStdWString();
}

constexpr const wchar_t* kNoLocationText = L"请先在选项卡中配置J+工程存储位置";
constexpr const char* kTranslationSection = "kiv.designer.DesignerApplication";
constexpr const wchar_t* kSolutionExtension = L".ksln";

QString qtText(const std::wstring& text) {
    return QString::fromStdWString(text);
}

// openSolutionUrl compares paths as text, and Qt's absolute paths use "/", so a path taken from a
// dialog is brought to that form first: "D:\work\demo" becomes "D:/work/demo".
std::wstring forwardSlashes(std::wstring path) {
    std::replace(path.begin(), path.end(), L'\\', L'/');
    return path;
}

// A name the user gives a solution, project or application: one path segment that does not
// shadow a top folder of the shipped designer library below ":lib".
bool isNewName(const std::wstring& name) {
    // The segment test comes first, so what is appended to ":lib/" below is a single folder or
    // file name.
    if (!isSinglePathSegment(name)) return false;
    std::wstring shipped;
    // A name that resolves is refused. The path written to `shipped` is not used; the result of
    // the lookup is the whole answer.
    return !resolveJaskResourceUrl(ResourcePathSet::instance().aliases(), L":lib/" + name, shipped);
}

// What the user is told of a name isNewName refuses; `kind` names what was to be made.
std::wstring refusedNameText(const std::wstring& kind, const std::wstring& name) {
    // An empty name gets its own text, since the general one would quote nothing.
    if (name.empty()) return L"请输入" + kind + L"名称。";
    return L"“" + name + L"”不能用作" + kind +
           L"名称: 名称须是一个文件夹名 (不含 / 与 \\), 且不与设计器库的顶层文件夹同名。";
}

// An existing ".ksln" file.
bool isSolutionFile(const std::wstring& path) {
    const QFileInfo file(qtText(path));
    // ".ksln" has five characters, so the length test keeps path.size() - 5 from wrapping below
    // zero and also refuses a path that is nothing but the extension. The comparison is
    // case-sensitive: "a.ksln" passes, "a.KSLN" does not.
    return file.isFile() && path.size() > 5 &&
           path.compare(path.size() - 5, 5, kSolutionExtension) == 0;
}

IProjectManager* managerIn(IComponent* component) {
    return IProjectManager::cast(component);
}

}  // namespace

// The last step of opening or making a solution, called once the manager has succeeded. The stored
// path is what openSolutionUrl later compares with, and the flag must be set before updateActions,
// which derives the enabled state from it.
void DesignerApplicationImpl::enterSolution(const std::wstring& solutionFile) {
    currentSolutionFile_ = solutionFile;
    setUpDebugToolBar();
    callProcedure(debugViewHelper_.component(), "reset");
    flags_.solutionOpen = true;
    updateActions();
}

// A missing location, a cancelled dialog and a refused name all end with RESULT_OK: the command
// counts as handled and the user has been told where there was something to tell.
RESULT DesignerApplicationImpl::newSolution() {
    if (options_.solutionLocation().empty()) {
        designerDialogs().message(L"错误", kNoLocationText);
        return RESULT_OK;
    }
    data::Record in;
    in.setValueByName("worklocation", options_.solutionLocation());
    data::Record out;
    if (!designerDialogs().runDialog(this, newSolutionModule_,
                                     L":lib/atelix/工程管理视图/新建解决方案.jm", L"新建解决方案",
                                     false, in, out)) {
        return RESULT_OK;
    }
    std::wstring name;
    std::wstring path;
    out.getValueByName("name", name);
    out.getValueByName("path", path);
    IProjectManager* manager = managerIn(projectManager_.component());
    std::wstring message;
    if (manager == nullptr) return RESULT_OK;
    // The name is checked before the manager sees it, because it becomes part of the solution's
    // file name below.
    if (!isNewName(name)) {
        designerDialogs().message(L"错误", refusedNameText(L"解决方案", name));
        return RESULT_OK;
    }
    // The manager shows its own failures.
    if (manager->newSolution(path, name, message) != RESULT_OK) return RESULT_OK;
    // With the path "D:\work\demo" and the name "demo" this gives "D:/work/demo/demo.ksln". The
    // same string goes to the recent list and to enterSolution.
    const std::wstring file = forwardSlashes(path) + L"/" + name + kSolutionExtension;
    addRecent(RecentLists::Kind::Solutions, name, file, std::wstring());
    enterSolution(file);
    return RESULT_OK;
}

// Runs in a fixed order: dialog, type check, name check, creation by the application creator,
// closing of the open solution, opening of the new one, and last the application's folder. Steps
// up to the creation leave the open solution as it was.
RESULT DesignerApplicationImpl::newAppSolution() {
    data::Record in;
    in.setValueByName("bundlelocation", options_.bundleLocation());
    in.setValueByName("kpjlocation", options_.projectLocation());
    in.setValueByName("kslnlocation", options_.solutionLocation());
    data::Record out;
    if (!designerDialogs().runDialog(this, appSolutionModule_,
                                     L":lib/atelix/启动工程管理/新建启动工程解决方案.jm",
                                     L"新建启动工程解决方案", true, in, out)) {
        return RESULT_OK;
    }
    std::wstring name;
    std::wstring path;
    std::wstring type;
    out.getValueByName("name", name);
    out.getValueByName("path", path);
    out.getValueByName("type", type);
    const bool console = type == L"consoleapp";
    // The type goes to createApp as it stands, so a value outside these five ends the command here
    // without a message.
    if (!console && type != L"sitemapapp" && type != L"trayapp" && type != L"dialogapp" &&
        type != L"workbenchapp") {
        return RESULT_OK;
    }
    // The solution gets a folder of its own name: "D:/ksln" and "demo" give
    // "D:/ksln/demo/demo.ksln". This path is handed to the creator as "kslnurl" and opened again
    // further down, so both uses must keep agreeing.
    const std::wstring solutionFile =
        options_.solutionLocation() + L"/" + name + L"/" + name + kSolutionExtension;
    data::Record params("param");
    params.setValueByName("appname", name);
    params.setValueByName("apppath", path);
    // The application builds against the run tree the designer runs from (bin/ is its folder).
    params.setValueByName("runtimepath", runTreeFolder());
    // Its program runs the main module of the J+ project made there.
    params.setValueByName("kpjlocation", options_.projectLocation());
    params.setValueByName("kslnurl", solutionFile);
    params.setValueByName("kprjguid", toWString(generateGuid()));
    // Of the five types, "sitemapapp" alone passes a title on; for the others the record has no
    // "apptitle" value.
    if (type == L"sitemapapp") {
        std::wstring title;
        out.getValueByName("title", title);
        params.setValueByName("apptitle", title);
    }
    // The application is made before anything closes; a failure leaves the solution open.
    std::wstring error;
    // A refused name is told as a folder that could not be made, naming the folder the application
    // would have had, and createApp is not called.
    if (!isNewName(name)) {
        error = L"创建目录" + options_.bundleLocation() + L"/" + name + L"/" + name + L"失败";
        designerDialogs().information(L"信息", error);
        return RESULT_OK;
    }
    // `error` is filled by the creator and shown as it is when the creation fails.
    if (callProcedure(appCreator_.component(), "createApp", type, name, path, params, error) !=
        RESULT_OK) {
        designerDialogs().information(L"信息", error);
        return RESULT_OK;
    }
    // When an editor or the manager refuses to close, the new application already exists on disk.
    // The text therefore says it was made, and the new solution is not opened over the old one.
    if (flags_.solutionOpen && closeSolution() != RESULT_OK) {
        designerDialogs().information(L"信息",
                                      L"解决方案" + name + L"已创建, 当前解决方案未能关闭");
        return RESULT_OK;
    }
    if (!console) {
        // openSolutionUrl returns nothing, so the flag tells the outcome: closeSolution cleared it
        // above, and if it is set afterwards the new solution is open. The recent entry takes
        // currentSolutionFile_, the resolved absolute path.
        openSolutionUrl(solutionFile);
        // Made here, it is offered again among the recent solutions as a new solution is.
        if (flags_.solutionOpen) {
            addRecent(RecentLists::Kind::Solutions, name, currentSolutionFile_, std::wstring());
        }
    }
    // The application's name occurs twice in its folder: "E:/bundles" and "demo" give
    // "E:/bundles/demo/demo". It is shown for console applications too, whose solution is not
    // opened here.
    const std::wstring folder = options_.bundleLocation() + L"/" + name + L"/" + name;
    if (!designerDialogs().openFolder(folder)) {
        designerDialogs().information(L"信息", L"未能打开文件夹：" + folder);
    }
    return RESULT_OK;
}

// One dialog serves both making and importing a project; its "operation" value decides which
// manager call runs, and a value other than "new" or "import" ends the command quietly.
RESULT DesignerApplicationImpl::newProject() {
    data::Record in;
    in.setValueByName("worklocation", options_.projectLocation());
    data::Record out;
    if (!designerDialogs().runDialog(this, newProjectModule_,
                                     L":lib/atelix/工程管理视图/新建J+工程.jm", L"新建J+工程",
                                     false, in, out)) {
        return RESULT_OK;
    }
    std::wstring name;
    std::wstring operation;
    out.getValueByName("name", name);
    out.getValueByName("operation", operation);
    IProjectManager* manager = managerIn(projectManager_.component());
    if (manager == nullptr || (operation != L"new" && operation != L"import")) return RESULT_OK;
    std::wstring message;
    // The name rule holds for a new project; an import passes the dialog's name to the manager
    // unchecked by isNewName.
    if (operation == L"new" && !isNewName(name)) {
        designerDialogs().message(L"警告", refusedNameText(L"J+工程", name));
        return RESULT_OK;
    }
    const RESULT result = operation == L"new" ? manager->newProject(name, message)
                                              : manager->importProject(name, message);
    // A refusal the manager gives no reason for still says what failed.
    if (result != RESULT_OK) {
        designerDialogs().message(L"警告",
                                  message.empty() ? L"创建J+工程" + name + L"失败。" : message);
    }
    return RESULT_OK;
}

// Unlike newProject, this reports a cancelled dialog or a failed opening to its caller as
// RESULT_NONE.
RESULT DesignerApplicationImpl::addProject() {
    std::wstring path;
    if (!designerDialogs().openFile(tr(kTranslationSection, std::wstring(L"添加J+工程")),
                                    options_.projectLocation(), L"J+工程(*.kprj)", path)) {
        return RESULT_NONE;
    }
    IProjectManager* manager = managerIn(projectManager_.component());
    std::wstring message;
    if (manager != nullptr && manager->openProject(path, message) == RESULT_OK) return RESULT_OK;
    designerDialogs().message(L"错误", message);
    return RESULT_NONE;
}

RESULT DesignerApplicationImpl::openFile() {
    if (options_.solutionLocation().empty()) {
        designerDialogs().message(L"错误", kNoLocationText);
        return RESULT_OK;
    }
    // The first use starts in the solution location; later ones start in the folder of the file
    // chosen last, which is remembered even if the workbench then fails to open it.
    if (lastFileFolder_.empty()) lastFileFolder_ = options_.solutionLocation();
    std::wstring path;
    if (!designerDialogs().openFile(
            tr(kTranslationSection, std::wstring(L"打开文件")), lastFileFolder_,
            L"J+ Module (*.jm);;Text files (*.txt);;Record files (*.rec);;All files (*.*)", path)) {
        return RESULT_OK;
    }
    const QFileInfo file(qtText(path));
    lastFileFolder_ = file.absolutePath().toStdWString();
    data::Record parameters;
    // The title keeps everything before the last dot and the suffix becomes the document type:
    // "main.page.jm" is opened as type "jm" with the title "main.page".
    parameters.setValueByName("title", file.completeBaseName().toStdWString());
    auto* workbench = workbench::IWorkbench::cast(workbench_.component());
    return workbench != nullptr
               ? workbench->openDocument(file.suffix().toStdWString(), path, parameters)
               : RESULT_NONE;
}

// The editors go first because closing them can be refused; then the manager lets go of the
// solution, and only after both succeed does this object change its own state. Callers rely on
// RESULT_NONE meaning that currentSolutionFile_ and the flags still describe an open solution.
RESULT DesignerApplicationImpl::closeSolution() {
    auto* workbench = workbench::IWorkbench::cast(workbench_.component());
    if (workbench == nullptr || workbench->closeAllEditors(true) != RESULT_OK) return RESULT_NONE;
    IProjectManager* manager = managerIn(projectManager_.component());
    if (manager == nullptr || manager->closeSolution() != RESULT_OK) return RESULT_NONE;
    currentSolutionFile_.clear();
    removeDebugToolBar();
    callProcedure(debugViewHelper_.component(), "reset");
    // The editors were closed above, so the flags are cleared together here and updateActions runs
    // once for all of them.
    flags_.editorOpen = false;
    flags_.solutionOpen = false;
    flags_.anyEditorModified = false;
    updateActions();
    return RESULT_OK;
}

RESULT DesignerApplicationImpl::openSolutionWithDialog() {
    if (options_.solutionLocation().empty()) {
        designerDialogs().message(L"错误", kNoLocationText);
        return RESULT_OK;
    }
    if (lastSolutionFolder_.empty()) lastSolutionFolder_ = options_.solutionLocation();
    // The file is chosen first: a cancelled dialog leaves the open solution open.
    std::wstring path;
    // The dialog's filter does not bind what comes back, so the path is tested again as an
    // existing ".ksln" file before the open solution is touched.
    if (!designerDialogs().openFile(tr(kTranslationSection, std::wstring(L"打开解决方案")),
                                    lastSolutionFolder_, L"解决方案(*.ksln)", path) ||
        !isSolutionFile(path)) {
        return RESULT_NONE;
    }
    if (flags_.solutionOpen && closeSolution() != RESULT_OK) return RESULT_NONE;
    const QFileInfo file(qtText(path));
    // The folder is remembered before the manager is asked, so a solution that fails to open still
    // moves the dialog's starting folder.
    lastSolutionFolder_ = file.absolutePath().toStdWString();
    const std::wstring name = file.completeBaseName().toStdWString();
    IProjectManager* manager = managerIn(projectManager_.component());
    std::wstring message;
    if (manager == nullptr || manager->openSolution(path, message) != RESULT_OK) {
        designerDialogs().message(L"错误", message);
        return RESULT_NONE;
    }
    addRecent(RecentLists::Kind::Solutions, name, path, std::wstring());
    enterSolution(path);
    return RESULT_OK;
}

// The way in for solutions not chosen in the file dialog: recent entries, the project-open
// notification and a freshly made application. An unresolvable url is ignored without a message,
// and the recent list is left to the caller.
void DesignerApplicationImpl::openSolutionUrl(const std::wstring& url) {
    std::wstring path;
    if (url.empty() || !getResourceUrl(url, path, true) || !isSolutionFile(path)) return;
    // Made absolute so that it can be compared with currentSolutionFile_ and later be stored there
    // in the same form.
    path = QFileInfo(qtText(path)).absoluteFilePath().toStdWString();
    if (flags_.solutionOpen) {
        // Asking for the solution that is already open changes nothing, so its editors stay as
        // they are.
        if (path == currentSolutionFile_) return;
        if (closeSolution() != RESULT_OK) return;
    }
    const QFileInfo file(qtText(path));
    lastSolutionFolder_ = file.absolutePath().toStdWString();
    IProjectManager* manager = managerIn(projectManager_.component());
    std::wstring message;
    if (manager == nullptr || manager->openSolution(path, message) != RESULT_OK) {
        // The previous solution is closed by now; a failure here leaves none open.
        designerDialogs().message(L"错误", message);
        return;
    }
    enterSolution(path);
}

// Opens the document behind one node of the solution tree. It needs the tree view that
// layoutPerspective stored; before that, or after the view has gone, the result is RESULT_NONE.
RESULT DesignerApplicationImpl::openProjectNode(const std::string& key) {
    IComponent* treeView = projectTreeView_.get();
    if (treeView == nullptr) return RESULT_NONE;
    BTree tree;
    if (callProcedure(treeView, "getTree", tree) != RESULT_OK) return RESULT_NONE;
    // `node` is a reference obtained from the local `tree`, so `tree` must stay alive until the
    // last value is read.
    const BTree& node = tree.find(key);
    if (!node.isValid()) return RESULT_NONE;
    // Starting at -1 keeps a node without a type apart from the accepted value 1; nodes of other
    // types are not opened.
    int type = -1;
    if (!node.getValue(L"nodetype", type) || type != 1) return RESULT_NONE;
    std::wstring name;
    std::wstring url;
    std::wstring resourceType;
    node.getValue(L"name", name);
    node.getValue(L"resourceurl", url);
    node.getValue(L"resourcetype", resourceType);
    // The file enters the recent list before the workbench is asked, so it is listed even when the
    // opening fails.
    addRecent(RecentLists::Kind::Files, name, url, resourceType);
    data::Record parameters;
    parameters.setValueByName("title", name);
    auto* workbench = workbench::IWorkbench::cast(workbench_.component());
    return workbench != nullptr ? workbench->openDocument(resourceType, url, parameters)
                                : RESULT_NONE;
}

// Answers the project-open notification. An empty path is ignored, and the result is RESULT_OK
// whatever became of the opening.
RESULT DesignerApplicationImpl::onProjectOpen(const data::Record& record) {
    std::wstring path;
    record.getValueByName("path", path);
    if (!path.empty()) openSolutionUrl(path);
    return RESULT_OK;
}

void DesignerApplicationImpl::showAbout() {
    // The module is made on first use and kept for later calls until the destructor releases it.
    // After a failed creation the next call tries again.
    if (!aboutModule_.isValid()) {
        aboutModule_ = createComponent(std::string(":lib/atelix/帮助/关于.jm"), nullptr);
        if (!aboutModule_.isValid()) return;
    }
    IComponent* module = aboutModule_.component();
    // Both calls run before every showing, not just after the creation, so a kept module is
    // started anew each time.
    callProcedure(module, "activeModule");
    callProcedure(module, "runModule");
    int result = 0;
    pxl::execModuleDialog(module, nullptr, result);
}

}  // namespace kiv::designer
