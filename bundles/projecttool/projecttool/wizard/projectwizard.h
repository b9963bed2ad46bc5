#pragma once
// The project wizard: finds the project manager through the application plugged into it, lists
// the pages plugged into it (each learns its wizard), shares one data record with them and on
// finish asks the manager to create the project from its type and that record. A refusal shows
// the manager's reason in the dialog's message line.

#include <string>

#include "kiv/component/feature.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "projecttool/editions.h"
#include "projecttool/project/projectmanagercalls.h"
#include "projecttool/project/projecttype.h"
#include "projecttool/wizard/wizardshell.h"

namespace kiv::projecttool {

template <class E>
class ProjectWizardImpl : public WizardShell<IProjectWizard<E>, E> {
public:
    using typename WizardShell<IProjectWizard<E>, E>::PageFeature;

    ~ProjectWizardImpl() override {
        this->unplugAll();
        this->runtimeData().release();
    }

    bool isReady() override { return manager_ != nullptr; }
    void onInstallPlug(const std::string& name, IComponent* plug) override {
        if (plug == nullptr) return;
        if (name == "Application") {
            if (plug->as(kWorkbenchApplicationInterface) != nullptr) findManager(plug);
        } else if (name == "WizardPages") {
            plug->installPlugToSlot("Wizard", this);
        }
    }

    RESULT collectPages() override {
        if (manager_ == nullptr) return RESULT_OK;
        this->pages_.clear();
        for (IComponent* page : this->pluggedPages()) this->pages_.push_back(PageFeature(page));
        return RESULT_OK;
    }
    // Every page with a component must answer that it is complete.
    RESULT finishAllowed(bool& allowed) override {
        allowed = true;
        for (const Feature& page : this->pages_) {
            if (!page.isValid()) continue;
            bool complete = false;
            if (callProcedure(page.component(), "isPageComplete", complete) != RESULT_OK ||
                !complete) {
                allowed = false;
                break;
            }
        }
        return RESULT_OK;
    }
    RESULT getNextPage(const Feature& page, Feature& next) override {
        const Feature* after = this->pageAfter(page);
        if (after == nullptr) return RESULT_NONE;
        next = *after;
        return RESULT_OK;
    }
    RESULT finishWizard(bool& ok) override {
        ok = true;
        if (manager_ == nullptr) {
            ok = false;
            return RESULT_NONE;
        }
        std::wstring error;
        projectmanager::createProject<E>(manager_, type_, data_, ok, error);
        if (!ok) {
            if (auto* dialog = IWizardDialog<E>::cast(this->wizardDialog()))
                dialog->setMessage(error);
        }
        return RESULT_OK;
    }
    // Takes the keys it finds (the others keep their values), then lists the pages.
    RESULT setData(const data::Record& record) override {
        projectTypeFromRecord<E>(record, type_);
        return collectPages();
    }
    RESULT getData(data::RecordRef& record) override {
        record = data_;
        return RESULT_OK;
    }

private:
    static constexpr const char* kManagerPlug = "projectManager";

    void findManager(IComponent* application) {
        if constexpr (E::kManagerLookup == ManagerLookup::FeaturePlug) {
            Feature projectApplication(E::kProjectApplication, application);
            if (!projectApplication.isValid()) return;
            manager_ = projectApplication.component()->getPlug(kManagerPlug);
        } else {
            if (application->as(E::kProjectApplication) == nullptr) return;
            IComponent* manager = nullptr;
            callProcedure(application, kManagerPlug, manager);
            manager_ = manager;
        }
    }

    ProjectTypeInfo<E> type_;
    IComponent* manager_ = nullptr;
    data::Record data_;
};

}  // namespace kiv::projecttool
