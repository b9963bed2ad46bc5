#pragma once
// "kiv.designer.KProjectWizardPageInner": the new-project wizard's page asking for a project's
// name and description. Its module plugs the two line edits, a button, the module and the
// wizard; plugging a project wizard makes the page's project record refer to the wizard's.
// The page is complete while a name is entered; it never flips to a next page. Set and get by
// name answer 17.

#include <string>

#include "kiv.designer/ikprojectwizardpageinner.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/feature.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/typedfeature.h"
#include "kiv/data/recordref.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::designer {

inline constexpr char kModuleFeatureId[] = "kiv.common.feature.Module";
inline constexpr char kWizardFeatureId[] = "kiv.tmk2.feature.Wizard";
inline constexpr char kWizardPageFeatureId[] = "kiv.tmk2.feature.WizardPage";

class KProjectWizardPageInnerImpl : public kit::PlugsByTable<IKProjectWizardPageInner> {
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

    RESULT setName(const std::string&) override { return RESULT_OK; }
    RESULT getName(std::string&) override { return RESULT_OK; }
    RESULT getTitleAndMessage(std::wstring& title, std::wstring& message) override;
    RESULT setTitleAndMessage(const std::wstring& title, const std::wstring& message) override;
    RESULT getNextPage(Feature&) override { return RESULT_NONE; }
    RESULT getPreviousPage(Feature& previous) override;
    RESULT setPreviousPage(const Feature& page) override;
    RESULT getControl(IComponent*& control) override;
    RESULT createControl(IComponent*) override { return RESULT_OK; }
    RESULT getWizard(IComponent*& wizard) override;
    RESULT attachWizard(IComponent*) override { return RESULT_OK; }
    RESULT isPageComplete(bool& complete) override;
    RESULT setPageComplete(bool complete) override;
    RESULT canFlipToNextPage(bool& canFlip) override;

    // The line edits' edits: the complete flag and the wizard record follow, the dialog
    // refreshes its buttons.
    RESULT onNameChanged() { return onInputChanged(); }
    RESULT onDescriptionChanged() { return onInputChanged(); }
    RESULT onInputChanged();
    // Without effect; 3.
    RESULT initializePage() { return RESULT_OK; }
    RESULT cleanupPage() { return RESULT_OK; }
    RESULT onPageLeave() { return RESULT_OK; }

    // The referenced project record (empty until a project wizard is plugged).
    const data::RecordRef& projectRecord() const { return projectRecord_; }

private:
    PlugSlotS<IComponent> projectNameLineEdit_;
    PlugSlotS<IComponent> descriptionLineEdit_;
    PlugSlotS<IComponent> selectedButton_;
    FeaturePlugSlotS<TypedFeature<kModuleFeatureId>> module_;
    FeaturePlugSlotS<TypedFeature<kWizardFeatureId>> wizard_;
    // Copies the name and description into the wizard record; false without a name.
    bool fillWizardRecord();
    // The wizard's dialog through its procedure "getWizardDialog"; null without one.
    IComponent* wizardDialog();

    Feature previousPage_;
    std::wstring title_;
    std::wstring message_;
    ComponentWeakHandle keptDialog_;
    bool complete_ = false;
    data::RecordRef projectRecord_;
};

}  // namespace kiv::designer
