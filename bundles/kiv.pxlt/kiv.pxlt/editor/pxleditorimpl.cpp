/*
 * Implements a drawing editor for the workbench by creating a document, an edit widget, a focus
 * unit and a user interface definition and passing calls between them. Opening goes through the
 * edit widget, which is given the document beforehand; saving commits the script text and then
 * calls the document. User actions all arrive in onAction, which looks up their index and either
 * runs a view action from a table or handles them itself. updateActions works the other way and
 * copies the view's state into the checks and enabled flags. The parts must be created before the
 * tool bar and actions that refer to them.
 */
#include "kiv.pxlt/editor/pxleditorimpl.h"

#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include <QApplication>
#include <QCursor>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.pxl/moduledialog.h"
#include "kiv.pxl/screenrunner.h"
#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/editor/luascriptor.h"
#include "kiv.pxlt/editor/pxleditwidgetimpl.h"
#include "kiv.pxlt/editor/pxlwidget.h"
#include "kiv.pxlt/ids.h"
#include "kiv.pxlt/ipxlutil.h"
#include "kiv.pxlt/support/editordialogs.h"
#include "kiv.workbench/iui.h"
#include "kiv.workbench/iworkbench.h"
#include "kiv/base/nativepath.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/feature.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcepath.h"
#include "kivdeploy/programlauncher.h"
#include "kx/file/pxlfile.h"
#include "kx/model/model.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "kx/view/viewhandles.h"

namespace kiv::pxlt {

namespace {

constexpr const char* kToolBarName = "kiv.pxlt.pxleditor.toolbar.editor";
constexpr const wchar_t* kUndoRedoModule = L":lib/pxlt/属性视图/撤销重做.jm";
constexpr const wchar_t* kImageModule = L":lib/pxlt/工作台/存为图片.jm";
constexpr const char* kRunnerProgram = "ksui_runner";

struct ActionRow {
    // Ties button and action together: createToolBar adds the item and createActions the action
    // under this same id.
    const char* id;
    const wchar_t* label;
    const char* icon;
};

// In the order of EditorAction.
constexpr ActionRow kActionRows[kEditorActionCount] = {
    {"kiv.pxlt.pxleditor.copy", L"拷贝", ":lib/pxlt/icon/copy.png"},
    {"kiv.pxlt.pxleditor.paste", L"粘贴", ":lib/pxlt/icon/paste.png"},
    {"kiv.pxlt.pxleditor.undo", L"撤销", ":lib/pxlt/icon/undo.png"},
    {"kiv.pxlt.pxleditor.redo", L"重做", ":lib/pxlt/icon/redo.png"},
    {"kiv.pxlt.pxleditor.undoredolist", L"撤销历史", ":lib/pxlt/icon/展开.png"},
    {"kiv.pxlt.pxleditor.delete", L"删除", ":lib/pxlt/icon/delete.png"},
    {"kiv.pxlt.pxleditor.fullscreen", L"满屏", ":lib/pxlt/icon/fullscreen.png"},
    {"kiv.pxlt.pxleditor.fullpagesize", L"按页面缩放", ":lib/pxlt/icon/fullpagesize.png"},
    {"kiv.pxlt.pxleditor.fullpagecontent", L"按内容缩放", ":lib/pxlt/icon/fullpagecontent.png"},
    {"kiv.pxlt.pxleditor.originalsize", L"1:1尺寸", ":lib/pxlt/icon/originalsize.png"},
    {"kiv.pxlt.pxleditor.zoomwindow", L"窗口缩放", ":lib/pxlt/icon/zoomwindow.png"},
    {"kiv.pxlt.pxleditor.selectmode", L"选择模式", ":lib/pxlt/icon/selectmode.png"},
    {"kiv.pxlt.pxleditor.anchormode", L"夹点模式", ":lib/pxlt/icon/anchormode.png"},
    {"kiv.pxlt.pxleditor.brushmode", L"填充模式", ":lib/pxlt/icon/brushmode.png"},
    {"kiv.pxlt.pxleditor.antialias", L"反走样", ":lib/pxlt/icon/antialias.png"},
    {"kiv.pxlt.pxleditor.bindmode", L"绑定模式", ":lib/pxlt/icon/bindmode.png"},
    {"kiv.pxlt.pxleditor.importsvg", L"导入svg", ":lib/pxlt/icon/import.png"},
    {"kiv.pxlt.pxleditor.pxlpreview", L"预览", ":lib/pxlt/icon/preview.png"},
    {"kiv.pxlt.pxleditor.saveimage", L"保存图片", ":lib/pxlt/icon/saveimage.png"},
    {"kiv.pxlt.pxleditor.option", L"pxl选项", ":lib/pxlt/icon/config.png"},
};

// The tool bar in order; a negative entry is a separator, numbered from s1.
constexpr int kToolBarItems[] = {kActCopy,
                                 kActPaste,
                                 kActUndo,
                                 kActRedo,
                                 kActUndoRedoList,
                                 kActDelete,
                                 -1,
                                 kActFullPageSize,
                                 kActFullPageContent,
                                 kActOriginalSize,
                                 kActZoomWindow,
                                 -2,
                                 kActAntialias,
                                 -3,
                                 kActImportSvg,
                                 kActPreview,
                                 kActSaveImage,
                                 -4,
                                 kActOption,
                                 -5,
                                 kActSelectMode,
                                 kActAnchorMode,
                                 kActBrushMode};

// The view actions of the plain actions.
struct ViewActionRow {
    int action;
    kx::ViewActionType type;
};
// onAction tries this table first and runs a match without an argument. Copy is not in it because
// it is run with an empty variable instead of none, so it has its own case in the switch.
constexpr ViewActionRow kViewActions[] = {
    {kActPaste, kx::VA_PASTE},
    {kActUndo, kx::VA_UNDO},
    {kActRedo, kx::VA_REDO},
    {kActDelete, kx::VA_DELETE},
    {kActFullScreen, kx::VA_FULLSCREEN},
    {kActFullPageSize, kx::VA_ZOOM_PAGE},
    {kActFullPageContent, kx::VA_ZOOM_CONTENT},
    {kActOriginalSize, kx::VA_ONE_TO_ONE},
    {kActZoomWindow, kx::VA_ZOOM_WINDOW},
    {kActOption, kx::VA_OPTIONS},
};

bool bindModeShown(int kind) {
    // Kinds 0 and 255 get no bind button. createActions has only the lower bound, so from 255 on
    // the action exists without a button.
    return kind >= 1 && kind <= 254;
}

bool fileExists(const std::wstring& path) {
    std::error_code error;
    // The error_code overload turns a path that can't be examined into false instead of an
    // exception.
    return !path.empty() && std::filesystem::is_regular_file(nativePath(path), error);
}

std::wstring absolutePath(const std::wstring& path) {
    std::error_code error;
    // A relative path is taken from the current directory, and parts such as "a/.." are then
    // removed textually, without looking at the disk. If this fails the path is returned as it
    // came.
    const std::filesystem::path made = std::filesystem::absolute(nativePath(path), error);
    return error ? path : widePath(made.lexically_normal());
}

// The suggested picture name: the file name without its complete suffix.
std::wstring pictureBaseName(const std::wstring& path) {
    const std::wstring name = widePath(nativePath(path).filename());
    // The search is for the first dot, not the last: "plan.v2.pxl" gives "plan".
    const size_t dot = name.find(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

}  // namespace

PXLEditorImpl::PXLEditorImpl(MetaObject* meta, IComponent* parent) : data_("data") {
    plugs_.slot(application_, workbench::IApplication::kInterfaceId);
    // The runtime data comes before initialize, which passes this object as a parent and hands out
    // its handle.
    runtimeData().create(meta, this, parent, true);
    workbench_ = createComponent(std::string("kiv.workbench.Workbench"), nullptr);
    initialize();
}

PXLEditorImpl::~PXLEditorImpl() {
    // The connected lambda captures this and was given no context object, so Qt would not drop it
    // when this editor goes. Breaking it first keeps a later save signal from calling into a
    // destroyed editor.
    QObject::disconnect(scriptSave_);
    // The view is closed while the edit widget that leads to it still exists.
    closeView();
    plugs_.unplugAll();
    runtimeData().release();
    // The focus unit is a child: it went with the runtime data.
    focusUnit_.____detach(false);
}

void PXLEditorImpl::closeView() {
    // Does nothing when the edit widget was never created.
    if (PXLWidget* ui = widget()) ui->view()->close();
}

void PXLEditorImpl::initialize() {
    // The edit widget comes with its Qt widget.
    editWidget_ = createComponent(std::string(kEditWidgetClass), nullptr);
    document_ = createComponent(std::string(kFileClass), nullptr);
    documentObject_ = dynamic_cast<PXLFileImpl*>(document_.component());
    if (auto* file = IPXLFile::cast(document_.component())) file->setOwner(this);
    // The widget gets its file here, before anything can be opened, as setDocumentUrl loads
    // through the widget and not through the document.
    if (auto* edit = dynamic_cast<PXLEditWidgetImpl*>(editWidget_.component())) {
        edit->setFile(documentObject_);
    }
    focusUnit_ = createComponent(std::string("kiv.gui.FocusUnit"), this);
    if (auto* unit = gui::IFocusUnit::cast(focusUnit_.component())) {
        unit->setWidget(editWidget_.component());
        // Events of the focus unit are directed to this editor by handle.
        unit->setEventHandler(handle());
    }
    if (PXLWidget* ui = widget()) {
        // Saving from the script editor takes the same way as any other save, so the script is
        // committed before the file is written.
        scriptSave_ =
            QObject::connect(ui->scriptEditor(), &LuaScriptor::saveRequested, [this] { save(); });
    }
    // Both calls below look up this component. createActions also reads the antialias state from
    // the widget, which therefore has to exist by now.
    uiDefine_ = createComponent(std::string("kiv.gui.UiDefine"), nullptr);
    createToolBar();
    createActions();
}

void PXLEditorImpl::createToolBar() {
    auto* define = gui::IUiDefine::cast(uiDefine_.component());
    auto* resource = gui::IResource::cast(define != nullptr ? define->resource() : nullptr);
    IComponent* made = nullptr;
    // Without a resource or a definition there is no tool bar, but the actions are still created
    // and work through action().
    if (resource == nullptr || resource->createToolBarDefine(kToolBarName, made) != RESULT_OK)
        return;
    auto* toolBar = gui::IToolBarDefine::cast(made);
    if (toolBar == nullptr) return;
    const int kind = designerKind();
    auto addAction = [&](int which) {
        const std::string id = kActionRows[which].id;
        toolBar->addActionItem(id, toWString(id), std::string());
    };
    for (int item : kToolBarItems) {
        if (item < 0) {
            // An entry of -3 becomes the separator "s3"; the names differ because each negative
            // number occurs once in the table.
            toolBar->addSeparator("s" + std::to_string(-item));
        } else {
            addAction(item);
        }
    }
    // Appended after the fixed items, which end with the select, anchor and brush modes, so it
    // joins that group without a separator.
    if (bindModeShown(kind)) addAction(kActBindMode);
}

void PXLEditorImpl::createActions() {
    const int kind = designerKind();
    for (int i = 0; i < kEditorActionCount; ++i) {
        // The slot stays invalid for kind 0. This is why the bind action is tested with
        // actionValid before use.
        if (i == kActBindMode && kind < 1) continue;
        Action& made = actions_[i];
        // All actions share one handler, which tells them apart by comparing the trigger with the
        // array.
        made.create(kActionRows[i].id, kActionRows[i].label, this, "onAction");
        made.setIconId(kActionRows[i].icon);
    }
    // Nothing has been copied or changed yet. updateActions enables them once the view reports
    // that they are possible.
    for (int disabled : {kActPaste, kActUndo, kActRedo}) actions_[disabled].setEnabled(false);
    for (int checkable :
         {kActSelectMode, kActAnchorMode, kActBrushMode, kActAntialias, kActBindMode}) {
        if (!actions_[checkable].actionValid()) continue;
        actions_[checkable].setCheckable(true);
        // Select mode and antialiasing start checked, the other three unchecked.
        actions_[checkable].setChecked(checkable == kActSelectMode || checkable == kActAntialias);
    }
    // The check starts from what the view does.
    if (PXLWidget* ui = widget()) actions_[kActAntialias].setChecked(ui->pxlView()->antialias());
    if (auto* define = gui::IUiDefine::cast(uiDefine_.component())) {
        for (Action& made : actions_) {
            if (made.actionValid()) define->addAction(&made);
        }
    }
}

Action* PXLEditorImpl::action(int which) {
    // An index outside the table and an action that was never made, such as bind mode for kind 0,
    // both give null.
    if (which < 0 || which >= kEditorActionCount || !actions_[which].actionValid()) return nullptr;
    return &actions_[which];
}

PXLWidget* PXLEditorImpl::widget() const {
    // Null when the component could not be created or is of another class. The methods here test
    // for that and then do nothing or return an empty value.
    auto* edit = dynamic_cast<PXLEditWidgetImpl*>(editWidget_.component());
    return edit != nullptr ? edit->pxlWidget() : nullptr;
}

QPxlView* PXLEditorImpl::pxlView(IComponent* editor) {
    // Accepts any component: null or an editor of another class fails the cast and yields a null
    // view.
    auto* typed = dynamic_cast<PXLEditorImpl*>(editor);
    PXLWidget* ui = typed != nullptr ? typed->widget() : nullptr;
    return ui != nullptr ? ui->pxlView() : nullptr;
}

void PXLEditorImpl::getSelection(IComponent* editor, std::vector<kx::DbObjectReader>& out) {
    auto* typed = dynamic_cast<PXLEditorImpl*>(editor);
    // For any other component out is left as it was passed.
    if (PXLWidget* ui = typed != nullptr ? typed->widget() : nullptr) ui->getSelection(out);
}

// --- kiv::IComponent ---------------------------------------------------------------------------

uint64_t PXLEditorImpl::owner() const {
    return editWidget_.owner();
}

IComponent* PXLEditorImpl::getPlug(const std::string& name) {
    if (name == "PXLFile") return document_.component();
    if (name == "uiDefine") return uiDefine_.component();
    if (name == "focusUnit") return focusUnit_.component();
    if (name == "application") return application_.component();
    return nullptr;
}

RESULT PXLEditorImpl::onRunLater(const std::list<data::Variant>&) {
    // Several queued calls can share one command. The first takes it, and the rest find the string
    // empty and return.
    if (pendingCommand_.empty()) return RESULT_OK;
    const std::string command = std::move(pendingCommand_);
    // A moved-from string has no guaranteed content, so it is cleared explicitly. Doing this
    // before the command runs lets that command queue another one without losing it here.
    pendingCommand_.clear();
    if (auto* edit = IPXLEditWidget::cast(editWidget_.component())) edit->runCommand(command);
    return RESULT_OK;
}

// --- kiv::pxlt::IPXLEditor ---------------------------------------------------------------------

RESULT PXLEditorImpl::title(std::wstring& out) {
    out = title_;
    return RESULT_OK;
}

RESULT PXLEditorImpl::documentType(std::wstring& out) {
    out = L"pxl";
    return RESULT_OK;
}

RESULT PXLEditorImpl::documentUrl(std::wstring& url, data::Record& data) {
    url = url_;
    data.copyFrom(data_);
    return RESULT_OK;
}

// An aliased url opens the file it resolves to, by its absolute path.
RESULT PXLEditorImpl::setDocumentUrl(const std::wstring& url, const data::Record& data) {
    url_ = url;
    // Address and title are taken over before the checks and remain after a failure, so the editor
    // can still name the file that was asked for. opened_ becomes true only after a successful
    // load.
    opened_ = false;
    data_.copyFrom(data);
    data.getValueByName("title", title_);
    std::wstring path;
    if (!getResourceUrl(url, path, true) || !fileExists(path)) {
        editorDialogs().warn(url + L"文件不存在!");
        return RESULT_NONE;
    }
    path = absolutePath(path);
    // The format is tested before loading, so a binary file is refused with its own message and
    // never reaches the edit widget.
    if (kx::getPxlFileFormat(path) == kx::PXL_BINARY) {
        editorDialogs().warn(url + L"文件为二进制，不能打开!");
        return RESULT_NONE;
    }
    auto* edit = IPXLEditWidget::cast(editWidget_.component());
    if (edit == nullptr || edit->loadFile(path) != RESULT_OK) {
        editorDialogs().warn(url + L"文件打开失败!");
        return RESULT_NONE;
    }
    opened_ = true;
    return RESULT_OK;
}

RESULT PXLEditorImpl::iconId(std::string&) {
    // The argument is left untouched: success here does not mean that an icon was given.
    return RESULT_OK;
}

RESULT PXLEditorImpl::isChanged(bool& out) {
    auto* file = IPXLFile::cast(document_.component());
    return file != nullptr ? file->isChanged(out) : RESULT_NONE;
}

RESULT PXLEditorImpl::isCloseable(bool& out) {
    // Closing is never refused here, not even with unsaved changes; those are reported by
    // isChanged.
    out = true;
    return RESULT_OK;
}

RESULT PXLEditorImpl::tooltip(std::wstring& out) {
    out = url_;
    std::wstring path;
    // Only an address starting with a colon is an alias and gets the resolved path as a second
    // line. The empty test must come first, as front() of an empty string is undefined.
    if (!url_.empty() && url_.front() == L':' && getResourceUrl(url_, path, true)) {
        out += L"\n" + path;
    }
    return RESULT_OK;
}

RESULT PXLEditorImpl::runCommandLater(const std::string& command) {
    // There is one slot only: a second command given before the first has run replaces it.
    pendingCommand_ = command;
    // The value carries no meaning, since onRunLater ignores its arguments and reads the pending
    // command instead.
    const data::Variant item(0);
    add_runlater(this, &item);
    return RESULT_OK;
}

RESULT PXLEditorImpl::notifyEditorChanged() {
    auto* workbench = workbench::IWorkbench::cast(workbench_.component());
    auto* ui = workbench::IUi::cast(workbench != nullptr ? workbench->ui() : nullptr);
    if (ui != nullptr) ui->editorChanged(Feature("kiv.workbench.feature.Editor", this));
    // Succeeds without a workbench too, so a caller can't tell whether anyone was notified.
    return RESULT_OK;
}

RESULT PXLEditorImpl::showScriptSection(const data::Record& section) {
    auto* edit = IPXLEditWidget::cast(editWidget_.component());
    return edit != nullptr ? edit->showScriptSection(section) : RESULT_NONE;
}

RESULT PXLEditorImpl::setProjectPath(const std::wstring& path) {
    if (auto* file = IPXLFile::cast(document_.component())) file->setProjectPath(path);
    return RESULT_OK;
}

RESULT PXLEditorImpl::view(unsigned long long& out) {
    PXLWidget* ui = widget();
    // 0 stands for no view.
    out = ui != nullptr ? kx::viewHandle(ui->view()) : 0;
    return RESULT_OK;
}

RESULT PXLEditorImpl::reportSave(RESULT saved) {
    // The workbench is told after a failure as well, and before the warning, so its display is not
    // held up by the message. The result is passed on unchanged.
    notifyEditorChanged();
    if (saved != RESULT_OK) editorDialogs().warn(url_ + L"保存失败.");
    return saved;
}

RESULT PXLEditorImpl::save() {
    // Typed script text lives only in the editor until it is committed. Without this step the file
    // would be written with the older code.
    if (auto* edit = IPXLEditWidget::cast(editWidget_.component())) edit->commitScript();
    auto* file = IPXLFile::cast(document_.component());
    return reportSave(file != nullptr ? file->save() : RESULT_NONE);
}

RESULT PXLEditorImpl::saveAs() {
    if (auto* edit = IPXLEditWidget::cast(editWidget_.component())) edit->commitScript();
    auto* file = IPXLFile::cast(document_.component());
    if (file == nullptr) return reportSave(RESULT_NONE);
    // A new file under an alias goes to the alias's folder.
    std::wstring path;
    // Two ways of resolving the address are tried in turn, then the address itself is used. The
    // next line also covers a lookup that succeeds with an empty path.
    if (!getResourceUrl(url_, path, true) && !getAbsUrl(url_, path)) path = url_;
    if (path.empty()) path = url_;
    // saveAs takes no path, so the target has to be set in the document before it is called.
    file->setFileUrl(absolutePath(path));
    return reportSave(file->saveAs());
}

RESULT PXLEditorImpl::setDocumentUrlAndTitle(const std::wstring& url, const std::wstring& title) {
    // Changes only the two strings; no file is loaded, moved or renamed.
    url_ = url;
    title_ = title;
    return RESULT_OK;
}

// --- actions -----------------------------------------------------------------------------------

RESULT PXLEditorImpl::onAction(Action* trigger) {
    PXLWidget* ui = widget();
    // The trigger is checked for being alive before it is compared with the actions below.
    if (ui == nullptr || trigger == nullptr || !Action::isLive(trigger)) return RESULT_OK;
    QPxlView& drawing = *ui->pxlView();
    kx::View& view = drawing.kxview();
    int which = -1;
    // The search stops at the first match. A foreign trigger leaves -1, which fits no table row
    // and no case, so the call ends without effect.
    for (int i = 0; i < kEditorActionCount && which < 0; ++i) {
        if (actions_[i].actionValid() && actions_[i].is(trigger)) which = i;
    }
    for (const ViewActionRow& row : kViewActions) {
        if (row.action == which) {
            view.runAction(row.type, kx::Variable::none());
            return RESULT_OK;
        }
    }
    switch (which) {
        case kActCopy:
            view.runAction(kx::VA_COPY, kx::Variable());
            break;
        case kActUndoRedoList:
            showUndoRedoList();
            break;
        case kActSelectMode:
            switchMode(which, "SelectEditor");
            break;
        case kActAnchorMode:
            switchMode(which, "GripEditor");
            break;
        case kActBrushMode:
            switchMode(which, "FillEditor");
            break;
        case kActBindMode:
            switchMode(which, "BindEditor");
            break;
        case kActAntialias:
            toggleAntialias(drawing);
            break;
        case kActImportSvg:
            // The import is started by command name and not by an action type, so it can't be
            // listed in kViewActions.
            view.runCommand("import_svg", false, kx::Data::none());
            break;
        case kActPreview:
            preview(drawing);
            break;
        case kActSaveImage:
            saveImage();
            break;
        default:
            break;
    }
    return RESULT_OK;
}

void PXLEditorImpl::switchMode(int which, const char* editorName) {
    for (int mode : {kActSelectMode, kActAnchorMode, kActBrushMode, kActBindMode}) {
        // Checks one mode and unchecks the others, so the group behaves like radio buttons. The
        // bind action is skipped when it was never made.
        if (actions_[mode].actionValid()) actions_[mode].setChecked(mode == which);
    }
    if (PXLWidget* ui = widget()) {
        // updateActions compares the view's editor name with the same strings, so a name changed
        // here must be changed there too.
        ui->view()->runAction(kx::VA_EDITOR, kx::Variable(std::string(editorName)));
    }
}

// The action follows the view's own state, so the first trigger always flips the view.
void PXLEditorImpl::toggleAntialias(QPxlView& view) {
    const bool was = view.antialias();
    actions_[kActAntialias].setChecked(!was);
    view.setAntialias(!was);
}

void PXLEditorImpl::updateActions(kx::View& view) {
    kx::Variable current;
    std::string name;
    // For the editor type the answer is the name placed in the variable; for the types further
    // down only the returned flag counts. If no name is delivered the string stays empty and the
    // mode checks go off.
    view.getActionStatus(kx::VA_EDITOR, current);
    current.get(name);
    actions_[kActSelectMode].setChecked(name == "SelectEditor");
    actions_[kActAnchorMode].setChecked(name == "GripEditor");
    actions_[kActBrushMode].setChecked(name == "FillEditor");
    if (bindModeShown(designerKind()) && actions_[kActBindMode].actionValid()) {
        actions_[kActBindMode].setChecked(name == "BindEditor");
    }
    const std::pair<int, kx::ViewActionType> states[] = {{kActCopy, kx::VA_COPY},
                                                         {kActPaste, kx::VA_PASTE},
                                                         {kActDelete, kx::VA_DELETE},
                                                         {kActUndo, kx::VA_UNDO},
                                                         {kActRedo, kx::VA_REDO}};
    // Only these five follow the view's status. The zoom, preview and export actions stay enabled
    // as they were created.
    for (const auto& [which, type] : states) {
        actions_[which].setEnabled(view.getActionStatus(type, kx::Variable::none()));
    }
}

// The list's module is made on first use and kept until the editor goes.
void PXLEditorImpl::showUndoRedoList() {
    if (!undoRedoModule_.isValid()) {
        undoRedoModule_ = createComponent(std::wstring(kUndoRedoModule), nullptr);
    }
    Feature module("kiv.common.feature.Module", undoRedoModule_.component());
    if (!module.isValid()) return;
    // The list reads the document's undo steps and moves its history through the plug.
    if (documentObject_ != nullptr) {
        // Repeated on every call, since the module outlives the dialog while the plug is what
        // gives it its document.
        undoRedoModule_.component()->installPlugToSlot("PXLFile", documentObject_);
    }
    Feature list("kiv.pxlt.feature.ObjectTreeViewModule", module.component());
    if (list.isValid()) {
        // The editor's own handle is only a fallback; normally the list gets the handle of the
        // document object.
        unsigned long long document = handle();
        if (documentObject_ != nullptr) document = documentObject_->handle();
        callProcedure(list.component(), "setFile", document);
    }
    // The file is set before the module is activated and run, and the dialog comes last, so the
    // list has its document when it appears. The dialog's result is not used.
    callProcedure(module.component(), "activeModule");
    callProcedure(module.component(), "runModule");
    int result = 0;
    pxl::execModuleDialog(module.component(), nullptr, result);
}

// Kinds 1 and 2 hand the preview to the screen-project designer; the others start the screen
// runner of the program folder with an argument vector.
void PXLEditorImpl::preview(QPxlView& view) {
    Component util(createComponent(std::string(kPxlUtilClass), nullptr));
    auto* pxlUtil = IPxlUtil::cast(util.component());
    int kind = 0;
    if (pxlUtil == nullptr || pxlUtil->getAppType(kind) != RESULT_OK) return;
    auto* file = IPXLFile::cast(document_.component());
    std::wstring path;
    // A document without a path has nothing to hand over, so no preview starts.
    if (file == nullptr || file->fileUrl(path) != RESULT_OK || path.empty()) return;
    std::replace(path.begin(), path.end(), L'\\', L'/');
    bool antialias = view.antialias();
    if (kind == 1 || kind == 2) {
        // The first slot holds the number of values, here three, and the rest are addresses of
        // local variables. They are valid only during sendEvent, so a receiver must copy what it
        // wants to keep.
        void* args[] = {ProcArgs::countSlot(3), &kind, &path, &antialias};
        runtimeData().sendEvent(EventId(kPxlRunSignal, kPxlRunKey), args);
        return;
    }
    const std::string program = deploy::platform::programPath(kRunnerProgram);
    if (program.empty()) return;
    const pxl::LibraryFolders folders = pxl::currentLibraryFolders();
    // The runner is a separate program and gets the drawing as a path, so it shows the file on
    // disk without unsaved edits. Each value is an element of its own, which keeps a path with
    // spaces in one piece.
    deploy::platform::startProgram({program, "-f", toString(path), "-t", "pxlt", "-a",
                                    antialias ? "1" : "0", "-kivlib", toString(folders.kivLib),
                                    "-pxllib", toString(folders.pxlLib), "-pxlsys",
                                    toString(folders.pxlSys)});
}

// A size above the cap on either side is refused with a message and writes nothing.
void PXLEditorImpl::saveImage() {
    PXLWidget* ui = widget();
    std::wstring path;
    std::wstring baseName;
    std::wstring folder;
    auto* file = IPXLFile::cast(document_.component());
    if (file != nullptr && file->fileUrl(path) == RESULT_OK && !path.empty()) {
        baseName = pictureBaseName(path);
        // The picture goes beside the drawing unless the user picks another folder.
        if (nativePath(path).is_absolute()) folder = widePath(nativePath(path).parent_path());
    }
    if (!imageModule_.isValid())
        imageModule_ = createComponent(std::wstring(kImageModule), nullptr);
    Feature module("kiv.common.feature.Module", imageModule_.component());
    if (ui == nullptr || !module.isValid()) return;
    const kx::View::Page& page = ui->view()->page();
    Feature input("kiv.common.feature.InputOutput", module.component());
    // A module without this feature still opens, only without the suggested size, name and folder.
    if (input.isValid()) {
        data::Record values;
        values.setValueByName("width", static_cast<int>(page.size.width()));
        values.setValueByName("height", static_cast<int>(page.size.height()));
        values.setValueByName("filename", baseName + L".png");
        values.setValueByName("folder", folder);
        callProcedure(input.component(), "setModuleValue", values);
    }
    callProcedure(module.component(), "activeModule");
    callProcedure(module.component(), "runModule");
    int answer = 0;
    // Only the answer 1 goes on to write the picture; a dialog that fails or ends otherwise leaves
    // without a message.
    if (!pxl::execModuleDialog(module.component(), nullptr, answer) || answer != 1) return;
    data::Record chosen;
    callProcedure(module.component(), "getModuleValue", chosen);
    // The zeros matter: a size the module doesn't deliver is then caught by the test below instead
    // of being used uninitialised.
    int width = 0;
    int height = 0;
    std::wstring target;
    chosen.getValueByName("width", width);
    chosen.getValueByName("height", height);
    chosen.getValueByName("path", target);
    if (target.empty() || width <= 0 || height <= 0) return;
    // A side exactly at the cap is still accepted.
    if (width > kMaxImageSide || height > kMaxImageSide) {
        editorDialogs().inform(L"提示", L"图片尺寸过大.");
        return;
    }
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const bool written = ui->pxlView()->kxmodel().saveToImage(target, width, height);
    // Qt keeps override cursors on a stack, so each one set needs its restore. It comes before the
    // message, which would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    editorDialogs().inform(L"提示", target + (written ? L"保存成功." : L"保存失败."));
}

}  // namespace kiv::pxlt
