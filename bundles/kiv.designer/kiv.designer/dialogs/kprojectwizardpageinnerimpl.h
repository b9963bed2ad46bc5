#pragma once
// "kiv.designer.KProjectWizardPageInner": the new-project wizard's page asking for a project's
// name and description. Its module plugs the two line edits, a button, the module and the
// wizard; plugging a project wizard makes the page's project record refer to the wizard's.
// Its title, prompt, complete flag and page feature are read and set by procedure only: set and
// get by name answer 17.

#include <string>
#include <vector>

#include "kiv.designer/designerslot.h"
#include "kiv.designer/ikprojectwizardpageinner.h"
#include "kiv/component/feature.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/typedfeature.h"
#include "kiv/data/recordref.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::designer {

inline constexpr char kModuleFeatureId[] = "kiv.common.feature.Module";
inline constexpr char kWizardFeatureId[] = "kiv.tmk2.feature.Wizard";
inline constexpr char kWizardPageFeatureId[] = "kiv.tmk2.feature.WizardPage";

class KProjectWizardPageInnerImpl : public IKProjectWizardPageInner {
public:
    static constexpr const char* kProjectNameSlot = "projectNameLineEdit";
    static constexpr const char* kDescriptionSlot = "DescriptionLineEdit";
    static constexpr const char* kSelectedButtonSlot = "selectedButton";
    static constexpr const char* kModuleSlot = "module";
    static constexpr const char* kWizardSlot = "Wizard";
    static constexpr const char* kProjectWizardInterface = "kiv.tmk2.IProjectWizard";

    KProjectWizardPageInnerImpl(MetaObject* meta, IComponent* parent);
    ~KProjectWizardPageInnerImpl() override;

    // The slots' set and clear operations; each answers true.
    bool setProjectNameLineEdit(IComponent* lineEdit);
    bool setDescriptionLineEdit(IComponent* lineEdit);
    bool setSelectedButton(IComponent* button);
    bool setModule(IComponent* module);
    bool setWizard(IComponent* wizard);
    bool clearProjectNameLineEdit();
    bool clearDescriptionLineEdit();
    bool clearSelectedButton();
    bool clearModule();
    bool clearWizard();

    RESULT getTitle(std::wstring& out) override;
    RESULT setTitle(const std::wstring& title) override;
    RESULT getPrompt(std::wstring& out) override;
    RESULT setPrompt(const std::wstring& prompt) override;
    RESULT getComplete(bool& out) override;
    RESULT setComplete(bool complete) override;
    RESULT getPageFeature(IComponent*& out) override;
    RESULT setPageFeature(IComponent* page) override;
    RESULT getModuleScene(IComponent*& out) override;
    RESULT getWizard(IComponent*& out) override;
    RESULT getProjectRecord(data::Record& out) override;
    // The page's behaviour (input checks, the wizard dialog's update) is not here yet: these
    // answer 3 and change nothing.
    RESULT checkAndUpdate() override { return RESULT_OK; }
    RESULT initializePage() override { return RESULT_OK; }
    RESULT cleanupPage() override { return RESULT_OK; }
    RESULT onProjectNameChanged(const std::wstring&) { return RESULT_OK; }
    RESULT onDescriptionChanged(const std::wstring&) { return RESULT_OK; }
    RESULT onPageEnter() { return RESULT_OK; }
    RESULT onPageLeave() { return RESULT_OK; }
    RESULT onValidatePage(bool&) { return RESULT_OK; }

    // The referenced project record (empty until a project wizard is plugged).
    const data::RecordRef& projectRecord() const { return projectRecord_; }

    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;

private:
    DesignerSlot projectNameLineEdit_;
    DesignerSlot descriptionLineEdit_;
    DesignerSlot selectedButton_;
    FeaturePlugSlotS<TypedFeature<kModuleFeatureId>> module_;
    FeaturePlugSlotS<TypedFeature<kWizardFeatureId>> wizard_;
    TypedFeature<kWizardPageFeatureId> pageFeature_;
    std::wstring title_;
    std::wstring prompt_;
    IComponent* wizardDialog_ = nullptr;
    IComponent* wizardDialogInner_ = nullptr;
    bool complete_ = false;
    data::RecordRef projectRecord_;
};

}  // namespace kiv::designer
