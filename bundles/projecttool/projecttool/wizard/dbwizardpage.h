#pragma once
// The database wizard page: a last page (next is never allowed) with stored header texts, a
// page-complete flag and the control of a content component: the content's "view", and that
// view's "widget".

#include <string>

#include "kiv/component/feature.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procedurecall.h"
#include "projecttool/wizard/wizardpageshell.h"

namespace kiv::projecttool {

template <class E>
class DBWizardPageImpl : public WizardPageShell<IDBWizardPage<E>, E> {
public:
    ~DBWizardPageImpl() override {
        this->unplugWizard();
        this->runtimeData().release();
    }

    RESULT getNextPage(Feature& next) override {
        IWizard<E>* wizard = this->wizard();
        if (wizard == nullptr) return RESULT_NONE;
        return wizard->getNextPage(this->asPage(), next);
    }
    RESULT getPreviousPage(Feature& previous) override {
        if (this->previousPage().isValid()) {
            previous = this->previousPage();
            return RESULT_OK;
        }
        IWizard<E>* wizard = this->wizard();
        if (wizard == nullptr) return RESULT_NONE;
        return wizard->getPreviousPage(this->asPage(), previous);
    }
    RESULT getControl(IComponent*& control) override {
        IComponent* content = content_;
        if (content == nullptr) return RESULT_NONE;
        IComponent* view = nullptr;
        callProcedure(content, "view", view);
        IComponent* widget = nullptr;
        if (view != nullptr) callProcedure(view, "widget", widget);
        control = widget;
        return RESULT_OK;
    }
    RESULT createControl(IComponent*) override { return RESULT_OK; }
    RESULT canFlipToNextPage(bool& canFlip) override {
        canFlip = false;
        return RESULT_OK;
    }
    RESULT setContent(IComponent* content) override {
        content_ = content;
        return RESULT_OK;
    }

private:
    IComponent* content_ = nullptr;  // not owned
};

}  // namespace kiv::projecttool
