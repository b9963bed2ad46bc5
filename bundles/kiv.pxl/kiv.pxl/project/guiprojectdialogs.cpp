/*
 * Turns the project's questions to the user and its editor requests into calls by name on other
 * components. GuiProjectDialogs fills the new-name module, runs it modally and reads its answer
 * back; message and folder dialogs go to the dialog utility, and screen files come from a static
 * service. In these dialogs a failed call looks the same as a cancel: a no, an empty text or an
 * empty list. WorkbenchEditors passes document types and paths on to the workbench.
 */
#include "kiv.pxl/project/guiprojectdialogs.h"

#include "kiv.pxl/ids.h"
#include "kiv.pxl/moduledialog.h"
#include "kiv.pxl/procedurecall.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/feature.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/module/modulecreation.h"

namespace kiv::pxl {

namespace {

const wchar_t* const kNameModule = L":lib/pxl/pxl工程管理/新建文件.jm";
constexpr const char* kOpenFilesService = "kiv.gui.service.Dialog.openFiles";

}  // namespace

GuiProjectDialogs::GuiProjectDialogs(IComponent* owner, IComponent* dialogUtil)
    : owner_(owner), dialogUtil_(dialogUtil) {}

bool GuiProjectDialogs::askNewName(NameKind kind, const std::wstring& workingLocation,
                                   const std::wstring& folder, const std::wstring& extension,
                                   std::wstring& name) {
    // The module is kept for later questions, so each one sends its values anew. After a failed
    // creation the pointer stays null and the next question tries again.
    if (nameModule_ == nullptr) nameModule_ = createModule(std::wstring(kNameModule), owner_);
    if (nameModule_ == nullptr) {
        logWriteRecord(L"pxl", L"新建文件对话框模块不存在", 1);
        return false;
    }
    Feature values;
    // The attach serves only as a test that the module has the input/output feature; the calls
    // below go to the module itself.
    if (!hasModuleView(nameModule_) || !values.____attach(kInputOutputFeature, nameModule_)) {
        return false;
    }
    const bool file = kind == NameKind::File || kind == NameKind::FileRename;
    data::Record request;
    request.setValueByName("worklocation", workingLocation);
    request.setValueByName("path", folder);
    request.setValueByName("extend", extension);
    request.setValueByName("type", std::string(file ? "file" : "folder"));
    callProcedure(nameModule_, "setModuleValue", request);
    std::wstring title = file ? L"新建文件" : L"新建文件夹";
    // The later tests override the first title: FileRename counts as a file but is titled as a
    // rename, and Project is sent as type "folder" with its own title.
    if (kind == NameKind::FileRename || kind == NameKind::FolderRename) title = L"重命名";
    if (kind == NameKind::Project) title = L"新建工程";
    int result = 0;
    // Only result 1 goes on to read the answer; on any other, `name` keeps the caller's value.
    if (!execModuleDialog(nameModule_, &title, result) || result != 1) return false;
    data::Record answer;
    if (callProcedure(nameModule_, "getModuleValue", answer) != RESULT_OK) return false;
    return answer.getValueByName("name", name);
}

bool GuiProjectDialogs::confirm(const std::wstring& title, const std::wstring& text) {
    std::wstring t = title;
    std::wstring x = text;
    bool yes = false;
    return callProcedure(dialogUtil_, "question", t, x, yes) == RESULT_OK && yes;
}

void GuiProjectDialogs::warn(const std::wstring& title, const std::wstring& text) {
    std::wstring t = title;
    std::wstring x = text;
    callProcedure(dialogUtil_, "information", t, x);
}

std::vector<std::wstring> GuiProjectDialogs::chooseScreenFiles(const std::wstring& folder) {
    IComponent* parent = nullptr;
    std::wstring caption = L"导入组态画面文件";
    std::wstring start = folder;
    std::wstring filter = L"SCADA UI Files(*.pxl)";
    std::wstring selected;
    int options = 0;
    std::vector<std::wstring> files;
    // The first slot carries the argument count, 7, and the seven addresses follow. As void
    // pointers they get no type check, so count, order and types must be changed together.
    void* args[] = {
        ProcArgs::countSlot(7), &parent, &caption, &start, &filter, &selected, &options, &files};
    if (callStaticService(kOpenFilesService, args) != RESULT_OK) files.clear();
    return files;
}

std::wstring GuiProjectDialogs::chooseFolder(const std::wstring& folder) {
    return chooseDirectory(L"导入文件夹", folder);
}

std::wstring GuiProjectDialogs::chooseProjectFolder(const std::wstring& folder) {
    return chooseDirectory(L"打开工程", folder);
}

std::wstring GuiProjectDialogs::chooseDirectory(const std::wstring& title,
                                                const std::wstring& folder) {
    std::wstring caption = title;
    std::wstring start = folder;
    bool ok = false;
    std::wstring chosen;
    if (callProcedure(dialogUtil_, "getExistingDirectory", caption, start, ok, chosen) !=
            RESULT_OK ||
        !ok) {
        return std::wstring();
    }
    return chosen;
}

// The workbench is held as a reference to the caller's pointer, so a workbench set or cleared
// later is seen here; that pointer must outlive this object. The application is likewise asked for
// at each close.
WorkbenchEditors::WorkbenchEditors(IComponent*& workbench, std::function<IComponent*()> application)
    : workbench_(workbench), application_(std::move(application)) {}

bool WorkbenchEditors::closeEditor(const std::wstring& type, const std::wstring& path) {
    if (workbench_ == nullptr) return true;
    IComponent* application = application_ ? application_() : nullptr;
    std::wstring t = type;
    std::wstring u = path;
    Feature editor;
    // True means that no editor stands in the way, so a document without an open editor counts as
    // closed.
    if (callProcedure(workbench_, "requestGetEditor", application, t, u, editor) != RESULT_OK ||
        !editor.isValid()) {
        return true;
    }
    bool ask = true;
    return callProcedure(workbench_, "requestCloseEditor", editor, ask) == RESULT_OK;
}

bool WorkbenchEditors::openDocument(const std::wstring& type, const std::wstring& path,
                                    const std::wstring& title) {
    if (workbench_ == nullptr) {
        logWriteRecord(L"pxl", L"工作台不存在, 无法打开 " + path, 1);
        return false;
    }
    std::wstring t = type;
    std::wstring u = path;
    data::Record parameters;
    // The title travels in the parameter record, while type and path are arguments of their own.
    parameters.setValueByName("title", title);
    return callProcedure(workbench_, "openDocument", t, u, parameters) == RESULT_OK;
}

}  // namespace kiv::pxl
