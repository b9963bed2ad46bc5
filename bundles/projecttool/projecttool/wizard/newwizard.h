#pragma once
// The new-item wizard: one page, the wizard selection page it makes as its child, listing the
// project manager's wizards. Its own finish does nothing: the dialog closes through the wizard
// the user chose, which it follows once that wizard's page is shown.

#include <string>

#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "projecttool/wizard/wizardshell.h"

namespace kiv::projecttool {

template <class E>
class NewWizardImpl : public WizardShell<INewWizard<E>, E> {
public:
    using typename WizardShell<INewWizard<E>, E>::PageFeature;
    using IconText = typename E::IconText;

    NewWizardImpl(MetaObject* meta, IComponent* parent) {
        this->runtimeData().create(meta, this, parent, true);
        page_ = createComponent(std::string(E::kNewWizardSelectionPage), this);
    }
    ~NewWizardImpl() override {
        this->unplugAll();
        this->runtimeData().release();
    }

    RESULT init(const std::wstring& category, const std::wstring& name,
                const std::wstring& description, const IconText& icon,
                IComponent* projectManager) override {
        this->create(category, name, description, icon);
        manager_ = projectManager;
        if (auto* page = selectionPage()) {
            page->setName(E::kNewWizardSelectionPage);
            page->loadWizards(projectManager);
        }
        return collectPages();
    }

    RESULT collectPages() override {
        auto* page = selectionPage();
        if (page == nullptr) return RESULT_OK;
        this->pages_.push_back(PageFeature(page_.component()));
        page->attachWizard(this);
        return RESULT_OK;
    }
    // Only the selection page answers, with its can-finish flag.
    RESULT finishAllowed(bool& allowed) override {
        auto* dialog = IWizardDialog<E>::cast(this->wizardDialog());
        if (dialog == nullptr) return RESULT_NONE;
        Feature current;
        dialog->currentPage(current);
        if (!current.isValid()) return RESULT_NONE;
        auto* shown = IProjectSelectedWizardPage<E>::cast(current.component());
        allowed = false;
        if (shown != nullptr && shown == selectionPage()) shown->getCanFinish(allowed);
        return RESULT_OK;
    }
    RESULT getNextPage(const Feature& page, Feature& next) override {
        const Feature* after = this->pageAfter(page);
        next = after != nullptr ? *after : PageFeature();
        return RESULT_OK;
    }
    RESULT finishWizard(bool&) override { return RESULT_OK; }
    RESULT setData(const data::Record&) override { return RESULT_OK; }

private:
    IProjectSelectedWizardPage<E>* selectionPage() const {
        return IProjectSelectedWizardPage<E>::cast(page_.component());
    }

    Component page_;
    IComponent* manager_ = nullptr;
};

}  // namespace kiv::projecttool
