#include "kiv.designer/dialogs/kprojectwizardpageinnerimpl.h"

#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"

namespace kiv::designer {

KProjectWizardPageInnerImpl::KProjectWizardPageInnerImpl(MetaObject* meta, IComponent* parent)
    : projectNameLineEdit_(kProjectNameSlot, "kiv.gui.ILineEdit", this),
      descriptionLineEdit_(kDescriptionSlot, "kiv.gui.ILineEdit", this),
      selectedButton_(kSelectedButtonSlot, "kiv.gui.IButton", this),
      module_(kModuleSlot, this),
      wizard_(kWizardSlot, this) {
    runtimeData().create(meta, this, parent, true);
    title_ = L"创建J+工程";
    prompt_ = L"请输入工程名称,及工程描述";
}

KProjectWizardPageInnerImpl::~KProjectWizardPageInnerImpl() {
    clearProjectNameLineEdit();
    clearDescriptionLineEdit();
    clearSelectedButton();
    clearModule();
    clearWizard();
    runtimeData().release();
}

bool KProjectWizardPageInnerImpl::setProjectNameLineEdit(IComponent* lineEdit) {
    projectNameLineEdit_.plug(lineEdit);
    return true;
}

bool KProjectWizardPageInnerImpl::setDescriptionLineEdit(IComponent* lineEdit) {
    descriptionLineEdit_.plug(lineEdit);
    return true;
}

bool KProjectWizardPageInnerImpl::setSelectedButton(IComponent* button) {
    selectedButton_.plug(button);
    return true;
}

bool KProjectWizardPageInnerImpl::setModule(IComponent* module) {
    return module_.plug(module);
}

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
    wizardDialog_ = nullptr;
    wizardDialogInner_ = nullptr;
    projectRecord_.reset();
    return true;
}

RESULT KProjectWizardPageInnerImpl::getTitle(std::wstring& out) {
    out = title_;
    return RESULT_OK;
}

RESULT KProjectWizardPageInnerImpl::setTitle(const std::wstring& title) {
    title_ = title;
    return RESULT_OK;
}

RESULT KProjectWizardPageInnerImpl::getPrompt(std::wstring& out) {
    out = prompt_;
    return RESULT_OK;
}

RESULT KProjectWizardPageInnerImpl::setPrompt(const std::wstring& prompt) {
    prompt_ = prompt;
    return RESULT_OK;
}

RESULT KProjectWizardPageInnerImpl::getComplete(bool& out) {
    out = complete_;
    return RESULT_OK;
}

RESULT KProjectWizardPageInnerImpl::setComplete(bool complete) {
    complete_ = complete;
    return RESULT_OK;
}

RESULT KProjectWizardPageInnerImpl::getPageFeature(IComponent*& out) {
    out = pageFeature_.component();
    return RESULT_OK;
}

RESULT KProjectWizardPageInnerImpl::setPageFeature(IComponent* page) {
    pageFeature_.bindTo(page);
    return RESULT_OK;
}

RESULT KProjectWizardPageInnerImpl::getModuleScene(IComponent*& out) {
    IComponent* module = module_.component();
    out = module != nullptr ? module->getPlug("scene") : nullptr;
    return RESULT_OK;
}

RESULT KProjectWizardPageInnerImpl::getWizard(IComponent*& out) {
    out = wizard_.component();
    return RESULT_OK;
}

RESULT KProjectWizardPageInnerImpl::getProjectRecord(data::Record& out) {
    if (projectRecord_.isEmpty()) return RESULT_NONE;
    out.copyFrom(projectRecord_.record());
    return RESULT_OK;
}

bool KProjectWizardPageInnerImpl::getPlugs(const std::string& name,
                                           std::vector<IComponent*>& out) {
    if (getSlotPlugs({&projectNameLineEdit_, &descriptionLineEdit_, &selectedButton_}, name,
                     out)) {
        return true;
    }
    if (equalsIgnoringCase(name, kModuleSlot)) {
        out.push_back(module_.component());
        return true;
    }
    if (equalsIgnoringCase(name, kWizardSlot)) {
        out.push_back(wizard_.component());
        return true;
    }
    return false;
}

bool KProjectWizardPageInnerImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    if (installSlotPlug({&projectNameLineEdit_, &descriptionLineEdit_, &selectedButton_}, name,
                        plug)) {
        return true;
    }
    if (plug == nullptr) return false;
    if (name == kModuleSlot) return setModule(plug);
    if (name == kWizardSlot) return setWizard(plug);
    return false;
}

void KProjectWizardPageInnerImpl::uninstallPlugFromSlot(const std::string& name,
                                                        IComponent* plug) {
    uninstallSlotPlug({&projectNameLineEdit_, &descriptionLineEdit_, &selectedButton_}, name, plug);
    // A feature slot is cleared whatever the plug.
    if (name.empty() || name == kModuleSlot) clearModule();
    if (name.empty() || name == kWizardSlot) clearWizard();
}

}  // namespace kiv::designer
