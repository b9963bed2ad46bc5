#pragma once
// The wizard selection page: a tree (the view grid's tree node view) of the project manager's
// wizard categories with their wizards, fed by the two node handlers. Choosing a wizard and
// going on creates that wizard once (this page is its parent and releases it), hands it its
// project type and shows its starting page.

#include <map>
#include <string>

#include "kiv/base/codepage.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procedurecall.h"
#include "projecttool/editions.h"
#include "projecttool/project/projectmanagercalls.h"
#include "projecttool/support/nodekeyword.h"
#include "projecttool/wizard/wizardpageshell.h"

namespace kiv::projecttool {

template <class E>
class NewWizardSelectionPageImpl : public WizardPageShell<IProjectSelectedWizardPage<E>, E> {
    using Shell = WizardPageShell<IProjectSelectedWizardPage<E>, E>;

public:
    using typename Shell::PageFeature;
    using typename Shell::WizardFeature;

    NewWizardSelectionPageImpl(MetaObject* meta, IComponent* parent) {
        this->runtimeData().create(meta, this, parent, true);
        tree_ = createComponent(std::string(kTreeNodeViewClass), this);
        if (tree_.component() == nullptr) return;
        categories_ = createComponent(std::string(E::kCategoryNodeHandler), this);
        wizards_ = createComponent(std::string(E::kProjectWizardNodeHandler), this);
    }
    ~NewWizardSelectionPageImpl() override {
        tree_.release();
        categories_.release();
        wizards_.release();
        for (auto& [key, wizard] : created_) wizard.release();
        this->unplugWizard();
        this->runtimeData().release();
    }

    // Naming the page connects it to its handlers' selection signals.
    RESULT setName(const std::string& name) override {
        Shell::setName(name);
        IComponent* self = this;
        connectSignal(categories_.component(), EventId(E::kSelectCategorySignal, "#B"), self,
                      "onSelectCategory", false);
        connectSignal(wizards_.component(), EventId(E::kSelectProjectWizardSignal, "#B #C #C"),
                      self, "onSelectProjectWizard", false);
        return RESULT_OK;
    }
    RESULT getNextPage(Feature& next) override {
        if (!selected_) {
            next = PageFeature();
            return RESULT_NONE;
        }
        WizardFeature wizard = wizardForKey(selectedKey_);
        if (!wizard.isValid()) {
            next = PageFeature();
            return RESULT_NONE;
        }
        return callProcedure(wizard.component(), "getStartingPage", next);
    }
    RESULT getPreviousPage(Feature& previous) override {
        if (this->previousPage().isValid()) previous = this->previousPage();
        IWizard<E>* wizard = this->wizard();
        if (wizard == nullptr) return RESULT_NONE;
        return wizard->getPreviousPage(this->asPage(), previous);
    }
    RESULT getControl(IComponent*& control) override {
        if (tree_.component() == nullptr) return RESULT_NONE;
        control = tree_.component()->getPlug(kTreeWidgetPlug);
        return RESULT_OK;
    }
    // The control exists from construction.
    RESULT createControl(IComponent*) override { return RESULT_NONE; }
    RESULT canFlipToNextPage(bool& canFlip) override {
        if (canFlip_) canFlip = selected_;
        return RESULT_OK;
    }

    RESULT loadWizards(IComponent* projectManager) override {
        manager_ = projectManager;
        if (projectManager == nullptr) return RESULT_OK;
        ProjectTypeList<E> types;
        projectmanager::projectTypes<E>(projectManager, types);
        auto* categories = ICategoryNodeHandler<E>::cast(categories_.component());
        auto* wizards = IProjectWizardNodeHandler<E>::cast(wizards_.component());
        IComponent* tree = tree_.component();
        for (const ProjectTypeInfo<E>& type : types) {
            std::string category = nodeKeyword(type.category);
            std::string key = wizardKey(type.category, type.name);
            if (categories != nullptr)
                categories->addCategory(category, type.category, E::kFolderImage);
            if (wizards != nullptr) {
                wizards->addProjectWizard(key, type.name, E::kWizardImage, type.description);
            }
            IComponent* categoryHandler = categories_.component();
            IComponent* wizardHandler = wizards_.component();
            callProcedure(tree, "addNode", category, categoryHandler);
            callProcedure(tree, "addNode", key, wizardHandler);
            callProcedure(tree, "expandPath", category);
        }
        return RESULT_OK;
    }
    RESULT getCanFinish(bool& canFinish) override {
        canFinish = canFinish_;
        return RESULT_OK;
    }
    RESULT setCanFlip(bool canFlip) override {
        canFlip_ = canFlip;
        return RESULT_OK;
    }
    RESULT setCanFinish(bool canFinish) override {
        canFinish_ = canFinish;
        return RESULT_OK;
    }

    // The handlers' selection signals.
    RESULT onSelectCategory(const std::string&) {
        selected_ = false;
        setCanFlip(false);
        setCanFinish(false);
        showInDialog(kChooseWizard, std::wstring());
        selectedKey_.clear();
        return RESULT_OK;
    }
    RESULT onSelectProjectWizard(const std::string& key, const std::wstring& label,
                                 const std::wstring& description) {
        selected_ = true;
        selectedKey_ = key;
        setCanFlip(true);
        setCanFinish(false);
        showInDialog(label, description);
        return RESULT_OK;
    }

private:
    static constexpr const wchar_t* kChooseWizard = L"选择一个向导";
    // The tree node view's widget, among its named parts.
    static constexpr const char* kTreeWidgetPlug = "gridView";

    void showInDialog(const std::wstring& title, const std::wstring& message) {
        IWizard<E>* wizard = this->wizard();
        IComponent* dialog = nullptr;
        if (wizard == nullptr || wizard->getWizardDialog(dialog) != RESULT_OK) return;
        if (auto* shown = IWizardDialog<E>::cast(dialog)) {
            shown->setTitleAndMessage(title, message);
            shown->refreshButtons();
        }
    }

    // The wizard of the key, made on first use; unattached when none can be made.
    WizardFeature wizardForKey(const std::string& key) {
        if (auto found = created_.find(key); found != created_.end()) return found->second;
        ProjectTypeInfo<E> type;
        if (manager_ == nullptr ||
            projectmanager::findProjectTypeByWizard<E>(manager_, key, type) != RESULT_OK) {
            return WizardFeature();
        }
        IComponent* made = createComponent(type.wizard, this);
        if (made == nullptr) return WizardFeature();
        WizardFeature wizard(made);
        if (!wizard.isValid()) {
            made->release();
            return WizardFeature();
        }
        typename E::IconText icon = type.icon;
        callProcedure(made, "create", type.category, type.name, type.description, icon);
        made->installPlugToSlot("Application", projectmanager::application(manager_));
        data::Record record;
        projectTypeToRecord<E>(type, record);
        callProcedure(made, "setData", record);
        created_[key] = wizard;
        return wizard;
    }

    Component tree_;
    Component categories_;
    Component wizards_;
    IComponent* manager_ = nullptr;
    std::map<std::string, WizardFeature> created_;
    std::string selectedKey_;
    bool selected_ = false;
    bool canFinish_ = false;
    bool canFlip_ = true;
};

}  // namespace kiv::projecttool
