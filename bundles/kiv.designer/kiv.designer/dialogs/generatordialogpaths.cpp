#include "kiv.designer/dialogs/generatordialogpaths.h"

#include "kiv.designer/pathpickers.h"
#include "kiv.gui/input/ilineedit.h"
#include "kiv/runtime/config.h"

namespace kiv::designer {

namespace {

constexpr const char* kGeneratorLineEditInterface = "kiv.gui.ILineEdit";

void showInLineEdit(const PlugSlotS<IComponent>& slot, const std::wstring& text) {
    if (auto* lineEdit = gui::ILineEdit::cast(slot.get())) lineEdit->setText(text);
}

void readLineEdit(const PlugSlotS<IComponent>& slot, std::wstring& text) {
    if (auto* lineEdit = gui::ILineEdit::cast(slot.get())) lineEdit->text(text);
}

}  // namespace

GeneratorDialogPaths::GeneratorDialogPaths(const GeneratorDialogKind& kind, IComponent* owner)
    : kind_(kind),
      owner_(owner),
      fileLineEdit_(kind.fileSlot, owner),
      outputLineEdit_(kOutputSlot, owner) {
    plugs_.slot(fileLineEdit_, kGeneratorLineEditInterface)
        .heldOnly()
        .slot(outputLineEdit_, kGeneratorLineEditInterface)
        .heldOnly();
}

void GeneratorDialogPaths::createActions() {
    fileAction_ = createChoiceAction(owner_, kind_.fileChoice);
    outputAction_ = createChoiceAction(owner_, "onChoiceOutput");
}

void GeneratorDialogPaths::unplugAll() {
    fileLineEdit_.unplug();
    outputLineEdit_.unplug();
}

bool GeneratorDialogPaths::setFileLineEdit(IComponent* lineEdit) {
    plugs_.put(fileLineEdit_.name(), lineEdit);
    return true;
}

bool GeneratorDialogPaths::setOutputLineEdit(IComponent* lineEdit) {
    plugs_.put(outputLineEdit_.name(), lineEdit);
    return true;
}

bool GeneratorDialogPaths::clearFileLineEdit() {
    fileLineEdit_.unplug();
    return true;
}

bool GeneratorDialogPaths::clearOutputLineEdit() {
    outputLineEdit_.unplug();
    return true;
}

RESULT GeneratorDialogPaths::values(std::wstring& file, std::wstring& output) const {
    file = file_;
    output = output_;
    return RESULT_OK;
}

RESULT GeneratorDialogPaths::setValues(const std::wstring& file, const std::wstring& output) {
    file_ = file;
    output_ = output;
    show();
    return RESULT_OK;
}

RESULT GeneratorDialogPaths::accept() {
    readLineEdits();
    if (file_.empty() || output_.empty()) {
        pathPickers().question(L"错误", kind_.emptyMessage);
        return RESULT_NONE;
    }
    writePaths(true);
    return RESULT_OK;
}

RESULT GeneratorDialogPaths::saveSettings() {
    if (!kind_.savesSettings) return RESULT_OK;
    readLineEdits();
    writePaths(false);
    return RESULT_OK;
}

RESULT GeneratorDialogPaths::loadSettings() {
    readConfig(kind_.configName, settings_);
    settings_.getValueByName(kind_.fileKey, file_);
    settings_.getValueByName(kind_.outputKey, output_);
    show();
    return RESULT_OK;
}

RESULT GeneratorDialogPaths::chooseFile() {
    const std::wstring path = pathPickers().openFile(kind_.fileCaption, L".", kind_.fileFilter);
    if (!path.empty()) showInLineEdit(fileLineEdit_, path);
    return RESULT_OK;
}

RESULT GeneratorDialogPaths::chooseOutput() {
    const std::wstring path = pathPickers().chooseFolder(kind_.outputCaption);
    if (!path.empty()) showInLineEdit(outputLineEdit_, path);
    return RESULT_OK;
}

bool GeneratorDialogPaths::getPlugs(const std::string& name, std::vector<IComponent*>& out) const {
    return plugs_.getPlugs(name, out);
}

bool GeneratorDialogPaths::install(const std::string& name, IComponent* plug) {
    return plugs_.install(name, plug);
}

void GeneratorDialogPaths::uninstall(const std::string& name, IComponent* plug) {
    plugs_.uninstall(name, plug);
}

void GeneratorDialogPaths::readLineEdits() {
    readLineEdit(fileLineEdit_, file_);
    readLineEdit(outputLineEdit_, output_);
}

void GeneratorDialogPaths::show() const {
    showInLineEdit(fileLineEdit_, file_);
    showInLineEdit(outputLineEdit_, output_);
}

bool GeneratorDialogPaths::writePaths(bool bothRequired) {
    data::Record stored;
    readConfig(kind_.configName, stored);
    if (bothRequired || !file_.empty()) stored.setValueByName(kind_.fileKey, file_);
    if (bothRequired || !output_.empty()) stored.setValueByName(kind_.outputKey, output_);
    settings_.copyFrom(stored);
    return writeConfig(kind_.configName, stored);
}

}  // namespace kiv::designer
