/*
 * Edits the "path" entry of the designer's option record through a line editor plugged in from
 * outside. The constructor reads the record into option_, loadOption copies the entry to the
 * editor, and saveOption takes it back and writes the record to the configuration. onChoicePath
 * changes only the editor's text, so a chosen folder is not stored until saveOption runs.
 */
#include "kiv.designer/application/optionpageinnerimpl.h"

#include "kiv.designer/application/applicationoptions.h"
#include "kiv.designer/pathpickers.h"
#include "kiv.gui/input/ilineedit.h"
#include "kiv/runtime/config.h"

namespace kiv::designer {

OptionPageInnerImpl::OptionPageInnerImpl(MetaObject* meta, IComponent* parent)
    : pathLineEditor_(kPathSlot, this), dialogWidget_(kDialogSlot, this) {
    plugs_.slot(pathLineEditor_, "kiv.gui.ILineEdit")
        .heldOnly()
        .slot(dialogWidget_, "kiv.gui.IDialog")
        .heldOnly();
    // Comes before the choice action, which is made as a child of this component and ends with
    // this runtime data.
    runtimeData().create(meta, this, parent, true);
    choiceAction_ = createChoiceAction(this, "onChoicePath");
    readConfig(ApplicationOptions::kRecordName, option_);
}

OptionPageInnerImpl::~OptionPageInnerImpl() {
    // Both slots let go of their plugs while the runtime data still exists.
    pathLineEditor_.unplug();
    dialogWidget_.unplug();
    // The action is a child: it ends with the runtime data.
    runtimeData().release();
}

bool OptionPageInnerImpl::setPathLineEditor(IComponent* lineEdit) {
    plugs_.put(pathLineEditor_.name(), lineEdit);
    return true;
}

bool OptionPageInnerImpl::setDialogWidget(IComponent* dialog) {
    plugs_.put(dialogWidget_.name(), dialog);
    return true;
}

RESULT OptionPageInnerImpl::saveOption() {
    std::wstring path;
    if (auto* lineEdit = gui::ILineEdit::cast(pathLineEditor_.component())) lineEdit->text(path);
    option_.setValueByName("path", path);
    // The whole record is written, so keys other than "path" go back as the constructor read them.
    writeConfig(ApplicationOptions::kRecordName, option_);
    return RESULT_OK;
}

RESULT OptionPageInnerImpl::loadOption() {
    std::wstring path;
    // Taken from option_, not from the configuration, so text typed but not saved is replaced.
    option_.getValueByName("path", path);
    if (auto* lineEdit = gui::ILineEdit::cast(pathLineEditor_.component())) lineEdit->setText(path);
    return RESULT_OK;
}

RESULT OptionPageInnerImpl::onChoicePath(const Feature&) {
    const std::wstring path = pathPickers().chooseFolder(L"选择路径");
    auto* lineEdit = gui::ILineEdit::cast(pathLineEditor_.component());
    // An empty path means no folder was chosen, and the editor keeps its text.
    if (!path.empty() && lineEdit != nullptr) lineEdit->setText(path);
    return RESULT_OK;
}

IComponent* OptionPageInnerImpl::getPlug(const std::string& name) {
    return name == kChoiceActionPlug ? choiceAction_ : nullptr;
}

bool OptionPageInnerImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(name, out);
}

bool OptionPageInnerImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return plugs_.install(name, plug);
}

void OptionPageInnerImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    plugs_.uninstall(name, plug);
}

}  // namespace kiv::designer
