#pragma once
// The options dialog's inner component, made by the dialog's content module: it keeps the page
// tree of the registered paths, gives it to the navigator, creates a page module when its node
// is first selected (the inner is its parent) and shows the page's widget in the stack; saving
// and cancelling reach the pages opened in this showing.

#include <map>
#include <optional>
#include <string>

#include "kiv.gui/container/ipagecontainers.h"
#include "kiv.gui/dialog/idialog.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "projecttool/editions.h"
#include "projecttool/ioptionmanager.h"
#include "projecttool/modulefeature.h"
#include "projecttool/option/optionmessages.h"
#include "projecttool/option/optionpagetree.h"
#include "projecttool/support/plugtableshell.h"

namespace kiv::projecttool {

// A page opened in this showing: the navigator path that opened it first, its page feature
// handle and its widget's index in the stack.
struct OptionPageEntry {
    std::string path;
    Feature page;
    int index = -1;
};

template <class E>
class OptionManagerInnerImpl : public PlugTableShell<IOptionManagerInner<E>> {
public:
    OptionManagerInnerImpl() {
        this->plugs_.slot(stack_, gui::IStackedWidget::kInterfaceId)
            .slot(
                navigator_, kRecordTreeViewInterface,
                [this](IComponent* view) { view->installPlugToSlot(kHandlerSlot, this); },
                [this](IComponent* view) { view->uninstallPlugFromSlot(kHandlerSlot, this); })
            .slot(dialog_, gui::IDialog::kInterfaceId)
            .featureSlot(module_);
    }
    ~OptionManagerInnerImpl() override {
        this->plugs_.unplugAll();
        this->runtimeData().release();
    }

    IComponent* getPlug(const std::string& name) override { return this->plugs_.getPlug(name); }

    bool setStackedWidget(IComponent* stack) override { return this->plugInto(stack_, stack); }
    bool setNavigatorView(IComponent* navigator) override {
        return this->plugInto(navigator_, navigator);
    }
    bool setDialogWidget(IComponent* dialog) override { return this->plugInto(dialog_, dialog); }
    bool setModuleFeature(IComponent* module) override { return module_.plug(module); }
    bool clearStackedWidget() override { return stack_.unplug(); }
    bool clearNavigatorView() override { return navigator_.unplug(); }
    bool clearDialogWidget() override { return dialog_.unplug(); }
    bool clearModuleFeature() override { return module_.unplug(); }

    RESULT registerOptionPage(const std::wstring& path, const std::wstring& pageModule) override {
        addOptionPageNode(pages_, path, pageModule);
        return RESULT_OK;
    }

    RESULT showSelectedPage(IComponent*, const std::string& path, data::Record& node) override {
        std::wstring url;
        if (!node.getValueByName(kPageKey, url)) return RESULT_OK;  // a group shows nothing
        gui::IStackedWidget* stack = gui::IStackedWidget::cast(stack_.component());
        if (auto found = opened_.find(url); found != opened_.end()) {
            if (stack != nullptr) stack->setCurrentIndex(found->second.index);
            return RESULT_OK;
        }
        IComponent* made = createComponent(url, this);
        if (made == nullptr) return RESULT_OK;
        ModuleFeature module(made);
        if (module.isValid()) {
            callProcedure(module.component(), "activeModule");
            callProcedure(module.component(), "runModule");
        }
        Feature page(E::kOptionPage, made);
        if (!page.isValid()) return RESULT_OK;  // stays a child, neither shown nor remembered
        // Without a widget or a stack the page is not remembered: the next selection tries again.
        IComponent* widget = made->getPlug(kWidgetPlug);
        int count = 0;
        if (widget == nullptr || stack == nullptr || stack->addWidget(widget) != RESULT_OK ||
            stack->count(count) != RESULT_OK) {
            return RESULT_OK;
        }
        OptionPageEntry& entry = opened_[url];
        entry.path = path;
        entry.page = page;
        entry.index = count - 1;
        stack->setCurrentIndex(entry.index);
        return RESULT_OK;
    }

    // Saves every opened page; a page whose "onSave" does not answer 3 keeps the dialog open
    // on that page.
    RESULT acceptOptions(bool& ok) override {
        ok = saveOpenedPages();
        if (!ok) showOptionMessage(kErrorCaption, kSaveFailed);
        return RESULT_OK;
    }
    RESULT rejectOptions(bool& ok) override {
        ok = true;
        return RESULT_OK;
    }
    RESULT refreshNavigator() override {
        IComponent* navigator = navigator_.component();
        if (navigator == nullptr) return RESULT_OK;
        // The record tree view's own procedures: the tree given whole (its nodes are built
        // again), then the first page selected.
        callProcedure(navigator, "setTreeRecord", pages_);
        if (std::optional<std::string> first = firstOptionPagePath(pages_)) {
            bool clear = true;
            callProcedure(navigator, "selectPath", *first, clear);
        }
        return RESULT_OK;
    }

    // The dialog's buttons: 保存 saves and tells; 确定 asks the dialog to accept (it asks
    // `acceptOptions` whether it may close); 取消 cancels the pages and closes the dialog.
    RESULT save(bool) {
        const bool saved = saveOpenedPages();
        if (saved) {
            showOptionMessage(kInformationCaption, kSaveSucceeded);
        } else {
            showOptionMessage(kErrorCaption, kSaveFailed);
        }
        return RESULT_OK;
    }
    RESULT cancel(bool) {
        for (auto& [url, entry] : opened_) {
            if (entry.page.isValid()) callProcedure(entry.page.component(), "onCancel");
        }
        return RESULT_OK;
    }
    RESULT okClicked(bool) {
        gui::IDialog* dialog = gui::IDialog::cast(dialog_.component());
        return dialog != nullptr ? dialog->accept() : RESULT_NONE;
    }
    RESULT cancelClicked(bool checked) {
        cancel(checked);
        gui::IDialog* dialog = gui::IDialog::cast(dialog_.component());
        return dialog != nullptr ? dialog->reject() : RESULT_NONE;
    }
    // The navigator's actions change nothing.
    RESULT onTreeViewAction(IComponent*, const std::string&, data::Record&) { return RESULT_OK; }

    const data::Record& pageTree() const { return pages_; }
    const std::map<std::wstring, OptionPageEntry>& openedPages() const { return opened_; }

private:
    static constexpr const char* kHandlerSlot = "handler";
    static constexpr const char* kPageKey = "optionPage";
    static constexpr const char* kWidgetPlug = "widget";
    static constexpr const wchar_t* kInformationCaption = L"信息";
    static constexpr const wchar_t* kErrorCaption = L"错误";
    static constexpr const wchar_t* kSaveSucceeded = L"保存成功!";
    static constexpr const wchar_t* kSaveFailed = L"保存失败!";

    // Every opened page's "onSave" in URL order; false when one did not answer 3, and the
    // stack then shows the first such page.
    bool saveOpenedPages() {
        const OptionPageEntry* failed = nullptr;
        for (auto& [url, entry] : opened_) {
            if (!entry.page.isValid()) continue;
            if (callProcedure(entry.page.component(), "onSave") == RESULT_OK) continue;
            if (failed == nullptr) failed = &entry;
        }
        if (failed == nullptr) return true;
        if (auto* stack = gui::IStackedWidget::cast(stack_.component())) {
            stack->setCurrentIndex(failed->index);
        }
        return false;
    }

    PlugSlotS<IComponent> stack_{"StackedWidget", this};
    PlugSlotS<IComponent> navigator_{"NavigatorView", this};
    PlugSlotS<IComponent> dialog_{"DialogWidget", this};
    FeaturePlugSlotS<ModuleFeature> module_{"module", this};
    data::Record pages_;
    std::map<std::wstring, OptionPageEntry> opened_;
};

}  // namespace kiv::projecttool
