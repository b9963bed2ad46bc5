#pragma once
// What both wizards share: the slots "WizardDialog" (a wizard dialog), "Application" (a
// workbench application) and "WizardPages" (components with the page feature, in plug order),
// their glue, the texts "create" stores and the page list with its walks.

#include <string>
#include <vector>

#include "kiv/component/feature.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/procedurecall.h"
#include "kiv/component/typedfeature.h"
#include "kiv/kit/plugtable.h"
#include "projecttool/editions.h"
#include "projecttool/iwizards.h"

namespace kiv::projecttool {

template <class Interface, class E>
class WizardShell : public kit::PlugsByTable<Interface> {
public:
    using IconText = typename E::IconText;
    using PageFeature = TypedFeature<E::kWizardPageFeature>;

    WizardShell() {
        this->plugs_.slot(dialog_, E::kIWizardDialog)
            .slot(application_, kWorkbenchApplicationInterface)
            .multiSlot(pageSlot_, nullptr);
    }

    IComponent* getPlug(const std::string& name) override {
        return name == "application" ? application() : nullptr;
    }
    IComponent* application() override { return application_.component(); }
    bool setWizardDialog(IComponent* dialog) override { return dialog_.plug(dialog); }
    bool setApplication(IComponent* application) override { return application_.plug(application); }
    bool addWizardPage(IComponent* page) override { return pageSlot_.add(page); }
    bool removeWizardDialog() override { return dialog_.unplug(); }
    bool removeApplication() override { return application_.unplug(); }
    bool removeWizardPage(IComponent* page) override {
        pageSlot_.remove(page);
        return true;
    }

    RESULT create(const std::wstring& category, const std::wstring& name,
                  const std::wstring& description, const IconText& icon) override {
        category_ = category;
        name_ = name;
        description_ = description;
        icon_ = icon;
        return RESULT_OK;
    }
    RESULT getCategoryAndIcon(std::wstring& category, IconText& icon) override {
        category = category_;
        icon = icon_;
        return RESULT_OK;
    }
    RESULT getWizardDialog(IComponent*& dialog) override {
        dialog = dialog_.component();
        return RESULT_OK;
    }
    RESULT findPage(const std::string& name, Feature& page) override {
        for (const Feature& candidate : pages_) {
            if (!candidate.isValid()) continue;
            std::string pageName;
            callProcedure(candidate.component(), "getName", pageName);
            if (pageName == name) {
                page = candidate;
                return RESULT_OK;
            }
        }
        return RESULT_NONE;
    }
    RESULT pageCount(int& count) override {
        count = static_cast<int>(pages_.size());
        return RESULT_OK;
    }
    RESULT pageList(WizardPageList<E>& pages) override {
        pages.clear();
        for (const Feature& page : pages_) pages.push_back(page);
        return RESULT_OK;
    }
    RESULT getPreviousPage(const Feature& page, Feature& previous) override {
        const int i = lastIndexOf(page);
        previous = i >= 1 ? pages_[i - 1] : PageFeature();
        return RESULT_OK;
    }
    RESULT getStartingPage(Feature& page) override {
        if (pages_.empty()) {
            page = PageFeature();
            return RESULT_NONE;
        }
        page = pages_.front();
        return RESULT_OK;
    }
    RESULT wizardTitle(std::wstring& title) override {
        title = name_;
        return RESULT_OK;
    }
    RESULT flagQueryA(bool& out) override { return answer(out, false); }
    RESULT flagQueryB(bool& out) override { return answer(out, true); }
    RESULT flagQueryC(bool& out) override { return answer(out, true); }

protected:
    ~WizardShell() override = default;

    // The last position whose page is `page`'s component, -1 for none.
    int lastIndexOf(const Feature& page) const {
        IComponent* component = page.component();
        if (component == nullptr) return -1;
        for (int i = static_cast<int>(pages_.size()) - 1; i >= 0; --i) {
            if (pages_[i].component() == component) return i;
        }
        return -1;
    }
    // The page after `page`, or null when it is the last or not listed.
    const Feature* pageAfter(const Feature& page) const {
        const int i = lastIndexOf(page);
        if (i < 0 || i + 1 >= static_cast<int>(pages_.size())) return nullptr;
        return &pages_[i + 1];
    }
    IComponent* wizardDialog() const { return dialog_.component(); }
    // Every page component of the slot, in plug order.
    std::vector<IComponent*> pluggedPages() const {
        std::vector<IComponent*> pages;
        pageSlot_.components(pages);
        return pages;
    }
    // Empties every slot, each plug hearing of it (destruction, before the runtime data goes).
    void unplugAll() { this->plugs_.unplugAll(); }
    const std::wstring& name() const { return name_; }

    std::vector<Feature> pages_;

private:
    static RESULT answer(bool& out, bool value) {
        out = value;
        return RESULT_OK;
    }

    PlugSlotS<IComponent> dialog_{"WizardDialog", this};
    PlugSlotS<IComponent> application_{"Application", this};
    FeaturePlugSlotM<PageFeature> pageSlot_{"WizardPages", this};
    std::wstring category_;
    std::wstring name_;
    std::wstring description_;
    IconText icon_;
};

}  // namespace kiv::projecttool
