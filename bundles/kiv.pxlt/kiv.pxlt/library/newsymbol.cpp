#include "kiv.pxlt/library/newsymbol.h"

#include <QFileInfo>
#include <QString>

#include "kiv.gui/dialog/idialogutil.h"
#include "kiv.pxl/moduledialog.h"
#include "kiv.pxlt/library/symbollistitems.h"
#include "kiv.pxlt/library/symbollists.h"
#include "kiv.pxlt/support/documentnames.h"
#include "kiv.workbench/iworkbench.h"
#include "kiv/base/textutils.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/module/modulecreation.h"
#include "kx/base/encoding.h"
#include "kx/base/resource.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"

namespace kiv::pxlt {

namespace {

constexpr const wchar_t* kNewSymbolModule = L":lib/pxlt/工作台/新建图元.jm";

void inform(const std::wstring& text) {
    Component dialogs = createComponent(std::string("kiv.gui.DialogUtil"), nullptr);
    if (auto* util = gui::IDialogUtil::cast(dialogs.component())) {
        util->information(L"提示", text);
    }
}

}  // namespace

void newDrawingContent(const std::wstring& name, kx::Data& content) {
    kx::Data& define = content.push("define");
    define.setValue("label", kx::toString(labelOfFileName(name)));
    define.setValue("autoname", true);
    define.setValue("prefix", "entity");
    content.push("interface");
    kx::Data offset("offset");
    offset.setValue("x", 512LL);
    offset.setValue("y", 384LL);
    content.push("content").setValue("offset", offset);
    content.push("script").setValue("type", "lua");
}

NewSymbolOutcome createSymbolFile(const std::wstring& folder, const std::wstring& name,
                                  std::wstring& path) {
    if (!isPlainFileName(name)) {
        return NewSymbolOutcome::BadName;
    }
    const std::wstring fileName = name + L".pxl";
    path = joinFolder(folder, fileName);
    if (QFileInfo::exists(QString::fromStdWString(path))) {
        return NewSymbolOutcome::Exists;
    }
    const std::wstring indexFile = joinFolder(folder, L"_lib.info");
    data::Record index("lib");
    if (QFileInfo::exists(QString::fromStdWString(indexFile)) &&
        !index.loadFromRecordFile(indexFile)) {
        return NewSymbolOutcome::IndexUnreadable;
    }
    kx::Data content("pxl");
    newDrawingContent(name, content);
    if (!kx::writePxlFile(path, content, kx::PXL_TEXT)) {
        return NewSymbolOutcome::WriteFailed;
    }
    data::Record& entry = index.push("pxl");
    entry.setValueByName("name", fileName);
    entry.setValueByName("label", name);
    return index.writeToRecordFile(indexFile) ? NewSymbolOutcome::Created
                                              : NewSymbolOutcome::WriteFailed;
}

void QLibListWidget::addPxl() {
    Component module = createModule(std::wstring(kNewSymbolModule), nullptr);
    Feature running("kiv.common.feature.Module", module.component());
    if (!running.isValid()) {
        module.release();
        return;
    }
    Feature values("kiv.common.feature.InputOutput", running.component());
    std::wstring libraryRoot;
    kx::getResourceUrl(L":lib", libraryRoot);
    const std::wstring folder = libraryRoot + L"/" + toWString(libID);
    data::Record input;
    input.setValueByName("pxlLibRoot", libraryRoot);
    input.setValueByName("libID", libID);
    if (values.isValid()) {
        callProcedure(values.component(), "setModuleValue", input);
    }
    callProcedure(running.component(), "activeModule");
    callProcedure(running.component(), "runModule");
    int result = 0;
    if (!pxl::execModuleDialog(running.component(), nullptr, result) || result != 1) {
        module.release();
        return;
    }
    data::Record answer;
    if (values.isValid()) {
        callProcedure(values.component(), "getModuleValue", answer);
    }
    module.release();
    // The file is made from the library folder and the checked name, never from "fullpath".
    std::wstring name;
    answer.getValueByName("fileName", name);
    std::wstring path;
    if (createSymbolFile(folder, name, path) != NewSymbolOutcome::Created) {
        inform(name + L"创建失败");
        return;
    }
    const QString entryPath =
        QString::fromStdString(libID) + QLatin1Char('/') + QString::fromStdWString(name + L".pxl");
    auto* item = new QLibListWidgetItem(QIcon(), QString::fromStdWString(name));
    item->setSizeHint(itemSize());
    item->setToolTip(entryPath);
    item->setData(LibPathRole, entryPath);
    item->setData(LibKindRole, QStringLiteral("pxl"));
    addItem(item);
    inform(name + L"创建成功");
    Component workbench = createComponent(std::string("kiv.workbench.Workbench"), nullptr);
    if (auto* bench = workbench::IWorkbench::cast(workbench.component())) {
        data::Record parameters;
        parameters.setValueByName("title", name);
        bench->openDocument(L"pxl", path, parameters);
    }
}

}  // namespace kiv::pxlt
