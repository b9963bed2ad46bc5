/*
 * Keeps a project record in step with two line edits and tells the wizard's dialog when to refresh
 * its buttons. setWizard obtains the record from a project wizard; after that, onInputChanged
 * copies the texts into it through fillWizardRecord, stores the outcome in complete_ and has the
 * dialog refresh. isPageComplete only reads that flag, which setPageComplete can also set
 * directly. The record and the remembered dialog belong to the plugged wizard, so clearWizard
 * drops both with it.
 */
#include "kiv.designer/dialogs/kprojectwizardpageinnerimpl.h"

#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"

namespace kiv::designer {

KProjectWizardPageInnerImpl::KProjectWizardPageInnerImpl(MetaObject* meta, IComponent* parent)
    : projectNameLineEdit_(kProjectNameSlot, this),
      descriptionLineEdit_(kDescriptionSlot, this),
      selectedButton_(kSelectedButtonSlot, this),
      module_(kModuleSlot, this),
      wizard_(kWizardSlot, this),
      previousPage_(kWizardPageFeatureId, nullptr) {
    // The wizard slot is routed through setWizard and clearWizard, so a wizard installed or
    // removed by slot name also fetches or drops the project record. Plugging the slot alone would
    // leave projectRecord_ unchanged.
    plugs_.slot(projectNameLineEdit_, "kiv.gui.ILineEdit")
        .heldOnly()
        .slot(descriptionLineEdit_, "kiv.gui.ILineEdit")
        .heldOnly()
        .slot(selectedButton_, "kiv.gui.IButton")
        .heldOnly()
        .featureSlot(module_)
        .featureSlot(wizard_)
        .installedBy([this](IComponent* wizard) { return setWizard(wizard); })
        .removedBy([this](IComponent*) { clearWizard(); });
    runtimeData().create(meta, this, parent, true);
    title_ = L"创建J+工程";
    message_ = L"请输入工程名称,及工程描述";
}

// The slots are emptied while the runtime data still exists; its release comes last.
KProjectWizardPageInnerImpl::~KProjectWizardPageInnerImpl() {
    clearProjectNameLineEdit();
    clearDescriptionLineEdit();
    clearSelectedButton();
    clearModule();
    clearWizard();
    runtimeData().release();
}

bool KProjectWizardPageInnerImpl::setProjectNameLineEdit(IComponent* lineEdit) {
    plugs_.put(projectNameLineEdit_.name(), lineEdit);
    return true;
}

bool KProjectWizardPageInnerImpl::setDescriptionLineEdit(IComponent* lineEdit) {
    plugs_.put(descriptionLineEdit_.name(), lineEdit);
    return true;
}

bool KProjectWizardPageInnerImpl::setSelectedButton(IComponent* button) {
    plugs_.put(selectedButton_.name(), button);
    return true;
}

bool KProjectWizardPageInnerImpl::setModule(IComponent* module) {
    return module_.plug(module);
}

// Clearing first matters even when the new wizard is null or is no project wizard: the record and
// dialog of the wizard before it would otherwise stay in use.
bool KProjectWizardPageInnerImpl::setWizard(IComponent* wizard) {
    clearWizard();
    wizard_.plug(wizard);
    // A project wizard lets the page's reference share its project record.
    if (wizard != nullptr && wizard->as(kProjectWizardInterface) != nullptr) {
        callProcedure(wizard, "getData", projectRecord_);
    }
    return true;
}

bool KProjectWizardPageInnerImpl::clearProjectNameLineEdit() {
    projectNameLineEdit_.unplug();
    return true;
}

bool KProjectWizardPageInnerImpl::clearDescriptionLineEdit() {
    descriptionLineEdit_.unplug();
    return true;
}

bool KProjectWizardPageInnerImpl::clearSelectedButton() {
    selectedButton_.unplug();
    return true;
}

bool KProjectWizardPageInnerImpl::clearModule() {
    module_.unplug();
    return true;
}

bool KProjectWizardPageInnerImpl::clearWizard() {
    wizard_.unplug();
    keptDialog_.reset();
    projectRecord_.reset();
    return true;
}

RESULT KProjectWizardPageInnerImpl::getTitleAndMessage(std::wstring& title, std::wstring& message) {
    title = title_;
    message = message_;
    return RESULT_OK;
}

RESULT KProjectWizardPageInnerImpl::setTitleAndMessage(const std::wstring& title,
                                                       const std::wstring& message) {
    title_ = title;
    message_ = message;
    return RESULT_OK;
}

// Without a valid previous page the answer is RESULT_NONE and `previous` is left untouched.
RESULT KProjectWizardPageInnerImpl::getPreviousPage(Feature& previous) {
    if (!previousPage_.isValid()) return RESULT_NONE;
    previous.____attach(kWizardPageFeatureId, previousPage_.component());
    return RESULT_OK;
}

RESULT KProjectWizardPageInnerImpl::setPreviousPage(const Feature& page) {
    previousPage_.____attach(kWizardPageFeatureId, page.component());
    return RESULT_OK;
}

// The page's widget is whatever the module holds in its "scene" plug, so the module must be
// plugged before a control can be found. The answer is RESULT_OK either way; callers have to look
// at `control` itself.
RESULT KProjectWizardPageInnerImpl::getControl(IComponent*& control) {
    IComponent* module = module_.component();
    control = gui::IWidget::cast(module != nullptr ? module->getPlug("scene") : nullptr);
    return RESULT_OK;
}

// With no wizard plugged the output keeps the caller's value although the answer is RESULT_OK, so
// callers should initialise it to null.
RESULT KProjectWizardPageInnerImpl::getWizard(IComponent*& wizard) {
    if (IComponent* plugged = wizard_.component()) wizard = plugged;
    return RESULT_OK;
}

RESULT KProjectWizardPageInnerImpl::isPageComplete(bool& complete) {
    complete = complete_;
    return RESULT_OK;
}

RESULT KProjectWizardPageInnerImpl::canFlipToNextPage(bool& canFlip) {
    canFlip = false;
    return RESULT_OK;
}

// The result depends on the name alone. A missing description edit gives an empty description,
// which replaces the one in the record.
bool KProjectWizardPageInnerImpl::fillWizardRecord() {
    IComponent* nameEdit = projectNameLineEdit_.component();
    if (nameEdit == nullptr) return false;
    std::wstring name;
    std::wstring description;
    callProcedure(nameEdit, "getText", name);
    if (IComponent* descriptionEdit = descriptionLineEdit_.component()) {
        callProcedure(descriptionEdit, "getText", description);
    }
    // Leaving before the write means that emptying the name edit makes the page incomplete but
    // keeps the last non-empty name in the record.
    if (name.empty()) return false;
    // Without a project wizard the reference is empty: nothing is written, yet a name such as
    // "Demo" still makes the page complete.
    if (!projectRecord_.isEmpty()) {
        projectRecord_->setValueByName("projectName", name);
        projectRecord_->setValueByName("projectDescription", description);
    }
    return true;
}

IComponent* KProjectWizardPageInnerImpl::wizardDialog() {
    IComponent* wizard = wizard_.component();
    IComponent* dialog = nullptr;
    if (wizard == nullptr || callProcedure(wizard, "getWizardDialog", dialog) != RESULT_OK) {
        return nullptr;
    }
    return dialog;
}

RESULT KProjectWizardPageInnerImpl::onInputChanged() {
    // The flag is updated before the refresh, so a dialog that asks isPageComplete while
    // refreshing gets the new answer.
    complete_ = fillWizardRecord();
    // The dialog is looked up once and then reused for later keystrokes. The handle is weak, so a
    // null here also covers a dialog that has gone since, and the lookup is repeated.
    if (keptDialog_.get() == nullptr) keptDialog_.assign(wizardDialog());
    if (IComponent* dialog = keptDialog_.get()) callProcedure(dialog, "refreshButtons");
    return RESULT_OK;
}

// The flag is stored first and stays stored on every early return; the next input change
// overwrites it with the result of fillWizardRecord.
RESULT KProjectWizardPageInnerImpl::setPageComplete(bool complete) {
    complete_ = complete;
    IComponent* dialog = wizardDialog();
    IComponent* module = module_.component();
    if (dialog == nullptr || module == nullptr) return RESULT_OK;
    Feature current(kWizardPageFeatureId, nullptr);
    if (callProcedure(dialog, "currentPage", current) != RESULT_OK || !current.isValid()) {
        return RESULT_OK;
    }
    const Feature shown(kWizardPageFeatureId, module);
    // Pages are told apart by their component, and this page is known to the dialog by its module,
    // not by this object. The buttons are refreshed only while this page is the one shown.
    if (current.component() == shown.component()) {
        if (IComponent* again = wizardDialog()) callProcedure(again, "refreshButtons");
    }
    return RESULT_OK;
}

}  // namespace kiv::designer
