#pragma once
// What both wizard pages share: the feature slot "Wizard" and its glue, the page's name, header
// texts, the page the user came from, its wizard and its page-complete flag.

#include <string>
#include <vector>

#include "kiv/component/feature.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/typedfeature.h"
#include "kiv/kit/plugtable.h"
#include "projecttool/iwizards.h"

namespace kiv::projecttool {

template <class Interface, class E>
class WizardPageShell : public kit::PlugsByTable<Interface> {
public:
    using PageFeature = TypedFeature<E::kWizardPageFeature>;
    using WizardFeature = TypedFeature<E::kWizardFeature>;

    WizardPageShell() { this->plugs_.featureSlot(wizardSlot_); }

    bool plugWizard(IComponent* wizard) override { return wizardSlot_.plug(wizard); }
    bool unplugWizard() override { return wizardSlot_.unplug(); }

    RESULT setName(const std::string& name) override {
        name_ = name;
        return RESULT_OK;
    }
    RESULT getName(std::string& name) override {
        name = name_;
        return RESULT_OK;
    }
    RESULT getTitleAndMessage(std::wstring& title, std::wstring& message) override {
        title = title_;
        message = message_;
        return RESULT_OK;
    }
    RESULT setTitleAndMessage(const std::wstring& title, const std::wstring& message) override {
        title_ = title;
        message_ = message;
        return RESULT_OK;
    }
    RESULT setPreviousPage(const Feature& page) override {
        previous_ = page;
        return RESULT_OK;
    }
    RESULT getWizard(IComponent*& wizard) override {
        wizard = wizard_;
        return RESULT_OK;
    }
    RESULT attachWizard(IWizard<E>* wizard) override {
        wizard_ = wizard;
        return RESULT_OK;
    }
    RESULT isPageComplete(bool& complete) override {
        complete = complete_;
        return RESULT_OK;
    }
    // Stores the flag; the dialog's buttons follow when this page is the one it shows.
    RESULT markPageComplete(bool complete) override {
        complete_ = complete;
        IComponent* dialog = nullptr;
        if (wizard_ == nullptr || wizard_->getWizardDialog(dialog) != RESULT_OK) return RESULT_OK;
        auto* shown = IWizardDialog<E>::cast(dialog);
        if (shown == nullptr) return RESULT_OK;
        Feature current;
        shown->currentPage(current);
        if (current.component() == this) shown->refreshButtons();
        return RESULT_OK;
    }

protected:
    ~WizardPageShell() override = default;

    // This page under the page feature.
    Feature asPage() const { return PageFeature(this); }
    IWizard<E>* wizard() const { return wizard_; }
    const Feature& previousPage() const { return previous_; }
    IComponent* pluggedWizard() const { return wizardSlot_.component(); }

private:
    FeaturePlugSlotS<WizardFeature> wizardSlot_{"Wizard", this};
    std::string name_;
    std::wstring title_;
    std::wstring message_;
    IWizard<E>* wizard_ = nullptr;
    Feature previous_{E::kWizardPageFeature, nullptr};
    bool complete_ = false;
};

}  // namespace kiv::projecttool
