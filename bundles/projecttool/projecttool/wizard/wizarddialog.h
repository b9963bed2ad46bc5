#pragma once
// The wizard dialog: a modal window with a header band (title and message), a page area that
// shows one page's control and the buttons back, next, finish and cancel. It keeps no page
// list: it asks the page shown where to go, asks each page for its wizard and follows that
// wizard (window title, finish test, finish) when it changes.

#include <string>
#include <vector>

#include "kiv.gui/container/iframes.h"
#include "kiv.gui/container/ilayout.h"
#include "kiv.gui/container/ipagecontainers.h"
#include "kiv.gui/dialog/idialog.h"
#include "kiv.gui/display/idisplaywidgets.h"
#include "kiv.gui/input/ibuttons.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procedurecall.h"
#include "kiv/component/typedfeature.h"
#include "projecttool/iwizards.h"

namespace kiv::projecttool {

template <class E>
class WizardDialogImpl : public IWizardDialog<E> {
public:
    using PageFeature = TypedFeature<E::kWizardPageFeature>;

    WizardDialogImpl(MetaObject* meta, IComponent* parent) {
        this->runtimeData().create(meta, this, parent, true);
        build();
    }
    ~WizardDialogImpl() override { this->runtimeData().release(); }

    RESULT attachWizard(IWizard<E>* wizard) override {
        if (auto* window = dialogWindow()) window->setLayout(mainLayout_.component());
        if (wizard == nullptr) return RESULT_NONE;
        makeCurrent(wizard);
        wizard->getStartingPage(current_);
        if (current_.component() != nullptr) {
            showControl(current_);
            refreshAll();
        }
        return RESULT_OK;
    }
    RESULT open(int& result) override {
        gui::IDialog* window = dialogWindow();
        if (window == nullptr) return RESULT_NONE;
        window->exec(result);
        return RESULT_OK;
    }
    RESULT setTitleAndMessage(const std::wstring& title, const std::wstring& message) override {
        setText(titleLabel_, title);
        setText(messageLabel_, message);
        return RESULT_OK;
    }
    RESULT setMessage(const std::wstring& message) override {
        setText(messageLabel_, message);
        return RESULT_OK;
    }
    RESULT getPageContainer(IComponent*& container) override {
        container = pageArea_.component();
        return RESULT_OK;
    }
    RESULT currentPage(Feature& page) override {
        page = current_;
        return RESULT_OK;
    }
    RESULT switchToPage(const Feature& page) override {
        if (!page.isValid()) return RESULT_NONE;
        if (page.component() == current_.component()) {
            goingBack_ = false;
            return RESULT_NONE;
        }
        if (goingBack_) {
            goingBack_ = false;
        } else {
            Feature left = current_;
            callProcedure(page.component(), "setPreviousPage", left);
        }
        showPage(page);
        return RESULT_OK;
    }
    RESULT refreshAll() override {
        refreshWindowTitle();
        refreshMessage();
        return refreshButtons();
    }
    RESULT refreshButtons() override {
        bool finishAllowed = false;
        bool canFlip = false;
        if (wizard_ != nullptr) wizard_->finishAllowed(finishAllowed);
        if (IComponent* page = current_.component()) {
            PageFeature previous;
            callProcedure(page, "getPreviousPage", previous);
            enable(back_, previous.isValid());
            callProcedure(page, "canFlipToNextPage", canFlip);
            enable(next_, canFlip);
        }
        enable(finish_, finishAllowed);
        const bool nextIsDefault = canFlip && !finishAllowed;
        makeDefault(next_, nextIsDefault);
        makeDefault(finish_, !nextIsDefault);
        return RESULT_OK;
    }
    RESULT refreshTitleAndMessage() override {
        IComponent* page = current_.component();
        if (page == nullptr) return RESULT_NONE;
        std::wstring title;
        std::wstring message;
        callProcedure(page, "getTitleAndMessage", title, message);
        return setTitleAndMessage(title, message);
    }
    RESULT refreshMessage() override {
        refreshTitleAndMessage();
        return RESULT_OK;
    }
    RESULT refreshWindowTitle() override {
        gui::IDialog* window = dialogWindow();
        if (wizard_ == nullptr || window == nullptr) return RESULT_OK;
        std::wstring title;
        wizard_->wizardTitle(title);
        window->setWindowTitle(title);
        return RESULT_OK;
    }

    // The buttons' procedures; the signal's argument is not looked at.
    RESULT onPrevious(const Feature&) {
        PageFeature previous;
        if (current_.isValid()) callProcedure(current_.component(), "getPreviousPage", previous);
        if (!previous.isValid()) return RESULT_NONE;
        goingBack_ = true;
        return switchToPage(previous);
    }
    RESULT onNext(const Feature&) {
        PageFeature next;
        if (IComponent* page = current_.component()) callProcedure(page, "getNextPage", next);
        return next.isValid() ? switchToPage(next) : RESULT_NONE;
    }
    RESULT onFinish(const Feature&) {
        if (wizard_ == nullptr) return RESULT_NONE;
        bool ok = false;
        wizard_->finishWizard(ok);
        if (ok) {
            if (auto* window = dialogWindow()) window->accept();
        }
        return RESULT_OK;
    }
    RESULT onCancel(const Feature&) {
        if (auto* window = dialogWindow()) window->reject();
        return RESULT_OK;
    }

private:
    static constexpr const char* kExecSignal = "kiv.common.feature.signal.action.exec";
    static constexpr const char* kExecKey = "~ZCkiv.common.feature.Action";
    static constexpr int kHorizontalLine = 4;  // QFrame::HLine
    static constexpr int kSunken = 48;         // QFrame::Sunken

    void build() {
        IComponent* self = this;
        dialog_ = make("kiv.gui.Dialog");
        header_ = make("kiv.gui.ImageWidget");
        mainLayout_ = make("kiv.gui.VLayout");
        buttonRow_ = make("kiv.gui.HLayout");
        topLine_ = make("kiv.gui.Frame");
        bottomLine_ = make("kiv.gui.Frame");
        pageArea_ = make("kiv.gui.StackedWidget");
        titleLabel_ = make("kiv.gui.Label");
        messageLabel_ = make("kiv.gui.Label");
        const struct {
            Component* button;
            const wchar_t* text;
            bool enabled;
            const char* procedure;
        } buttons[] = {{&back_, L"< 上一步", false, "onPrevious"},
                       {&next_, L"下一步 >", false, "onNext"},
                       {&finish_, L"完成", false, "onFinish"},
                       {&cancel_, L"取消", true, "onCancel"}};
        for (const auto& row : buttons) {
            *row.button = make("kiv.gui.Button");
            connectSignal(row.button->component(), EventId(kExecSignal, kExecKey), self,
                          row.procedure, false);
        }

        gui::IDialog* window = dialogWindow();
        if (window == nullptr) return;
        window->setWindowTitle(L"工程向导");
        window->resize(800, 700);
        if (auto* main = gui::ILayout::cast(mainLayout_.component())) {
            main->createLayout();
            main->setContentsMargins(0, 0, 0, 0);
            main->setSpacing(0);
        }
        if (auto* row = gui::ILayout::cast(buttonRow_.component())) {
            row->createLayout();
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(20);
        }
        IComponent* host = dialog_.component();
        if (auto* header = gui::IImageWidget::cast(header_.component())) {
            header->create(host);
            header->setFixedHeight(90);
            header->setImageURL(E::kWizardDialogImage);
        }
        if (auto* title = gui::ILabel::cast(titleLabel_.component())) {
            title->createWithText(header_.component(), E::kWizardHeaderTitle);
            title->setGeometry(10, 10, 251, 16);
        }
        if (auto* message = gui::ILabel::cast(messageLabel_.component())) {
            message->createWithText(header_.component(), std::wstring());
            message->setGeometry(40, 50, 251, 16);
        }
        if (auto* area = gui::IWidget::cast(pageArea_.component())) area->create(host);
        for (const auto& row : buttons) {
            if (auto* button = gui::IButton::cast(row.button->component())) {
                button->createWithText(host, row.text);
                button->setEnabled(row.enabled);
            }
        }
        for (Component* line : {&topLine_, &bottomLine_}) {
            if (auto* frame = gui::IFrame::cast(line->component())) {
                frame->create(host);
                frame->setFrameShape(kHorizontalLine);
                frame->setFrameShadow(kSunken);
            }
        }
        if (auto* row = gui::IBoxLayout::cast(buttonRow_.component())) {
            row->addStretch(0);
            for (const auto& button : buttons) row->addWidget(button.button->component());
            row->addSpacing(40);
        }
        if (auto* main = gui::IBoxLayout::cast(mainLayout_.component())) {
            main->addWidget(header_.component());
            main->addWidget(topLine_.component());
            main->addWidget(pageArea_.component());
            main->addWidget(bottomLine_.component());
            main->addSpacing(20);
            main->addLayout(buttonRow_.component(), 0);
            main->addSpacing(20);
        }
    }
    IComponent* make(const char* id) { return createComponent(std::string(id), this); }
    gui::IDialog* dialogWindow() const { return gui::IDialog::cast(dialog_.component()); }

    void makeCurrent(IWizard<E>* wizard) {
        wizard_ = wizard;
        wizard->setWizardDialog(this);
    }
    // The page becomes current when it names its wizard; its control shows when it has one.
    void showPage(const Feature& page) {
        IComponent* component = page.component();
        if (component == nullptr) return;
        IComponent* owner = nullptr;
        if (callProcedure(component, "getWizard", owner) != RESULT_OK) return;
        auto* wizard = IWizard<E>::cast(owner);
        if (wizard == nullptr) return;
        if (wizard != wizard_) makeCurrent(wizard);
        IComponent* control = nullptr;
        if (callProcedure(component, "getControl", control) == RESULT_OK && control == nullptr) {
            IComponent* area = pageArea_.component();
            callProcedure(component, "createControl", area);
        }
        current_ = page;
        showControl(current_);
        refreshAll();
    }
    // The page area holds only the page's control; the controls it held stay their pages'.
    void showControl(const Feature& page) {
        IComponent* control = nullptr;
        if (!page.isValid() ||
            callProcedure(page.component(), "getControl", control) != RESULT_OK ||
            control == nullptr) {
            return;
        }
        auto* area = gui::IStackedWidget::cast(pageArea_.component());
        if (area == nullptr) return;
        int count = 0;
        area->count(count);
        std::vector<IComponent*> shown;
        for (int i = 0; i < count; ++i) {
            IComponent* widget = nullptr;
            area->widget(i, widget);
            shown.push_back(widget);
        }
        for (IComponent* widget : shown) area->removeWidget(widget);
        area->addWidget(control);
    }
    static void setText(const Component& label, const std::wstring& text) {
        if (auto* widget = gui::IWidget::cast(label.component())) widget->setLabel(text);
    }
    static void enable(const Component& button, bool enabled) {
        if (auto* widget = gui::IWidget::cast(button.component())) widget->setEnabled(enabled);
    }
    static void makeDefault(const Component& button, bool isDefault) {
        if (auto* push = gui::IButton::cast(button.component())) push->setDefault(isDefault);
    }

    Component dialog_;
    Component header_;
    Component mainLayout_;
    Component buttonRow_;
    Component topLine_;
    Component bottomLine_;
    Component pageArea_;
    Component titleLabel_;
    Component messageLabel_;
    Component back_;
    Component next_;
    Component finish_;
    Component cancel_;
    IWizard<E>* wizard_ = nullptr;
    Feature current_{E::kWizardPageFeature, nullptr};
    bool goingBack_ = false;
};

}  // namespace kiv::projecttool
